// The four view parameters' labels and spin buttons, and the display mode's: the labels show
// the library's texts after every change.

import { cssColor } from './module_api.js';

// A spin button is a pair of buttons; while either has the focus, Up and Down step too.
function bindSpin(commands, group, up, down) {
  const runCommand = (name) => commands.run(name);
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

// The marks' toggle buttons: [button, command, the report's marks field].
const MARKS = [
  ['#axes-button', 'toggleAxes', 'axes'],
  ['#arrows-button', 'toggleArrowheads', 'arrowheads'],
];

// The view values in the order the module reports them.
const VALUES = ['longitude', 'latitude', 'distance', 'zoom'];

export function installViewControls(figure, commands, root) {
  for (const name of VALUES) {
    bindSpin(commands, root.querySelector(`#${name}-spin`), `${name}Up`, `${name}Down`);
  }
  bindSpin(commands, root.querySelector('#mode-spin'), 'nextMode', 'previousMode');
  root.querySelector('#view-button').addEventListener('click', () => commands.run('view'));
  root.querySelector('#fit-button').addEventListener('click', () => commands.run('fit'));
  for (const [selector, command] of MARKS) {
    root.querySelector(selector).addEventListener('click', () => commands.run(command));
  }

  const modeLabel = root.querySelector('#mode-label');
  figure.onChange((report) => {
    VALUES.forEach((name, value) => {
      const label = root.querySelector(`#${name}-value`);
      const text = report.view[value];
      if (label.textContent !== text) label.textContent = text;
    });
    modeLabel.textContent = report.mode.name;
    for (const [selector, , mark] of MARKS) {
      root.querySelector(selector).setAttribute('aria-pressed', String(report.marks[mark]));
    }
    // The page's background follows the mode, as the window's does.
    const back = report.mode.backRgb;
    document.body.style.backgroundColor = cssColor(back);
    document.body.dataset.mode = String(report.mode.number);
    const light = ((back >> 16) & 0xff) + ((back >> 8) & 0xff) + (back & 0xff) > 3 * 128;
    document.body.classList.toggle('dark', !light);
  });
}
