// The page put together: the module, the figure on its canvas, the controls, the keys and
// the worker. Other modules are handed the `app` that startApp gives.

import createVornalis from './vornalis_web.mjs';
import { ChargeGrid } from './charge_grid.js';
import { installChargeNote } from './charge_note.js';
import { Commands } from './commands.js';
import { wasmBytes, workerSource } from './embedded.js';
import { ErrorMessage } from './error_message.js';
import { ExamplesMenu } from './examples_menu.js';
import { Figure } from './figure.js';
import { installFirstHint } from './first_hint.js';
import { HelpDialog } from './help_dialog.js';
import { installIndicator } from './indicator.js';
import { installKeys } from './keys.js';
import { ModuleApi, STEPS } from './module_api.js';
import { installPanelFold } from './panel_fold.js';
import { Presentation } from './presentation.js';
import { Recalculation } from './recalculation.js';
import { textHeight, textWidth } from './text_metrics.js';
import { installTooltips } from './tooltips.js';
import { installViewControls } from './view_controls.js';
import { wheelUnits } from './wheel_notches.js';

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

export async function startApp() {
  const wasm = wasmBytes();
  const instance = await createVornalis({
    wasmBinary: wasm,
    vnTextWidth: textWidth,
    vnTextHeight: textHeight,
  });
  const api = new ModuleApi(instance);
  const fixed = api.fixed();
  const separator = decimalSeparator();
  const commands = new Commands();

  const container = document.getElementById('app');
  const box = document.getElementById('figure-box');
  const figure = new Figure(api, document.getElementById('figure'));
  const grid = new ChargeGrid(document.getElementById('charge-grid'), fixed.headings);
  grid.useSignButton(document.getElementById('sign-button'));
  const message = new ErrorMessage(document.getElementById('message'), grid);
  figure.onError((error) => message.show(error));
  installViewControls(figure, commands, document);
  installPanelFold(document);
  installChargeNote(figure, document.getElementById('charge-note'), fixed.chargeNote);
  const note = installIndicator(figure, document.getElementById('indicator'));
  installFirstHint(figure, document.getElementById('first-hint'));
  const help = new HelpDialog(document.getElementById('help'), fixed.help);
  const presentation = new Presentation(
    document,
    container,
    document.getElementById('leave-presentation'),
    globalThis,
    note,
  );

  const recalculation = new Recalculation(figure, workerSource(), wasm, separator);
  recalculation.onBusy((busy) => box.setAttribute('aria-busy', String(busy)));
  const recalculate = async (cells) => {
    message.hide();
    const shown = await recalculation.run(cells);
    if (shown) grid.setCells(figure.state.cells);
    return shown;
  };

  for (const [name, step] of Object.entries(STEPS)) commands.set(name, () => figure.step(step));
  commands.set('resetView', () => figure.resetView());
  commands.set('nextMode', () => figure.nextMode());
  commands.set('previousMode', () => figure.previousMode());
  commands.set('view', () => figure.nextMode());
  commands.set('lineWidthUp', () => figure.lineWidthUp());
  commands.set('lineWidthDown', () => figure.lineWidthDown());
  commands.set('recalculate', () => recalculate(grid.cells()));
  commands.set('toggleAxes', () => figure.toggleAxes());
  commands.set('toggleArrowheads', () => figure.toggleArrowheads());
  commands.set('fit', () => figure.fit());
  commands.set('help', () => help.toggle());
  commands.set('toggleFullScreen', () => presentation.toggle());
  commands.set('print', () => window.print());

  const examplesButton = document.getElementById('examples-button');
  const examples = new ExamplesMenu(
    examplesButton,
    document.getElementById('examples-menu'),
    fixed.examples,
    // The texts go through the grid, read exactly as the same texts typed in; the module
    // fits the example's figure once drawn.
    async (example) => {
      grid.setCells(example.cells);
      figure.takeExample(fixed.examples.indexOf(example));
      await recalculate(example.cells);
    },
  );
  commands.set('examples', () => examples.open());

  document.getElementById('recalculate-button').addEventListener('click', () => {
    recalculate(grid.cells());
  });
  document.getElementById('print-button').addEventListener('click', () => {
    // Through the registry, so that a print of the figure alone can take its place.
    commands.run('print');
  });
  document.getElementById('full-screen-button').addEventListener('click', () => {
    commands.run('toggleFullScreen');
  });
  document.getElementById('help-button').addEventListener('click', () => commands.run('help'));
  installTooltips(document);
  installKeys(commands, document);

  // The wheel zooms as the zoom spin button does, a step per notch.
  box.addEventListener(
    'wheel',
    (event) => {
      event.preventDefault();
      figure.wheel(Math.round(wheelUnits(event)));
    },
    { passive: false },
  );

  figure.start(...drawingAreaSize(box), separator);
  grid.setCells(figure.state.cells);
  const follow = () => figure.resize(...drawingAreaSize(box));
  new ResizeObserver(follow).observe(box);
  window.addEventListener('resize', follow);
  onPixelRatioChange(follow);
  return {
    api,
    commands,
    figure,
    grid,
    message,
    note,
    recalculation,
    container,
    box,
    examples,
    help,
    presentation,
  };
}
