// The page from file:// in Chromium, Firefox ESR and WebKitGTK: nothing loaded but the file,
// the CLI's pixels, the keys, the wheel, a held and a dragged pointer, Save and the print
// layout, the same steps in each engine.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { cliRender, compareWithCli, differingPixels } from './compare.mjs';
import { ENGINES, fileUrl, missing, startEngine } from './engines.mjs';
import { canvasPixels, figureBox, GROUP_LIMIT, TEST_LIMIT, viewTexts } from './page_driver.mjs';
import { decodePng } from './png.mjs';

// The spin-button halves as the module numbers them.
const LONGITUDE_DOWN = 1;
const ZOOM_DOWN = 7;

// A drag of 200 pixels to the right turns the longitude a degree per 2 pixels, and nothing else.
function expectDragRight200(before, after) {
  assert.equal(Number(after[0]) - Number(before[0]), 100, `${before} -> ${after}`);
  assert.deepEqual(after.slice(1), before.slice(1));
}

// The view texts after `steps` from the start view; the view is left at the start.
function textsAfter(tab, steps) {
  return tab.evaluate((list) => {
    const f = window.vornalis.figure;
    f.resetView();
    for (const s of list) f.step(s);
    const texts = [0, 1, 2, 3].map((v) => f.viewText(v));
    f.resetView();
    return texts;
  }, steps);
}

function frames(tab, count) {
  return tab.evaluate(
    (n) =>
      new Promise((done) => {
        const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
        next();
      }),
    count,
  );
}

// Keeps the wheel events the figure receives as the engine reports them, deltaMode first as
// the page reads it.
function recordWheel(tab) {
  return tab.evaluate(() => {
    window.wheelLog = [];
    window.vornalis.box.addEventListener(
      'wheel',
      (e) => {
        window.wheelLog.push({
          deltaMode: e.deltaMode,
          deltaY: e.deltaY,
          wheelDelta: e.wheelDelta,
          wheelDeltaY: e.wheelDeltaY,
        });
      },
      { capture: true },
    );
  });
}

function wheelSum(tab) {
  return tab.evaluate(() => window.wheelLog.reduce((s, e) => s + e.deltaY, 0));
}

// Resolves once the view texts stop changing for a few frames.
async function settledTexts(tab) {
  let last = await viewTexts(tab);
  for (let same = 0; same < 3;) {
    await frames(tab, 2);
    const now = await viewTexts(tab);
    same = JSON.stringify(now) === JSON.stringify(last) ? same + 1 : 0;
    last = now;
  }
  return last;
}

function pdfText(file) {
  return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
}

function pdfInfo(file) {
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  const [, w, h] = info.match(/Page size:\s+([\d.]+) x ([\d.]+)/);
  return { pages: Number(info.match(/Pages:\s+(\d+)/)[1]), size: [Number(w), Number(h)] };
}

// The print block and the rules that lay it out for paper, as the page set them.
function printSetUp() {
  const block = document.getElementById('print-figure');
  const rules = [];
  for (const sheet of document.adoptedStyleSheets) {
    for (const rule of sheet.cssRules) rules.push(rule);
  }
  const pageRule = rules.find((r) => r instanceof CSSPageRule);
  const printRules = rules
    .filter((r) => r instanceof CSSMediaRule && r.media.mediaText === 'print')
    .flatMap((r) => [...r.cssRules].map((inner) => inner.cssText));
  return {
    caption: window.vornalis.api.caption(),
    printedCaption: block?.querySelector('.print-caption')?.textContent,
    paths: block?.querySelectorAll('svg path').length ?? 0,
    viewBox: block?.querySelector('svg')?.getAttribute('viewBox'),
    area: [window.vornalis.figure.width, window.vornalis.figure.height],
    pageSize: pageRule?.style.getPropertyValue('size'),
    printRules,
    shownOnScreen: block ? getComputedStyle(block).display : null,
  };
}

