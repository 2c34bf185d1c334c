// The four view parameters' labels and spin buttons, and the display mode's: the labels show
// the library's texts after every change.

import { runCommand } from './commands.js';
import { cssColor } from './module_api.js';
import { DISTANCE, LATITUDE, LONGITUDE, ZOOM } from './figure.js';

// A spin button is a pair of buttons; while either has the focus, Up and Down step too.
function bindSpin(group, up, down) {
  group.querySelector('.spin-up').addEventListener('click', () => runCommand(up));
  group.querySelector('.spin-down').addEventListener('click', () => runCommand(down));
  group.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    const command = { ArrowUp: up, ArrowDown: down }[event.key];
    if (command) {
      event.preventDefault();
      runCommand(command);
    }
  });
}

export function installViewControls(figure, root) {
  const values = [
    [LONGITUDE, 'longitude'],
    [LATITUDE, 'latitude'],
    [DISTANCE, 'distance'],
    [ZOOM, 'zoom'],
  ];
  for (const [, name] of values) {
    bindSpin(root.querySelector(`#${name}-spin`), `${name}Up`, `${name}Down`);
  }
  bindSpin(root.querySelector('#mode-spin'), 'nextMode', 'previousMode');
  root.querySelector('#view-button').addEventListener('click', () => runCommand('view'));

  const modeLabel = root.querySelector('#mode-label');
  figure.onChange(() => {
    for (const [value, name] of values) {
      const label = root.querySelector(`#${name}-value`);
      const text = figure.viewText(value);
      if (label.textContent !== text) label.textContent = text;
    }
    modeLabel.textContent = figure.modeName();
    // The page's background follows the mode, as the window's does.
    const back = figure.backRgb();
    document.body.style.backgroundColor = cssColor(back);
    document.body.dataset.mode = String(figure.modeNumber());
    const light = ((back >> 16) & 0xff) + ((back >> 8) & 0xff) + (back & 0xff) > 3 * 128;
    document.body.classList.toggle('dark', !light);
  });
}
