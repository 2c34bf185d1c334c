// The window's keys, wherever the focus is on the page. The view keys go with Alt or Ctrl,
// so none is taken from editing a cell; the browser's own meaning of them (back, zoom, save)
// gives way.

// [modifiers, key names or codes, command]. Letters go by code, so Alt+V is Alt+V on any
// layout and on systems where Alt makes a character of its own.
const BINDINGS = [
  ['alt', ['ArrowRight'], 'longitudeUp'],
  ['alt', ['ArrowLeft'], 'longitudeDown'],
  ['alt', ['ArrowUp'], 'latitudeUp'],
  ['alt', ['ArrowDown'], 'latitudeDown'],
  ['alt', ['PageUp'], 'distanceUp'],
  ['alt', ['PageDown'], 'distanceDown'],
  ['ctrl', ['+', '=', 'NumpadAdd'], 'zoomUp'],
  ['ctrl', ['-', 'NumpadSubtract'], 'zoomDown'],
  ['ctrl', ['0', 'Digit0', 'Numpad0'], 'resetView'],
  ['ctrl', ['KeyS'], 'save'],
  ['ctrl+shift', ['KeyC'], 'copy'],
  ['ctrl+shift', ['ArrowUp'], 'lineWidthUp'],
  ['ctrl+shift', ['ArrowDown'], 'lineWidthDown'],
  ['', ['F11'], 'toggleFullScreen'],
  ['', ['F1'], 'help'],
  ['alt', ['KeyF'], 'fit'],
  ['alt', ['KeyX'], 'toggleAxes'],
  ['alt', ['KeyW'], 'toggleArrowheads'],
  ['alt', ['KeyJ'], 'toggleDragTurns'],
  ['alt', ['KeyV'], 'view'],
  ['alt', ['KeyP'], 'print'],
  ['alt', ['KeyR'], 'recalculate'],
  ['alt', ['KeyE'], 'examples'],
];

function modifiers(event) {
  const parts = [];
  if (event.ctrlKey || event.metaKey) parts.push('ctrl');
  if (event.altKey) parts.push('alt');
  if (event.shiftKey) parts.push('shift');
  return parts.join('+');
}

// '+' is a shifted key on most layouts: Shift does not count against Ctrl++ and Ctrl+-.
function matches(binding, event) {
  const [wanted, keys] = binding;
  const held = modifiers(event);
  const heldWithoutShift = held.replace(/\+?shift$/, '');
  const shiftFree = keys.some((key) => key === '+' || key === '-');
  if (held !== wanted && !(shiftFree && heldWithoutShift === wanted)) return false;
  return keys.includes(event.key) || keys.includes(event.code);
}

export function commandOfKey(event) {
  for (const binding of BINDINGS) {
    if (matches(binding, event)) return binding[2];
  }
  return null;
}

export function installKeys(commands, target = document) {
  target.addEventListener(
    'keydown',
    (event) => {
      const command = commandOfKey(event);
      if (command && commands.run(command)) {
        event.preventDefault();
        event.stopPropagation();
      }
    },
    { capture: true },
  );
}
