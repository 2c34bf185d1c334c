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

// What the browser said when it would not take the picture, for the user.
function copyRefusal(win, error) {
  if (!error) {
    return win.isSecureContext === false
      ? 'The browser keeps the clipboard from pages not opened from a file or over https'
      : 'This browser does not let a page put pictures on the clipboard';
  }
  const said = error.message ? ` (${error.message})` : '';
  if (error.name === 'NotAllowedError') {
    return `The browser refused the page the clipboard${said}`;
  }
  if (error.name === 'NotSupportedError' || error.name === 'DataError') {
    return `This browser's clipboard takes no pictures${said}`;
  }
  return error.message || 'The browser gave no reason';
}

// Copies the shown pixels where the browser lets the page write images to the clipboard.
// Never rejects: gives {copied: true}, or {copied: false, reason} where the browser has no
// clipboard for images or refuses it.
export async function copyPng(win, canvas) {
  const clip = win.navigator.clipboard;
  if (!clip || typeof clip.write !== 'function' || typeof win.ClipboardItem !== 'function') {
    return { copied: false, reason: copyRefusal(win, null) };
  }
  const png = canvasPng(canvas);
  // A refusal can come before the picture is made; its failure is then nobody's to hear.
  png.catch(() => {});
  try {
    await clip.write([new win.ClipboardItem({ 'image/png': png })]);
    return { copied: true };
  } catch (error) {
    return { copied: false, reason: copyRefusal(win, error) };
  }
}
