// The page's speed in headless Chromium, reported without limits:
//   - held turning with the drawing area at 1280x800: the time of one joystick step (turn,
//     draw, copy to the canvas) and the steps a held button takes per animation frame, for
//     the default table and the heaviest known one;
//   - Recalculate E-field through the worker, default and heaviest table (first and median),
//     and the trace alone, timed in the page's own instance of the module the worker runs,
//     to hold against the native build's bench/recompute_timing;
//   - the size of vornalis.html, plain and gzipped.
//
//   node bench/page_speed.mjs [STEPS] [RECOMPUTES]
// (VORNALIS_HTML, VORNALIS_WEB_TEST_MODULES as for the browser tests.)
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';

import { fileUrl, launch, openPage, pageFile } from '../tests/web/browser/page_driver.mjs';

const steps = Number(process.argv[2] ?? 300);
const recomputes = Number(process.argv[3] ?? 10);

const TABLES = {
  default: null,
  heaviest: [
    ['-13', '3.3599523154116469', '1.1292798986196431', '1.0477620529327396'],
    ['3', '0.24836982687270392', '-0.57308816917702643', '-1.1901536254172242'],
    ['3', '-0.58787846651921427', '0.056372746311296851', '-1.1189607174310368'],
    ['3', '0.25503753176053578', '-0.55742109861967037', '-1.1134203676429024'],
  ],
};

// No single table traces a full store: like the native benches, fill it with the lines that
// random tables (whole charges, positions on a quarter grid) trace on the page, then hand
// them to the figure as a worker's trace.
function fillStore() {
  const { api, figure } = window.vornalis;
  const capacity = 9000;
  let seed = 20240611;
  const random = (low, high) => {
    seed = (Math.imul(seed, 1103515245) + 12345) & 0x7fffffff;
    return low + (seed % (high - low + 1));
  };
  const kept = figure.state.cells;
  const parts = [];
  let total = 0;
  let size = 0;
  while (total < capacity) {
    const cells = [1, 2, 3, 4].map(() => [
      String(random(-3, 3)),
      String(random(-12, 12) * 0.25),
      String(random(-12, 12) * 0.25),
      String(random(-12, 12) * 0.125),
    ]);
    const read = api.setCells(cells, '.');
    const traced = read.ok ? api.trace() : read;
    if (!traced.ok) continue;
    const bytes = traced.bytes;
    const count = new DataView(bytes.buffer).getInt32(0, true);
    if (count === 0) continue;
    size = (bytes.length - 4) / count;
    const take = Math.min(count, capacity - total);
    parts.push(bytes.subarray(4, 4 + take * size));
    total += take;
  }
  const all = new Uint8Array(4 + total * size);
  new DataView(all.buffer).setInt32(0, total, true);
  let at = 4;
  for (const part of parts) {
    all.set(part, at);
    at += part.length;
  }
  api.setCells(kept, '.');
  if (!figure.show(api.applyTrace(all))) throw new Error('the full store was refused');
  return total;
}

async function heldTurning(page, name, area) {
  // One frame of the held button: a joystick step, drawn and shown, timed on the page's thread.
  const perStep = await page.evaluate((count) => {
    const f = window.vornalis.figure;
    f.resetView();
    const times = [];
    for (let i = 0; i < count; i++) {
      const start = performance.now();
      f.turnAt(10, f.height / 2);
      times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    return { median: times[Math.floor(count / 2)], worst: times[count - 1] };
  }, steps);
  // A held button for two seconds: steps against animation frames.
  await page.evaluate(() => {
    window.frameCount = 0;
    window.counting = true;
    const count = () => {
      window.frameCount++;
      if (window.counting) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    window.turnCount = 0;
    const f = window.vornalis.figure;
    // The held button steers once the steer delay has passed: a step per frame.
    const turnHeld = f.turnHeldPointer;
    f.turnHeldPointer = function () {
      window.turnCount++;
      return turnHeld.call(this);
    };
  });
  const box = await page.evaluate(() => {
    const r = document.getElementById('figure').getBoundingClientRect();
    return { x: r.left + 10, y: r.top + r.height / 2 };
  });
  await page.mouse.move(box.x, box.y);
  await page.mouse.down();
  await new Promise((done) => setTimeout(done, 2000));
  await page.mouse.up();
  const held = await page.evaluate(() => {
    window.counting = false;
    delete window.vornalis.figure.turnHeldPointer;
    return { turns: window.turnCount, frames: window.frameCount };
  });
  console.log(
    `held turning ${name}, ${area[0]}x${area[1]}: ` +
      `${perStep.median.toFixed(3)} ms a step (median of ${steps}, worst ${perStep.worst.toFixed(2)}); ` +
      `held 2 s: ${held.turns} steps in ${held.frames} frames`,
  );
}

const html = readFileSync(pageFile);
console.log(
  `vornalis.html: ${(html.length / 1024).toFixed(1)} KB, gzipped ${(gzipSync(html, { level: 9 }).length / 1024).toFixed(1)} KB`,
);

const browser = await launch();
try {
  const page = await openPage(browser, fileUrl(), { width: 1280, height: 900 });
  // The drawing area fills the page below the controls: make it 1280x800.
  const top = await page.evaluate(
    () => document.getElementById('figure-box').getBoundingClientRect().top,
  );
  await page.setViewport({ width: 1280, height: Math.round(top) + 800 });
  await page.waitForFunction(() => window.vornalis.figure.height === 800);
  const area = await page.evaluate(() => [
    window.vornalis.figure.width,
    window.vornalis.figure.height,
  ]);

  for (const [name, cells] of [...Object.entries(TABLES), ['full store', 'full']]) {
    if (cells === 'full') {
      const count = await page.evaluate(fillStore);
      console.log(`full store: ${count} segments traced from random tables`);
      await heldTurning(page, name, area);
      continue;
    }
    const recompute = await page.evaluate(
      async (cells, runs) => {
        const { recalculation } = window.vornalis;
        const table = cells ?? window.vornalis.figure.state.cells;
        const times = [];
        for (let i = 0; i < runs; i++) {
          const start = performance.now();
          if (!(await recalculation.run(table))) throw new Error('recalculation failed');
          times.push(performance.now() - start);
        }
        return times;
      },
      cells,
      recomputes,
    );
    const sorted = [...recompute].sort((a, b) => a - b);
    console.log(
      `recompute ${name} (worker, round trip to the figure shown): first ${recompute[0].toFixed(1)} ms, ` +
        `median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms (${recompute.length} runs)`,
    );

    const trace = await page.evaluate(
      (runs) => {
        const { api } = window.vornalis;
        const times = [];
        for (let i = 0; i < runs; i++) {
          const start = performance.now();
          if (!api.trace().ok) throw new Error('trace failed');
          times.push(performance.now() - start);
        }
        return times.sort((a, b) => a - b);
      },
      Math.max(recomputes, 21),
    );
    console.log(
      `trace ${name} (the worker's part alone): median ${trace[Math.floor(trace.length / 2)].toFixed(1)} ms, ` +
        `fastest ${trace[0].toFixed(1)} ms (${trace.length} runs)`,
    );

    await heldTurning(page, name, area);
  }
  await page.close();
} finally {
  await browser.close();
}
