// The page in front of a class: tooltips that name the keys, the help from the module's
// table, the hint on a first opening, the figure alone on the screen, Fit and the marks, and
// the layout at a desktop's, a tablet's and a phone's size.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  canvasPixels,
  figureBox,
  fileUrl,
  GROUP_LIMIT,
  launch,
  openPage,
  recalculationDone,
  TEST_LIMIT,
  viewTexts,
} from './page_driver.mjs';

let browser;
before(async () => {
  browser = await launch();
}, TEST_LIMIT);
after(async () => {
  await browser?.close();
}, TEST_LIMIT);

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const TABLET = { width: 768, height: 1024, deviceScaleFactor: 2 };
const DESKTOP = { width: 1920, height: 1080 };

// A page in a context of its own: nothing it remembers (the hint) reaches another.
async function freshPage(viewport) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, fileUrl(), viewport);
  page.closeAll = () => context.close();
  return page;
}

async function withPage(viewport, body) {
  const page = await freshPage(viewport);
  try {
    await body(page);
  } finally {
    await page.closeAll();
  }
}

async function press(page, keys) {
  const parts = keys.split('+');
  const key = parts.pop();
  for (const m of parts) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of parts.reverse()) await page.keyboard.up(m);
}

const zoomText = async (page) => (await viewTexts(page))[3];
const hidden = (page, selector) =>
  page.$eval(selector, (e) => e.hidden || getComputedStyle(e).display === 'none');

describe('tooltips', GROUP_LIMIT, () => {
  // The keys each control's tooltip must name.
  const KEYS = [
    ['#longitude-spin .spin-up', ['Alt+Right']],
    ['#longitude-spin .spin-down', ['Alt+Left']],
    ['#latitude-spin .spin-up', ['Alt+Up']],
    ['#latitude-spin .spin-down', ['Alt+Down']],
    ['#distance-spin .spin-up', ['Alt+PgUp']],
    ['#distance-spin .spin-down', ['Alt+PgDown']],
    ['#zoom-spin .spin-up', ['Ctrl++']],
    ['#zoom-spin .spin-down', ['Ctrl+-']],
    ['#zoom-caption', ['Ctrl++', 'Ctrl+-']],
    ['#view-button', ['Alt+V', 'Ctrl+Shift+Up', 'Ctrl+Shift+Down']],
    ['#mode-spin .spin-up', ['Alt+V']],
    ['#examples-button', ['Alt+E']],
    ['#fit-button', ['Alt+F']],
    ['#axes-button', ['Alt+X']],
    ['#arrows-button', ['Alt+W']],
    ['#drag-button', ['Alt+J']],
    ['#help-button', ['F1']],
    ['#full-screen-button', ['F11', 'Esc']],
    ['#print-button', ['Alt+P', 'Ctrl+S', 'Ctrl+Shift+C']],
    ['#recalculate-button', ['Alt+R']],
    ['#charge-grid', ['Alt+R']],
    ['#figure', ['Ctrl+0']],
    ['#leave-presentation', ['Esc']],
  ];

  test('every control says what it does, and names its keys', TEST_LIMIT, async () => {
    await withPage({ width: 1000, height: 700 }, async (page) => {
      const untitled = await page.evaluate(() =>
        [
          ...document.querySelectorAll(
            'button, input, select, canvas, [role="group"], #charge-grid, output',
          ),
        ]
          .filter((e) => e.title.trim() === '')
          .map((e) => e.outerHTML.slice(0, 80)),
      );
      assert.deepEqual(untitled, []);
      for (const [selector, keys] of KEYS) {
        const title = await page.$eval(selector, (e) => e.title);
        for (const key of keys) assert.ok(title.includes(key), `${selector}: ${key} in ${title}`);
      }
      // Each cell names itself before what the grid holds.
      const cell = await page.$eval('.cell', (e) => e.title);
      assert.match(cell, /^Row 1, charge\./);
    });
  });
});

describe('help', GROUP_LIMIT, () => {
  test('F1 and "?" open every row of the module\'s table; Esc closes it', TEST_LIMIT, async () => {
    await withPage({ width: 1000, height: 700 }, async (page) => {
      const sections = await page.evaluate(() => window.vornalis.api.fixed().help);
      assert.ok(sections.length >= 3);
      for (const open of [() => page.keyboard.press('F1'), () => page.click('#help-button')]) {
        await open();
        const shown = await page.evaluate(() => {
          const dialog = document.getElementById('help');
          return {
            open: dialog.open,
            sections: [...dialog.querySelectorAll('section')].map((s) => ({
              title: s.querySelector('h3').textContent,
              rows: [...s.querySelectorAll('tr')].map((tr) =>
                [...tr.children].map((c) => c.textContent),
              ),
            })),
          };
        });
        assert.equal(shown.open, true);
        assert.deepEqual(shown.sections, sections);
        await page.keyboard.press('Escape');
        assert.equal(await page.$eval('#help', (d) => d.open), false);
      }
    });
  });
});

