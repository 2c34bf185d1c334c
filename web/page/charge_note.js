// The note over the figure's top-left corner while no charge is positive, in the mode's
// drawing colour. The figure itself stays the figure alone.

import { cssColor } from './module_api.js';

export const NO_POSITIVE_CHARGE_TEXT =
  'Field lines start at positive charges: this table has none.';

export function installChargeNote(figure, note) {
  note.textContent = NO_POSITIVE_CHARGE_TEXT;
  figure.onChange(() => {
    note.hidden = figure.hasPositiveCharge();
    note.style.color = cssColor(figure.drawRgb());
  });
}
