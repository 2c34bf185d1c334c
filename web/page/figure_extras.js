// Turning by pointer and touch, the figure as SVG and on paper, save and copy: what the
// figure offers besides its controls, attached to a shown Figure.

import { app } from './app.js';
import { setCommand } from './commands.js';
import { STEPS } from './figure.js';
import { PointerTurning } from './pointer_turning.js';
import { preparePrint, printFigure } from './print_figure.js';
import { askSaveFormat } from './save_dialog.js';
import { copyPng, savePng, saveSvg } from './save_picture.js';
import { buildSvg } from './svg_picture.js';
import { LABEL_FONT, labelAscent } from './text_metrics.js';

// As PaperFigure lays them out.
const ITEM_SIZE = 8;
const FILL = 0;
const SEGMENT = 1;

// The figure as the module draws it for paper, in the drawing area's logical pixels.
export function paperPicture(figure) {
  const m = figure.m;
  if (!figure.api.ok(m._vn_paper_record())) throw new Error(figure.api.lastError().text);
  const count = m._vn_paper_item_count();
  const numbers = new Float64Array(m.HEAPF64.buffer, m._vn_paper_items(), count * ITEM_SIZE);
  const fills = [];
  const items = [];
  for (let i = 0; i < count; i++) {
    const [kind, a, b, c, d, e, f, g] = numbers.subarray(i * ITEM_SIZE, (i + 1) * ITEM_SIZE);
    if (kind === FILL) {
      fills.push({ left: a, top: b, right: c, bottom: d, rgb: e });
    } else if (kind === SEGMENT) {
      items.push({ x0: a, y0: b, x1: c, y1: d, rgb: e, width: f });
    } else {
      const text = figure.api.text(m._vn_paper_text(g));
      items.push({ left: a, top: b, right: c, bottom: d, text, fontRgb: e, boxRgb: f });
    }
  }
  const size = parseFloat(LABEL_FONT);
  const family = LABEL_FONT.slice(LABEL_FONT.indexOf(' ') + 1);
  return {
    width: figure.width,
    height: figure.height,
    fills,
    items,
    font: { family, size, ascent: labelAscent('0') },
  };
}

export function figureSvg(figure) {
  return buildSvg(paperPicture(figure));
}

export function caption(figure) {
  return figure.api.text(figure.m._vn_caption());
}

// A pinch zooms a step at a time; a step that fails drops the rest.
function zoom(figure, steps) {
  const step = steps > 0 ? STEPS.zoomUp : STEPS.zoomDown;
  for (let i = 0; i < Math.abs(steps); i++) {
    if (!figure.step(step)) return;
  }
}

function picture(figure) {
  return {
    svg: figureSvg(figure),
    caption: caption(figure),
    width: figure.width,
    height: figure.height,
  };
}

function install({ figure, recalculation }, win) {
  const doc = win.document;
  const turning = new PointerTurning(figure.canvas, {
    turnAt(x, y, width, height) {
      const step = figure.m._vn_joystick_step(x, y, width, height);
      if (step >= 0) figure.step(step);
    },
    zoom: (steps) => zoom(figure, steps),
  });
  // As in the window, a recalculation ends the turning of a held button.
  recalculation.onBusy((busy) => {
    if (busy) turning.stopTurning();
  });
  setCommand('save', () =>
    askSaveFormat(doc, (format) => {
      if (format === 'svg') saveSvg(doc, figureSvg(figure));
      else savePng(doc, figure.canvas);
    }),
  );
  setCommand('copy', () => copyPng(win, figure.canvas));
  setCommand('print', () => printFigure(win, () => picture(figure)));
  // The browser's own print command gets the same page.
  win.addEventListener('beforeprint', () => {
    const p = picture(figure);
    preparePrint(doc, p.svg, p.caption, p.width, p.height);
  });
}

install(app, window);
