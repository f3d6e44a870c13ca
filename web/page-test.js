#!/usr/bin/env node
// The page in headless Chromium, driven over the DevTools protocol on a pipe (no npm package):
//   page.level1_driver   started on level 1 with the built-in driver (headless), the page
//                        completes it with three stars and writes the progress to IndexedDB;
//   page.reload          a normal start of the page (the start-up scene, drawn) in the same
//                        browser profile opens the store with that progress, and a reload of
//                        that page opens it again;
//   page.gameplay_frame  level 2 drawn in the page: the tap on "Tap to start" lets the sound
//                        play, a frame 8 game seconds in shows sky above and the world below
//                        with the red train in the middle (the checks of the offscreen picture
//                        test), and the time from page load to the first drawn frame is printed;
//   page.pause_tap       a finger's tap on the pause button's place on the screen pauses the
//                        game (the trace: the pause panel shown, the game state "Pause");
//   page.context_loss    losing the WebGL context pauses the game and the page says so; getting
//                        it back reloads the page, which starts with the progress;
//   page.hidden          the page hidden (its window minimised) pauses the game: shown again,
//                        the player finds the pause panel;
//   page.phone_screen    a phone's 3x screen: held upright the page asks to turn it; sideways
//                        the canvas is drawn at twice its CSS size, not three times, and takes
//                        every touch gesture (touch-action none).
// The game's state is read from its trace, which the page writes to the console (?trace).
// Usage: node web/page-test.js BUILD_DIR. One line a case ("same NAME (…)" or
// "DIFFERENT NAME: why"); exit 0 when every case passed.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const build = path.resolve(process.argv[2] || 'build/web');
// The page's size in CSS pixels (at 1 device pixel each): the offscreen picture test's size,
// and half the interface's reference size of 1280x720, so a reference pixel is half a pixel.
const kWidth = 640;
const kHeight = 360;
const kReferenceScale = kWidth / 1280;

// --- A static server for the build folder on 127.0.0.1 ---------------------------------------
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(build, name);
    if (!file.startsWith(build + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- The browser on a DevTools pipe (fd 3 to the browser, fd 4 from it; NUL-ended JSON) -------
class Browser {
  constructor(profile) {
    this.process = childProcess.spawn('chromium', [
      '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check', '--mute-audio',
      '--autoplay-policy=document-user-activation-required', `--window-size=${kWidth},${kHeight}`,
      `--user-data-dir=${profile}`, 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let pending = '';
    this.process.stdio[4].on('data', (chunk) => {
      pending += chunk.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        const message = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) reject(new Error(message.error.message));
          else resolve(message.result);
        } else if (message.method) {
          this.listeners.forEach((listener) => listener(message));
        }
      }
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.process.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  // Asks the browser to close (it ends its own child processes), killing it after 5 s.
  close() {
    if (this.process.exitCode !== null || this.process.signalCode !== null) return Promise.resolve();
    const ended = new Promise((resolve) => this.process.once('exit', resolve));
    const killer = setTimeout(() => this.process.kill('SIGKILL'), 5000);
    this.send('Browser.close').catch(() => {});
    return ended.then(() => clearTimeout(killer));
  }
}

// One tab: its console lines (with the page's own clock at arrival) and its commands.
class Tab {
  static async open(browser) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(browser, sessionId);
    tab.targetId = targetId;
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        tab.lines.push(text);
      } else if (message.method === 'Runtime.exceptionThrown') {
        tab.lines.push('exception: ' + JSON.stringify(message.params.exceptionDetails.exception || message.params.exceptionDetails.text));
      } else if (message.method === 'Page.loadEventFired') {
        tab.loads++;
      }
    });
    await tab.send('Runtime.enable');
    await tab.send('Page.enable');
    await tab.send('Emulation.setDeviceMetricsOverride', { width: kWidth, height: kHeight, deviceScaleFactor: 1, mobile: false });
    await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return tab;
  }
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.lines = [];
    this.loads = 0;
  }
  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }
  // The trace events seen so far (the console lines that are trace JSON).
  events() {
    const events = [];
    for (const line of this.lines) {
      if (line.startsWith('{"t":')) {
        try {
          events.push(JSON.parse(line));
        } catch (error) {
          // a line cut by the console: not an event
        }
      }
    }
    return events;
  }
  async until(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = test();
      if (value) return value;
      if (Date.now() > end) throw new Error(`${what} did not come within ${seconds} s; the console's last lines:\n  ` +
        this.lines.slice(-6).map((l) => l.slice(0, 200)).join('\n  '));
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  async tap(x, y) {
    const point = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await new Promise((resolve) => setTimeout(resolve, 120));
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

// --- PNG (8-bit RGB or RGBA, not interlaced: what Chromium's screenshots are) ---------------
function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('unexpected PNG format');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgb = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) rgb[(y * width + x) * 3 + k] = line[x * channels + k];
    }
    previous = line;
  }
  return { width, height, rgb };
}

