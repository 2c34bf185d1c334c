// Turning and zooming the figure in the browser: the spin step, a key, the wheel, a drag and
// a still hold of the mouse button or a finger, and a pinch; each in the window's steps.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  eachOrigin,
  figureBox,
  GROUP_LIMIT,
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

// Logs each view step the figure shows, told by the view value it moved and which way, with
// the animation frame it happened in. A reset, and the steps textsAfter takes, are not steps
// of the user's.
function recordSteps(page) {
  return page.evaluate(() => {
    const f = window.vornalis.figure;
    const show = f.show;
    const resetView = f.resetView;
    window.stepLog = [];
    window.stepLogPaused = false;
    f.resetView = function () {
      const paused = window.stepLogPaused;
      window.stepLogPaused = true;
      try {
        return resetView.call(this);
      } finally {
        window.stepLogPaused = paused;
      }
    };
    f.show = function (report) {
      const before = this.state?.view;
      const shown = show.call(this, report);
      if (!before || window.stepLogPaused) return shown;
      for (let v = 0; v < 4; v++) {
        if (!(report.changes & (2 << v))) continue;
        const diff = Number(report.view[v]) - Number(before[v]);
        if (diff !== 0) {
          window.stepLog.push({
            step: 2 * v + (diff > 0 ? 0 : 1),
            frame: document.timeline.currentTime,
          });
        }
      }
      return shown;
    };
  });
}

const takeSteps = (page) => page.evaluate(() => window.stepLog.splice(0));

function frames(page, count) {
  return page.evaluate(
    (n) =>
      new Promise((done) => {
        const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
        next();
      }),
    count,
  );
}

// The view texts after `steps` taken straight from the start view.
async function textsAfter(page, steps) {
  return page.evaluate((list) => {
    const f = window.vornalis.figure;
    window.stepLogPaused = true;
    f.resetView();
    for (const s of list) f.step(s);
    const texts = [0, 1, 2, 3].map((v) => f.viewText(v));
    f.resetView();
    window.stepLogPaused = false;
    return texts;
  }, steps);
}

// The spin-button halves as the module numbers them.
const LONGITUDE_UP = 0;
const LONGITUDE_DOWN = 1;
const LATITUDE_UP = 2;
const LATITUDE_DOWN = 3;
const ZOOM_UP = 6;
const ZOOM_DOWN = 7;

