// Drag turns: whether a held pointer may drag the figure or only steers it like a joystick.
// The browser remembers the choice, as it remembers the first turn.

import { CHANGED } from './module_api.js';

const DRAG_KEY = 'vornalis.dragTurns';

// Storage may be refused (a file opened with storage off): the setting then starts on.
function storage(win) {
  try {
    return win.localStorage;
  } catch {
    return null;
  }
}

function stored(store) {
  try {
    return store?.getItem(DRAG_KEY) !== 'false';
  } catch {
    return true;
  }
}

function store(place, on) {
  try {
    place?.setItem(DRAG_KEY, String(on));
  } catch {
    // Starts on again next time; nothing else depends on it.
  }
}

export function installDragSetting(figure, commands, button, win = window) {
  const place = storage(win);
  figure.onChange((report) => {
    button.setAttribute('aria-pressed', String(report.dragTurns));
    if (report.changes & CHANGED.pointerMode) store(place, report.dragTurns);
  });
  commands.set('toggleDragTurns', () => figure.setDragTurns(!figure.state.dragTurns));
  button.addEventListener('click', () => commands.run('toggleDragTurns'));
  if (!stored(place)) figure.setDragTurns(false, false);
}
