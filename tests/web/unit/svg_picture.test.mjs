import assert from 'node:assert/strict';
import { test } from 'node:test';

import { buildSvg, cssColor, enlargeLabels, escapeXml } from '../../../web/page/svg_picture.js';

test('text is escaped for XML and loses what XML cannot hold', () => {
  const cases = [
    ['plain 1.5', 'plain 1.5'],
    ['<script>&"\'', '&lt;script&gt;&amp;&quot;&apos;'],
    ['&amp;', '&amp;amp;'],
    [']]>', ']]&gt;'],
    ['a\u0000b\u0001c\u001fd', 'abcd'],
    ['tab\tline\nend', 'tab\tline\nend'],
    ['\uFFFE\uFFFF\uD800x', 'x'],
    ['µ €  \u{1F600}', 'µ €  \u{1F600}'],
    [42, '42'],
  ];
  for (const [text, escaped] of cases) assert.equal(escapeXml(text), escaped, JSON.stringify(text));
});

test('colours', () => {
  assert.equal(cssColor(0), '#000000');
  assert.equal(cssColor(0xff0000), '#ff0000');
  assert.equal(cssColor(0xff00ff70), '#00ff70');
});

const font = { family: 'a "b" <c>', size: 13, ascent: 12 };
const segment = (x0, y0, x1, y1, rgb = 0, width = 1) => ({ x0, y0, x1, y1, rgb, width });

test('joined segments of one pen make one path; a new pen or a gap starts anew', () => {
  const svg = buildSvg({
    width: 40,
    height: 30,
    font,
    fills: [{ left: 0, top: 0, right: 40, bottom: 30, rgb: 0xffffff }],
    items: [
      segment(1.5, 2.5, 3.25, 4.5),
      segment(3.25, 4.5, 7.5, 8.5),
      segment(9.5, 9.5, 10.5, 10.5),
      segment(10.5, 10.5, 11.5, 11.5, 0xff0000),
      segment(11.5, 11.5, 12.5, 12.5, 0xff0000, 3),
    ],
  });
  const paths = [...svg.matchAll(/<path d="([^"]*)"[^>]*stroke="([^"]*)" stroke-width="(\d+)"/g)];
  assert.deepEqual(
    paths.map((m) => [m[1], m[2], m[3]]),
    [
      ['M1.5 2.5L3.25 4.5L7.5 8.5M9.5 9.5L10.5 10.5', '#000000', '1'],
      ['M10.5 10.5L11.5 11.5', '#ff0000', '1'],
      ['M11.5 11.5L12.5 12.5', '#ff0000', '3'],
    ],
  );
  assert.match(svg, /<rect x="0" y="0" width="40" height="30" fill="#ffffff"\/>/);
  assert.match(svg, /width="40" height="30" viewBox="0 0 40 30"/);
});

test('labels keep their place in the drawing order, their text escaped', () => {
  const svg = buildSvg({
    width: 40,
    height: 30,
    font,
    fills: [],
    items: [
      segment(1, 1, 2, 2),
      { left: 5, top: 6, right: 25, bottom: 21, text: '<b>&-1', fontRgb: 0, boxRgb: 0xff7070 },
      segment(2, 2, 3, 3),
    ],
  });
  const order = [...svg.matchAll(/<(path|rect|text)\b/g)].map((m) => m[1]);
  assert.deepEqual(order, ['rect', 'path', 'rect', 'text', 'path']);
  assert.match(svg, /<rect x="5" y="6" width="20" height="15" fill="#ff7070"\/>/);
  assert.match(svg, /<text x="5" y="18" fill="#000000" font-family="a &quot;b&quot; &lt;c&gt;"/);
  assert.match(svg, />&lt;b&gt;&amp;-1<\/text>/);
  assert.doesNotMatch(svg, /<b>/);
});

test('labels smaller than the least size grow from their corner; others stay', () => {
  const label = (size, extra = {}) => ({
    left: 10,
    top: 20,
    right: 30,
    bottom: 35,
    text: '+1',
    fontRgb: 0,
    boxRgb: 0xff7070,
    size,
    ascent: 12,
    ...extra,
  });
  const picture = {
    width: 40,
    height: 30,
    font,
    fills: [],
    items: [segment(1, 1, 2, 2), label(13), label(26), label(undefined, { ascent: undefined })],
  };
  const [line, small, large, unsized] = enlargeLabels(picture, 19.5).items;
  assert.deepEqual(line, picture.items[0]);
  assert.deepEqual(small, label(19.5, { right: 40, bottom: 42.5, ascent: 18 }));
  assert.deepEqual(large, picture.items[2]);
  // Without sizes of its own a label has the font's.
  assert.deepEqual(
    [unsized.size, unsized.ascent, unsized.right, unsized.bottom],
    [19.5, 18, 40, 42.5],
  );
  const svg = buildSvg(enlargeLabels(picture, 19.5));
  assert.match(svg, /<text x="10" y="38" [^>]* font-size="19.5"/);
  assert.match(svg, /<rect x="10" y="20" width="30" height="22.5"/);
});
