// What an action tells on the page: Copy's refusals with their reasons, a refused full
// screen over the page's own presentation view, and the printout turned to the figure where
// the engine keeps its sheet portrait.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { eachOrigin, launch, TEST_LIMIT } from './page_driver.mjs';

let browser;
let folder;
before(async () => {
  browser = await launch();
  folder = mkdtempSync(join(tmpdir(), 'vornalis-notes-'));
}, TEST_LIMIT);
after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
}, TEST_LIMIT);

async function press(page, modifiers, key) {
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of [...modifiers].reverse()) await page.keyboard.up(m);
}

// The note over the figure while it shows, else null.
function shownNote(page) {
  return page.evaluate(() => {
    const note = document.getElementById('indicator');
    return note.classList.contains('shown') ? note.textContent : null;
  });
}

test('a copy the browser refuses says so and why, in the message box', TEST_LIMIT, async () => {
  await eachOrigin(browser, async (page) => {
    const cases = [
      {
        name: 'permission refused',
        refuse: () => {
          navigator.clipboard.write = () =>
            Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
        },
        details: /^The browser refused the page the clipboard \(Write permission denied\.\)$/,
      },
      {
        name: 'no images on the clipboard',
        refuse: () => {
          window.ClipboardItem = undefined;
        },
        details: /^This browser does not let a page put pictures on the clipboard$/,
      },
      {
        name: 'refused before the picture is made, which then fails too',
        refuse: () => {
          navigator.clipboard.write = () => Promise.reject(new DOMException('', 'NotAllowedError'));
          HTMLCanvasElement.prototype.toBlob = function (done) {
            setTimeout(() => done(null), 50);
          };
        },
        details: /^The browser refused the page the clipboard$/,
      },
    ];
    for (const c of cases) {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.body.dataset.ready === 'true');
      await page.evaluate(c.refuse);
      await press(page, ['Control', 'Shift'], 'KeyC');
      await page.waitForFunction(() => !document.getElementById('message').hidden);
      const shown = await page.evaluate(() => ({
        text: document.querySelector('#message .message-text').textContent,
        details: document.querySelector('#message .message-details').textContent,
      }));
      assert.equal(shown.text, 'The picture could not be copied.', c.name);
      assert.match(shown.details, c.details, c.name);
      assert.equal(await shownNote(page), null, c.name);
      // An unhandled rejection would show as a console error.
      await new Promise((done) => setTimeout(done, 100));
      assert.deepEqual(page.problems, [], c.name);
    }
  });
});

test(
  'a refused full screen says so, and the figure fills the window alone',
  TEST_LIMIT,
  async () => {
    await eachOrigin(browser, async (page) => {
      const refusal = 'The browser refused full screen; the figure fills its window';
      const cases = [
        { name: 'granted', deny: null, note: null, fullScreen: true },
        {
          name: 'refused without a fresh gesture',
          deny: () => {
            Element.prototype.requestFullscreen = () =>
              Promise.reject(new TypeError('Permissions check failed'));
          },
          note: refusal,
          fullScreen: false,
        },
        {
          name: 'none in this browser',
          deny: () => {
            Element.prototype.requestFullscreen = undefined;
          },
          note: refusal,
          fullScreen: false,
        },
      ];
      for (const c of cases) {
        if (c.deny) await page.evaluate(c.deny);
        await page.click('#full-screen-button');
        await page.waitForFunction(
          (full) =>
            document.body.classList.contains('presenting') && !!document.fullscreenElement === full,
          {},
          c.fullScreen,
        );
        if (c.note)
          await page.waitForFunction(() =>
            document.getElementById('indicator').classList.contains('shown'),
          );
        else await new Promise((done) => setTimeout(done, 200));
        assert.equal(await shownNote(page), c.note, c.name);
        const view = await page.evaluate(() => {
          const box = document.getElementById('figure-box').getBoundingClientRect();
          return {
            controls: getComputedStyle(document.getElementById('controls')).display,
            box: [box.top, box.height, window.innerHeight],
          };
        });
        assert.equal(view.controls, 'none', c.name);
        assert.equal(view.box[0], 0, c.name);
        await page.evaluate(() => window.vornalis.presentation.leave());
        await page.waitForFunction(() => !document.fullscreenElement);
      }
    });
  },
);

// The page's @page rule, as the browser read it.
function pageSize(page) {
  return page.evaluate(() => {
    for (const sheet of document.adoptedStyleSheets) {
      for (const rule of sheet.cssRules) {
        if (rule instanceof CSSPageRule) return rule.style.getPropertyValue('size');
      }
    }
    return null;
  });
}

// Words' boxes on the PDF's first page: [text, width, height] in points.
function pdfWords(file) {
  const html = execFileSync('pdftotext', ['-bbox', '-f', '1', '-l', '1', file, '-'], {
    encoding: 'utf8',
  });
  return [
    ...html.matchAll(/xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</g),
  ].map((m) => [m[5], Number(m[3]) - Number(m[1]), Number(m[4]) - Number(m[2])]);
}

function pdfPages(file) {
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  const [, w, h] = info.match(/Page size:\s+([\d.]+) x ([\d.]+)/);
  return { pages: Number(info.match(/Pages:\s+(\d+)/)[1]), wide: Number(w) > Number(h) };
}

test(
  'the sheet turns to the figure; where it stays portrait, a wide figure turns on it',
  TEST_LIMIT,
  async () => {
    await eachOrigin(browser, async (page, url, origin) => {
      const cases = [
        { name: 'wide', viewport: { width: 1100, height: 700 }, size: 'landscape' },
        { name: 'tall', viewport: { width: 500, height: 1100 }, size: 'portrait' },
        // An engine that takes no size from @page: the sheet is its default, Letter portrait.
        {
          name: 'wide, sheet kept portrait',
          viewport: { width: 1100, height: 700 },
          size: 'landscape',
          keepPortrait: true,
        },
      ];
      for (const c of cases) {
        await page.setViewport({ deviceScaleFactor: 1, ...c.viewport });
        await page.waitForFunction(() => {
          const box = document.getElementById('figure-box');
          const f = window.vornalis.figure;
          return f.width === box.clientWidth && f.height === box.clientHeight;
        });
        await page.evaluate(() => {
          window.print = () => {};
        });
        if (c.keepPortrait) {
          // Also when the browser's print command prepares the page again.
          await page.evaluate(() => {
            const replace = CSSStyleSheet.prototype.replaceSync;
            CSSStyleSheet.prototype.replaceSync = function (text) {
              replace.call(this, text.replace(/@page \{[^}]*\}/, ''));
            };
          });
        }
        await page.click('#print-button');
        assert.equal(await pageSize(page), c.keepPortrait ? null : c.size, c.name);
        const file = join(folder, `${origin}-${c.name}.pdf`);
        writeFileSync(file, await page.pdf({ preferCSSPageSize: true }));
        const sheet = pdfPages(file);
        assert.equal(sheet.pages, 1, c.name);
        assert.equal(sheet.wide, c.size === 'landscape' && !c.keepPortrait, c.name);
        // The caption's words run along the figure's bottom edge: across the sheet, or up it
        // when the figure lies turned.
        const words = pdfWords(file).filter(([text]) => text.length >= 6);
        assert.ok(words.length > 0, c.name);
        for (const [text, w, h] of words)
          assert.equal(h > w, Boolean(c.keepPortrait), `${c.name}: ${text}`);
      }
    });
  },
);
