// The page around the game (web/shell.html), set up before the game's main runs:
// - the canvas fills the viewport, drawn at the screen's pixel ratio but at most
//   kMaxPixelRatio, so a phone's 3x screen costs 4 times the pixels of its CSS size, not 9;
// - the first tap, click or key on the "Tap to start" cover lets the sound play (browsers keep
//   every AudioContext suspended until a user gesture) and, on a phone, asks for full screen in
//   landscape; the game itself already runs under the cover from its first frame;
// - a lost WebGL context pauses the game (as a window losing the focus does: the game taps its
//   own pause button) and the page says so; when the browser gives the context back, the page
//   reloads once the saved progress is written, and the game starts again with it. The game's
//   GL objects are not rebuilt in place: a reload rebuilds every one of them on the path that
//   every start already takes, and the progress is on IndexedDB after every write;
// - the page being hidden (another tab, the phone's home screen) is the window's focus rule:
//   the game pauses and runs no frames until the page is shown again.
// Module.cabRidePage is the page's side for the browser tests: audioState() says whether the
// sound is unlocked, firstFrameMs the page time of the first drawn frame.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var kMaxPixelRatio = 2;
  var page = { firstFrameMs: null, contextLost: false, started: false };
  Module.cabRidePage = page;

  // SDL reads window.devicePixelRatio for the canvas's drawing size (and again on every
  // resize): capped here, it follows the screen up to the cap.
  var ratioOwner = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ? window : Window.prototype;
  var ratio = Object.getOwnPropertyDescriptor(ratioOwner, 'devicePixelRatio');
  if (ratio && ratio.get && ratio.configurable) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        return Math.min(ratio.get.call(window) || 1, kMaxPixelRatio);
      },
    });
  }

  // Every AudioContext the game's sound makes, so the first gesture can resume them all.
  var audioContexts = [];
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Original = window[name];
    if (typeof Original !== 'function') {
      return;
    }
    var Tracked = function (options) {
      var context = new Original(options);
      audioContexts.push(context);
      if (page.started && context.state === 'suspended') {
        context.resume();
      }
      return context;
    };
    Tracked.prototype = Original.prototype;
    window[name] = Tracked;
  });
  page.audioState = function () {
    if (audioContexts.length === 0) {
      return 'none';
    }
    return audioContexts.every(function (c) { return c.state === 'running'; }) ? 'running' : 'suspended';
  };

  var canvas = document.getElementById('canvas');
  var cover = document.getElementById('start');
  var coverText = document.getElementById('start-text');
  var coverDetail = document.getElementById('start-detail');
  var notice = document.getElementById('notice');
  Module.canvas = canvas;

  Module.setStatus = function (text) {
    if (page.started) {
      return;
    }
    // Emscripten's loading line, e.g. "Downloading data... (1200/3400)".
    var parts = /([^(]+)\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
    coverDetail.textContent = parts ? 'Loading ' + Math.round((100 * parts[2]) / parts[4]) + ' %' : '';
  };
  Module.monitorRunDependencies = function () {};
  Module.onRuntimeInitialized = function () {
    coverText.textContent = 'Tap to start';
    coverDetail.textContent = '';
  };

  function start(event) {
    if (event) {
      event.preventDefault();
    }
    audioContexts.forEach(function (context) {
      if (context.state === 'suspended') {
        context.resume();
      }
    });
    if (page.started) {
      return;
    }
    page.started = true;
    cover.hidden = true;
    canvas.focus();
    // A phone plays full screen and sideways; a browser that refuses either still plays.
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) {
          return screen.orientation.lock('landscape');
        }
      }).catch(function () {});
    }
  }
  // The first touch ends on the cover, so it never presses a game control by accident. Browsers
  // let sound start from the end of a tap (a touch's pointerup or touchend), a click or a key.
  cover.addEventListener('pointerup', start);
  cover.addEventListener('touchend', start, { passive: false });
  cover.addEventListener('click', start);
  cover.addEventListener('touchstart', function (event) { event.preventDefault(); }, { passive: false });
  window.addEventListener('keydown', function () { start(null); }, true);

  // The first frame the game draws: its first animation frame after the GL context exists.
  var realGetContext = HTMLCanvasElement.prototype.getContext;
  canvas.getContext = function (kind, attributes) {
    var context = realGetContext.call(this, kind, attributes);
    if (context && page.firstFrameMs === null && /webgl/.test(kind)) {
      requestAnimationFrame(function () {
        requestAnimationFrame(function () {
          page.firstFrameMs = performance.now();
        });
      });
    }
    return context;
  };

  function say(text, detail) {
    document.getElementById('notice-text').textContent = text;
    document.getElementById('notice-detail').textContent = detail || '';
    notice.hidden = false;
  }

  canvas.addEventListener('webglcontextlost', function (event) {
    // Without preventDefault the browser never gives the context back.
    event.preventDefault();
    page.contextLost = true;
    // The window's focus rule pauses the game and runs no frames until the focus returns.
    window.dispatchEvent(new FocusEvent('blur'));
    say('The game is paused', 'The graphics were lost; the game comes back by itself.');
    console.log('[page] info: the WebGL context was lost; the game is paused');
  }, false);

  canvas.addEventListener('webglcontextrestored', function () {
    say('The game is coming back', 'Your progress is kept.');
    console.log('[page] info: the WebGL context is back; the page reloads with the saved progress');
    // The store writes back to IndexedDB after every write; wait for a write-back under way.
    (function reloadWhenStored() {
      if (Module.cabRideSyncing || Module.cabRideSyncAgain) {
        setTimeout(reloadWhenStored, 50);
        return;
      }
      window.location.reload();
    })();
  }, false);

  window.addEventListener('error', function (event) {
    say('The game stopped', String(event.message || event));
  });
})();
