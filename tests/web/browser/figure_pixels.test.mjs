// The page's figure is the desktop's: its pixels equal the native CLI's picture at the same
// size and view outside the label boxes, in every mode and after a resize.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { compareWithCli } from './compare.mjs';
import { eachOrigin, launch, TEST_LIMIT } from './page_driver.mjs';

let browser;
before(async () => {
  browser = await launch();
}, TEST_LIMIT);
after(async () => {
  await browser?.close();
}, TEST_LIMIT);

async function expectSameAsCli(page, what) {
  const { differing, state, view } = await compareWithCli(page);
  assert.deepEqual(
    differing.slice(0, 10),
    [],
    `${what}: ${differing.length} pixels differ (mode ${state.mode}, ${state.width}x${state.height}, view ${view})`,
  );
}

test('every mode at the start view and turned, and after resizes', TEST_LIMIT, async () => {
  await eachOrigin(browser, async (page) => {
    for (let i = 0; i < 3; i++) {
      await expectSameAsCli(page, `mode ${i}`);
      await page.evaluate(() => window.vornalis.figure.nextMode());
    }
    // Turned off the axes, with wider lines.
    await page.evaluate(() => {
      const f = window.vornalis.figure;
      for (const s of [0, 0, 0, 2, 2, 7]) f.step(s);
      f.lineWidthUp();
    });
    for (let i = 0; i < 3; i++) {
      await expectSameAsCli(page, `turned, mode ${i}`);
      await page.evaluate(() => window.vornalis.figure.nextMode());
    }
    for (const viewport of [
      { width: 1280, height: 800 },
      { width: 600, height: 900 },
    ]) {
      const before = await page.evaluate(() => window.vornalis.figure.width);
      await page.setViewport({ deviceScaleFactor: 1, ...viewport });
      await page.waitForFunction((w) => window.vornalis.figure.width !== w, {}, before);
      const fit = await page.evaluate(() => {
        const f = window.vornalis.figure;
        const box = f.canvas.getBoundingClientRect();
        return {
          area: [f.width, f.height],
          box: [box.width, box.height],
          device: [f.canvas.width, f.canvas.height],
          bottom: box.bottom,
          right: box.right,
        };
      });
      assert.deepEqual(fit.box, fit.area);
      assert.deepEqual(fit.device, fit.area);
      assert.ok(
        fit.bottom <= viewport.height && fit.bottom > viewport.height - 20,
        JSON.stringify(fit),
      );
      assert.ok(fit.right <= viewport.width, JSON.stringify(fit));
      await expectSameAsCli(page, `${viewport.width}x${viewport.height}`);
    }
  });
});

test('draws at the device pixel ratio', TEST_LIMIT, async () => {
  await eachOrigin(browser, async (page) => {
    await page.setViewport({ width: 900, height: 700, deviceScaleFactor: 2 });
    await page.waitForFunction(() => window.vornalis.figure.ratio === 2);
    const sizes = await page.evaluate(() => {
      const f = window.vornalis.figure;
      return [f.canvas.width, f.canvas.height, f.width * 2, f.height * 2];
    });
    assert.deepEqual(sizes.slice(0, 2), sizes.slice(2));
  });
});
