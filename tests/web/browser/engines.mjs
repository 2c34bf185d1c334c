// The built page in three engines behind one small interface, so that a test runs the same
// steps in each: Chromium and Firefox ESR through puppeteer-core (CDP, WebDriver BiDi), and
// WebKitGTK through WebKitWebDriver's plain W3C WebDriver over HTTP, on an Xvfb of its own.
// A tab gives evaluate(fn, ...args) as a puppeteer page does, so page_driver's and compare's
// helpers take it; and key, click, wheel, pointer down/move/up, viewport, requests, problems
// and save (the file a click downloads).
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { setTimeout as sleep } from 'node:timers/promises';

import { fileUrl, launch as launchChromium, root } from './page_driver.mjs';

const require = createRequire(
  join(process.env.VORNALIS_WEB_TEST_MODULES ?? join(root, 'node_modules'), '..', 'package.json'),
);
const puppeteer = require('puppeteer-core');

const FIREFOX = process.env.FIREFOX ?? '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Processes started here, killed (with their process groups) however the run ends.
const children = new Set();
function killChildren() {
  for (const child of children) killGroup(child, 'SIGKILL');
}
process.on('exit', killChildren);
// A signal ends node without its exit event.
for (const [signal, number] of [
  ['SIGINT', 2],
  ['SIGTERM', 15],
  ['SIGHUP', 1],
]) {
  process.once(signal, () => {
    killChildren();
    process.exit(128 + number);
  });
}

function killGroup(child, signal) {
  try {
    process.kill(-child.pid, signal);
  } catch {
    // Already gone.
  }
}

function startChild(command, args, options = {}) {
  const child = spawn(command, args, { detached: true, stdio: 'ignore', ...options });
  children.add(child);
  child.exited = new Promise((done) => child.once('exit', done));
  return child;
}

async function stopChild(child) {
  if (!child || !children.has(child)) return;
  killGroup(child, 'SIGTERM');
  const gone = await Promise.race([child.exited.then(() => true), sleep(5000, false)]);
  if (!gone) {
    killGroup(child, 'SIGKILL');
    await child.exited;
  }
  children.delete(child);
}

// The test hook, asked for in the address: WebDriver runs nothing before a page loads.
const HOOK = '#vornalis-test-hook';

// Waits in the page for its first figure, or for an error reported before it.
function firstFigure() {
  return new Promise((resolve, reject) => {
    const check = () => {
      if (document.body?.dataset.ready === 'true' && window.vornalis?.figure?.width > 0) {
        resolve();
      } else if (window.vornalisProblems?.length) {
        reject(new Error(`before the first figure: ${window.vornalisProblems[0]}`));
      } else {
        setTimeout(check, 20);
      }
    };
    check();
  });
}

// Counts errors and refused loads in the page, from when it runs.
function watchProblems() {
  window.vornalisProblems ??= [];
  const problems = window.vornalisProblems;
  const error = console.error;
  console.error = (...args) => {
    problems.push(args.map(String).join(' '));
    error.apply(console, args);
  };
  window.addEventListener('error', (e) => problems.push(String(e.message)));
  window.addEventListener('unhandledrejection', (e) => problems.push(String(e.reason)));
  document.addEventListener('securitypolicyviolation', (e) => problems.push(e.blockedURI));
}

// Every resource the page fetched, from its resource timing.
function fetchedResources() {
  return performance.getEntriesByType('resource').map((e) => e.name);
}

// Catches the next download in the page: the link's blob as base64 and its name.
function catchDownload() {
  const click = HTMLAnchorElement.prototype.click;
  const createObjectURL = URL.createObjectURL;
  const blobs = new Map();
  URL.createObjectURL = (blob) => {
    const url = createObjectURL.call(URL, blob);
    blobs.set(url, blob);
    return url;
  };
  window.vornalisSaved = new Promise((resolve, reject) => {
    HTMLAnchorElement.prototype.click = function () {
      if (!this.download) return click.call(this);
      HTMLAnchorElement.prototype.click = click;
      URL.createObjectURL = createObjectURL;
      const name = this.download;
      blobs
        .get(this.href)
        .arrayBuffer()
        .then((buffer) => {
          const bytes = new Uint8Array(buffer);
          let text = '';
          for (let i = 0; i < bytes.length; i += 0x8000) {
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
          }
          resolve({ name, data: btoa(text) });
        }, reject);
    };
  });
}

