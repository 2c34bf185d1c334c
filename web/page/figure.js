// The figure on its canvas: every action goes to the module through here, and what it
// reports is shown at once: the changed bands and labels on the canvas, then the listeners,
// which update the controls from the same report.

import { CanvasPainter } from './canvas_painter.js';

// A drawing area is never empty: a picture of no pixels could not be drawn on.
const wholePixels = (size) => Math.max(1, Math.floor(size));

export class Figure {
  constructor(api, canvas) {
    this.api = api;
    this.canvas = canvas;
    this.painter = new CanvasPainter(canvas);
    this.width = 0;
    this.height = 0;
    this.ratio = 1;
    // What the last report said the controls show.
    this.state = null;
    this.listeners = new Set();
    this.errorListeners = new Set();
  }

  // fn(report, byUser) after every action that is shown; byUser is false for the start, a
  // resize and a redraw, which the user did not ask for as a change.
  onChange(fn) {
    this.listeners.add(fn);
  }

  // fn(error) when an action fails: { text, details, entry, column }.
  onError(fn) {
    this.errorListeners.add(fn);
  }

  report(error) {
    for (const fn of this.errorListeners) fn(error);
  }

  // Shows what an action reported, a failed one too (it may have erased); true when it
  // completed.
  show(report, byUser = true) {
    this.painter.copyBands(report.picture, report.picture.bands);
    this.painter.drawLabels(report.labels, this.ratio);
    this.state = { ...report, cells: report.cells ?? this.state?.cells ?? null };
    if (!report.ok) this.report(report.error);
    for (const fn of this.listeners) fn(report, byUser);
    return report.ok;
  }

  start(width, height, ratio, separator) {
    this.setSize(width, height, ratio);
    return this.show(this.api.start(this.width, this.height, ratio, separator), false);
  }

  // The drawing area's logical size and the device pixel ratio; nothing when unchanged.
  resize(width, height, ratio) {
    const [w, h] = [width, height].map(wholePixels);
    if (w === this.width && h === this.height && ratio === this.ratio) return true;
    this.setSize(w, h, ratio);
    return this.show(this.api.resize(w, h, ratio), false);
  }

  setSize(width, height, ratio) {
    this.width = wholePixels(width);
    this.height = wholePixels(height);
    this.ratio = ratio;
    this.canvas.style.width = `${this.width}px`;
    this.canvas.style.height = `${this.height}px`;
  }

  step(step, count = 1) {
    return this.show(this.api.step(step, count));
  }

  turnAt(x, y) {
    return this.show(this.api.turnAt(x, y));
  }

  pressPointer(x, y) {
    return this.show(this.api.pressPointer(x, y));
  }

  movePointer(x, y) {
    return this.show(this.api.movePointer(x, y));
  }

  turnHeldPointer() {
    return this.show(this.api.turnHeldPointer());
  }

  releasePointer() {
    return this.show(this.api.releasePointer());
  }

  cancelPointer() {
    return this.show(this.api.cancelPointer());
  }

  // byUser false for the setting the browser remembered: shown, but not as a change.
  setDragTurns(on, byUser = true) {
    return this.show(this.api.setDragTurns(on), byUser);
  }

  wheel(delta) {
    return this.show(this.api.wheel(delta));
  }

  resetView() {
    return this.show(this.api.resetView());
  }

  nextMode() {
    return this.show(this.api.nextMode());
  }

  previousMode() {
    return this.show(this.api.previousMode());
  }

  lineWidthUp() {
    return this.show(this.api.lineWidthUp());
  }

  lineWidthDown() {
    return this.show(this.api.lineWidthDown());
  }

  toggleAxes() {
    return this.show(this.api.toggleAxes());
  }

  toggleArrowheads() {
    return this.show(this.api.toggleArrowheads());
  }

  takeExample(index) {
    return this.show(this.api.takeExample(index));
  }

  fit() {
    return this.show(this.api.fit());
  }

  redraw() {
    return this.show(this.api.redraw(), false);
  }

  // A view value's text as the controls show it: 0 longitude .. 3 zoom.
  viewText(value) {
    return this.state.view[value];
  }
}
