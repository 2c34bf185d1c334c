// Saving the figure as a file the browser downloads, and copying it to the clipboard.

export const PNG_NAME = 'field-lines.png';
export const SVG_NAME = 'field-lines.svg';

// Hands `blob` to the browser as a download named `name`.
export function download(doc, blob, name) {
  const url = URL.createObjectURL(blob);
  const link = doc.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  doc.body.append(link);
  link.click();
  link.remove();
  // The download has taken what it needs once the click's task is over.
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

// The canvas's pixels as shown, device pixels and labels included.
export function canvasPng(canvas) {
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no picture'))), 'image/png');
  });
}

export async function savePng(doc, canvas) {
  download(doc, await canvasPng(canvas), PNG_NAME);
}

export function saveSvg(doc, svgText) {
  download(doc, new Blob([svgText], { type: 'image/svg+xml' }), SVG_NAME);
}

// Copies the shown pixels where the browser lets the page write images to the clipboard.
// Gives false where it does not (an insecure origin, a refused permission).
export async function copyPng(win, canvas) {
  const clip = win.navigator.clipboard;
  if (!clip || typeof clip.write !== 'function' || typeof win.ClipboardItem !== 'function') {
    return false;
  }
  try {
    await clip.write([new win.ClipboardItem({ 'image/png': canvasPng(canvas) })]);
    return true;
  } catch {
    return false;
  }
}