// ---- Chromium and Firefox: puppeteer pages.

const PUPPETEER_KEYS = { alt: 'Alt', ctrl: 'Control', shift: 'Shift' };

class PuppeteerTab {
  constructor(engine, page, url) {
    this.engine = engine;
    this.page = page;
    this.url = url;
    this.requests = [];
    this.problems = [];
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  // `modifiers` as 'alt', 'ctrl', 'shift'; `key` as puppeteer names it ('ArrowRight', 'KeyS').
  async key(modifiers, key) {
    for (const m of modifiers) await this.page.keyboard.down(PUPPETEER_KEYS[m]);
    await this.page.keyboard.press(key);
    for (const m of [...modifiers].reverse()) await this.page.keyboard.up(PUPPETEER_KEYS[m]);
  }

  click(selector) {
    return this.page.click(selector);
  }

  async wheel(x, y, deltaY) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.wheel({ deltaY });
  }

  async pointerDown(x, y) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
  }

  pointerMove(x, y) {
    return this.page.mouse.move(x, y);
  }

  pointerUp() {
    return this.page.mouse.up();
  }

  setViewport(width, height) {
    return this.page.setViewport({ width, height, deviceScaleFactor: 1 });
  }

  async fetched() {
    return [...this.requests, ...(await this.evaluate(fetchedResources))];
  }

  // The bytes of the file that `trigger()` makes the page download, and its name.
  save(trigger) {
    return this.engine.save(this, trigger);
  }

  close() {
    return this.page.close();
  }
}

async function openPuppeteerTab(engine, browser, url, viewport) {
  const page = await browser.newPage();
  page.setDefaultTimeout(0);
  await page.setViewport({ deviceScaleFactor: 1, ...viewport });
  const tab = new PuppeteerTab(engine, page, url);
  page.on('request', (r) => tab.requests.push(r.url()));
  page.on('console', (m) => {
    if (m.type() === 'error') tab.problems.push(m.text());
  });
  page.on('pageerror', (e) => tab.problems.push(String(e)));
  await page.evaluateOnNewDocument(() => {
    window.vornalisTestHook = true;
  });
  try {
    await page.goto(url, { waitUntil: 'load' });
    await page.evaluate(firstFigure);
  } catch (error) {
    await page.close();
    throw new Error(`${error.message} ${tab.problems.join('; ')}`, { cause: error });
  }
  return tab;
}

// Downloads land in `folder`; gives the one file once it is complete.
async function fileIn(folder) {
  for (;;) {
    const names = existsSync(folder) ? readdirSync(folder) : [];
    const done = names.filter((n) => !n.endsWith('.part') && !n.endsWith('.crdownload'));
    if (done.length && done.length === names.length) {
      const bytes = readFileSync(join(folder, done[0]));
      if (bytes.length > 0) return { name: done[0], bytes };
    }
    await sleep(50);
  }
}

const chromium = {
  name: 'chromium',
  async launch() {
    const browser = await launchChromium();
    const downloads = mkdtempSync(join(tmpdir(), 'vornalis-downloads-'));
    return {
      open: (url, viewport) => openPuppeteerTab(this, browser, url, viewport),
      downloads,
      browser,
      close: async () => {
        await browser.close();
        rmSync(downloads, { recursive: true, force: true });
      },
    };
  },
};

// ---- Firefox ESR over WebDriver BiDi.

const firefox = {
  name: 'firefox',
  async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'vornalis-firefox-'));
    const downloads = mkdtempSync(join(tmpdir(), 'vornalis-downloads-'));
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      headless: true,
      protocol: 'webDriverBiDi',
      protocolTimeout: 0,
      userDataDir: profile,
      extraPrefsFirefox: {
        'browser.download.dir': downloads,
        'browser.download.folderList': 2,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.alwaysOpenPanel': false,
      },
    });
    return {
      open: (url, viewport) => openPuppeteerTab(this, browser, url, viewport),
      downloads,
      browser,
      close: async () => {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
        rmSync(downloads, { recursive: true, force: true });
      },
    };
  },
};

