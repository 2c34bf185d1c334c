// The wasm module's exports as JavaScript calls: texts in and out as UTF-8, errors as
// objects. Nothing here knows the page.

const decoder = new TextDecoder();
const encoder = new TextEncoder();

export class ModuleApi {
  constructor(instance) {
    this.m = instance;
  }

  // Memory may grow during any call: views are made afresh each time.
  bytes() {
    return this.m.HEAPU8;
  }

  text(pointer) {
    if (!pointer) return '';
    const heap = this.bytes();
    let end = pointer;
    while (heap[end] !== 0) end++;
    return decoder.decode(heap.subarray(pointer, end));
  }

  giveText(text) {
    const encoded = encoder.encode(text);
    const pointer = this.m._vn_text_buffer(encoded.length);
    this.bytes().set(encoded, pointer);
  }

  // Whether the call completed; when not, lastError() says why.
  ok(result) {
    return result !== 0;
  }

  lastError() {
    return {
      text: this.text(this.m._vn_error_text()),
      details: this.text(this.m._vn_error_details()),
      entry: this.m._vn_error_entry(),
      column: this.m._vn_error_column(),
    };
  }

  setDecimalSeparator(separator) {
    this.m._vn_set_decimal_separator(separator.charCodeAt(0));
  }

  // cells: four rows of [charge, x, y, z] texts.
  setCells(cells) {
    for (let entry = 1; entry <= 4; entry++) {
      for (let column = 1; column <= 4; column++) {
        this.giveText(cells[entry - 1][column - 1]);
        this.m._vn_set_cell(entry, column);
      }
    }
  }

  cells() {
    const rows = [];
    for (let entry = 1; entry <= 4; entry++) {
      const row = [];
      for (let column = 1; column <= 4; column++)
        row.push(this.text(this.m._vn_cell(entry, column)));
      rows.push(row);
    }
    return rows;
  }

  examples() {
    const list = [];
    const count = this.m._vn_example_count();
    for (let i = 0; i < count; i++) {
      const cells = [];
      for (let entry = 1; entry <= 4; entry++) {
        const row = [];
        for (let column = 1; column <= 4; column++) {
          row.push(this.text(this.m._vn_example_cell(i, entry, column)));
        }
        cells.push(row);
      }
      list.push({ title: this.text(this.m._vn_example_title(i)), cells });
    }
    return list;
  }

  // The lines a worker traced, as a copy that can travel to the page.
  traceBytes() {
    const size = this.m._vn_trace_size();
    const pointer = this.m._vn_trace_data();
    return this.bytes().slice(pointer, pointer + size);
  }

  applyTrace(bytes) {
    const pointer = this.m._vn_bytes_buffer(bytes.length);
    this.bytes().set(bytes, pointer);
    return this.ok(this.m._vn_apply_trace());
  }

  viewText(value) {
    return this.text(this.m._vn_view_text(value));
  }

  modeName() {
    return this.text(this.m._vn_mode_name());
  }

  labels() {
    const list = [];
    const count = this.m._vn_label_count();
    for (let i = 0; i < count; i++) {
      const box = new Int32Array(this.bytes().buffer, this.m._vn_label_box(i), 6);
      list.push({
        text: this.text(this.m._vn_label_text(i)),
        left: box[0],
        top: box[1],
        width: box[2],
        height: box[3],
        fontRgb: box[4] >>> 0,
        boxRgb: box[5] >>> 0,
      });
    }
    return list;
  }

  bands() {
    const count = this.m._vn_take_bands();
    const pairs = new Int32Array(this.bytes().buffer, this.m._vn_bands(), count * 2);
    const list = [];
    for (let i = 0; i < count; i++) list.push([pairs[2 * i], pairs[2 * i + 1]]);
    return list;
  }

  // The picture as ImageData bytes, valid until the next call into the module.
  rgba() {
    const width = this.m._vn_device_width();
    const height = this.m._vn_device_height();
    return {
      width,
      height,
      bytes: new Uint8ClampedArray(this.bytes().buffer, this.m._vn_rgba(), width * height * 4),
    };
  }
}

// 0xRRGGBB as CSS.
export function cssColor(rgb) {
  return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
}
