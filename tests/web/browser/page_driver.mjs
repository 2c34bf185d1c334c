// The built page in Debian's Chromium, each test run from file:// and from a server on
// 127.0.0.1, and what the page's tests share: the figure through window.vornalis, the
// requests the page made and the errors it reported.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const pageFile = resolve(process.env.VORNALIS_HTML ?? join(root, 'build-web/vornalis.html'));
export const cliPath = process.env.VORNALIS_CLI ?? join(root, 'build/tools/vornalis-cli');
const testModules = resolve(process.env.VORNALIS_WEB_TEST_MODULES ?? join(root, 'node_modules'));

const require = createRequire(join(testModules, '..', 'package.json'));
const puppeteer = require('puppeteer-core');

export const ORIGINS = ['file', 'http'];

// Hang guards for node:test: a browser that stops answering fails its test instead of being
// waited for without end. Far above what a run takes on a slow, shared machine.
export const TEST_LIMIT = { timeout: 5 * 60 * 1000 };
export const GROUP_LIMIT = { timeout: 15 * 60 * 1000 };

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'vornalis-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    // No wall-clock limits: a long evaluation is not a failure.
    protocolTimeout: 0,
    userDataDir: profile,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--font-render-hinting=none',
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Serves the one file at /vornalis.html on 127.0.0.1; gives its URL and a close function.
export async function serve() {
  const body = readFileSync(pageFile);
  const server = createServer((request, response) => {
    if (request.url === '/vornalis.html') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(body);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/vornalis.html`,
    // The browser keeps its connection open, which close alone would wait for.
    close: () =>
      new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      }),
  };
}

export function fileUrl() {
  return pathToFileURL(pageFile).href;
}

// A page of the built file at `url` in a viewport, after its first figure; it keeps the
// requests it made and the errors it reported. An error before the first figure fails at
// once: a blocked script or worker would otherwise be waited for without end.
export async function openPage(browser, url, viewport = { width: 1000, height: 700 }) {
  const page = await browser.newPage();
  // No wall-clock limits: a wait that never ends is the failure.
  page.setDefaultTimeout(0);
  await page.setViewport({ deviceScaleFactor: 1, ...viewport });
  page.requests = [];
  page.problems = [];
  let failStart;
  const startFailed = new Promise((_, reject) => {
    failStart = reject;
  });
  // Errors after the start are the tests' to judge, from page.problems.
  startFailed.catch(() => {});
  const problem = (text) => {
    page.problems.push(text);
    failStart(new Error(`before the first figure: ${text}`));
  };
  page.on('request', (r) => page.requests.push(r.url()));
  // The page hands its app to tests only when asked before it loads.
  await page.evaluateOnNewDocument(() => {
    window.vornalisTestHook = true;
  });
  page.on('console', (m) => {
    if (m.type() === 'error') problem(m.text());
  });
  page.on('pageerror', (e) => problem(String(e)));
  try {
    await Promise.race([
      (async () => {
        await page.goto(url, { waitUntil: 'load' });
        await page.waitForFunction(
          () => document.body?.dataset.ready === 'true' && window.vornalis?.figure?.width > 0,
        );
      })(),
      startFailed,
    ]);
  } catch (error) {
    await page.close();
    throw error;
  }
  return page;
}

// The drawing area's logical size and its place in the viewport.
export function figureBox(page) {
  return page.evaluate(() => {
    const canvas = window.vornalis.figure.canvas;
    const box = canvas.getBoundingClientRect();
    return {
      left: box.left,
      top: box.top,
      width: window.vornalis.figure.width,
      height: window.vornalis.figure.height,
    };
  });
}

// The four view labels' texts: longitude, latitude, distance, zoom.
export function viewTexts(page) {
  return page.evaluate(() => [0, 1, 2, 3].map((v) => window.vornalis.figure.viewText(v)));
}

// The canvas's device pixels as RGBA bytes.
export async function canvasPixels(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = window.vornalis.figure.canvas;
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let text = '';
    const bytes = image.data;
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  });
  return { width, height, rgba: new Uint8Array(Buffer.from(data, 'base64')) };
}

// How many canvas pixels differ from the page's background.
export function figurePixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('figure');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const [r, g, b] = getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number);
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] !== r || data[i + 1] !== g || data[i + 2] !== b) count++;
    }
    return count;
  });
}

// Resolves once no recalculation is running.
export function recalculationDone(page) {
  return page.waitForFunction(
    () => document.getElementById('figure-box').getAttribute('aria-busy') !== 'true',
  );
}

// Requests to anything but the page itself.
export function foreignRequests(page, url) {
  return page.requests.filter((r) => r !== url && !r.startsWith('data:') && !r.startsWith('blob:'));
}

// Runs `body(page, url)` for each origin's fresh page.
export async function eachOrigin(browser, body, viewport) {
  const server = await serve();
  try {
    for (const origin of ORIGINS) {
      const url = origin === 'file' ? fileUrl() : server.url;
      const page = await openPage(browser, url, viewport);
      try {
        await body(page, url, origin);
      } finally {
        await page.close();
      }
    }
  } finally {
    await server.close();
  }
}
