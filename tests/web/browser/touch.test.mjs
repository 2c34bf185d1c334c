// The page under a finger and for assistive technology: the size of every control in the
// dense layout and the touch layout, the phone's folding panel, the cells' number keys, and
// axe-core's WCAG 2.2 AA and best-practice rules in every layout, mode and the help, with
// the contrast that axe cannot decide measured from the screen's pixels.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  fileUrl,
  GROUP_LIMIT,
  launch,
  openPage,
  root,
  TEST_LIMIT,
  viewTexts,
} from './page_driver.mjs';
import { decodePng } from './png.mjs';

const axeSource = readFileSync(
  join(process.env.VORNALIS_WEB_TEST_MODULES ?? join(root, 'node_modules'), 'axe-core/axe.min.js'),
  'utf8',
);

let browser;
before(async () => {
  browser = await launch();
}, TEST_LIMIT);
after(async () => {
  await browser?.close();
}, TEST_LIMIT);

// [name, viewport, coarse pointer, least side of a control in CSS px]. 24 px is WCAG 2.2's
// AA minimum (2.5.8); 44 px a finger's.
const LAYOUTS = [
  ['desktop', { width: 1280, height: 800 }, false, 24],
  [
    'tablet',
    { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    true,
    44,
  ],
  [
    'phone',
    { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    true,
    44,
  ],
];
const TABLET = LAYOUTS[1][1];
const PHONE = LAYOUTS[2][1];

async function withPage(viewport, body) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, fileUrl(), viewport);
    await body(page);
  } finally {
    await context.close();
  }
}

// Every control shown: its name and box.
function controlBoxes(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('button, input, select, a[href], [role="menuitem"]')]
      .filter((e) => e.getClientRects().length > 0)
      .map((e) => {
        const r = e.getBoundingClientRect();
        const name = e.getAttribute('aria-label') || e.id || e.textContent.trim();
        return { name, width: r.width, height: r.height };
      }),
  );
}

describe('touch targets', GROUP_LIMIT, () => {
  for (const [name, viewport, coarse, least] of LAYOUTS) {
    test(`${name}: every control is at least ${least} px each way`, TEST_LIMIT, async () => {
      await withPage(viewport, async (page) => {
        assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), coarse);
        const small = [];
        const measure = async (state) => {
          for (const c of await controlBoxes(page)) {
            if (c.width < least || c.height < least) {
              small.push(`${state}: ${c.name} ${c.width}x${c.height}`);
            }
          }
        };
        await measure('page');
        await page.click('#examples-button');
        await page.waitForSelector('#examples-menu:not([hidden])');
        await measure('menu');
        await page.keyboard.press('Escape');
        await page.click('#help-button');
        await measure('help');
        await page.click('#help-close');
        assert.deepEqual(small, []);
        // Each spin button has both its actions, whole; a finger a little off the middle
        // still presses the one it is on.
        assert.equal(
          (await controlBoxes(page)).filter((c) => / (up|down)$/.test(c.name)).length,
          8,
        );
        for (const [half, step] of [
          ['.spin-up', '1'],
          ['.spin-down', '0'],
        ]) {
          const r = await page.$eval(`#longitude-spin ${half}`, (e) => {
            e.scrollIntoView({ block: 'nearest' });
            return e.getBoundingClientRect().toJSON();
          });
          const [x, y] = [r.x + r.width / 2, r.y + r.height / 2 + 6];
          if (coarse) await page.touchscreen.tap(x, y);
          else await page.mouse.click(x, y);
          assert.equal((await viewTexts(page))[0], step, half);
        }
      });
    });
  }
});

describe('the touch panel', GROUP_LIMIT, () => {
  const panelShare = (page) =>
    page.evaluate(
      () => document.getElementById('panel').getBoundingClientRect().bottom / innerHeight,
    );
  const drawingHeight = (page) =>
    page.evaluate(() => [
      window.vornalis.figure.height,
      document.getElementById('figure-box').clientHeight,
    ]);

  for (const [name, viewport, most] of [
    ['phone', PHONE, 0.3],
    ['tablet', TABLET, 1],
  ]) {
    test(`${name}: the panel folds and unfolds, the figure follows`, TEST_LIMIT, async () => {
      await withPage(viewport, async (page) => {
        const open = await drawingHeight(page);
        assert.equal(open[0], open[1]);
        assert.ok((await panelShare(page)) <= most, `${await panelShare(page)}`);
        const expanded = () => page.$eval('#panel-toggle', (e) => e.getAttribute('aria-expanded'));
        assert.equal(await expanded(), 'true');

        await page.tap('#panel-toggle');
        assert.equal(await expanded(), 'false');
        assert.equal(await page.$eval('#controls', (e) => e.getClientRects().length), 0);
        await page.waitForFunction(
          () =>
            window.vornalis.figure.height === document.getElementById('figure-box').clientHeight,
        );
        const folded = await drawingHeight(page);
        assert.ok(folded[0] > open[0], `${folded} after ${open}`);
        assert.ok((await panelShare(page)) <= 0.1);
        // The fold stays through the figure alone on the screen and back.
        await page.keyboard.press('F11');
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => !document.body.classList.contains('presenting'));
        assert.equal(await expanded(), 'false');

        await page.tap('#panel-toggle');
        await page.waitForFunction(
          (height) => window.vornalis.figure.height === height,
          {},
          open[0],
        );
        assert.equal(await expanded(), 'true');
      });
    });
  }

  test('the cells ask for number keys; the sign button flips a cell', TEST_LIMIT, async () => {
    await withPage(PHONE, async (page) => {
      const modes = await page.$$eval('#charge-grid tr:nth-child(1) .cell', (cells) =>
        cells.map((c) => c.inputMode),
      );
      assert.deepEqual(modes, ['numeric', 'decimal', 'decimal', 'decimal']);
      const cell = '#charge-grid tbody tr:nth-child(2) td:nth-child(3) .cell';
      await page.$eval(cell, (e) => e.scrollIntoView({ block: 'nearest' }));
      await page.tap(cell);
      await page.$eval(cell, (e) => (e.value = ''));
      await page.keyboard.type('2.5');
      const signs = [];
      for (let i = 0; i < 2; i++) {
        await page.$eval('#sign-button', (e) => e.scrollIntoView({ block: 'nearest' }));
        await page.tap('#sign-button');
        signs.push(await page.$eval(cell, (e) => [e.value, document.activeElement === e]));
      }
      assert.deepEqual(signs, [
        ['-2.5', true],
        ['2.5', true],
      ]);
    });
  });
});

