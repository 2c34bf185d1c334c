// Printing through the browser: a print-only copy of the figure as vectors with its caption
// under it, centred on the printable area, the page turned to the figure's shape before the
// print dialog opens.

import { buildSvg, enlargeLabels } from './svg_picture.js';

// The page's margin, and a sheet that both A4 and Letter hold, so that the figure fits either
// without knowing which the printer takes.
const MARGIN_MM = 12;
const SHEET_MM = { short: 210, long: 279.4 };
// Under the figure: the caption's two lines of 10 pt and the gap above them.
const CAPTION_MM = 16;
// A class reads a label from a desk at this size, whatever the figure's scale.
export const MIN_LABEL_MM = 4;

// Where a figure of width x height drawing-area pixels goes on paper, in millimetres: its
// size, its offsets on the printable area (`area`, or the sheet turned to the figure), and
// the millimetres one pixel takes.
export function printLayout(width, height, area = null) {
  const landscape = width > height;
  const across = area?.across ?? (landscape ? SHEET_MM.long : SHEET_MM.short) - 2 * MARGIN_MM;
  const down = area?.down ?? (landscape ? SHEET_MM.short : SHEET_MM.long) - 2 * MARGIN_MM;
  const scale = Math.min(across / width, (down - CAPTION_MM) / height);
  const figureWidth = width * scale;
  const figureHeight = height * scale;
  return {
    landscape,
    across,
    down,
    scale,
    width: figureWidth,
    height: figureHeight,
    left: (across - figureWidth) / 2,
    top: (down - figureHeight - CAPTION_MM) / 2,
  };
}

// On paper only the print block shows.
const PRINT_RULES = `
.print-only { display: none; }
@media print {
  /* The screen's full-height layout would push the block onto a second, empty sheet. */
  html, body {
    background: white !important; height: auto !important; min-height: 0 !important;
    margin: 0 !important; padding: 0 !important; overflow: visible !important;
  }
  body > :not(#print-figure) { display: none !important; }
  #print-figure { display: block !important; background: white; break-inside: avoid; }
  #print-figure .print-picture { display: block; }
  #print-figure .print-caption {
    margin: 2mm 0 0; color: black; font: 10pt sans-serif; white-space: pre-wrap;
    text-align: center;
  }
}`;

// A printable width below this is a portrait sheet: A4 and Letter give 186 to 192 mm across
// with this page's margins or the engine's own, 255 to 273 mm turned.
export const PORTRAIT_SHEET_MM = 220;
// A figure turned on a portrait sheet lies in an area this many times as long as the sheet
// is wide: Letter, the shorter of the two for its width, is 1.294 times, margins or none.
const TURNED_LENGTH = 1.28;
const TURNED_AREA = {
  across: TURNED_LENGTH * (SHEET_MM.short - 2 * MARGIN_MM),
  down: SHEET_MM.short - 2 * MARGIN_MM,
};

// The page's rules for a figure of width x height pixels. An engine that keeps its sheet
// portrait for a wide figure (WebKit takes no size from @page) gets the block turned a
// quarter, read with the sheet turned as a landscape printout is, and scaled to the sheet's
// width. A tall figure stays upright on a landscape sheet: turned, its layout box would push
// an empty second sheet.
export function pageRules(width, height) {
  const layout = printLayout(width, height);
  const mm = (value) => `${value.toFixed(2)}mm`;
  const t = printLayout(width, height, TURNED_AREA);
  const cq = (value) => `${((100 * value) / TURNED_AREA.down).toFixed(3)}cqw`;
  const turned = `
  @container (max-width: ${PORTRAIT_SHEET_MM}mm) {
    #print-figure {
      box-sizing: border-box; width: ${cq(t.across)}; height: 100cqw; margin: 0;
      padding: ${cq(t.top)} ${cq(t.left)} 0;
      transform-origin: 0 0; transform: translateY(${cq(t.across)}) rotate(-90deg);
    }
    #print-figure .print-picture { width: ${cq(t.width)}; height: ${cq(t.height)}; }
  }`;
  return `
@page { size: ${layout.landscape ? 'landscape' : 'portrait'}; margin: ${MARGIN_MM}mm; }
@media print {
  body { container-type: inline-size; }
  #print-figure { width: ${mm(layout.width)}; margin: ${mm(layout.top)} 0 0 ${mm(layout.left)}; }
  #print-figure .print-picture { width: ${mm(layout.width)}; height: ${mm(layout.height)}; }${
    layout.landscape ? turned : ''
  }
}`;
}

// The sheets are set through the CSSOM, which the page's policy allows where a style element
// made here would be refused.
let rulesSheet = null;
let pageSheet = null;

function placeOnPage(doc, width, height) {
  if (!pageSheet) {
    rulesSheet = new doc.defaultView.CSSStyleSheet();
    rulesSheet.replaceSync(PRINT_RULES);
    pageSheet = new doc.defaultView.CSSStyleSheet();
  }
  if (!doc.adoptedStyleSheets.includes(pageSheet)) {
    doc.adoptedStyleSheets = [...doc.adoptedStyleSheets, rulesSheet, pageSheet];
  }
  pageSheet.replaceSync(pageRules(width, height));
}

// Replaces the print-only block's content with the picture (`paper`, as buildSvg takes it,
// its labels enlarged where they would print smaller than MIN_LABEL_MM) and the caption, set
// as text.
export function preparePrint(doc, paper, caption) {
  let block = doc.getElementById('print-figure');
  if (!block) {
    block = doc.createElement('div');
    block.id = 'print-figure';
    block.className = 'print-only';
    doc.body.append(block);
  }
  const layout = printLayout(paper.width, paper.height);
  const svgText = buildSvg(enlargeLabels(paper, MIN_LABEL_MM / layout.scale));
  const parsed = new doc.defaultView.DOMParser().parseFromString(svgText, 'image/svg+xml');
  const svg = doc.importNode(parsed.documentElement, true);
  svg.removeAttribute('width');
  svg.removeAttribute('height');
  svg.setAttribute('preserveAspectRatio', 'xMidYMid meet');
  svg.setAttribute('class', 'print-picture');
  svg.setAttribute('aria-hidden', 'true');
  const text = doc.createElement('p');
  text.className = 'print-caption';
  text.textContent = caption;
  block.replaceChildren(svg, text);
  placeOnPage(doc, paper.width, paper.height);
  return block;
}

// `makePicture()` gives {paper, caption} of the figure as it stands.
export function printFigure(win, makePicture) {
  const picture = makePicture();
  preparePrint(win.document, picture.paper, picture.caption);
  win.print();
}
