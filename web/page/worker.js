// The worker's classic script, put after the module's factory in the single file: traces the
// grid's texts on its own instance of the module and hands back the lines as bytes.
/* global createVornalis */
'use strict';

let ready = null;

function text(module, pointer) {
  const heap = module.HEAPU8;
  let end = pointer;
  while (heap[end] !== 0) end++;
  return new TextDecoder().decode(heap.subarray(pointer, end));
}

function trace(module, job) {
  module._vn_set_decimal_separator(job.separator.charCodeAt(0));
  const encoder = new TextEncoder();
  for (let entry = 1; entry <= 4; entry++) {
    for (let column = 1; column <= 4; column++) {
      const encoded = encoder.encode(job.cells[entry - 1][column - 1]);
      const pointer = module._vn_text_buffer(encoded.length);
      module.HEAPU8.set(encoded, pointer);
      module._vn_set_cell(entry, column);
    }
  }
  if (module._vn_trace() === 0) {
    return {
      job: job.job,
      ok: false,
      error: {
        text: text(module, module._vn_error_text()),
        details: text(module, module._vn_error_details()),
        entry: module._vn_error_entry(),
        column: module._vn_error_column(),
      },
    };
  }
  const pointer = module._vn_trace_data();
  const bytes = module.HEAPU8.slice(pointer, pointer + module._vn_trace_size());
  return { job: job.job, ok: true, bytes };
}

self.onmessage = async (event) => {
  const message = event.data;
  if (message.wasm) {
    ready = createVornalis({ wasmBinary: message.wasm });
    return;
  }
  const module = await ready;
  const answer = trace(module, message);
  self.postMessage(answer, answer.ok ? [answer.bytes.buffer] : []);
};
