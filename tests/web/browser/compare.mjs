// The page's figure against the native CLI's picture of the same view and size.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { canvasPixels, cliPath, viewTexts } from './page_driver.mjs';
import { decodePng } from './png.mjs';

const CLI_MODES = { 1: 'stereogram', 2: 'red-green', 3: 'mono' };

export function cliRender({ mode, view, width, height, lineWidth = 1 }) {
  const dir = mkdtempSync(join(tmpdir(), 'vornalis-render-'));
  try {
    const file = join(dir, 'figure.png');
    const [longitude, latitude, distance, zoom] = view;
    execFileSync(cliPath, [
      'render',
      '--mode',
      CLI_MODES[mode],
      '--longitude',
      longitude,
      '--latitude',
      latitude,
      '--distance',
      distance,
      '--zoom',
      zoom,
      '--size',
      `${width}x${height}`,
      '--line-width',
      String(lineWidth),
      '-o',
      file,
    ]);
    return decodePng(readFileSync(file));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The colour most pixels have.
function background(picture) {
  const counts = new Map();
  const words = new Uint32Array(
    picture.rgba.buffer,
    picture.rgba.byteOffset,
    picture.rgba.length / 4,
  );
  for (let i = 0; i < words.length; i += 7) counts.set(words[i], (counts.get(words[i]) ?? 0) + 1);
  return [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0];
}

// Pixels outside the labels' boxes where the two pictures differ, each picture's background
// taken as the same colour (the window's is the desktop's, the page's the browser's). The
// boxes are widened: the two text engines give labels of other widths about the same place.
export function differingPixels(a, b, labels) {
  if (a.width !== b.width || a.height !== b.height) {
    return [{ size: [a.width, a.height, b.width, b.height] }];
  }
  const wa = new Uint32Array(a.rgba.buffer, a.rgba.byteOffset, a.width * a.height);
  const wb = new Uint32Array(b.rgba.buffer, b.rgba.byteOffset, b.width * b.height);
  const backA = background(a);
  const backB = background(b);
  const masked = new Uint8Array(a.width * a.height);
  for (const l of labels) {
    const margin = Math.ceil(l.width / 2) + 8;
    for (let y = Math.max(0, l.top - 8); y < Math.min(a.height, l.top + l.height + 8); y++) {
      for (
        let x = Math.max(0, l.left - margin);
        x < Math.min(a.width, l.left + l.width + margin);
        x++
      ) {
        masked[y * a.width + x] = 1;
      }
    }
  }
  const differing = [];
  for (let i = 0; i < wa.length; i++) {
    if (masked[i]) continue;
    const pa = wa[i] === backA ? 'back' : wa[i];
    const pb = wb[i] === backB ? 'back' : wb[i];
    if (pa !== pb) differing.push({ x: i % a.width, y: Math.floor(i / a.width) });
  }
  return differing;
}

// The page's figure as shown against the CLI's at its view, mode and size.
export async function compareWithCli(page) {
  const state = await page.evaluate(() => {
    const f = window.vornalis.figure;
    return {
      mode: f.state.mode.number,
      width: f.width,
      height: f.height,
      lineWidth: f.state.lineWidth,
      labels: f.state.labels,
    };
  });
  const view = await viewTexts(page);
  const shown = await canvasPixels(page);
  const native = cliRender({ ...state, view });
  return { differing: differingPixels(shown, native, state.labels), state, view, shown, native };
}