describe('first opening', GROUP_LIMIT, () => {
  // What the user does first, and whether the hint goes.
  const FIRST = [
    { name: 'a held mouse button', turns: true, act: (page) => holdMouse(page) },
    { name: 'the wheel', turns: true, act: (page) => wheel(page) },
    { name: 'a view key', turns: true, act: (page) => press(page, 'Alt+ArrowRight') },
    { name: 'the next mode', turns: false, act: (page) => press(page, 'Alt+KeyV') },
  ];

  async function holdMouse(page) {
    const box = await figureBox(page);
    await page.mouse.move(box.left + 10, box.top + box.height / 2);
    await page.mouse.down();
    await page.mouse.up();
  }

  async function wheel(page) {
    const box = await figureBox(page);
    await page.mouse.move(box.left + box.width / 2, box.top + box.height / 2);
    await page.mouse.wheel({ deltaY: -120 });
    await page.waitForFunction(() => window.vornalis.figure.viewText(3) !== '1');
  }

  for (const c of FIRST) {
    test(`the hint shows until the first turn: ${c.name}`, TEST_LIMIT, async () => {
      await withPage({ width: 1000, height: 700 }, async (page) => {
        assert.equal(await hidden(page, '#first-hint'), false);
        // It lets the pointer through to the figure.
        const under = await page.$eval('#first-hint', (hint) => {
          const r = hint.getBoundingClientRect();
          return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2).id;
        });
        assert.equal(under, 'figure');
        await c.act(page);
        assert.equal(await hidden(page, '#first-hint'), c.turns);
        // Once turned, a later opening shows it no more.
        await page.reload({ waitUntil: 'load' });
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
        assert.equal(await hidden(page, '#first-hint'), c.turns);
      });
    });
  }
});

describe('presentation view', GROUP_LIMIT, () => {
  const LEAVE = [
    { name: 'the corner control', leave: (page) => page.click('#leave-presentation') },
    { name: 'Esc', leave: (page) => page.keyboard.press('Escape') },
    { name: 'F11', leave: (page) => page.keyboard.press('F11') },
  ];
  const BROWSER = [
    { name: 'full screen granted', refuse: false },
    { name: 'full screen refused', refuse: true },
  ];

  for (const b of BROWSER) {
    for (const l of LEAVE) {
      test(`${b.name}: the figure alone, keys work, ${l.name} leaves`, TEST_LIMIT, async () => {
        await withPage({ width: 1000, height: 700 }, async (page) => {
          if (b.refuse) {
            await page.evaluate(() => {
              Element.prototype.requestFullscreen = () => Promise.reject(new Error('refused'));
            });
          }
          const before = await figureBox(page);
          await page.click('#full-screen-button');
          await page.waitForFunction(() => window.vornalis.figure.height > 650);
          assert.equal(await hidden(page, '#controls'), true);
          assert.equal(await hidden(page, '#leave-presentation'), false);
          const alone = await figureBox(page);
          assert.deepEqual([alone.width, alone.top], [1000, 0]);
          assert.ok(alone.height > before.height);

          const longitude = (await viewTexts(page))[0];
          await press(page, 'Alt+ArrowRight');
          assert.notEqual((await viewTexts(page))[0], longitude, 'a key still turns');
          await press(page, 'Control+Shift+ArrowUp');
          assert.equal(await page.$eval('#indicator', (e) => e.textContent), 'Line width 2');

          await l.leave(page);
          await page.waitForFunction(() => !document.body.classList.contains('presenting'));
          assert.equal(await hidden(page, '#controls'), false);
          assert.equal(await hidden(page, '#leave-presentation'), true);
          await page.waitForFunction(() => document.fullscreenElement === null);
          await page.waitForFunction(
            (height) => window.vornalis.figure.height === height,
            {},
            before.height,
          );
        });
      });
    }
  }

  test('the corner control fades while nothing moves, and comes back', TEST_LIMIT, async () => {
    await withPage({ width: 1000, height: 700 }, async (page) => {
      await page.keyboard.press('F11');
      await page.waitForSelector('#leave-presentation.idle');
      assert.ok(
        Number(await page.$eval('#leave-presentation', (e) => getComputedStyle(e).opacity)) < 0.9,
      );
      await page.mouse.move(500, 300);
      await page.mouse.move(520, 320);
      await page.waitForSelector('#leave-presentation:not(.idle)');
    });
  });
});

