// What leaves the page as a file: the PNG and SVG that Ctrl+S downloads, and the printout
// (through Chromium's PDF printing).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { canvasPixels, eachOrigin, launch, TEST_LIMIT } from './page_driver.mjs';
import { decodePng } from './png.mjs';

let browser;
let folder;
before(async () => {
  browser = await launch();
  folder = mkdtempSync(join(tmpdir(), 'vornalis-files-'));
}, TEST_LIMIT);
after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
}, TEST_LIMIT);

// Saves through Ctrl+S and the format's choice; gives the downloaded file's bytes.
async function saveAs(page, format, into) {
  rmSync(into, { recursive: true, force: true });
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {
    behavior: 'allow',
    downloadPath: into,
    eventsEnabled: true,
  });
  const done = new Promise((resolve, reject) => {
    cdp.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') resolve();
      else if (e.state === 'canceled') reject(new Error('download canceled'));
    });
  });
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyS');
  await page.keyboard.up('Control');
  await page.waitForSelector(`#save-dialog[open] button[data-format="${format}"]`);
  await page.click(`#save-dialog button[data-format="${format}"]`);
  await done;
  await cdp.detach();
  const names = readdirSync(into);
  assert.deepEqual(names, [`field-lines.${format}`]);
  return readFileSync(join(into, names[0]));
}

test('Ctrl+S saves the pixels shown as PNG and the drawing as SVG', TEST_LIMIT, async () => {
  await eachOrigin(browser, async (page, url, origin) => {
    await page.evaluate(() => {
      const f = window.vornalis.figure;
      f.step(0);
      f.nextMode(); // stereogram: two passes and coloured label boxes
    });
    const shown = await canvasPixels(page);
    const png = decodePng(await saveAs(page, 'png', join(folder, `${origin}-png`)));
    assert.deepEqual([png.width, png.height], [shown.width, shown.height]);
    assert.ok(Buffer.from(png.rgba).equals(Buffer.from(shown.rgba)), 'the PNG is the canvas');

    const svgText = (await saveAs(page, 'svg', join(folder, `${origin}-svg`))).toString('utf8');
    const svg = await page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
      const root = doc.documentElement;
      const f = window.vornalis.figure;
      return {
        error: doc.querySelector('parsererror')?.textContent ?? null,
        size: [root.getAttribute('width'), root.getAttribute('height')],
        area: [String(f.width), String(f.height)],
        back: doc.querySelector('g > rect')?.getAttribute('fill'),
        paths: doc.querySelectorAll('path').length,
        strokes: [
          ...new Set([...doc.querySelectorAll('path')].map((p) => p.getAttribute('stroke'))),
        ],
        texts: [...doc.querySelectorAll('text')].map((t) => t.textContent),
        labels: window.vornalis.figure.state.labels.map((l) => l.text),
      };
    }, svgText);
    assert.equal(svg.error, null);
    assert.deepEqual(svg.size, svg.area);
    assert.equal(svg.back, '#ffffff', 'on white, as on paper');
    assert.ok(svg.paths > 0);
    assert.deepEqual(svg.strokes, ['#000000']);
    assert.deepEqual(svg.texts, svg.labels);
    // Unrounded ends: the lines do not lie on the pixel grid.
    assert.match(svgText, /<path d="M-?\d+\.\d+ -?\d+\.\d+L/);
  });
});

function pdfText(file) {
  return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
}

function pdfPageSize(file) {
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  const [, w, h] = info.match(/Page size:\s+([\d.]+) x ([\d.]+)/);
  return [Number(w), Number(h)];
}

// Dark pixels of the page rendered at a low resolution, in its upper and lower halves.
function inkOfPage(file) {
  const png = join(folder, 'page');
  execFileSync('pdftoppm', ['-png', '-r', '40', '-singlefile', file, png]);
  const picture = decodePng(readFileSync(`${png}.png`));
  let upper = 0;
  for (let y = 0; y < picture.height / 2; y++) {
    for (let x = 0; x < picture.width; x++) {
      const i = (y * picture.width + x) * 4;
      if (picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2] < 3 * 128) upper++;
    }
  }
  return upper;
}

