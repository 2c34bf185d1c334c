// Where the page's held step spends its time: Chromium's sampling profiler over a run of
// held steps, self time summed by function and by part of the step. Needs a module with its
// functions' names: configure build-web with -DVORNALIS_WEB_PROFILING=ON.
//
//   node bench/page_profile.mjs [--size WxH] [--dpr R] [--steps N] [--table default|heaviest]
import { fileUrl, launch, openPage } from '../tests/web/browser/page_driver.mjs';

const options = { size: [1280, 800], dpr: 1, steps: 400, table: 'default', top: 25 };
for (let i = 2; i < process.argv.length; i += 2) {
  const [name, value] = [process.argv[i], process.argv[i + 1]];
  if (name === '--size') options.size = value.split('x').map(Number);
  else if (name === '--dpr') options.dpr = Number(value);
  else if (name === '--steps') options.steps = Number(value);
  else if (name === '--table') options.table = value;
  else if (name === '--top') options.top = Number(value);
  else throw new Error(`unknown option ${name}`);
}

const HEAVIEST = [
  ['-13', '3.3599523154116469', '1.1292798986196431', '1.0477620529327396'],
  ['3', '0.24836982687270392', '-0.57308816917702643', '-1.1901536254172242'],
  ['3', '-0.58787846651921427', '0.056372746311296851', '-1.1189607174310368'],
  ['3', '0.25503753176053578', '-0.55742109861967037', '-1.1134203676429024'],
];

// The parts of a step, by the names of the functions that do them; the first that matches.
const PARTS = [
  ['view change', /mpfr|mpz|mpn|ViewGeometry|Matrix|Sin|Cos|Radians|Divide/],
  ['copy', /RgbaMirror|putImageData|copyBands|ImageData/],
  ['labels, marks', /Label|Arrowhead|Axes|MarkLine|Text|fillText|drawLabels|Glyph/],
  ['erase', /Fill|Erase|memset/],
  ['line drawing', /PixelSurface|DrawSegment|Line|Plot|TileMask|Band/],
  [
    'projection',
    /DrawPass|Project|Map[XY]|RoundTo|Clip|SoftExtended|Real6|Wide|Unpack|Pack|Multiply|Add|Lrint/,
  ],
];

const browser = await launch();
try {
  const [width, height] = options.size;
  const page = await openPage(browser, fileUrl(), {
    width,
    height: height + 200,
    deviceScaleFactor: options.dpr,
  });
  const top = await page.evaluate(
    () => document.getElementById('figure-box').getBoundingClientRect().top,
  );
  await page.setViewport({
    width,
    height: Math.round(top) + height,
    deviceScaleFactor: options.dpr,
  });
  await page.waitForFunction((h) => window.vornalis.figure.height === h, {}, height);
  if (options.table !== 'default') {
    await page.evaluate(async (cells) => {
      if (!(await window.vornalis.recalculation.run(cells)))
        throw new Error('recalculation failed');
    }, HEAVIEST);
  }
  const cdp = await page.createCDPSession();
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
  await page.evaluate(() => window.vornalis.figure.turnAt(10, 10));
  await cdp.send('Profiler.start');
  const wall = await page.evaluate((count) => {
    const f = window.vornalis.figure;
    const start = performance.now();
    for (let i = 0; i < count; i++) f.turnAt(10, f.height / 2);
    return performance.now() - start;
  }, options.steps);
  const { profile } = await cdp.send('Profiler.stop');

  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const total = profile.samples.length;
  const counts = new Map();
  for (const id of profile.samples) counts.set(id, (counts.get(id) ?? 0) + 1);
  for (const [id, count] of counts) {
    const name = byId.get(id).callFrame.functionName || '(anonymous)';
    self.set(name, (self.get(name) ?? 0) + count);
  }
  const perStep = (count) => ((count / total) * wall) / options.steps;
  const parts = new Map();
  for (const [name, count] of self) {
    const part = PARTS.find(([, pattern]) => pattern.test(name))?.[0] ?? 'other';
    parts.set(part, (parts.get(part) ?? 0) + count);
  }
  console.log(
    `${options.table} at ${width}x${height} @${options.dpr}: ${options.steps} held steps, ` +
      `${(wall / options.steps).toFixed(3)} ms a step, ${total} samples`,
  );
  for (const [part, count] of [...parts].sort((a, b) => b[1] - a[1])) {
    console.log(
      `  ${part.padEnd(16)} ${perStep(count).toFixed(3)} ms  ${((100 * count) / total).toFixed(1)} %`,
    );
  }
  console.log('functions by self time:');
  for (const [name, count] of [...self].sort((a, b) => b[1] - a[1]).slice(0, options.top)) {
    console.log(
      `  ${perStep(count).toFixed(3)} ms  ${((100 * count) / total).toFixed(1).padStart(5)} %  ${name}`,
    );
  }
} finally {
  await browser.close();
}
