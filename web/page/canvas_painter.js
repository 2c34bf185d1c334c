// Puts the module's picture on the canvas: the changed bands of its pixel buffer, then the
// charge labels with canvas text where the renderer placed them.

import { cssColor } from './module_api.js';
import { labelAscent, labelFont } from './text_metrics.js';

export class CanvasPainter {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
  }

  // The module keeps the picture as ImageData bytes: each band goes to the canvas straight
  // from its memory.
  copyBands(picture, bands) {
    const { width, height, bytes } = picture;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      bands = [[0, height]];
    }
    for (const [first, end] of bands) {
      if (end <= first) continue;
      const rows = bytes.subarray(first * width * 4, end * width * 4);
      this.context.putImageData(new ImageData(rows, width, end - first), 0, first);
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
      c.font = labelFont(label.size);
      c.fillStyle = cssColor(label.fontRgb);
      c.fillText(label.text, label.left, label.top + labelAscent(label.text, label.size));
    }
    c.restore();
  }
}
