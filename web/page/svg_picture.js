// The figure as an SVG document: the segments between their unrounded projected points and
// the labels as text on their boxes, in the colours for paper, the size of the drawing area.

const TITLE = 'Electric field lines';

// Text for XML character data and attribute values; characters XML cannot hold are dropped.
export function escapeXml(text) {
  return String(text)
    .replace(/[^\t\n\r\u0020-\uD7FF\uE000-\uFFFD\u{10000}-\u{10FFFF}]/gu, '')
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&apos;');
}

// 0xRRGGBB as "#rrggbb".
export function cssColor(rgb) {
  return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
}

// Consecutive segments of one pen that meet become one path, as a painter strokes them, so
// that their joins are round rather than overlapping caps.
function strokes(segments) {
  const paths = [];
  let current = null;
  for (const s of segments) {
    if (!current || current.rgb !== s.rgb || current.width !== s.width) {
      current = { rgb: s.rgb, width: s.width, d: [] };
      paths.push(current);
      current.last = null;
    }
    if (!current.last || current.last.x !== s.x0 || current.last.y !== s.y0) {
      current.d.push(`M${s.x0} ${s.y0}`);
    }
    current.d.push(`L${s.x1} ${s.y1}`);
    current.last = { x: s.x1, y: s.y1 };
  }
  return paths;
}

// The picture with every label's font at least `minSize` pixels: a smaller label grows from
// its top left corner, its box with it, so that it can be read where the picture is shown
// small (on paper).
export function enlargeLabels(picture, minSize) {
  const items = picture.items.map((item) => {
    const size = item.size ?? picture.font.size;
    if (item.text === undefined || size >= minSize) return item;
    const k = minSize / size;
    return {
      ...item,
      right: item.left + (item.right - item.left) * k,
      bottom: item.top + (item.bottom - item.top) * k,
      size: minSize,
      ascent: (item.ascent ?? picture.font.ascent) * k,
    };
  });
  return { ...picture, items };
}

// `picture`: {width, height, fills: [{left, top, right, bottom, rgb}], items in the order
// drawn: segments {x0, y0, x1, y1, rgb, width} (points in pixel units) and labels {left, top,
// right, bottom, text, fontRgb, boxRgb, and where it is not the font's, size, ascent}, font:
// {family, size, ascent} (pixels)}.
export function buildSvg(picture) {
  const { width, height, font } = picture;
  const out = [];
  out.push('<?xml version="1.0" encoding="UTF-8"?>');
  out.push(
    `<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="${width}" height="${height}"` +
      ` viewBox="0 0 ${width} ${height}">`,
  );
  out.push(`<title>${escapeXml(TITLE)}</title>`);
  out.push('<desc>Drawn by Vornalis</desc>');
  out.push(
    '<defs><clipPath id="area">' +
      `<rect x="0" y="0" width="${width}" height="${height}"/></clipPath></defs>`,
  );
  out.push('<g clip-path="url(#area)">');
  for (const f of picture.fills) {
    out.push(
      `<rect x="${f.left}" y="${f.top}" width="${f.right - f.left}" height="${f.bottom - f.top}"` +
        ` fill="${cssColor(f.rgb)}"/>`,
    );
  }
  // Segments and labels keep their order: a label covers the lines drawn before it.
  let pending = [];
  const flush = () => {
    for (const p of strokes(pending)) {
      out.push(
        `<path d="${p.d.join('')}" fill="none" stroke="${cssColor(p.rgb)}"` +
          ` stroke-width="${p.width}" stroke-linecap="round" stroke-linejoin="round"/>`,
      );
    }
    pending = [];
  };
  for (const item of picture.items) {
    if (item.text === undefined) {
      pending.push(item);
      continue;
    }
    flush();
    out.push(
      `<rect x="${item.left}" y="${item.top}" width="${item.right - item.left}"` +
        ` height="${item.bottom - item.top}" fill="${cssColor(item.boxRgb)}"/>`,
    );
    out.push(
      `<text x="${item.left}" y="${item.top + (item.ascent ?? font.ascent)}"` +
        ` fill="${cssColor(item.fontRgb)}"` +
        ` font-family="${escapeXml(font.family)}" font-size="${item.size ?? font.size}"` +
        ` xml:space="preserve">${escapeXml(item.text)}</text>`,
    );
  }
  flush();
  out.push('</g>');
  out.push('</svg>');
  return out.join('\n') + '\n';
}