// Mean colour and brightness spread of rows [top, bottom).
function regionStats(picture, top, bottom) {
  const { width, rgb } = picture;
  const mean = [0, 0, 0];
  let sum = 0, squares = 0;
  const count = width * (bottom - top);
  for (let y = top; y < bottom; ++y) {
    for (let x = 0; x < width; ++x) {
      const p = (y * width + x) * 3;
      for (let k = 0; k < 3; ++k) mean[k] += rgb[p + k] / count;
      const brightness = rgb[p] + rgb[p + 1] + rgb[p + 2];
      sum += brightness;
      squares += brightness * brightness;
    }
  }
  return { mean, spread: Math.sqrt(Math.max(0, squares / count - (sum / count) ** 2)) };
}

// The offscreen picture test's checks of the snow level a few seconds in; '' when they pass.
function gameplayPictureFault(picture) {
  const { width, height, rgb } = picture;
  const whole = regionStats(picture, 0, height);
  const sky = regionStats(picture, 0, Math.floor(height / 10));
  const ground = regionStats(picture, Math.floor((height * 8) / 10), height);
  const left = Math.floor((width * 35) / 100), right = Math.floor((width * 65) / 100);
  const top = Math.floor((height * 30) / 100), bottom = Math.floor((height * 75) / 100);
  let livery = 0;
  for (let y = top; y < bottom; ++y) {
    for (let x = left; x < right; ++x) {
      const p = (y * width + x) * 3;
      livery += rgb[p] > 90 && rgb[p] > 2 * rgb[p + 1] && rgb[p] > 2 * rgb[p + 2] ? 1 : 0;
    }
  }
  const difference = sky.mean.reduce((total, value, k) => total + Math.abs(value - ground.mean[k]), 0);
  if (whole.spread <= 20) return `the picture is one colour (spread ${whole.spread.toFixed(1)})`;
  if (difference <= 30) return `the sky region is like the ground region (difference ${difference.toFixed(1)})`;
  if (!(sky.mean[2] > sky.mean[0])) return `the sky is not bluish (${sky.mean.map((v) => v.toFixed(0))})`;
  if (livery <= ((right - left) * (bottom - top)) / 50) return `no red train in the middle (${livery} red pixels)`;
  return '';
}

// --- The cases ------------------------------------------------------------------------------
const storeOpened = (tab) => tab.lines.find((l) => /opened the preference store .* with \d+ values/.test(l));
const storeValues = (line) => Number(/with (\d+) values/.exec(line)[1]);

async function level1Driver(tab, base) {
  await tab.send('Page.navigate', { url: `${base}/index.html?headless&autopilot&level=1&verbose` });
  const opened = await tab.until('the store opening', () => storeOpened(tab), 30);
  if (storeValues(opened) !== 0) throw new Error(`a fresh profile's store has values: ${opened}`);
  const result = await tab.until('the result line', () => tab.lines.find((l) => l.startsWith('{"result"')), 120);
  if (!/"result":"complete"/.test(result) || !/"stars":3/.test(result)) throw new Error(`not three stars: ${result}`);
  // The store writes back after every write; the last write-back may end before or after the
  // result line.
  for (let i = 0; i < 300 && !(await tab.evaluate('!Module.cabRideSyncing && !Module.cabRideSyncAgain')); ++i) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  await tab.until('the progress written to the browser storage',
    () => tab.lines.some((l) => l.includes('the saved progress is in the browser storage')), 30);
  return JSON.parse(result).game_seconds + ' game seconds, three stars';
}

async function reload(tab, base) {
  tab.lines = [];
  // A normal start: no game options but the logging ones.
  await tab.send('Page.navigate', { url: `${base}/index.html?verbose&trace` });
  const first = await tab.until('the store opening', () => storeOpened(tab), 30);
  const scene = await tab.until('the start-up scene', () => tab.events().find((e) => e.ev === 'scene'), 30);
  if (scene.name !== 'Startup') throw new Error(`the page started in the scene ${scene.name}`);
  const frames = await tab.until('frames of the start-up scene', () => tab.events().find((e) => e.f >= 30), 30);
  if (storeValues(first) === 0) throw new Error(`the progress did not survive the page's start: ${first}`);
  tab.lines = [];
  await tab.send('Page.reload');
  const second = await tab.until('the store opening after the reload', () => storeOpened(tab), 30);
  if (storeValues(second) !== storeValues(first)) throw new Error(`the reload changed the store: ${first} / ${second}`);
  return `${storeValues(second)} values after the start and the reload; frame ${frames.f} of the start-up scene ${scene.name}`;
}

