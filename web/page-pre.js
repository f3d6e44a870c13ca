// The page's start: before the game's main runs, the saved progress and settings come back
// from the browser's IndexedDB into the store's folder, and the game's data is found in the
// preloaded /data folder. Module.cabRideSyncStore writes the folder back to IndexedDB; the store
// calls it after every write that it returned from (see BrowserStorageWeb.cpp).
var Module = typeof Module !== 'undefined' ? Module : {};

// A few of the game's options may come from the page's address, e.g.
// index.html?headless&autopilot&level=1; any other parameter is ignored, so a link cannot make
// the game read or write files of its choosing. "trace" writes the trace to the console
// (--trace -), where the browser tests follow it.
(function () {
  var allowed = { headless: false, autopilot: false, verbose: false, trace: false, level: true, train: true };
  var options = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (!Object.prototype.hasOwnProperty.call(allowed, key)) {
      console.warn('cab-ride: ignoring the page parameter "' + key + '"');
      return;
    }
    if (key === 'trace') {
      options.push('--trace', '-');
      return;
    }
    options.push('--' + key);
    if (allowed[key]) {
      options.push(value);
    }
  });
  Module.arguments = options;
  Module.cabRideVerbose = options.indexOf('--verbose') >= 0;
})();
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.CAB_RIDE_DATA = '/data';
  var home = ENV.HOME || '/home/web_user';
  var folder = home + '/.local/share/cab-ride';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('cab-ride-store');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('cab-ride: the saved progress cannot be read from the browser storage: ' + error);
    }
    Module.cabRideStoreMounted = !error;
    removeRunDependency('cab-ride-store');
  });
});

// One write-back at a time; writes that come while one runs are taken by one more.
Module.cabRideSyncStore = function () {
  if (!Module.cabRideStoreMounted) {
    return;
  }
  if (Module.cabRideSyncing) {
    Module.cabRideSyncAgain = true;
    return;
  }
  Module.cabRideSyncing = true;
  FS.syncfs(false, function (error) {
    Module.cabRideSyncing = false;
    if (error) {
      console.error('cab-ride: the saved progress cannot be written to the browser storage: ' + error);
    } else if (Module.cabRideVerbose && !Module.cabRideSyncAgain) {
      console.log('[prefs] info: the saved progress is in the browser storage');
    }
    if (Module.cabRideSyncAgain) {
      Module.cabRideSyncAgain = false;
      Module.cabRideSyncStore();
    }
  });
};
