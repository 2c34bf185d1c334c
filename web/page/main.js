// The page's entry: each feature is a module of its own, imported here.
import { app } from './app.js';
import './figure_extras.js';

// The browser tests and benchmarks drive the figure through this, as a console can.
globalThis.vornalis = app;
// Milliseconds from the start of the navigation to the first figure.
globalThis.vornalisReadyAt = performance.now();