const RULES = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

function luminance([r, g, b]) {
  const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

function contrast(a, b) {
  const [la, lb] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (la + 0.05) / (lb + 0.05);
}

async function shot(page, clip) {
  return decodePng(await page.screenshot({ clip, type: 'png' }));
}

// The text's lowest contrast against what lies under its own glyphs: the pixels that change
// when the text turns transparent, read from the screen with it hidden.
async function measuredContrast(page, selector) {
  const text = await page.$eval(selector, (e) => {
    e.scrollIntoView({ block: 'nearest' });
    const style = getComputedStyle(e);
    const r = e.getBoundingClientRect();
    const size = parseFloat(style.fontSize);
    return {
      colour: style.color.match(/[\d.]+/g).map(Number),
      large: size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700),
      clip: { x: r.x, y: r.y, width: r.width, height: r.height },
    };
  });
  const shown = await shot(page, text.clip);
  // Inline, as the page's policy allows no style sheet of a test's.
  const hide = (hidden) =>
    page.$eval(
      selector,
      (e, hidden) => {
        for (const part of [e, ...e.querySelectorAll('*')]) {
          if (hidden) part.style.setProperty('color', 'transparent', 'important');
          else part.style.removeProperty('color');
        }
      },
      hidden,
    );
  await hide(true);
  const bare = await shot(page, text.clip);
  await hide(false);
  let least = Infinity;
  let glyphs = 0;
  for (let i = 0; i < bare.rgba.length; i += 4) {
    if (shown.rgba.subarray(i, i + 3).every((v, k) => v === bare.rgba[i + k])) continue;
    glyphs++;
    const under = [...bare.rgba.subarray(i, i + 3)];
    const [r, g, b, alpha = 1] = text.colour;
    const ink = [r, g, b].map((c, k) => alpha * c + (1 - alpha) * under[k]);
    least = Math.min(least, contrast(ink, under));
  }
  return { least, glyphs, needed: text.large ? 3 : 4.5 };
}

// axe's findings in the page as it is, and each text whose contrast it left open, measured.
async function audit(page, state) {
  const result = await page.evaluate(
    (values) => window.axe.run(document, { runOnly: { type: 'tag', values } }),
    RULES,
  );
  const open = result.incomplete.find((r) => r.id === 'color-contrast')?.nodes ?? [];
  const contrasts = [];
  for (const node of open) {
    const target = node.target.join(' ');
    contrasts.push({ target, ...(await measuredContrast(page, target)) });
  }
  return { state, violations: result.violations, contrasts };
}

describe('axe-core', GROUP_LIMIT, () => {
  for (const [name, viewport] of LAYOUTS) {
    test(`${name}: no violation in any mode or with the help open`, TEST_LIMIT, async () => {
      await withPage(viewport, async (page) => {
        await page.evaluate(axeSource);
        const audits = [];
        for (let i = 0; i < 3; i++) {
          // The mode's name over the figure fades first: half faded, it is no text to read.
          await page.waitForFunction(() => !document.querySelector('#indicator.shown'));
          await new Promise((done) => setTimeout(done, 500));
          audits.push(await audit(page, await page.$eval('#mode-label', (e) => e.textContent)));
          await page.evaluate(() => window.vornalis.figure.nextMode());
        }
        await page.click('#help-button');
        audits.push(await audit(page, 'help'));

        assert.deepEqual(
          audits.map((a) => a.state),
          ['Mono', 'Stereogram', 'Red/Green', 'help'],
        );
        for (const a of audits) {
          const broken = a.violations.map(
            (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`,
          );
          assert.deepEqual(broken, [], a.state);
          for (const c of a.contrasts) {
            // Under the open help's dialog a control may lie hidden.
            if (a.state !== 'help')
              assert.ok(c.glyphs > 0, `${a.state}: ${c.target} shows no text`);
            assert.ok(c.least >= c.needed, `${a.state}: ${c.target} ${c.least.toFixed(2)}:1`);
          }
        }
      });
    });
  }
});
