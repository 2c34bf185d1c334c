// The page's entry: the app put together, then what the figure offers besides its controls.
import { startApp } from './app.js';
import { installFigureExtras } from './figure_extras.js';

const app = await startApp();
installFigureExtras(app, window);
// The first figure is complete: the page's benchmarks measure to here.
performance.mark('vornalis-ready');
// Browser tests and benchmarks that ask for it before the page loads drive the figure through
// this, as a console can; plain WebDriver runs nothing before a page loads, so it asks in the
// address's fragment.
if (globalThis.vornalisTestHook === true || location.hash === '#vornalis-test-hook') {
  globalThis.vornalis = app;
}
document.body.dataset.ready = 'true';
