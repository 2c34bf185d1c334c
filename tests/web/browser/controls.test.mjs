// The page's controls in the browser: a bad cell, the spin buttons, the display modes and
// the background, and nothing fetched from the network.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  canvasPixels,
  eachOrigin,
  foreignRequests,
  launch,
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

const same = (a, b) => Buffer.from(a.rgba).equals(Buffer.from(b.rgba));

test(
  'a bad cell gives the exact text, is selected, and the figure and table stay',
  TEST_LIMIT,
  async () => {
    const cases = [
      {
        entry: 3,
        column: 1,
        typed: '1.0',
        text: "'1.0' is not a valid integer value.",
        cell: 'Row 3, charge',
      },
      {
        entry: 3,
        column: 1,
        typed: '',
        text: "'' is not a valid integer value.",
        cell: 'Row 3, charge',
      },
      {
        entry: 3,
        column: 3,
        typed: 'abc',
        text: "'abc' is not a valid floating point value.",
        cell: 'Row 3, y',
      },
      { entry: 2, column: 4, typed: '1e39', text: 'Floating point overflow.', cell: 'Row 2, z' },
      {
        entry: 4,
        column: 2,
        typed: '<b>%s</b>',
        text: "'<b>%s</b>' is not a valid floating point value.",
        cell: 'Row 4, x',
      },
    ];
    await eachOrigin(browser, async (page) => {
      await page.evaluate(() => window.vornalis.figure.step(0));
      const picture = await canvasPixels(page);
      const view = await viewTexts(page);
      // The caption names the stored table's charges.
      const captionOf = () => page.evaluate(() => window.vornalis.api.caption());
      const table = await captionOf();
      const cells = await page.evaluate(() => window.vornalis.figure.state.cells);
      for (const c of cases) {
        const shown = await page.evaluate(
          (c, table) => {
            const inputs = document.querySelectorAll('#charge-grid input');
            table.flat().forEach((text, i) => (inputs[i].value = text));
            // Another row changed too: a failed recalculation stores none of it.
            inputs[0].value = '5';
            inputs[(c.entry - 1) * 4 + c.column - 1].value = c.typed;
            document.getElementById('recalculate-button').click();
            return null;
          },
          c,
          cells,
        );
        assert.equal(shown, null);
        await page.waitForFunction(() => !document.getElementById('message').hidden);
        const seen = await page.evaluate(() => {
          const a = document.activeElement;
          return {
            text: document.querySelector('#message .message-text').textContent,
            details: document.querySelector('#message .message-details').textContent,
            bold: document.querySelector('#message b') !== null,
            focused: a.getAttribute('aria-label'),
            selected: [a.selectionStart, a.selectionEnd, a.value.length],
          };
        });
        assert.equal(seen.text, c.text, c.typed);
        assert.equal(seen.details, c.cell, c.typed);
        assert.equal(seen.bold, false, 'user text is never markup');
        assert.equal(seen.focused, c.cell, c.typed);
        assert.deepEqual(seen.selected, [0, c.typed.length, c.typed.length], c.typed);
        assert.ok(same(await canvasPixels(page), picture), `the figure stays: ${c.typed}`);
        assert.deepEqual(await viewTexts(page), view);
        assert.equal(await captionOf(), table);
        await page.click('#message .message-ok');
      }
    });
  },
);

test('spin buttons step and the modes cycle with the background', TEST_LIMIT, async () => {
  await eachOrigin(browser, async (page, url) => {
    const picture = await canvasPixels(page);
    await page.click('#longitude-spin .spin-up');
    await page.click('#latitude-spin .spin-down');
    assert.deepEqual((await viewTexts(page)).slice(0, 2), ['1', '-1']);
    assert.equal(await page.$eval('#longitude-value', (e) => e.textContent), '1');
    assert.ok(!Buffer.from((await canvasPixels(page)).rgba).equals(Buffer.from(picture.rgba)));

    // The page's background and the figure's are the mode's, through a whole cycle.
    const seen = [];
    for (let i = 0; i < 4; i++) {
      seen.push(
        await page.evaluate(() => {
          const canvas = document.getElementById('figure');
          const [r, g, b] = canvas.getContext('2d').getImageData(2, canvas.height - 2, 1, 1).data;
          return {
            mode: document.getElementById('mode-label').textContent,
            body: getComputedStyle(document.body).backgroundColor,
            figure: `rgb(${r}, ${g}, ${b})`,
          };
        }),
      );
      await page.click('#view-button');
    }
    assert.deepEqual(
      seen.map((s) => s.mode),
      ['Mono', 'Stereogram', 'Red/Green', 'Mono'],
    );
    for (const s of seen) assert.equal(s.body, s.figure, s.mode);
    assert.equal(seen[2].body, 'rgb(0, 0, 0)');
    assert.notEqual(seen[0].body, seen[2].body);
    // The spin's down half goes back.
    const back = [];
    for (let i = 0; i < 2; i++) {
      await page.click('#mode-spin .spin-down');
      back.push(await page.$eval('#mode-label', (e) => e.textContent));
    }
    assert.deepEqual(back, ['Mono', 'Red/Green']);

    assert.deepEqual(foreignRequests(page, url), []);
    assert.deepEqual(page.problems, []);
  });
});