async function gameplayFrame(tab, base, work) {
  tab.lines = [];
  await tab.send('Page.navigate', { url: `${base}/index.html?level=2&trace` });
  // The game starts under the cover; the cover asks for the tap once the game is loaded.
  let cover = '';
  for (let i = 0; i < 300 && cover !== 'Tap to start'; ++i) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    cover = await tab.evaluate("document.getElementById('start-text').textContent").catch(() => '');
  }
  if (cover !== 'Tap to start') throw new Error(`the page shows "${cover}" instead of "Tap to start"`);
  const before = await tab.evaluate('Module.cabRidePage.audioState()');
  await tab.tap(kWidth / 2, kHeight / 2);
  let after = '';
  for (let i = 0; i < 30 && after !== 'running'; ++i) {
    after = await tab.evaluate('Module.cabRidePage.audioState()');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  // Browsers hold the sound until a gesture: suspended before the tap, playing after it.
  if (before !== 'suspended' || after !== 'running') throw new Error(`the sound is ${before} before the tap and ${after} after it`);
  if (!(await tab.evaluate("document.getElementById('start').hidden"))) throw new Error('the tap-to-start screen stayed');
  // The train stands at the start waiting for the player, as in the offscreen picture test.
  await tab.until('the gameplay', () => tab.events().find((e) => e.ev === 'state' && e.var === 'mGameState' && e.value === 'GamePlay'), 60);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const { data } = await tab.send('Page.captureScreenshot', { format: 'png' });
  const png = Buffer.from(data, 'base64');
  fs.writeFileSync(path.join(work, 'gameplay.png'), png);
  const picture = decodePng(png);
  const fault = gameplayPictureFault(picture);
  if (fault) {
    const kept = path.join(os.tmpdir(), 'cab-ride-page-gameplay.png');
    fs.copyFileSync(path.join(work, 'gameplay.png'), kept);
    throw new Error(`${fault} (the picture: ${kept})`);
  }
  const canvasSize = await tab.evaluate("[Module.canvas.width, Module.canvas.height].join('x')");
  const firstFrameMs = await tab.evaluate('Module.cabRidePage.firstFrameMs');
  const gameFirstFrame = tab.events().find((e) => e.ev === 'first-frame');
  return `sound ${before}, then ${after} after the tap; ${picture.width}x${picture.height} screenshot, canvas ${canvasSize}; first gameplay frame drawn ` +
    `${Math.round(firstFrameMs)} ms after page load (${gameFirstFrame ? gameFirstFrame.wall_ms : '?'} ms after the game's start)`;
}

async function pauseTap(tab) {
  const seen = tab.events().length;
  // The pause button: top right, its centre 52 reference pixels in from both edges.
  await tab.tap(kWidth - 52 * kReferenceScale, 52 * kReferenceScale);
  const later = () => tab.events().slice(seen);
  await tab.until('the pause panel', () => later().find((e) => e.ev === 'panel' && e.name === 'PausePopUp' && e.shown), 15);
  await tab.until('the game state "Pause"', () => later().find((e) => e.ev === 'state' && e.var === 'mGameState' && e.value === 'Pause'), 15);
  return 'PausePopUp shown, mGameState Pause';
}

async function contextLoss(tab, base) {
  tab.lines = [];
  await tab.send('Page.navigate', { url: `${base}/index.html?level=2&trace&verbose` });
  await tab.until('the gameplay started', () => tab.events().find((e) => e.ev === 'state' && e.var === 'mGameState' && e.value === 'GamePlay'), 60);
  const loads = tab.loads;
  await tab.evaluate("window.cabRideLoseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context'); window.cabRideLoseContext.loseContext(); true");
  await tab.until('the page saying the game is paused', () => tab.lines.some((l) => l.includes('the WebGL context was lost')), 10);
  const notice = await tab.evaluate("document.getElementById('notice').hidden ? '' : document.getElementById('notice-text').textContent");
  if (notice !== 'The game is paused') throw new Error(`the page says "${notice}"`);
  // The window's focus rule: no frame runs until the focus is back (then it taps the pause button).
  await tab.until('the game pausing', () => tab.lines.some((l) => l.includes('the window lost the focus: the game is paused')), 10);
  tab.lines = [];
  await tab.evaluate('window.cabRideLoseContext.restoreContext(); true');
  await tab.until('the reload', () => tab.loads > loads, 30);
  const opened = await tab.until('the store opening after the reload', () => storeOpened(tab), 30);
  if (storeValues(opened) === 0) throw new Error(`the progress was lost: ${opened}`);
  return `paused and said so; reloaded with ${storeValues(opened)} values`;
}

