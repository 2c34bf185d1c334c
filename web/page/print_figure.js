// Printing through the browser: a print-only copy of the figure as vectors with its caption
// under it, the page turned to the figure's shape before the print dialog opens.

// On paper only the print block shows: the figure as wide as the page allows with room left
// for the caption under it.
const PRINT_RULES = `
.print-only { display: none; }
@media print {
  html, body { background: white !important; }
  body > :not(#print-figure) { display: none !important; }
  #print-figure { display: block !important; background: white; }
  #print-figure .print-picture { display: block; width: 100%; height: auto; max-height: 85vh; }
  #print-figure .print-caption {
    margin: 0.5em 0 0; color: black; font: 10pt sans-serif; white-space: pre-wrap;
  }
}`;

// The sheets are set through the CSSOM, which the page's policy allows where a style element
// made here would be refused.
let pageSheet = null;

function setPageOrientation(doc, landscape) {
  if (!pageSheet) {
    const rules = new doc.defaultView.CSSStyleSheet();
    rules.replaceSync(PRINT_RULES);
    pageSheet = new doc.defaultView.CSSStyleSheet();
    doc.adoptedStyleSheets = [...doc.adoptedStyleSheets, rules, pageSheet];
  }
  pageSheet.replaceSync(`@page { size: ${landscape ? 'landscape' : 'portrait'}; margin: 12mm; }`);
}

// Replaces the print-only block's content with the picture (`svgText`, from buildSvg) and
// the caption, set as text.
export function preparePrint(doc, svgText, caption, width, height) {
  let block = doc.getElementById('print-figure');
  if (!block) {
    block = doc.createElement('div');
    block.id = 'print-figure';
    block.className = 'print-only';
    doc.body.append(block);
  }
  const parsed = new doc.defaultView.DOMParser().parseFromString(svgText, 'image/svg+xml');
  const svg = doc.importNode(parsed.documentElement, true);
  // The page's width, and no more of its height than leaves room for the caption.
  svg.removeAttribute('width');
  svg.removeAttribute('height');
  svg.setAttribute('preserveAspectRatio', 'xMinYMin meet');
  svg.setAttribute('class', 'print-picture');
  svg.setAttribute('aria-hidden', 'true');
  const text = doc.createElement('p');
  text.className = 'print-caption';
  text.textContent = caption;
  block.replaceChildren(svg, text);
  setPageOrientation(doc, width > height);
  return block;
}

// `makePicture()` gives {svg, caption, width, height} of the figure as it stands.
export function printFigure(win, makePicture) {
  const picture = makePicture();
  preparePrint(win.document, picture.svg, picture.caption, picture.width, picture.height);
  win.print();
}
