// The page put together: the module, the figure on its canvas, the controls, the keys and
// the worker. Other modules take what they need from `app`.

import createVornalis from './vornalis_web.mjs';
import { ChargeGrid } from './charge_grid.js';
import { installChargeNote } from './charge_note.js';
import { runCommand, setCommand } from './commands.js';
import { wasmBytes, workerSource } from './embedded.js';
import { ErrorMessage } from './error_message.js';
import { ExamplesMenu } from './examples_menu.js';
import { Figure, STEPS } from './figure.js';
import { toggleFullScreen } from './full_screen.js';
import { installKeys } from './keys.js';
import { ModuleApi } from './module_api.js';
import { Recalculation } from './recalculation.js';
import { textHeight, textWidth } from './text_metrics.js';
import { installViewControls } from './view_controls.js';

// The user's decimal separator, as the window takes its locale's.
function decimalSeparator() {
  const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
  const separator = part ? part.value : '.';
  return separator.length === 1 && separator.charCodeAt(0) < 0x80 ? separator : '.';
}

function drawingAreaSize(box) {
  return [box.clientWidth, box.clientHeight, window.devicePixelRatio || 1];
}

// A move to a screen of another pixel density need not change the box's size, so no resize
// tells of it; a media query on the present density does.
function onPixelRatioChange(follow) {
  const watch = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
      'change',
      () => {
        follow();
        watch();
      },
      { once: true },
    );
  };
  watch();
}

async function startApp() {
  const wasm = wasmBytes();
  const instance = await createVornalis({
    wasmBinary: wasm,
    vnTextWidth: textWidth,
    vnTextHeight: textHeight,
  });
  const api = new ModuleApi(instance);
  const separator = decimalSeparator();
  api.setDecimalSeparator(separator);

  const container = document.getElementById('app');
  const box = document.getElementById('figure-box');
  const figure = new Figure(api, document.getElementById('figure'));
  const grid = new ChargeGrid(document.getElementById('charge-grid'));
  const message = new ErrorMessage(document.getElementById('message'), grid);
  figure.onError((error) => message.show(error));
  installViewControls(figure, document);
  installChargeNote(figure, document.getElementById('charge-note'));

  const recalculation = new Recalculation(figure, workerSource(), wasm, separator);
  recalculation.onBusy((busy) => box.setAttribute('aria-busy', String(busy)));
  const recalculate = async (cells) => {
    message.hide();
    const shown = await recalculation.run(cells);
    if (shown) grid.setCells(api.cells());
    return shown;
  };

  for (const [name, step] of Object.entries(STEPS)) setCommand(name, () => figure.step(step));
  setCommand('resetView', () => figure.resetView());
  setCommand('nextMode', () => figure.nextMode());
  setCommand('previousMode', () => figure.previousMode());
  setCommand('view', () => figure.nextMode());
  setCommand('lineWidthUp', () => figure.lineWidthUp());
  setCommand('lineWidthDown', () => figure.lineWidthDown());
  setCommand('recalculate', () => recalculate(grid.cells()));
  setCommand('toggleFullScreen', () => toggleFullScreen(container));
  setCommand('print', () => window.print());

  const examplesButton = document.getElementById('examples-button');
  const examples = new ExamplesMenu(
    examplesButton,
    document.getElementById('examples-menu'),
    api.examples(),
    // The texts go through the grid, read exactly as the same texts typed in.
    (example) => {
      grid.setCells(example.cells);
      recalculate(example.cells);
    },
  );
  setCommand('examples', () => examples.open());

  document.getElementById('recalculate-button').addEventListener('click', () => {
    recalculate(grid.cells());
  });
  document.getElementById('print-button').addEventListener('click', () => {
    // Through the registry, so that a print of the figure alone can take its place.
    runCommand('print');
  });
  document.getElementById('full-screen-button').addEventListener('click', () => {
    toggleFullScreen(container);
  });
  installKeys(document);

  // The wheel zooms as the zoom spin button does, a step per notch away from the user (in)
  // or towards (out); parts of a notch wait until they make a whole one.
  let wheel = 0;
  box.addEventListener(
    'wheel',
    (event) => {
      event.preventDefault();
      const notch = 120;
      const delta =
        typeof event.wheelDelta === 'number' && event.wheelDelta !== 0
          ? event.wheelDelta
          : -event.deltaY * (event.deltaMode === 1 ? 40 : 1.2);
      wheel += delta;
      const notches = Math.trunc(wheel / notch);
      wheel -= notches * notch;
      for (let i = 0; i < notches; i++) figure.step(STEPS.zoomUp);
      for (let i = 0; i > notches; i--) figure.step(STEPS.zoomDown);
    },
    { passive: false },
  );

  figure.start(...drawingAreaSize(box));
  grid.setCells(api.cells());
  const follow = () => figure.resize(...drawingAreaSize(box));
  new ResizeObserver(follow).observe(box);
  window.addEventListener('resize', follow);
  onPixelRatioChange(follow);
  document.body.dataset.ready = 'true';
  return { api, figure, grid, message, recalculation, container, box, examples };
}

export const app = await startApp();
