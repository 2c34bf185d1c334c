// From opening vornalis.html to its first figure, in headless Chromium, from file:// and from
// 127.0.0.1: the median and the range of N fresh pages. Reports; sets no limit.
//
//   node bench/page_first_figure.mjs [N]
// (VORNALIS_HTML, VORNALIS_WEB_TEST_MODULES as for the browser tests.)
import { fileUrl, launch, serve } from '../tests/web/browser/page_driver.mjs';

const runs = Number(process.argv[2] ?? 10);

// The time since navigation began at which the page marks itself ready (after its first
// figure is on the canvas), seen by an observer set up before any of the page's scripts.
function watchReady() {
  new MutationObserver((changes, observer) => {
    if (document.body?.dataset.ready === 'true') {
      window.firstFigureMs = performance.now();
      observer.disconnect();
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch();
const server = await serve();
try {
  for (const [origin, url] of [
    ['file', fileUrl()],
    ['http', server.url],
  ]) {
    const times = [];
    for (let i = 0; i < runs; i++) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1280, height: 900 });
      await page.evaluateOnNewDocument(watchReady);
      await page.goto(url);
      await page.waitForFunction(() => window.firstFigureMs !== undefined);
      times.push(await page.evaluate(() => window.firstFigureMs));
      await page.close();
    }
    console.log(
      `first figure, ${origin}: median ${median(times).toFixed(1)} ms, ` +
        `min ${Math.min(...times).toFixed(1)}, max ${Math.max(...times).toFixed(1)} (${runs} pages)`,
    );
  }
} finally {
  await server.close();
  await browser.close();
}
