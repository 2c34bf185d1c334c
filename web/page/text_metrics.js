// The font of the charge labels, and its metrics as the module asks for them: whole pixels,
// as the window's text engine gives them.

// The page's own label height; a larger size asked for by the module wins.
export const LABEL_PIXELS = 13;

export function labelFont(size = 0) {
  return `${Math.max(size, LABEL_PIXELS)}px sans-serif`;
}

const context = document.createElement('canvas').getContext('2d');

// The module asks again for every label at every step: the same few texts at one size.
const measured = new Map();

function measure(text, size) {
  const key = `${size}|${text}`;
  let metrics = measured.get(key);
  if (metrics === undefined) {
    if (measured.size > 256) measured.clear();
    context.font = labelFont(size);
    metrics = context.measureText(text);
    measured.set(key, metrics);
  }
  return metrics;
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
