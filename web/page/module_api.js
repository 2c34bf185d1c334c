// The wasm module's exports as JavaScript calls, and the only place that makes them: texts in
// as UTF-8, each action's report read from the module's memory in one go. Nothing here knows
// the page; the worker's script carries this file too.

const decoder = new TextDecoder();
const encoder = new TextEncoder();

// The module's ViewStep, in its order.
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

// The module's Changes: what an action changed on screen.
export const CHANGED = Object.freeze({
  picture: 1 << 0,
  longitude: 1 << 1,
  latitude: 1 << 2,
  distance: 1 << 3,
  zoom: 1 << 4,
  mode: 1 << 5,
  lineWidth: 1 << 6,
  cells: 1 << 7,
  charges: 1 << 8,
  marks: 1 << 9,
  pointerMode: 1 << 10,
});

// Word offsets of the module's Report (32-bit words: wasm32 pointers and ints).
const R = Object.freeze({
  ok: 0,
  changes: 1,
  deviceWidth: 2,
  deviceHeight: 3,
  rgba: 4,
  bandCount: 5,
  bands: 6,
  labelCount: 7,
  labels: 8,
  viewTexts: 9,
  modeName: 13,
  modeNumber: 14,
  backRgb: 15,
  drawRgb: 16,
  lineWidth: 17,
  chargeNote: 18,
  cells: 19,
  errorText: 35,
  errorDetails: 36,
  errorEntry: 37,
  errorColumn: 38,
  text: 39,
  data: 40,
  dataSize: 41,
  dataTexts: 42,
  marks: 43,
  dragTurns: 44,
});
const LABEL_WORDS = 8;
// Of Fixed.
const F = Object.freeze({
  exampleCount: 0,
  exampleTitles: 1,
  exampleCells: 2,
  headings: 3,
  chargeNote: 7,
  paperItemSize: 8,
  help: 9,
});
// Of a paper item, as PaperFigure lays them out.
const FILL = 0;
const SEGMENT = 1;

// The help's text as sections: [{title, rows: [[keys, what they do]]}].
export function helpSections(text) {
  return text
    .split('\n\n')
    .filter((block) => block.trim() !== '')
    .map((block) => {
      const [title, ...lines] = block.split('\n').filter((line) => line !== '');
      return { title, rows: lines.map((line) => line.split('\t')) };
    });
}

// Four rows of [charge, x, y, z] from 16 consecutive text pointers.
function rows(texts) {
  return [0, 1, 2, 3].map((row) => texts.slice(row * 4, row * 4 + 4));
}

export class ModuleApi {
  #m;

  constructor(instance) {
    this.#m = instance;
  }

