// Recalculate E-field: the grid is read here at once, so a bad cell is named without delay;
// the lines are traced in a worker, so the page keeps turning while a heavy table traces.
// The figure and the table stay as they were when either fails.

export class Recalculation {
  // workerSource: the worker's classic script, or null to trace on the page.
  constructor(figure, workerSource, wasm, separator) {
    this.figure = figure;
    this.api = figure.api;
    this.separator = separator;
    this.job = 0;
    this.pending = new Map();
    this.worker = null;
    this.busyListeners = new Set();
    if (workerSource) {
      try {
        const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
        this.worker = new Worker(url);
        this.worker.onmessage = (event) => this.finish(event.data);
        this.worker.onerror = (event) => {
          event.preventDefault();
          this.traceHere();
        };
        this.worker.postMessage({ wasm });
      } catch {
        this.worker = null;
      }
    }
  }

  // fn(busy) whenever a trace starts or the last one ends.
  onBusy(fn) {
    this.busyListeners.add(fn);
  }

  busy() {
    return this.pending.size > 0;
  }

  notifyBusy() {
    for (const fn of this.busyListeners) fn(this.busy());
  }

  // cells: four rows of [charge, x, y, z] texts as the grid holds them. Resolves to true
  // when the figure shows the new lines.
  run(cells) {
    const read = this.api.setCells(cells, this.separator);
    if (!read.ok) {
      this.figure.report(read.error);
      return Promise.resolve(false);
    }
    if (!this.worker) return Promise.resolve(this.figure.show(this.api.recalculate()));
    const job = ++this.job;
    return new Promise((resolve) => {
      this.pending.set(job, { cells, resolve });
      this.notifyBusy();
      this.worker.postMessage({ job, cells, separator: this.separator });
    });
  }

  // A worker that cannot start (a browser that refuses it) leaves the tracing to the page:
  // the last request is traced here, the earlier ones are dropped as a later one drops them.
  traceHere() {
    this.worker?.terminate();
    this.worker = null;
    const requests = [...this.pending.entries()];
    this.pending.clear();
    for (const [job, request] of requests) {
      let shown = false;
      if (job === this.job) {
        this.api.setCells(request.cells, this.separator);
        shown = this.figure.show(this.api.recalculate());
      }
      request.resolve(shown);
    }
    this.notifyBusy();
  }

  finish(answer) {
    const request = this.pending.get(answer.job);
    if (!request) return;
    this.pending.delete(answer.job);
    // A later Recalculate replaces this one's lines: only the last is shown.
    let shown = false;
    if (answer.job === this.job) {
      if (answer.ok) {
        this.api.setCells(request.cells, this.separator);
        shown = this.figure.show(this.api.applyTrace(answer.bytes));
      } else {
        this.figure.report(answer.error);
      }
    }
    request.resolve(shown);
    this.notifyBusy();
  }
}