describe('turning', GROUP_LIMIT, () => {
  test(
    'a key, the wheel and a still mouse button step as the window does',
    TEST_LIMIT,
    async () => {
      await eachOrigin(browser, async (page) => {
        const start = await viewTexts(page);
        assert.deepEqual(start.slice(0, 2), ['0', '0']);
        const box = await figureBox(page);
        const at = (x, y) => [box.left + x, box.top + y];

        // Alt+Right: longitude a degree up.
        await page.keyboard.down('Alt');
        await page.keyboard.press('ArrowRight');
        await page.keyboard.up('Alt');
        assert.deepEqual(await viewTexts(page), await textsAfter(page, [LONGITUDE_UP]));
        await page.evaluate(() => window.vornalis.figure.resetView());

        // The wheel: a notch away zooms in a step, towards zooms out.
        await page.mouse.move(...at(box.width / 2, box.height / 2));
        await page.mouse.wheel({ deltaY: -100 });
        await page.waitForFunction((t) => window.vornalis.figure.viewText(3) !== t, {}, start[3]);
        assert.deepEqual(await viewTexts(page), await textsAfter(page, [ZOOM_UP]));
        const twoOut = await textsAfter(page, [ZOOM_DOWN, ZOOM_DOWN]);
        await page.mouse.wheel({ deltaY: 100 });
        await page.mouse.wheel({ deltaY: 100 });
        await page.waitForFunction((t) => window.vornalis.figure.viewText(3) === t, {}, twoOut[3]);
        assert.deepEqual(await viewTexts(page), twoOut);
        await page.evaluate(() => window.vornalis.figure.resetView());

        // Held still in the left triangle: nothing for the steer delay, then longitude down
        // once a frame; moved to the top: latitude down; released: nothing more.
        await recordSteps(page);
        await page.mouse.move(...at(20, box.height / 2));
        await page.mouse.down();
        await frames(page, 8);
        assert.deepEqual(await takeSteps(page), [], 'no step while the hold is undecided');
        await frames(page, 12);
        await page.mouse.move(...at(box.width / 2, 10));
        await frames(page, 6);
        await page.mouse.up();
        const held = await takeSteps(page);
        await frames(page, 4);
        assert.deepEqual(await takeSteps(page), [], 'no step after the release');

        const kinds = held.map((s) => s.step);
        const left = kinds.indexOf(LATITUDE_DOWN);
        assert.ok(left >= 5, `several longitude steps first: ${kinds}`);
        assert.ok(
          kinds.slice(0, left).every((k) => k === LONGITUDE_DOWN),
          `${kinds}`,
        );
        assert.ok(
          kinds.slice(left).every((k) => k === LATITUDE_DOWN),
          `${kinds}`,
        );
        assert.ok(kinds.length - left >= 4, `several latitude steps: ${kinds}`);
        // One step a frame, besides the move's own: a steer steps with each move too.
        const perFrame = new Map();
        for (const s of held) perFrame.set(s.frame, (perFrame.get(s.frame) ?? 0) + 1);
        const moved = held[left].frame;
        assert.ok(
          [...perFrame].every(([frame, n]) => n === 1 || (frame === moved && n === 2)),
          JSON.stringify(held),
        );
        const texts = await viewTexts(page);
        assert.deepEqual(texts, await textsAfter(page, kinds));
        assert.equal(texts[0], String(-left));
        assert.equal(texts[1], String(-(kinds.length - left)));

        // Every button steers, as in the window; the right one opens no menu.
        for (const button of ['right', 'middle']) {
          await page.mouse.move(...at(20, box.height / 2));
          await page.mouse.down({ button });
          await frames(page, 15);
          await page.mouse.up({ button });
          const steps = (await takeSteps(page)).map((s) => s.step);
          assert.ok(
            steps.length >= 2 && steps.every((k) => k === LONGITUDE_DOWN),
            `${button}: ${steps}`,
          );
        }
        // On the edge a held button, or a click, turns nothing.
        await page.mouse.move(...at(0, box.height / 2));
        await page.mouse.down();
        await frames(page, 15);
        await page.mouse.up();
        await page.mouse.down();
        await page.mouse.up();
        assert.deepEqual(await takeSteps(page), []);
        // A click steps once, by the triangle.
        await page.mouse.move(...at(box.width - 20, box.height / 2));
        await page.mouse.down();
        await page.mouse.up();
        assert.deepEqual(
          (await takeSteps(page)).map((s) => s.step),
          [LONGITUDE_UP],
        );
      });
    },
  );

  // A drag turns the figure a degree per two pixels from the press, back and forth, with any
  // button; with Drag turns off a held button steers at once, as it used to.
  test('a drag turns with the pointer; Drag turns off steers as before', TEST_LIMIT, async () => {
    await eachOrigin(browser, async (page) => {
      const box = await figureBox(page);
      const at = (x, y) => [box.left + x, box.top + y];
      const drag = async (from, to, { button = 'left', back = false } = {}) => {
        await page.evaluate(() => window.vornalis.figure.resetView());
        await page.mouse.move(...at(...from));
        await page.mouse.down({ button });
        await page.mouse.move(...at(...to), { steps: 20 });
        if (back) await page.mouse.move(...at(...from), { steps: 20 });
        await frames(page, 20);
        await page.mouse.up({ button });
        return (await viewTexts(page)).slice(0, 2);
      };
      const cx = Math.round(box.width / 2);
      const cy = Math.round(box.height / 2);
      assert.deepEqual(await drag([cx - 100, cy], [cx + 100, cy]), ['100', '0'], 'right');
      assert.deepEqual(await drag([cx + 100, cy], [cx - 100, cy]), ['-100', '0'], 'left');
      assert.deepEqual(await drag([cx, cy - 30], [cx, cy + 30]), ['0', '30'], 'down');
      assert.deepEqual(await drag([cx, cy], [cx + 41, cy - 20]), ['20', '-10'], 'diagonal');
      assert.deepEqual(await drag([cx, cy], [cx + 120, cy], { back: true }), ['0', '0'], 'back');
      for (const button of ['right', 'middle']) {
        assert.deepEqual(await drag([cx, cy], [cx + 40, cy], { button }), ['20', '0'], button);
      }
      // A move's twenty degrees come in one report, drawn once.
      await recordSteps(page);
      await page.evaluate(() => window.vornalis.figure.resetView());
      await page.mouse.move(...at(cx, cy));
      await page.mouse.down();
      await page.mouse.move(...at(cx + 40, cy));
      await page.waitForFunction(() => window.vornalis.figure.viewText(0) === '20');
      assert.deepEqual(
        (await takeSteps(page)).map((s) => s.step),
        [LONGITUDE_UP],
      );
      await page.mouse.up();

      // Off: the press steps at once and every frame after it (on, four frames are still
      // within the steer delay), and a drag steers by the triangle it ends in.
      await page.click('#drag-button');
      const pressed = () => page.$eval('#drag-button', (b) => b.getAttribute('aria-pressed'));
      assert.equal(await pressed(), 'false');
      assert.equal(await page.evaluate(() => window.vornalis.figure.state.dragTurns), false);
      await page.evaluate(() => window.vornalis.figure.resetView());
      await takeSteps(page);
      await page.mouse.move(...at(20, cy));
      await page.mouse.down();
      await frames(page, 4);
      await page.mouse.up();
      const steered = (await takeSteps(page)).map((s) => s.step);
      assert.ok(steered.length >= 3 && steered.every((k) => k === LONGITUDE_DOWN), `${steered}`);
      const [longitude] = await drag([cx - 100, cy], [cx + 100, cy]);
      assert.notEqual(longitude, '100');
      // Remembered by the browser; Alt+J turns it back on.
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.body.dataset.ready === 'true');
      assert.equal(await pressed(), 'false');
      await page.keyboard.down('Alt');
      await page.keyboard.press('KeyJ');
      await page.keyboard.up('Alt');
      assert.equal(await pressed(), 'true');
      assert.deepEqual(await drag([cx - 100, cy], [cx + 100, cy]), ['100', '0']);
    });
  });

  test('a recalculation ends the turning of a held button', TEST_LIMIT, async () => {
    await eachOrigin(browser, async (page) => {
      const box = await figureBox(page);
      await recordSteps(page);
      await page.mouse.move(box.left + 20, box.top + box.height / 2);
      await page.mouse.down();
      await frames(page, 15);
      await page.keyboard.down('Alt');
      await page.keyboard.press('KeyR');
      await page.keyboard.up('Alt');
      await page.waitForFunction(
        () => document.getElementById('figure-box').getAttribute('aria-busy') === 'false',
      );
      assert.ok((await takeSteps(page)).length >= 2);
      await frames(page, 4);
      assert.deepEqual(await takeSteps(page), []);
      await page.mouse.up();
    });
  });

  // The held button is captured: once it steers, outside the figure it takes no step, back
  // inside it turns again, and let go outside it ends the turning.
  test(
    'leaving the figure with the button held pauses the turning until it returns',
    TEST_LIMIT,
    async () => {
      await eachOrigin(browser, async (page) => {
        const box = await figureBox(page);
        const inside = [box.left + box.width - 20, box.top + box.height / 2];
        const outside = [box.left + box.width + 40, box.top - 40];
        await recordSteps(page);
        await page.mouse.move(...inside);
        await page.mouse.down();
        await frames(page, 15);
        const held = new Set((await takeSteps(page)).map((s) => s.step));
        await page.mouse.move(...outside);
        await takeSteps(page);
        await frames(page, 4);
        assert.deepEqual(await takeSteps(page), [], 'no step outside the figure');
        await page.mouse.move(...inside);
        await frames(page, 3);
        const back = await takeSteps(page);
        assert.ok(back.length >= 2, 'turning again on return');
        assert.ok(
          back.every((s) => held.has(s.step)),
          'the same step as before leaving',
        );
        await page.mouse.move(...outside);
        await takeSteps(page);
        await page.mouse.up();
        await page.mouse.move(...inside);
        await frames(page, 4);
        assert.deepEqual(await takeSteps(page), [], 'let go outside, no turning on return');
        assert.equal((await viewTexts(page))[1], '0');
      });
    },
  );
});

