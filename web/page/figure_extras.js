// Turning by pointer and touch, the figure as SVG and on paper, save and copy: what the
// figure offers besides its controls, attached to a shown Figure.

import { installDragSetting } from './drag_setting.js';
import { STEPS } from './module_api.js';
import { PointerTurning } from './pointer_turning.js';
import { preparePrint, printFigure } from './print_figure.js';
import { askSaveFormat } from './save_dialog.js';
import { copyPng, savePng, saveSvg } from './save_picture.js';
import { buildSvg } from './svg_picture.js';
import { LABEL_PIXELS, labelAscent, labelFont, textHeight } from './text_metrics.js';

// The module measured each label with textHeight at its size: the least size whose height
// fills the box is that size.
function labelSize(boxHeight) {
  let size = LABEL_PIXELS;
  while (textHeight('0', size) < boxHeight && size < 50 * LABEL_PIXELS) size++;
  return size;
}

// The figure as the module draws it for paper, in the drawing area's logical pixels.
export function paperPicture(figure) {
  const { fills, items } = figure.api.paper();
  const font = labelFont();
  const family = font.slice(font.indexOf(' ') + 1);
  const sized = items.map((item) => {
    if (item.text === undefined) return item;
    const size = labelSize(item.bottom - item.top);
    return { ...item, size, ascent: labelAscent('0', size) };
  });
  return {
    width: figure.width,
    height: figure.height,
    fills,
    items: sized,
    font: { family, size: LABEL_PIXELS, ascent: labelAscent('0') },
  };
}

export function figureSvg(figure) {
  return buildSvg(paperPicture(figure));
}

export function caption(figure) {
  return figure.api.caption();
}

function picture(figure) {
  return { paper: paperPicture(figure), caption: caption(figure) };
}

export const COPIED_TEXT = 'Picture copied';
export const NOT_COPIED_TEXT = 'The picture could not be copied';

export function installFigureExtras({ figure, recalculation, commands, message, note }, win) {
  const doc = win.document;
  const turning = new PointerTurning(figure.canvas, {
    press: (x, y) => figure.pressPointer(x, y),
    move: (x, y) => figure.movePointer(x, y),
    turnHeld: () => figure.turnHeldPointer(),
    release: () => figure.releasePointer(),
    cancel: () => figure.cancelPointer(),
    // A pinch zooms a step at a time; a step that fails drops the rest.
    zoom: (steps) => figure.step(steps > 0 ? STEPS.zoomUp : STEPS.zoomDown, Math.abs(steps)),
  });
  // As in the window, a recalculation ends the turning of a held button.
  recalculation.onBusy((busy) => {
    if (busy) turning.stopTurning();
  });
  installDragSetting(figure, commands, doc.getElementById('drag-button'), win);
  commands.set('save', () =>
    askSaveFormat(doc, (format) => {
      if (format === 'svg') saveSvg(doc, figureSvg(figure));
      else savePng(doc, figure.canvas);
    }),
  );
  commands.set('copy', async () => {
    const result = await copyPng(win, figure.canvas);
    if (result.copied) note(COPIED_TEXT);
    else message.show({ text: NOT_COPIED_TEXT, details: result.reason });
  });
  commands.set('print', () => printFigure(win, () => picture(figure)));
  // The browser's own print command gets the same page.
  win.addEventListener('beforeprint', () => {
    const p = picture(figure);
    preparePrint(doc, p.paper, p.caption);
  });
}
