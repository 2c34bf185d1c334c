// The font of the charge labels, and its metrics as the module asks for them: whole pixels,
// as the window's text engine gives them.

// The page's own label height; a larger size asked for by the module wins.
export const LABEL_PIXELS = 13;

export function labelFont(size = 0) {
  return `${Math.max(size, LABEL_PIXELS)}px sans-serif`;
}

const context = document.createElement('canvas').getContext('2d');

function measure(text, size) {
  context.font = labelFont(size);
  return context.measureText(text);
}

export function labelAscent(text, size = 0) {
  return Math.ceil(measure(text, size).fontBoundingBoxAscent);
}

export function textWidth(text, size = 0) {
  return Math.round(measure(text, size).width);
}

export function textHeight(text, size = 0) {
  const metrics = measure(text, size);
  return Math.ceil(metrics.fontBoundingBoxAscent) + Math.ceil(metrics.fontBoundingBoxDescent);
}
