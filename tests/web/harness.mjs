// Opens vornalis.html in Debian's Chromium, from file:// or from a local server, and records
// what the page says and asks for.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');

export const pagePath = path.resolve(process.env.VORNALIS_HTML ?? path.join(root, 'build-web/vornalis.html'));

// puppeteer-core is installed into the build folder, not the source tree.
const moduleDir = process.env.VORNALIS_WEB_TEST_MODULES ?? path.join(root, 'build-web/web-test/node_modules');
const { default: puppeteer } = await import(
  pathToFileURL(path.join(moduleDir, 'puppeteer-core/lib/esm/puppeteer/puppeteer-core.js')).href
);

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vornalis-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    protocolTimeout: 0,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      `--user-data-dir=${profile}`,
    ],
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// python3's http.server on 127.0.0.1, on a free port, serving the page's folder.
export async function servePageFolder() {
  const server = spawn(
    'python3',
    ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', path.dirname(pagePath)],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const match = /port (\d+)/.exec(seen);
      if (match) resolve(Number(match[1]));
    });
    server.on('exit', (code) => reject(new Error(`http.server ended with ${code}: ${seen}`)));
  });
  return {
    url: `http://127.0.0.1:${port}/${path.basename(pagePath)}`,
    close() {
      server.kill();
    },
  };
}

export const fileUrl = pathToFileURL(pagePath).href;

// A page at `url` with its console errors, uncaught errors and requests recorded; resolves
// once the first figure is on the canvas, and fails at the first error before it (a blocked
// script would otherwise be waited for without end).
export async function openPage(browser, url, viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage();
  page.setDefaultTimeout(0);
  await page.setViewport(viewport);
  const record = { errors: [], requests: [] };
  let failStart;
  const startFailed = new Promise((resolve, reject) => {
    failStart = reject;
  });
  const error = (text) => {
    record.errors.push(text);
    failStart(new Error(`before the first figure: ${text}`));
  };
  page.on('console', (message) => {
    if (message.type() === 'error') error(message.text());
  });
  page.on('pageerror', (thrown) => error(thrown.message));
  page.on('request', (request) => record.requests.push(request.url()));
  await page.goto(url);
  await Promise.race([page.waitForSelector('body[data-ready="true"]'), startFailed]);
  startFailed.catch(() => {});  // errors after the start are the tests' to judge
  return { page, record };
}

// How many canvas pixels differ from the mode's background.
export function figurePixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('figure');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const [r, g, b] = getComputedStyle(document.body)
      .backgroundColor.match(/\d+/g)
      .map(Number);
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
