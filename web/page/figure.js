// The figure: the module's one WebFigure and the canvas it is shown on. Every change goes
// through here and is shown at once; listeners hear of it to update labels and colours.

import { CanvasPainter } from './canvas_painter.js';

export const LONGITUDE = 0;
export const LATITUDE = 1;
export const DISTANCE = 2;
export const ZOOM = 3;

// The spin-button halves, numbered as the module takes them.
export const STEPS = Object.freeze({
  longitudeUp: 0,
  longitudeDown: 1,
  latitudeUp: 2,
  latitudeDown: 3,
  distanceUp: 4,
  distanceDown: 5,
  zoomUp: 6,
  zoomDown: 7,
});

export class Figure {
  constructor(api, canvas) {
    this.api = api;
    this.m = api.m;
    this.canvas = canvas;
    this.painter = new CanvasPainter(canvas);
    this.width = 0;
    this.height = 0;
    this.ratio = 1;
    this.listeners = new Set();
    this.errorListeners = new Set();
  }

  // fn(figure) after every change that is shown.
  onChange(fn) {
    this.listeners.add(fn);
  }

  // fn(error) when a call into the module fails: { text, details, entry, column }.
  onError(fn) {
    this.errorListeners.add(fn);
  }

  // Runs one module call that may fail, then shows what it drew either way: a failed step
  // may have erased.
  run(call) {
    const done = this.api.ok(call());
    if (!done) this.report(this.api.lastError());
    this.show();
    return done;
  }

  report(error) {
    for (const fn of this.errorListeners) fn(error);
  }

  start(width, height, ratio) {
    this.width = width;
    this.height = height;
    this.ratio = ratio;
    this.setCanvasSize();
    return this.run(() => this.m._vn_start(width, height, ratio));
  }

  // The drawing area's logical size and the device pixel ratio; nothing when unchanged.
  resize(width, height, ratio) {
    width = Math.max(1, Math.floor(width));
    height = Math.max(1, Math.floor(height));
    if (width === this.width && height === this.height && ratio === this.ratio) return true;
    this.width = width;
    this.height = height;
    this.ratio = ratio;
    this.setCanvasSize();
    return this.run(() => this.m._vn_resize(width, height, ratio));
  }

  setCanvasSize() {
    this.canvas.style.width = `${this.width}px`;
    this.canvas.style.height = `${this.height}px`;
  }

  step(step) {
    return this.run(() => this.m._vn_step(step));
  }

  resetView() {
    return this.run(() => this.m._vn_reset_view());
  }

  nextMode() {
    return this.run(() => this.m._vn_next_mode());
  }

  previousMode() {
    return this.run(() => this.m._vn_previous_mode());
  }

  lineWidthUp() {
    return this.run(() => this.m._vn_line_width_up());
  }

  lineWidthDown() {
    return this.run(() => this.m._vn_line_width_down());
  }

  redraw() {
    return this.run(() => this.m._vn_redraw());
  }

  viewText(value) {
    return this.api.viewText(value);
  }

  modeName() {
    return this.api.modeName();
  }

  modeNumber() {
    return this.m._vn_mode_number();
  }

  backRgb() {
    return this.m._vn_back_rgb();
  }

  drawRgb() {
    return this.m._vn_draw_rgb();
  }

  lineWidth() {
    return this.m._vn_line_width();
  }

  hasPositiveCharge() {
    return this.m._vn_has_positive_charge() !== 0;
  }

  // The module's picture onto the canvas, then the listeners.
  show() {
    const bands = this.api.bands();
    this.painter.copyBands(this.api.rgba(), bands);
    this.painter.drawLabels(this.api.labels(), this.ratio);
    for (const fn of this.listeners) fn(this);
  }
}
