// The worker's classic script, put after the module's factory and the module's API in the
// single file: traces the grid's texts on its own instance of the module and hands back the
// lines as bytes.
/* global createVornalis, ModuleApi */
'use strict';

let ready = null;

function trace(api, job) {
  const read = api.setCells(job.cells, job.separator);
  const report = read.ok ? api.trace() : read;
  if (!report.ok) return { job: job.job, ok: false, error: report.error };
  return { job: job.job, ok: true, bytes: report.bytes };
}

self.onmessage = async (event) => {
  const message = event.data;
  if (message.wasm) {
    ready = createVornalis({ wasmBinary: message.wasm }).then((module) => new ModuleApi(module));
    return;
  }
  const answer = trace(await ready, message);
  self.postMessage(answer, answer.ok ? [answer.bytes.buffer] : []);
};
