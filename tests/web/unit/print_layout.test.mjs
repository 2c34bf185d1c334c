// Where the figure goes on paper: centred on the printable area with room for its caption,
// on a sheet that both A4 and Letter hold.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { PORTRAIT_SHEET_MM, pageRules, printLayout } from '../../../web/page/print_figure.js';

// The printable area, 12 mm margins, of the sheet A4 and Letter share (210 x 279.4 mm).
const AREA = { portrait: [186, 255.4], landscape: [255.4, 186] };

test('the figure is centred, fits with its caption, and keeps its shape', () => {
  const cases = [
    { name: 'wide', width: 1600, height: 800, landscape: true },
    { name: 'tall', width: 390, height: 600, landscape: false },
    { name: 'square', width: 700, height: 700, landscape: false },
    { name: 'very wide', width: 3000, height: 200, landscape: true },
    { name: 'one pixel', width: 1, height: 1, landscape: false },
  ];
  for (const c of cases) {
    const l = printLayout(c.width, c.height);
    const [across, down] = AREA[c.landscape ? 'landscape' : 'portrait'];
    assert.equal(l.landscape, c.landscape, c.name);
    assert.ok(Math.abs(l.width / l.height - c.width / c.height) < 1e-9, c.name);
    assert.ok(Math.abs(l.left * 2 + l.width - across) < 1e-9, `${c.name}: centred across`);
    assert.ok(l.left > -1e-9 && l.top > -1e-9, c.name);
    // The caption's room below the figure, as much free space above as below.
    const below = down - l.top - l.height;
    assert.ok(below > l.top && below - l.top < 20, `${c.name}: ${l.top} above, ${below} below`);
    // Either the width or the height is used up.
    assert.ok(l.left < 1e-9 || l.top < 1e-9 || Math.abs(below - l.top - 16) < 1e-9, c.name);
    assert.ok(Math.abs(l.scale * c.width - l.width) < 1e-9, c.name);
  }
});

// The sheet is asked for in the figure's shape; where an engine keeps a portrait sheet for a
// wide figure anyway, the figure turns a quarter on it, filling the sheet's width.
test('the page rules turn the sheet to the figure, or the figure to the sheet', () => {
  const cases = [
    { name: 'wide', width: 1100, height: 700, size: 'landscape', turned: true },
    { name: 'tall', width: 500, height: 1100, size: 'portrait', turned: false },
    { name: 'square', width: 700, height: 700, size: 'portrait', turned: false },
  ];
  for (const c of cases) {
    const rules = pageRules(c.width, c.height);
    assert.match(rules, new RegExp(`@page \\{ size: ${c.size};`), c.name);
    const turn = rules.match(/@container \(max-width: (\d+)mm\) \{([^]*)\}\s*\}\s*$/);
    assert.equal(Boolean(turn), c.turned, c.name);
    if (!turn) continue;
    assert.equal(Number(turn[1]), PORTRAIT_SHEET_MM);
    assert.ok(PORTRAIT_SHEET_MM > AREA.portrait[0] + 24 && PORTRAIT_SHEET_MM < AREA.landscape[0]);
    // The block, laid out on its side, is as high as the sheet is wide.
    assert.match(turn[2], /height: 100cqw;/, c.name);
    assert.match(turn[2], /rotate\(-90deg\)/, c.name);
    // Its length fits a Letter sheet, 279.4 mm for 215.9 mm across, with no margins.
    const length = Number(turn[2].match(/ width: ([\d.]+)cqw;/)[1]);
    assert.ok(length <= (100 * 279.4) / 215.9, `${c.name}: ${length}cqw long`);
  }
});