test(
  'the printout holds the figure and its caption, the page turned to the figure',
  TEST_LIMIT,
  async () => {
    await eachOrigin(browser, async (page, url, origin) => {
      const cases = [
        { viewport: { width: 1100, height: 700 }, landscape: true },
        { viewport: { width: 500, height: 1100 }, landscape: false },
      ];
      for (const c of cases) {
        await page.setViewport({ deviceScaleFactor: 1, ...c.viewport });
        await page.waitForFunction(() => {
          const box = document.getElementById('figure-box');
          const f = window.vornalis.figure;
          return f.width === box.clientWidth && f.height === box.clientHeight;
        });
        // The print dialog itself is the browser's: the page only prepares for it.
        await page.evaluate(() => {
          window.print = () => {};
        });
        await page.click('#print-button');
        const expected = await page.evaluate(() => ({
          caption: window.vornalis.api.caption(),
          labels: window.vornalis.figure.state.labels.map((l) => l.text),
          wide: window.vornalis.figure.width > window.vornalis.figure.height,
        }));
        assert.equal(expected.wide, c.landscape);
        const file = join(folder, `${origin}-${c.landscape}.pdf`);
        writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
        assert.ok(existsSync(file));
        const [w, h] = pdfPageSize(file);
        assert.equal(w > h, c.landscape, `page ${w}x${h}`);
        const text = pdfText(file).replace(/\s+/g, ' ');
        assert.ok(
          text.includes(expected.caption.replace(/\s+/g, ' ')),
          `${text}\n---\n${expected.caption}`,
        );
        assert.match(expected.caption, /Longitude 0, Latitude 0, Distance 10, Zoom 1, Mono/);
        for (const label of expected.labels) assert.ok(text.includes(label), label);
        assert.ok(inkOfPage(file) > 100, 'field lines on the page');
        // Nothing of the controls on paper.
        assert.ok(!text.includes('Recalculate'), text);
      }
    });
  },
);

test('Ctrl+Shift+C copies the pixels shown', TEST_LIMIT, async () => {
  await eachOrigin(browser, async (page, url) => {
    const cdp = await page.createCDPSession();
    const origin = new URL(url).origin;
    await cdp.send('Browser.grantPermissions', {
      ...(origin === 'null' ? {} : { origin }),
      permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'],
    });
    // The clipboard is the browser's: nothing of an earlier copy may be read as this one's.
    await page.evaluate(async () => {
      await navigator.clipboard.writeText('');
      window.vornalis.figure.nextMode();
    });
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    const copied = await page.evaluate(async () => {
      // The copy is written once its PNG is made: look for it over some frames.
      for (let frame = 0; frame < 600; frame++) {
        const items = await navigator.clipboard.read().catch(() => []);
        if (items.length && items[0].types.includes('image/png')) {
          const bitmap = await createImageBitmap(await items[0].getType('image/png'));
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const context = canvas.getContext('2d');
          context.drawImage(bitmap, 0, 0);
          const shown = window.vornalis.figure.canvas;
          const a = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
          const b = shown.getContext('2d').getImageData(0, 0, shown.width, shown.height).data;
          let differing = 0;
          for (let i = 0; i < Math.min(a.length, b.length); i++) if (a[i] !== b[i]) differing++;
          return { size: [bitmap.width, bitmap.height, shown.width, shown.height], differing };
        }
        await new Promise((done) => requestAnimationFrame(done));
      }
      return null;
    });
    assert.ok(copied, 'a picture on the clipboard');
    assert.deepEqual(copied.size.slice(0, 2), copied.size.slice(2));
    assert.equal(copied.differing, 0);
    // It says so over the figure, and nothing went wrong.
    await page.waitForFunction(
      () => document.getElementById('indicator').textContent === 'Picture copied',
    );
    assert.equal(await page.$eval('#message', (m) => m.hidden), true);
    await cdp.detach();
  });
});

test(
  'paper colours: white for the screen background, ink that would vanish in black',
  TEST_LIMIT,
  async () => {
    await eachOrigin(browser, async (page) => {
      await page.evaluate(() => {
        window.print = () => {};
      });
      const seen = [];
      for (let i = 0; i < 3; i++) {
        await page.click('#print-button');
        seen.push(
          await page.evaluate(() => {
            const svg = document.querySelector('#print-figure svg');
            const fills = (selector) =>
              [...svg.querySelectorAll(selector)].map((e) => e.getAttribute('fill'));
            return {
              mode: document.getElementById('mode-label').textContent,
              back: svg.querySelector('g > rect').getAttribute('fill'),
              strokes: [
                ...new Set([...svg.querySelectorAll('path')].map((p) => p.getAttribute('stroke'))),
              ].sort(),
              inks: [...new Set(fills('text'))].sort(),
              caption: document.querySelector('#print-figure .print-caption').textContent,
            };
          }),
        );
        await page.click('#view-button');
      }
      assert.deepEqual(
        seen.map((s) => [s.mode, s.back, s.strokes, s.inks]),
        [
          ['Mono', '#ffffff', ['#000000'], ['#000000']],
          ['Stereogram', '#ffffff', ['#000000'], ['#000000']],
          ['Red/Green', '#ffffff', ['#008000', '#ff0000'], ['#008000', '#ff0000']],
        ],
      );
      for (const s of seen) assert.ok(s.caption.endsWith(`, ${s.mode}`), s.caption);
    });
  },
);