for (const engine of ENGINES) {
  const absent = missing(engine);
  describe(engine.name, { ...GROUP_LIMIT, skip: absent ?? false }, () => {
    let session;
    let folder;
    const started = Date.now();
    before(async () => {
      session = await startEngine(engine);
      folder = mkdtempSync(join(tmpdir(), `vornalis-${engine.name}-`));
    }, TEST_LIMIT);
    after(async () => {
      await session?.close();
      if (folder) rmSync(folder, { recursive: true, force: true });
      process.stdout.write(`# ${engine.name}: ${((Date.now() - started) / 1000).toFixed(1)} s\n`);
    }, TEST_LIMIT);

    // A fresh page of the file for `body(tab)`, closed however the body ends.
    async function withPage(body, viewport = { width: 1000, height: 700 }) {
      const tab = await session.open(fileUrl(), viewport);
      try {
        await body(tab);
      } finally {
        await tab.close();
      }
    }

    test('opens from file:// with no request but the file and no error', TEST_LIMIT, () =>
      withPage(async (tab) => {
        const foreign = (await tab.fetched()).filter(
          (r) => r !== tab.url && !r.startsWith('blob:') && !r.startsWith('data:'),
        );
        assert.deepEqual(foreign, []);
        await tab.updateProblems?.();
        assert.deepEqual(tab.problems, []);
        assert.equal(await tab.evaluate(() => document.getElementById('message').hidden), true);
      }),
    );

    test('the figure is the CLI picture, turned and in every mode', TEST_LIMIT, () =>
      withPage(async (tab) => {
        for (let i = 0; i < 3; i++) {
          if (i === 1) {
            await tab.evaluate(() => {
              for (const s of [0, 0, 2, 7]) window.vornalis.figure.step(s);
            });
          }
          const { differing, state, view } = await compareWithCli(tab);
          assert.deepEqual(
            differing.slice(0, 10),
            [],
            `${differing.length} pixels differ (mode ${state.mode}, ${state.width}x${state.height}, view ${view})`,
          );
          await tab.evaluate(() => window.vornalis.figure.nextMode());
        }
      }),
    );

    test('a key, the wheel, a held and a dragged pointer', TEST_LIMIT, (t) =>
      withPage(async (tab) => {
        const box = await figureBox(tab);
        const at = (x, y) => [box.left + x, box.top + y];
        const middle = at(box.width / 2, box.height / 2);

        const longitudeUp = await textsAfter(tab, [0]);
        await tab.key(['alt'], 'ArrowRight');
        assert.deepEqual(await settledTexts(tab), longitudeUp, 'Alt+Right');

        // A notch towards the user zooms out a step; three notches three steps.
        await recordWheel(tab);
        for (const notches of [1, 3]) {
          const expected = await textsAfter(tab, Array(notches).fill(ZOOM_DOWN));
          const sent = await wheelSum(tab);
          // Each once the last has arrived: WebKit drops a wheel event that comes while one
          // is still on its way, and the action's answer can come before the event.
          for (let i = 1; i <= notches; i++) {
            await tab.wheel(...middle, 120);
            await tab.evaluate(
              (sum) =>
                new Promise((done) => {
                  const check = () =>
                    window.wheelLog.reduce((s, e) => s + e.deltaY, 0) >= sum
                      ? done()
                      : requestAnimationFrame(check);
                  check();
                }),
              sent + i * 120,
            );
          }
          assert.deepEqual(await settledTexts(tab), expected, `${notches} notches`);
        }
        const events = await tab.evaluate(() => window.wheelLog);
        t.diagnostic(`a notch of deltaY 120 arrived as ${JSON.stringify(events[0])}`);

        // Held still in the left triangle: after the steer delay longitude down a step a
        // frame, nothing after the release.
        await tab.evaluate(() => window.vornalis.figure.resetView());
        await tab.pointerDown(...at(20, box.height / 2));
        await frames(tab, 30);
        await tab.pointerUp();
        const held = await settledTexts(tab);
        await frames(tab, 4);
        assert.deepEqual(await viewTexts(tab), held, 'no step after the release');
        assert.ok(Number(held[0]) <= -2, `held: ${held}`);
        assert.deepEqual(held, await textsAfter(tab, Array(-Number(held[0])).fill(LONGITUDE_DOWN)));

        // Pressed, moved 200 pixels right in steps, released.
        await tab.evaluate(() => window.vornalis.figure.resetView());
        const before = await viewTexts(tab);
        const [x0, y0] = at(box.width / 2 - 100, box.height / 2 + 40);
        await tab.pointerDown(x0, y0);
        for (let dx = 20; dx <= 200; dx += 20) {
          await tab.pointerMove(x0 + dx, y0);
          await frames(tab, 1);
        }
        await tab.pointerUp();
        expectDragRight200(before, await settledTexts(tab));
      }),
    );

    test('Ctrl+S saves the pixels shown as the PNG, the CLI picture', TEST_LIMIT, (t) =>
      withPage(async (tab) => {
        if (engine.savesInPage) t.diagnostic('the download is caught in the page, as a blob');
        await tab.evaluate(() => window.vornalis.figure.step(0));
        const shown = await canvasPixels(tab);
        const { name, bytes } = await tab.save(async () => {
          await tab.key(['ctrl'], 'KeyS');
          await tab.evaluate(
            () =>
              new Promise((done) => {
                const check = () =>
                  document.querySelector('#save-dialog[open]')
                    ? done()
                    : requestAnimationFrame(check);
                check();
              }),
          );
          await tab.click('#save-dialog button[data-format="png"]');
        });
        assert.equal(name, 'field-lines.png');
        const png = decodePng(bytes);
        assert.deepEqual([png.width, png.height], [shown.width, shown.height]);
        assert.ok(Buffer.from(png.rgba).equals(Buffer.from(shown.rgba)), 'the PNG is the canvas');
        const state = await tab.evaluate(() => {
          const f = window.vornalis.figure;
          return {
            mode: f.state.mode.number,
            width: f.width,
            height: f.height,
            labels: f.state.labels,
          };
        });
        const native = cliRender({ ...state, view: await viewTexts(tab) });
        assert.deepEqual(differingPixels(png, native, state.labels).slice(0, 10), []);
      }),
    );

    test('Print lays the figure and its caption out for paper', TEST_LIMIT, (t) =>
      withPage(
        async (tab) => {
          await tab.evaluate(() => {
            window.print = () => {};
          });
          await tab.click('#print-button');
          const set = await tab.evaluate(printSetUp);
          assert.equal(set.printedCaption, set.caption);
          assert.ok(set.paths > 0, 'the lines as vectors');
          assert.equal(set.viewBox, `0 0 ${set.area[0]} ${set.area[1]}`);
          assert.equal(set.shownOnScreen, 'none', 'not on screen');
          assert.ok(
            set.printRules.some((r) => /^body > :not\(#print-figure\)/.test(r) && /none/.test(r)),
            set.printRules.join('\n'),
          );
          // A wide figure: the sheet turned.
          assert.ok(set.area[0] > set.area[1]);
          assert.match(set.pageSize, /landscape/);

          if (!tab.page) {
            t.diagnostic(
              'no print emulation or PDF over plain WebDriver: the layout checked alone',
            );
            return;
          }
          if (engine.name === 'chromium') {
            await tab.page.emulateMediaType('print');
            const onPaper = await tab.evaluate(() => ({
              block: getComputedStyle(document.getElementById('print-figure')).display,
              app: getComputedStyle(document.getElementById('app')).display,
            }));
            await tab.page.emulateMediaType(null);
            assert.deepEqual(onPaper, { block: 'block', app: 'none' });
          } else {
            t.diagnostic('no print media emulation over WebDriver BiDi: checked in the PDF');
          }
          const file = join(folder, 'print.pdf');
          // WebDriver BiDi's printing takes no page size from the page: A4, turned as it says.
          const sheet =
            engine.name === 'chromium'
              ? { preferCSSPageSize: true }
              : { format: 'a4', landscape: /landscape/.test(set.pageSize) };
          writeFileSync(file, await tab.page.pdf({ ...sheet, printBackground: true }));
          const info = pdfInfo(file);
          t.diagnostic(`PDF: ${info.pages} page(s), ${info.size.join(' x ')} pt`);
          assert.equal(info.pages, 1);
          assert.ok(info.size[0] > info.size[1], 'landscape');
          const text = pdfText(file).replace(/\s+/g, ' ');
          assert.ok(text.includes(set.caption.replace(/\s+/g, ' ')), text);
          assert.ok(!text.includes('Recalculate'), text);
        },
        { width: 1100, height: 700 },
      ),
    );
  });
}
