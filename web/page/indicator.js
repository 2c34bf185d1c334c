// A short note over the figure of a changed line width, mode, zoom or mark, or of what an
// action did (a copy, a refused full screen), so that it can be read with the controls
// hidden; it fades after a moment.

import { CHANGED } from './module_api.js';

export const SHOWN_MS = 1500;

// The note for a report the user asked for, or null when it changed none of these.
export function indicatorText(report) {
  const c = report.changes;
  if (c & CHANGED.lineWidth) return `Line width ${report.lineWidth}`;
  if (c & CHANGED.mode) return report.mode.name;
  if (c & CHANGED.marks) return null;
  if (c & CHANGED.pointerMode) return `Drag turns ${report.dragTurns ? 'on' : 'off'}`;
  if (c & CHANGED.zoom) return `Zoom ${report.view[3]}`;
  return null;
}

// A toggle says which of the two marks it turned and how they stand now.
function marksText(before, now) {
  if (before.axes !== now.axes) return `Axes ${now.axes ? 'on' : 'off'}`;
  if (before.arrowheads !== now.arrowheads) return `Arrows ${now.arrowheads ? 'on' : 'off'}`;
  return null;
}

// Gives the function that shows any other note, `ms` long, in the same place.
export function installIndicator(figure, element, timers = globalThis) {
  let timer = 0;
  let marks = figure.state?.marks ?? null;
  const show = (text, ms = SHOWN_MS) => {
    element.textContent = text;
    element.classList.add('shown');
    timers.clearTimeout(timer);
    timer = timers.setTimeout(() => element.classList.remove('shown'), ms);
  };
  figure.onChange((report, byUser) => {
    const before = marks;
    marks = report.marks;
    if (!byUser || !report.ok) return;
    const text =
      report.changes & CHANGED.marks && before ? marksText(before, marks) : indicatorText(report);
    if (text) show(text);
  });
  return show;
}