describe('fit and marks', GROUP_LIMIT, () => {
  test('Fit changes the zoom; again it changes nothing', TEST_LIMIT, async () => {
    await withPage({ width: 1000, height: 700 }, async (page) => {
      const start = await zoomText(page);
      for (const fit of [() => page.click('#fit-button'), () => press(page, 'Alt+KeyF')]) {
        await fit();
        const fitted = await zoomText(page);
        assert.notEqual(fitted, start);
        await press(page, 'Control+Equal');
        assert.notEqual(await zoomText(page), fitted);
        await fit();
        assert.equal(await zoomText(page), fitted);
        await page.evaluate(() => window.vornalis.figure.resetView());
      }
    });
  });

  test('an example is drawn fitted', TEST_LIMIT, async () => {
    await withPage({ width: 1000, height: 700 }, async (page) => {
      await page.click('#examples-button');
      await page.click('#examples-menu li:nth-child(2)');
      await recalculationDone(page);
      await page.waitForFunction(() => window.vornalis.figure.state.cells[1][0] === '-1');
      const zoom = await zoomText(page);
      await page.click('#fit-button');
      assert.equal(await zoomText(page), zoom);
    });
  });

  const MARKS = [
    { button: '#axes-button', keys: 'Alt+KeyX', mark: 'axes' },
    { button: '#arrows-button', keys: 'Alt+KeyW', mark: 'arrowheads' },
  ];
  for (const m of MARKS) {
    test(
      `${m.mark}: the button and ${m.keys} toggle it, the button follows`,
      TEST_LIMIT,
      async () => {
        await withPage({ width: 1000, height: 700 }, async (page) => {
          const pressed = () => page.$eval(m.button, (b) => b.getAttribute('aria-pressed'));
          const shown = () => page.evaluate((k) => window.vornalis.figure.state.marks[k], m.mark);
          assert.equal(await pressed(), 'true');
          const on = await canvasPixels(page);
          await page.click(m.button);
          assert.deepEqual([await pressed(), await shown()], ['false', false]);
          const off = await canvasPixels(page);
          assert.ok(!Buffer.from(on.rgba).equals(Buffer.from(off.rgba)), 'the figure changed');
          await press(page, m.keys);
          assert.deepEqual([await pressed(), await shown()], ['true', true]);
          assert.ok(Buffer.from(on.rgba).equals(Buffer.from((await canvasPixels(page)).rgba)));
        });
      },
    );
  }
});

describe('layouts', GROUP_LIMIT, () => {
  test('a portrait phone starts with the figure fitted', TEST_LIMIT, async () => {
    await withPage(PHONE, async (page) => {
      const zoom = Number((await zoomText(page)).replace(',', '.'));
      const { width, height, rgba } = await canvasPixels(page);
      const back = await page.evaluate(() =>
        getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number),
      );
      let first = width;
      let last = -1;
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          const i = (y * width + x) * 4;
          if (rgba[i] !== back[0] || rgba[i + 1] !== back[1] || rgba[i + 2] !== back[2]) {
            first = Math.min(first, x);
            last = Math.max(last, x);
          }
        }
      }
      assert.ok(zoom < 1 || last - first + 1 >= 0.6 * width, `zoom ${zoom}, ${first}..${last}`);
    });
  });

  for (const [name, viewport] of [
    ['desktop', DESKTOP],
    ['tablet', TABLET],
    ['phone', PHONE],
  ]) {
    test(`${name}: the controls neither overlap nor leave the page`, TEST_LIMIT, async () => {
      await withPage(viewport, async (page) => {
        const found = await page.evaluate(() => {
          const rect = (e) => e.getBoundingClientRect();
          const parts = [...document.querySelectorAll('#controls > *')].map((e) => ({
            name: e.id || e.className,
            r: rect(e),
          }));
          const problems = [];
          const inside = (r) =>
            r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
          for (const e of document.querySelectorAll('#controls button, #controls output, .cell')) {
            if (!inside(rect(e))) problems.push(`outside: ${e.outerHTML.slice(0, 60)}`);
            // Its own text fits in it.
            if (e.scrollWidth > e.clientWidth + 1 && e.tagName === 'BUTTON') {
              problems.push(`clipped: ${e.textContent}`);
            }
          }
          for (let i = 0; i < parts.length; i++) {
            for (let j = i + 1; j < parts.length; j++) {
              const [a, b] = [parts[i].r, parts[j].r];
              const apart =
                a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
              if (!apart) problems.push(`overlap: ${parts[i].name} ${parts[j].name}`);
            }
          }
          const box = rect(document.getElementById('figure-box'));
          // A phone's panel scrolls: what lies below its own edge is hidden, not under.
          const edge = rect(document.getElementById('controls')).bottom;
          const below = Math.min(edge, Math.max(...parts.map((p) => p.r.bottom)));
          if (box.top < below) problems.push('the figure under the controls');
          if (box.height < 0.3 * innerHeight) problems.push(`a small figure: ${box.height}`);
          return problems;
        });
        assert.deepEqual(found, []);
      });
    });
  }
});
