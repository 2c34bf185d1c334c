// What each control does and its keys, shown as the browser's tooltip, in the window's
// words. The keys are the page's (keys.js); those a control has are named in its text.

const spin = (what, up, upKeys, down, downKeys) => ({
  caption: `${what}\nKeys: ${upKeys}, ${downKeys}`,
  up: `${up} (${upKeys})`,
  down: `${down} (${downKeys})`,
  group: `${what}\nRight button: ${up} (${upKeys}).\nLeft button: ${down} (${downKeys}).`,
});

const PARAMETERS = {
  longitude: {
    ...spin(
      'Turn the figure about the vertical axis.',
      'Longitude one degree up',
      'Alt+Right',
      'one degree down',
      'Alt+Left',
    ),
    value: 'Longitude of the eye, in degrees',
  },
  latitude: {
    ...spin(
      'Tilt the figure towards or away from you.',
      'Latitude one degree up',
      'Alt+Up',
      'one degree down',
      'Alt+Down',
    ),
    value: 'Latitude of the eye, in degrees',
  },
  distance: {
    ...spin(
      'Move the eye nearer to the figure or farther away.',
      'Farther',
      'Alt+PgUp',
      'nearer',
      'Alt+PgDown',
    ),
    value: 'Distance of the eye from the origin',
  },
  zoom: {
    ...spin(
      'Enlarge or shrink the picture; the mouse wheel or a pinch over the figure does the same.',
      'Zoom in',
      'Ctrl++',
      'zoom out',
      'Ctrl+-',
    ),
    value: 'Zoom factor',
  },
};

const LINE_WIDTH =
  'Line width for projectors, 1 to 3 pixels: Ctrl+Shift+Up wider, Ctrl+Shift+Down thinner';

// [selector, title]: every control the page has from the start.
export const TITLES = [
  ...Object.entries(PARAMETERS).flatMap(([name, p]) => [
    [`#${name}-caption`, p.caption],
    [`#${name}-value`, p.value],
    [`#${name}-spin`, p.group],
    [`#${name}-spin .spin-up`, p.up],
    [`#${name}-spin .spin-down`, p.down],
  ]),
  [
    '#view-button',
    `Next display mode: Mono, then Stereogram, then Red/Green (Alt+V)\n${LINE_WIDTH}`,
  ],
  [
    '#mode-label',
    'Display mode: Mono, Stereogram (two pictures side by side) or Red/Green ' +
      '(for glasses with a red and a green glass)',
  ],
  [
    '#mode-spin',
    `Display mode.\nRight button: next mode, as View does (Alt+V).\nLeft button: the mode before.`,
  ],
  ['#mode-spin .spin-up', 'Next display mode (Alt+V)'],
  ['#mode-spin .spin-down', 'The display mode before'],
  [
    '#examples-button',
    'Fill the grid with a ready set of charges, draw its field lines and fit them (Alt+E)',
  ],
  ['#fit-button', 'Fit: zoom so that the charges and their lines fill the figure (Alt+F)'],
  ['#axes-button', 'Show or hide the x, y and z axes (Alt+X)'],
  ['#arrows-button', "Show or hide the arrowheads that give the field's direction (Alt+W)"],
  [
    '#drag-button',
    'On, dragging the figure turns it with the pointer and a pointer held still steers it; ' +
      'off, a held pointer only steers, like a joystick (Alt+J)',
  ],
  ['#help-button', 'Keys, mouse and touch (F1)'],
  ['#full-screen-button', 'The figure alone on the whole screen, for a class (F11); Esc leaves'],
  [
    '#print-button',
    'Print the figure with its caption (Alt+P).\n' +
      'Ctrl+S saves the picture (PNG or SVG); Ctrl+Shift+C copies it.',
  ],
  [
    '#recalculate-button',
    'Trace the field lines of the charges in the grid and draw them in the same view and mode ' +
      '(Alt+R)',
  ],
  [
    '#charge-grid',
    'The charges: per row a whole-number charge and its x, y, z position; a charge of 0 ' +
      'leaves the row out.\nRecalculate E-field (Alt+R) draws them.',
  ],
  [
    '#figure',
    'Drag to turn, hold still to steer; the wheel or a pinch zooms; Ctrl+0 the start view',
  ],
  ['#panel-toggle', 'Fold the controls away to give the figure the room, or show them again'],
  ['#sign-button', 'Change the sign of the cell last typed in, for number keys without a minus'],
  ['#leave-presentation', 'Show the controls again (Esc)'],
  ['#help-close', 'Close the help (Esc)'],
  ['#message .message-ok', 'Close the message'],
];

// A cell's own name first, then what the grid holds.
function cellTitle(input, grid) {
  return `${input.getAttribute('aria-label')}.\n${grid}`;
}

export function installTooltips(root) {
  for (const [selector, title] of TITLES) {
    for (const element of root.querySelectorAll(selector)) element.title = title;
  }
  const grid = root.querySelector('#charge-grid');
  for (const input of grid.querySelectorAll('input')) input.title = cellTitle(input, grid.title);
}