async function pageHidden(tab, browser, base) {
  tab.lines = [];
  await tab.send('Page.navigate', { url: `${base}/index.html?level=2&trace&verbose` });
  await tab.until('the gameplay', () => tab.events().find((e) => e.ev === 'state' && e.var === 'mGameState' && e.value === 'GamePlay'), 60);
  // The page's window minimised hides the page, as the phone's home screen does.
  const { windowId } = await browser.send('Browser.getWindowForTarget', { targetId: tab.targetId });
  await browser.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'minimized' } });
  // A hidden page gets no animation frames, so the game runs none; it reads the window's
  // events at its next frame, when the page is shown again.
  const visibility = await tab.evaluate('document.visibilityState');
  if (visibility !== 'hidden') throw new Error(`the minimised page is ${visibility}`);
  const seen = tab.events().length;
  await browser.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'normal' } });
  await tab.until('the page shown again', () => tab.lines.some((l) => l.includes('the game goes on')), 10);
  // The minimised window lost the focus too; either pauses the game.
  if (!tab.lines.some((l) => /\[app\] info: the window (was hidden|lost the focus): the game is paused/.test(l))) {
    throw new Error('the game never paused for the hidden page');
  }
  // Back on the page, the player finds the game paused.
  await tab.until('the pause panel', () => tab.events().slice(seen).find((e) => e.ev === 'panel' && e.name === 'PausePopUp' && e.shown), 15);
  return 'hidden: paused; shown again: the pause panel';
}

// A phone's screen: 3 device pixels a CSS pixel, held upright and then sideways.
async function phoneScreen(tab, base) {
  const metrics = (width, height) => tab.send('Emulation.setDeviceMetricsOverride',
    { width, height, deviceScaleFactor: 3, mobile: true, screenOrientation: { type: width > height ? 'landscapePrimary' : 'portraitPrimary', angle: width > height ? 90 : 0 } });
  try {
    await metrics(360, 640);
    tab.lines = [];
    await tab.send('Page.navigate', { url: `${base}/index.html?level=2&trace` });
    await tab.until('the game', () => tab.events().find((e) => e.ev === 'scene'), 60);
    const upright = await tab.evaluate("getComputedStyle(document.getElementById('turn')).display");
    if (upright === 'none') throw new Error('no hint to turn the phone while it is held upright');
    await metrics(640, 360);
    let size = '';
    for (let i = 0; i < 50 && size !== '1280x720'; ++i) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      size = await tab.evaluate("[Module.canvas.width, Module.canvas.height].join('x')");
    }
    if (size !== '1280x720') throw new Error(`a 640x360 screen at 3 pixels a point draws ${size}, not 1280x720 (ratio 2)`);
    const sideways = await tab.evaluate("getComputedStyle(document.getElementById('turn')).display");
    if (sideways !== 'none') throw new Error('the hint to turn the phone stays when it is held sideways');
    const touchAction = await tab.evaluate("getComputedStyle(Module.canvas).touchAction");
    if (touchAction !== 'none') throw new Error(`the canvas's touch-action is ${touchAction}`);
    return `upright: the hint; sideways: canvas ${size} for 640x360 at ratio 3, touch-action none`;
  } finally {
    await tab.send('Emulation.setDeviceMetricsOverride', { width: kWidth, height: kHeight, deviceScaleFactor: 1, mobile: false });
  }
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'cab-ride-page.'));
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = new Browser(path.join(work, 'profile'));
  let failed = 0;
  try {
    const tab = await Tab.open(browser);
    const cases = [
      ['page.level1_driver', () => level1Driver(tab, base)],
      ['page.reload', () => reload(tab, base)],
      ['page.gameplay_frame', () => gameplayFrame(tab, base, work)],
      ['page.pause_tap', () => pauseTap(tab)],
      ['page.context_loss', () => contextLoss(tab, base)],
      ['page.hidden', () => pageHidden(tab, browser, base)],
      ['page.phone_screen', () => phoneScreen(tab, base)],
    ];
    for (const [name, run] of cases) {
      try {
        console.log(`same ${name} (${await run()})`);
      } catch (error) {
        failed++;
        console.log(`DIFFERENT ${name}: ${error.message}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log(`DIFFERENT page: ${error.stack || error}`);
  process.exit(1);
});