chromium.save = async (tab, trigger) => {
  const folder = mkdtempSync(join(tmpdir(), 'vornalis-save-'));
  try {
    const cdp = await tab.page.browser().target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await trigger();
    const file = await fileIn(folder);
    await cdp.detach();
    return file;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
};

firefox.save = async (tab, trigger) => {
  const folder = tab.engine.session.downloads;
  for (const name of readdirSync(folder)) rmSync(join(folder, name), { force: true });
  await trigger();
  return fileIn(folder);
};

// ---- WebKitGTK over W3C WebDriver.

// The WebDriver codes of the keys the tests press.
const WEBDRIVER_KEYS = {
  alt: '\uE00A',
  ctrl: '\uE009',
  shift: '\uE008',
  ArrowLeft: '\uE012',
  ArrowUp: '\uE013',
  ArrowRight: '\uE014',
  ArrowDown: '\uE015',
};

function webDriverKey(name) {
  if (WEBDRIVER_KEYS[name]) return WEBDRIVER_KEYS[name];
  const letter = name.match(/^Key([A-Z])$/);
  if (letter) return letter[1].toLowerCase();
  if (name.length === 1) return name;
  throw new Error(`no WebDriver code for ${name}`);
}

async function freePort() {
  const server = createServer();
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

// Xvfb on a display it picks itself (-displayfd): gives the process and the display's name.
async function startXvfb() {
  const xvfb = startChild(
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', '1400x1100x24', '-nolisten', 'tcp'],
    {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    },
  );
  const number = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(text.trim());
    });
    xvfb.exited.then((code) => reject(new Error(`Xvfb ended (${code})`)));
  });
  return { xvfb, display: `:${number}` };
}

class WebDriverTab {
  constructor(engine, session, url) {
    this.engine = engine;
    this.session = session;
    this.url = url;
    this.problems = [];
    this.wheels = 0;
  }

  call(method, path, body) {
    return this.session.call(method, path, body);
  }

