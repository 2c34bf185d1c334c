// The page's speed in headless Chromium, reported without limits:
//   - held turning with the drawing area at 1280x800: the time of one joystick step (turn,
//     draw, copy to the canvas) and the steps a held button takes per animation frame, for
//     the default table and the heaviest known one;
//   - Recalculate E-field through the worker, default and heaviest table (first and median),
//     and the trace alone, timed in the page's own instance of the module the worker runs,
//     to hold against the native build's bench/recompute_timing;
//   - the size of vornalis.html, plain and gzipped.
//
//   node bench/page_speed.mjs [--size WxH] [--dpr R] [--throttle N] [--steps N]
//                             [--recomputes N] [--tables default,heaviest,full] [--no-frames]
// (VORNALIS_HTML, VORNALIS_WEB_TEST_MODULES as for the browser tests.)
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { fileUrl, launch, openPage, pageFile } from '../tests/web/browser/page_driver.mjs';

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
  window.vornalisFullStore = all;
  if (!figure.show(api.applyTrace(all))) throw new Error('the full store was refused');
  return total;
}

// The stored segments as six doubles each, decoded from the worker's trace bytes (Real6:
// 40 significant bits above sign and exponent, in a little-endian 64-bit word).
function segmentsOf(bytes) {
  const data = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const count = data.getInt32(0, true);
  const size = (bytes.length - 4) / count;
  const real = (at) => {
    const low = data.getUint32(at, true);
    const high = data.getUint32(at + 4, true);
    const exponent = low & 0x7fff;
    if (exponent === 0) return 0;
    const significand = high * 2 ** 32 + (low - (low & 0xffff));
    const value = significand * 2 ** (exponent - 16383 - 63);
    return low & 0x8000 ? -value : value;
  };
  const out = [];
  for (let i = 0; i < count; i++) {
    const at = 4 + i * size;
    // Start x, y, z, w, end x, y, z, w: w is 1.
    for (const word of [0, 1, 2, 4, 5, 6]) out.push(real(at + word * 8));
  }
  return out;
}

const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];

// The page's steps, timed on its own thread from the start view: a held step (one joystick
// step, drawn and copied) and a drag's move of 4 pixels right and 2 down, which the session
// turns by 2 longitude steps and 1 latitude step, drawn and copied once.
async function pageSteps(page, count) {
  return page.evaluate((count) => {
    const f = window.vornalis.figure;
    f.resetView();
    const held = [];
    for (let i = 0; i < count; i++) {
      const start = performance.now();
      f.turnAt(10, f.height / 2);
      held.push(performance.now() - start);
    }
    f.resetView();
    const drag = [];
    const x = Math.floor(f.width / 2);
    const y = Math.floor(f.height / 2);
    f.pressPointer(x, y);
    f.movePointer(x + 8, y); // past the threshold: from here on a drag
    for (let i = 1; i <= count; i++) {
      const start = performance.now();
      f.movePointer(x + 8 + 4 * i, y + 2 * i);
      drag.push(performance.now() - start);
    }
    f.cancelPointer();
    f.resetView();
    return { held, drag };
  }, count);
}

// A held button for two seconds: steps against animation frames.
async function heldFrames(page) {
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
  return page.evaluate(() => {
    window.counting = false;
    delete window.vornalis.figure.turnHeldPointer;
    return { turns: window.turnCount, frames: window.frameCount };
  });
}

// The peer page's held step and its drag move (2 longitude and 1 latitude steps, drawn once)
// over the page's segments and start view.
async function peerSteps(peer, segments, area, ratio, view, count) {
  return peer.evaluate(
    (segments, area, ratio, view, count) => {
      window.peer.load(segments, area[0], area[1], ratio, view);
      const held = [];
      for (let i = 0; i < count; i++) {
        const start = performance.now();
        window.peer.step(1, 0);
        held.push(performance.now() - start);
      }
      window.peer.load(segments, area[0], area[1], ratio, view);
      const drag = [];
      for (let i = 0; i < count; i++) {
        const start = performance.now();
        window.peer.step(2, 1);
        drag.push(performance.now() - start);
      }
      return { held, drag };
    },
    segments,
    area,
    ratio,
    view,
    count,
  );
}

const options = { steps: 300, recomputes: 10, throttle: 1, sizes: null, frames: true };
for (let i = 2; i < process.argv.length; i++) {
  const [name, value] = [process.argv[i], process.argv[i + 1]];
  if (name === '--steps') options.steps = Number(value);
  else if (name === '--recomputes') options.recomputes = Number(value);
  else if (name === '--throttle') options.throttle = Number(value);
  else if (name === '--size') options.sizes = [[...value.split('x').map(Number), 1]];
  else if (name === '--dpr') options.dpr = Number(value);
  else if (name === '--tables') options.tables = value.split(',');
  else if (name === '--no-frames') {
    options.frames = false;
    continue;
  } else throw new Error(`unknown option ${name}`);
  i++;
}
const SIZES = options.sizes ?? [
  [1280, 800, 1],
  [1920, 1080, 2],
  [768, 1024, 2],
];
if (options.dpr) for (const size of SIZES) size[2] = options.dpr;

