// The font of the charge labels, and its metrics as the module asks for them: whole pixels,
// as the window's text engine gives them.

export const LABEL_FONT = '13px sans-serif';

const context = document.createElement('canvas').getContext('2d');
context.font = LABEL_FONT;

export function labelAscent(text) {
  return Math.ceil(context.measureText(text).fontBoundingBoxAscent);
}

export function textWidth(text) {
  return Math.round(context.measureText(text).width);
}

export function textHeight(text) {
  const metrics = context.measureText(text);
  return Math.ceil(metrics.fontBoundingBoxAscent) + Math.ceil(metrics.fontBoundingBoxDescent);
}