  // As puppeteer's: `fn` runs in the page with `args`, and its promise is awaited.
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
Promise.resolve().then(() => (${fn}).apply(null, arguments[0])).then(
  (value) => done({ value: value === undefined ? null : value }),
  (error) => done({ error: String(error && error.stack || error) }));`;
    const answer = await this.call('POST', '/execute/async', { script, args: [args] });
    if (answer.error) throw new Error(answer.error);
    return answer.value;
  }

  actions(list) {
    return this.call('POST', '/actions', { actions: list });
  }

  async key(modifiers, key) {
    const codes = [...modifiers, key].map(webDriverKey);
    await this.actions([
      {
        type: 'key',
        id: 'keyboard',
        actions: [
          ...codes.map((value) => ({ type: 'keyDown', value })),
          ...codes.reverse().map((value) => ({ type: 'keyUp', value })),
        ],
      },
    ]);
  }

  async click(selector) {
    const element = await this.call('POST', '/element', { using: 'css selector', value: selector });
    await this.call('POST', `/element/${Object.values(element)[0]}/click`, {});
  }

  pointer(actions) {
    return this.actions([
      { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions },
    ]);
  }

  wheel(x, y, deltaY) {
    const at = { x: Math.round(x), y: Math.round(y), origin: 'viewport' };
    return this.actions([
      {
        type: 'wheel',
        // WebKitWebDriver turns a wheel source once: each scroll gets its own.
        id: `wheel${++this.wheels}`,
        actions: [{ type: 'scroll', ...at, deltaX: 0, deltaY, duration: 0 }],
      },
    ]);
  }

  pointerDown(x, y) {
    return this.pointer([
      { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
      { type: 'pointerDown', button: 0 },
    ]);
  }

  pointerMove(x, y) {
    return this.pointer([
      { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
    ]);
  }

  pointerUp() {
    return this.pointer([{ type: 'pointerUp', button: 0 }]);
  }

  // The window's size that gives the page this viewport: the window's frame measured.
  async setViewport(width, height) {
    const [outerW, outerH, innerW, innerH] = await this.evaluate(() => [
      outerWidth,
      outerHeight,
      innerWidth,
      innerHeight,
    ]);
    if (innerW === width && innerH === height) return;
    await this.call('POST', '/window/rect', {
      x: 0,
      y: 0,
      width: width + outerW - innerW,
      height: height + outerH - innerH,
    });
    // The figure follows the drawing area's size a frame or more later.
    await this.evaluate(
      (w, h) =>
        new Promise((done) => {
          const check = () => {
            const box = document.getElementById('figure-box');
            const f = window.vornalis.figure;
            const followed = f.width === box.clientWidth && f.height === box.clientHeight;
            if (innerWidth === w && innerHeight === h && followed) done();
            else requestAnimationFrame(check);
          };
          check();
        }),
      width,
      height,
    );
  }

  async fetched() {
    return this.evaluate(fetchedResources);
  }

  async save(trigger) {
    await this.evaluate(catchDownload);
    await trigger();
    const { name, data } = await this.evaluate(() => window.vornalisSaved);
    return { name, bytes: Buffer.from(data, 'base64') };
  }

  // The page's errors, from when the test could first look.
  async updateProblems() {
    this.problems = await this.evaluate(() => window.vornalisProblems ?? []);
  }

  close() {
    return this.call('POST', '/url', { url: 'about:blank' });
  }
}

const webkit = {
  name: 'webkit',
  // The page's downloads are caught in the page: MiniBrowser asks where to save each.
  savesInPage: true,
  async launch() {
    const { xvfb, display } = await startXvfb();
    let driver;
    try {
      const port = await freePort();
      driver = startChild(WEBKIT_DRIVER, [`--port=${port}`], {
        env: { ...process.env, DISPLAY: display },
      });
      const base = `http://127.0.0.1:${port}`;
      const request = async (method, path, body) => {
        const response = await fetch(base + path, {
          method,
          headers: { 'content-type': 'application/json' },
          body: body === undefined ? undefined : JSON.stringify(body),
        });
        const answer = await response.json();
        if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`);
        return answer.value;
      };
      let created;
      for (let tries = 0; !created; tries++) {
        try {
          created = await request('POST', '/session', {
            capabilities: {
              alwaysMatch: {
                'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
                timeouts: { script: 10 * 60 * 1000, pageLoad: 5 * 60 * 1000 },
              },
            },
          });
        } catch (error) {
          // The driver takes a moment to listen.
          if (tries > 100 || !error.cause) throw error;
          await sleep(100);
        }
      }
      const id = created.sessionId;
      const session = {
        call: (method, path, body) => request(method, `/session/${id}${path}`, body),
      };
      return {
        async open(url, viewport = { width: 1000, height: 700 }) {
          const tab = new WebDriverTab(webkit, session, url);
          await session.call('POST', '/window/rect', { x: 0, y: 0, width: 1200, height: 900 });
          await session.call('POST', '/url', { url: url + HOOK });
          await tab.evaluate(watchProblems);
          await tab.evaluate(firstFigure);
          await tab.setViewport(viewport.width, viewport.height);
          return tab;
        },
        close: async () => {
          await request('DELETE', `/session/${id}`).catch(() => {});
          await stopChild(driver);
          await stopChild(xvfb);
        },
      };
    } catch (error) {
      await stopChild(driver);
      await stopChild(xvfb);
      throw error;
    }
  },
};

export const ENGINES = [chromium, firefox, webkit];

// Why an engine cannot run here, or null.
export function missing(engine) {
  const needs = {
    chromium: [process.env.CHROMIUM ?? '/usr/bin/chromium'],
    firefox: [FIREFOX],
    webkit: [WEBKIT_DRIVER, MINIBROWSER],
  }[engine.name];
  const absent = needs.filter((file) => !existsSync(file));
  return absent.length ? `not installed: ${absent.join(', ')}` : null;
}

// Starts the engine; its session is kept on the engine for save.
export async function startEngine(engine) {
  engine.session = await engine.launch();
  return engine.session;
}

export { fileUrl };