  // Memory may grow during any call: views are made afresh each time.
  #words() {
    return this.#m.HEAP32;
  }

  #text(pointer) {
    if (!pointer) return '';
    const heap = this.#m.HEAPU8;
    const end = heap.indexOf(0, pointer);
    return decoder.decode(heap.subarray(pointer, end));
  }

  #texts(pointer, count) {
    const words = this.#words();
    const list = [];
    for (let i = 0; i < count; i++) list.push(this.#text(words[(pointer >> 2) + i]));
    return list;
  }

  #giveText(text) {
    const encoded = encoder.encode(text);
    const pointer = this.#m._vn_text_buffer(encoded.length);
    this.#m.HEAPU8.set(encoded, pointer);
  }

  // What the page needs of the module once: the examples, the grid's headings, the note.
  fixed() {
    const at = this.#m._vn_fixed() >> 2;
    const w = this.#words();
    const count = w[at + F.exampleCount];
    const titles = this.#texts(w[at + F.exampleTitles], count);
    const cells = this.#texts(w[at + F.exampleCells], count * 16);
    return {
      examples: titles.map((title, i) => ({
        title,
        cells: rows(cells.slice(i * 16, i * 16 + 16)),
      })),
      headings: [0, 1, 2, 3].map((i) => this.#text(w[at + F.headings + i])),
      chargeNote: this.#text(w[at + F.chargeNote]),
      help: helpSections(this.#text(w[at + F.help])),
    };
  }

  // An action's report: whether it completed (else `error`), what changed, the picture's
  // changed bands and labels, and what the controls show. The picture's bytes stay valid
  // until the next call.
  #report(pointer) {
    const w = this.#words();
    const at = pointer >> 2;
    const word = (offset) => w[at + offset];
    const width = word(R.deviceWidth);
    const height = word(R.deviceHeight);
    const edges = new Int32Array(w.buffer, word(R.bands), word(R.bandCount) * 4);
    const bands = [];
    for (let i = 0; i < edges.length; i += 4) bands.push(edges.subarray(i, i + 4));
    const labels = [];
    for (let i = 0, l = word(R.labels) >> 2; i < word(R.labelCount); i++, l += LABEL_WORDS) {
      labels.push({
        left: w[l],
        top: w[l + 1],
        width: w[l + 2],
        height: w[l + 3],
        fontRgb: w[l + 4] >>> 0,
        boxRgb: w[l + 5] >>> 0,
        size: w[l + 6],
        text: this.#text(w[l + 7]),
      });
    }
    const changes = word(R.changes) >>> 0;
    const report = {
      ok: word(R.ok) !== 0,
      changes,
      picture: {
        width,
        height,
        bands,
        bytes: new Uint8ClampedArray(w.buffer, word(R.rgba), width * height * 4),
      },
      labels,
      view: this.#texts(pointer + R.viewTexts * 4, 4),
      mode: {
        name: this.#text(word(R.modeName)),
        number: word(R.modeNumber),
        backRgb: word(R.backRgb) >>> 0,
        drawRgb: word(R.drawRgb) >>> 0,
      },
      lineWidth: word(R.lineWidth),
      chargeNote: word(R.chargeNote) !== 0,
      marks: { axes: (word(R.marks) & 1) !== 0, arrowheads: (word(R.marks) & 2) !== 0 },
      dragTurns: word(R.dragTurns) !== 0,
      // The sixteen texts are read only where they changed.
      cells: changes & CHANGED.cells ? rows(this.#texts(pointer + R.cells * 4, 16)) : null,
      error: null,
      text: this.#text(word(R.text)),
      data: word(R.data),
      dataSize: word(R.dataSize),
      dataTexts: word(R.dataTexts),
    };
    if (!report.ok) {
      report.error = {
        text: this.#text(word(R.errorText)),
        details: this.#text(word(R.errorDetails)),
        entry: word(R.errorEntry),
        column: word(R.errorColumn),
      };
    }
    return report;
  }

  start(width, height, ratio, separator) {
    return this.#report(this.#m._vn_start(width, height, ratio, separator.charCodeAt(0)));
  }

  resize(width, height, ratio) {
    return this.#report(this.#m._vn_resize(width, height, ratio));
  }

  // `count` steps of one of STEPS; a step that fails drops the rest.
  step(step, count = 1) {
    return this.#report(this.#m._vn_step(step, count));
  }

  // One joystick step from a point of the drawing area.
  turnAt(x, y) {
    return this.#report(this.#m._vn_turn_at(x, y));
  }

  // The held pointer in the drawing area's logical pixels; turnHeldPointer once a frame.
  pressPointer(x, y) {
    return this.#report(this.#m._vn_press_pointer(x, y));
  }

  movePointer(x, y) {
    return this.#report(this.#m._vn_move_pointer(x, y));
  }

  turnHeldPointer() {
    return this.#report(this.#m._vn_turn_held_pointer());
  }

  releasePointer() {
    return this.#report(this.#m._vn_release_pointer());
  }

  cancelPointer() {
    return this.#report(this.#m._vn_cancel_pointer());
  }

  // Whether a held pointer may drag (true) or only steers.
  setDragTurns(on) {
    return this.#report(this.#m._vn_set_drag_turns(on ? 1 : 0));
  }

  // Wheel turns in eighths of a degree, away from the user positive.
  wheel(delta) {
    return this.#report(this.#m._vn_wheel(delta));
  }

  resetView() {
    return this.#report(this.#m._vn_reset_view());
  }

  nextMode() {
    return this.#report(this.#m._vn_next_mode());
  }

  previousMode() {
    return this.#report(this.#m._vn_previous_mode());
  }

  lineWidthUp() {
    return this.#report(this.#m._vn_line_width_up());
  }

  lineWidthDown() {
    return this.#report(this.#m._vn_line_width_down());
  }

  toggleAxes() {
    return this.#report(this.#m._vn_toggle_axes());
  }

  toggleArrowheads() {
    return this.#report(this.#m._vn_toggle_arrowheads());
  }

  // The zoom at which the charges and their lines fill the drawing area.
  fit() {
    return this.#report(this.#m._vn_fit());
  }

  redraw() {
    return this.#report(this.#m._vn_redraw());
  }

  // cells: four rows of [charge, x, y, z] texts, in the user's decimal separator. The report
  // says whether they read, naming the first bad cell.
  setCells(cells, separator) {
    this.#giveText(cells.flat().join('\0') + '\0');
    return this.#report(this.#m._vn_set_cells(separator.charCodeAt(0)));
  }

  // An example's texts in the grid; its next recalculation or applied trace is fitted.
  takeExample(index) {
    return this.#report(this.#m._vn_take_example(index));
  }

  // Recalculate E-field with the texts set, traced here.
  recalculate() {
    return this.#report(this.#m._vn_recalculate());
  }

  // A worker's half of Recalculate: the report's `bytes` are the traced lines, a copy that
  // can travel to the page.
  trace() {
    const report = this.#report(this.#m._vn_trace());
    if (report.ok) {
      report.bytes = this.#m.HEAPU8.slice(report.data, report.data + report.dataSize);
    }
    return report;
  }

  // The page's half, with the same texts set.
  applyTrace(bytes) {
    const pointer = this.#m._vn_bytes_buffer(bytes.length);
    this.#m.HEAPU8.set(bytes, pointer);
    return this.#report(this.#m._vn_apply_trace());
  }

  // The figure as the module draws it for paper, in the drawing area's logical pixels.
  paper() {
    const report = this.#report(this.#m._vn_paper());
    if (!report.ok) throw new Error(report.error.text);
    const size = this.#words()[(this.#m._vn_fixed() >> 2) + F.paperItemSize];
    const numbers = new Float64Array(this.#m.HEAPF64.buffer, report.data, report.dataSize * size);
    const texts = this.#words();
    const fills = [];
    const items = [];
    for (let i = 0; i < report.dataSize; i++) {
      const [kind, a, b, c, d, e, f, g] = numbers.subarray(i * size, (i + 1) * size);
      if (kind === FILL) {
        fills.push({ left: a, top: b, right: c, bottom: d, rgb: e });
      } else if (kind === SEGMENT) {
        items.push({ x0: a, y0: b, x1: c, y1: d, rgb: e, width: f });
      } else {
        const text = this.#text(texts[(report.dataTexts >> 2) + g]);
        items.push({ left: a, top: b, right: c, bottom: d, text, fontRgb: e, boxRgb: f });
      }
    }
    return { fills, items };
  }

  // The line a printout puts under the figure.
  caption() {
    return this.#report(this.#m._vn_caption()).text;
  }
}

// 0xRRGGBB as CSS.
export function cssColor(rgb) {
  return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
}
