// Puts the module's picture on the canvas: the changed bands of its pixel buffer, then the
// charge labels with canvas text where the renderer placed them.

import { cssColor } from './module_api.js';
import { LABEL_FONT, labelAscent } from './text_metrics.js';

export class CanvasPainter {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.image = null;
  }

  // The buffer holds 0xAARRGGBB words; ImageData wants R, G, B, A bytes, which a
  // little-endian word reads as 0xAABBGGRR.
  copyBands(pixels, bands) {
    const { width, height, words } = pixels;
    if (!this.image || this.image.width !== width || this.image.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.image = this.context.createImageData(width, height);
      bands = [[0, height]];
    }
    const out = new Uint32Array(this.image.data.buffer);
    for (const [first, end] of bands) {
      for (let i = first * width, last = end * width; i < last; i++) {
        const p = words[i];
        out[i] = 0xff000000 | (p & 0x00ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16);
      }
      this.context.putImageData(this.image, 0, 0, 0, first, width, end - first);
    }
  }

  drawLabels(labels, ratio) {
    const c = this.context;
    c.save();
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.font = LABEL_FONT;
    c.textBaseline = 'alphabetic';
    for (const label of labels) {
      c.fillStyle = cssColor(label.boxRgb);
      c.fillRect(label.left, label.top, label.width, label.height);
      c.fillStyle = cssColor(label.fontRgb);
      c.fillText(label.text, label.left, label.top + labelAscent(label.text));
    }
    c.restore();
  }
}
