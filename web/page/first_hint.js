// The hint on a first opening of how to turn and zoom the figure: it goes at the first turn,
// step or zoom, and is not shown again in this browser once one was made.

import { CHANGED } from './module_api.js';

const TURNED_KEY = 'vornalis.figureTurned';
const VIEW = CHANGED.longitude | CHANGED.latitude | CHANGED.distance | CHANGED.zoom;

// Storage may be refused (a file opened with storage off): the hint then shows each time.
function storage(win) {
  try {
    return win.localStorage;
  } catch {
    return null;
  }
}

function remembered(store) {
  try {
    return store?.getItem(TURNED_KEY) === 'true';
  } catch {
    return false;
  }
}

function remember(store) {
  try {
    store?.setItem(TURNED_KEY, 'true');
  } catch {
    // Shown again next time; nothing else depends on it.
  }
}

export function installFirstHint(figure, hint, win = window) {
  const store = storage(win);
  if (remembered(store)) return;
  hint.hidden = false;
  const listener = (report, byUser) => {
    if (hint.hidden || !byUser || (report.changes & VIEW) === 0) return;
    hint.hidden = true;
    remember(store);
  };
  figure.onChange(listener);
}
