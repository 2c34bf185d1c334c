// The page's commands by name: buttons and keys run them through here, so a module added
// later can take over one (save, copy, print) without touching the others.

const handlers = new Map();

export function setCommand(name, handler) {
  handlers.set(name, handler);
}

export function hasCommand(name) {
  return handlers.has(name);
}

export function runCommand(name) {
  const handler = handlers.get(name);
  if (handler) handler();
  return Boolean(handler);
}
