import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  figurePixels,
  fileUrl,
  GROUP_LIMIT,
  launch,
  openPage,
  recalculationDone,
  serve,
  TEST_LIMIT,
} from './page_driver.mjs';

let browser;
let server;

before(async () => {
  browser = await launch();
  server = await serve();
}, TEST_LIMIT);

after(async () => {
  await server?.close();
  await browser?.close();
}, TEST_LIMIT);

// Nothing but the file itself: blob: is the worker made from text the file carries.
function networkRequests(page, url) {
  return page.requests.filter((request) => request !== url && !request.startsWith('blob:'));
}

const viewport = { width: 1280, height: 800 };

for (const [where, url] of [
  ['file://', fileUrl],
  ['127.0.0.1', () => server.url],
]) {
  describe(`opened from ${where}`, GROUP_LIMIT, () => {
    test(
      'shows the start-up figure, asks for nothing else and logs no error',
      TEST_LIMIT,
      async () => {
        const page = await openPage(browser, url(), viewport);
        const canvas = await page.evaluate(() => {
          const c = document.getElementById('figure');
          return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
        });
        assert.ok(canvas.width > 0 && canvas.height > 0);
        assert.equal(canvas.css, canvas.width / (await page.evaluate(() => devicePixelRatio)));
        assert.ok((await figurePixels(page)) > 1000, 'field lines on the canvas');
        assert.deepEqual(networkRequests(page, url()), []);
        assert.deepEqual(page.problems, []);
        await page.close();
      },
    );

    // The worker is made from a blob: under the page's CSP; a blocked worker or wasm would
    // leave the old figure without a word, so the round trip is checked here.
    test('recalculates in its worker and keeps the figure', TEST_LIMIT, async () => {
      const page = await openPage(browser, url(), viewport);
      const before = await figurePixels(page);
      await page.click('#examples-button');
      await page.click('#examples-menu li:nth-child(2)');
      await recalculationDone(page);
      const cells = await page.$$eval('.cell', (inputs) => inputs.map((input) => input.value));
      assert.deepEqual(cells.slice(0, 8), ['1', '1', '0', '0', '-1', '-1', '0', '0']);
      const after = await figurePixels(page);
      assert.ok(
        after > 1000 && after !== before,
        'the dipole drawn in place of the start-up table',
      );
      assert.equal(await page.$eval('#message', (box) => box.hidden), true);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  });
}