const html = readFileSync(pageFile);
console.log(
  `vornalis.html: ${(html.length / 1024).toFixed(1)} KB, gzipped ${(gzipSync(html, { level: 9 }).length / 1024).toFixed(1)} KB`,
);
console.log(
  `CPU throttling ${options.throttle}x; medians of ${options.steps} steps; ` +
    'drag move: 2 longitude + 1 latitude steps drawn once, on the page and by the peer',
);

const browser = await launch();
const peerUrl = pathToFileURL(
  join(dirname(fileURLToPath(import.meta.url)), 'canvas2d_peer.html'),
).href;
const rows = [];
try {
  let recomputed = false;
  for (const [width, height, ratio] of SIZES) {
    const page = await openPage(browser, fileUrl(), {
      width,
      height: height + 200,
      deviceScaleFactor: ratio,
    });
    // The drawing area fills the page below the controls: make it width x height.
    const top = await page.evaluate(
      () => document.getElementById('figure-box').getBoundingClientRect().top,
    );
    await page.setViewport({ width, height: Math.round(top) + height, deviceScaleFactor: ratio });
    await page.waitForFunction((h) => window.vornalis.figure.height === h, {}, height);
    const area = await page.evaluate(() => [
      window.vornalis.figure.width,
      window.vornalis.figure.height,
    ]);
    const peer = await browser.newPage();
    await peer.setViewport({ width: area[0], height: area[1], deviceScaleFactor: ratio });
    await peer.goto(peerUrl);
    await peer.waitForFunction(() => window.peer !== undefined);
    for (const p of [page, peer]) {
      const cdp = await p.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: options.throttle });
    }

    const tables = [...Object.entries(TABLES), ['full store', 'full']].filter(
      ([name]) => !options.tables || options.tables.includes(name.split(' ')[0]),
    );
    for (const [name, cells] of tables) {
      let bytes;
      if (cells === 'full') {
        const count = await page.evaluate(fillStore);
        bytes = await page.evaluate(() => Array.from(window.vornalisFullStore));
        if (!recomputed) console.log(`full store: ${count} segments traced from random tables`);
      } else {
        await page.evaluate(async (cells) => {
          const table = cells ?? window.vornalis.figure.state.cells;
          if (!(await window.vornalis.recalculation.run(table)))
            throw new Error('recalculation failed');
        }, cells);
        if (!recomputed) await recomputeTimes(page, name, cells);
        bytes = await page.evaluate(() => Array.from(window.vornalis.api.trace().bytes));
      }
      const segments = segmentsOf(Uint8Array.from(bytes));
      const view = await page.evaluate(() => {
        window.vornalis.figure.resetView();
        const [longitude, latitude, distance, zoom] = [0, 1, 2, 3].map((i) =>
          Number(window.vornalis.figure.viewText(i).replace(',', '.')),
        );
        return { longitude, latitude, distance, zoom };
      });
      const own = await pageSteps(page, options.steps);
      const theirs = await peerSteps(peer, segments, area, ratio, view, options.steps);
      const row = {
        size: `${area[0]}x${area[1]} @${ratio}`,
        table: name,
        segments: segments.length / 6,
        held: median(own.held),
        drag: median(own.drag),
        peerHeld: median(theirs.held),
        peerDrag: median(theirs.drag),
      };
      rows.push(row);
      let frames = '';
      if (options.frames) {
        const held = await heldFrames(page);
        frames = `; held 2 s: ${held.turns} steps in ${held.frames} frames`;
      }
      console.log(
        `${row.size} ${name} (${row.segments} segments): held step ${row.held.toFixed(2)} ms, ` +
          `peer ${row.peerHeld.toFixed(2)} ms, page/peer ${(row.held / row.peerHeld).toFixed(2)}; ` +
          `drag move ${row.drag.toFixed(2)} ms, peer ${row.peerDrag.toFixed(2)} ms, ` +
          `page/peer ${(row.drag / row.peerDrag).toFixed(2)}${frames}`,
      );
    }
    recomputed = true;
    await peer.close();
    await page.close();
  }
} finally {
  await browser.close();
}

async function recomputeTimes(page, name, cells) {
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
    options.recomputes,
  );
  console.log(
    `recompute ${name} (worker, round trip to the figure shown): first ${recompute[0].toFixed(1)} ms, ` +
      `median ${median(recompute).toFixed(1)} ms (${recompute.length} runs)`,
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
    Math.max(options.recomputes, 21),
  );
  console.log(
    `trace ${name} (the worker's part alone): median ${median(trace).toFixed(1)} ms, ` +
      `fastest ${trace[0].toFixed(1)} ms (${trace.length} runs)`,
  );
}
