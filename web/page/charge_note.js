// The note over the figure's top-left corner while no charge is positive, in the mode's
// drawing colour. The figure itself stays the figure alone.

import { cssColor } from './module_api.js';

export function installChargeNote(figure, note, text) {
  note.textContent = text;
  figure.onChange((report) => {
    note.hidden = !report.chargeNote;
    note.style.color = cssColor(report.mode.drawRgb);
  });
}
