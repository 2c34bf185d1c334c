// Puts the module's picture on the canvas: the changed bands of its pixel buffer, then the
// charge labels with canvas text where the renderer placed them.

import { cssColor } from './module_api.js';
import { labelAscent, labelFont } from './text_metrics.js';

export class CanvasPainter {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
  }

  // The module keeps the picture as ImageData bytes: each changed rectangle ([left, top,
  // right, bottom]) goes to the canvas straight from its memory, the rest stays.
  copyBands(picture, bands) {
    const { width, height, bytes } = picture;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      bands = [[0, 0, width, height]];
    }
    if (width === 0 || height === 0) return;
    const image = new ImageData(bytes.subarray(0, width * height * 4), width, height);
    for (const [left, top, right, bottom] of bands) {
      if (right <= left || bottom <= top) continue;
      this.context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
    }
  }

  drawLabels(labels, ratio) {
    const c = this.context;
    c.save();
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.textBaseline = 'alphabetic';
    for (const label of labels) {
      c.fillStyle = cssColor(label.boxRgb);
      c.fillRect(label.left, label.top, label.width, label.height);
      // Setting the font parses it, even when it is the one set.
      const font = labelFont(label.size);
      if (font !== c.font) c.font = font;
      c.fillStyle = cssColor(label.fontRgb);
      c.fillText(label.text, label.left, label.top + labelAscent(label.text, label.size));
    }
    c.restore();
  }
}
