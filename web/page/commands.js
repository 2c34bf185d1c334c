// The page's commands by name: buttons and keys run them through here, so a module added
// later can take over one (save, copy, print) without touching the others.

export class Commands {
  #handlers = new Map();

  set(name, handler) {
    this.#handlers.set(name, handler);
  }

  has(name) {
    return this.#handlers.has(name);
  }

  // Whether a handler ran.
  run(name) {
    const handler = this.#handlers.get(name);
    if (handler) handler();
    return Boolean(handler);
  }
}