describe('touch', GROUP_LIMIT, () => {
  test('a finger drags and steers as the button does, and a pinch zooms', TEST_LIMIT, async () => {
    await eachOrigin(browser, async (page) => {
      const box = await figureBox(page);
      const cdp = await page.createCDPSession();
      const touch = (type, points) =>
        cdp.send('Input.dispatchTouchEvent', {
          type,
          touchPoints: points.map(([x, y], id) => ({ x: box.left + x, y: box.top + y, id })),
        });
      await recordSteps(page);
      // Dragged 100 pixels to the right: longitude 50 up.
      const mid = box.height / 2;
      await touch('touchStart', [[box.width / 2 - 50, mid]]);
      await frames(page, 2);
      for (let x = -40; x <= 50; x += 10) await touch('touchMove', [[box.width / 2 + x, mid]]);
      await frames(page, 2);
      await touch('touchEnd', []);
      assert.deepEqual((await viewTexts(page)).slice(0, 2), ['50', '0']);
      await page.evaluate(() => window.vornalis.figure.resetView());
      await takeSteps(page);
      // Held still in the bottom triangle: latitude up.
      await touch('touchStart', [[box.width / 2, box.height - 10]]);
      await frames(page, 22);
      await touch('touchEnd', []);
      const held = (await takeSteps(page)).map((s) => s.step);
      await frames(page, 3);
      assert.deepEqual(await takeSteps(page), []);
      assert.ok(held.length >= 4 && held.every((k) => k === LATITUDE_UP), `${held}`);
      assert.equal((await viewTexts(page))[1], String(held.length));

      // Two fingers 100 pixels apart spread to 200: zoom in; then closed to 50: zoom out.
      await page.evaluate(() => window.vornalis.figure.resetView());
      const cx = box.width / 2;
      const cy = box.height / 2;
      const pair = (d) => [
        [cx - d / 2, cy],
        [cx + d / 2, cy],
      ];
      await touch('touchStart', pair(100));
      for (let d = 110; d <= 200; d += 10) await touch('touchMove', pair(d));
      // Moves reach the page with its next frames.
      await frames(page, 3);
      const spread = (await takeSteps(page)).map((s) => s.step);
      assert.ok(spread.length >= 2 && spread.every((k) => k === ZOOM_UP), `${spread}`);
      for (let d = 190; d >= 50; d -= 10) await touch('touchMove', pair(d));
      await touch('touchEnd', []);
      await frames(page, 3);
      const pinched = (await takeSteps(page)).map((s) => s.step);
      assert.ok(
        pinched.length > spread.length && pinched.every((k) => k === ZOOM_DOWN),
        `${pinched}`,
      );
      // No turning while two fingers are down.
      assert.deepEqual((await viewTexts(page)).slice(0, 2), ['0', '0']);
      assert.deepEqual(await viewTexts(page), await textsAfter(page, [...spread, ...pinched]));
      await cdp.detach();
    });
  });
});
