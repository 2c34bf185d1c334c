// Reports the page's speed in headless Chromium: opening to the first figure, a view step
// (module drawing and canvas copy) at a 1280x800 drawing area, and Recalculate through the
// worker for every example. Prints figures; checks nothing.
//   node bench/web/page_bench.mjs [runs]
import fs from 'node:fs';
import zlib from 'node:zlib';

import { fileUrl, launchBrowser, openPage, pagePath } from '../../tests/web/harness.mjs';

const runs = Number(process.argv[2] ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(2)} ms`;

const chromium = await launchBrowser();
try {
  const opening = [];
  for (let i = 0; i < runs; i++) {
    const { page } = await openPage(chromium.browser, fileUrl);
    opening.push(await page.evaluate(() => globalThis.vornalisReadyAt));
    await page.close();
  }
  console.log(`file size: ${fs.statSync(pagePath).size} bytes, gzipped ` +
              `${zlib.gzipSync(fs.readFileSync(pagePath), { level: 9 }).length} bytes`);
  console.log(`opening to first figure (median of ${runs}): ${ms(median(opening))}`);

  const { page } = await openPage(chromium.browser, fileUrl);
  // The drawing area at 1280x800, whatever the controls take above it.
  const controls = await page.evaluate(() => document.getElementById('figure-box').offsetTop);
  await page.setViewport({ width: 1280, height: 800 + controls });
  await page.waitForFunction(() => globalThis.vornalis.figure.height === 800);
  const results = await page.evaluate(async (runs) => {
    const { api, recalculation, figure } = globalThis.vornalis;
    const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
    const rows = [];
    for (const example of api.examples()) {
      const recalculate = [];
      for (let i = 0; i < runs; i++) {
        const start = performance.now();
        await recalculation.run(example.cells);
        recalculate.push(performance.now() - start);
      }
      const step = [];
      for (let i = 0; i < 10 * runs; i++) {
        const start = performance.now();
        figure.step(0);
        step.push(performance.now() - start);
      }
      rows.push({ title: example.title, recalculate: median(recalculate), step: median(step) });
    }
    return rows;
  }, runs);
  console.log('example: Recalculate through the worker / one view step drawn and shown (medians)');
  for (const row of results) console.log(`  ${row.title}: ${ms(row.recalculate)} / ${ms(row.step)}`);
} finally {
  await chromium.close();
}
