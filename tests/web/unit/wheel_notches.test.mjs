// Wheel events as each engine delivers them, in the session's units (120 a notch). The real
// notches were X button 5 and 4 under Xvfb; the synthesised ones puppeteer's mouse.wheel and
// WebDriver's wheel action.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { wheelUnits } from '../../../web/page/wheel_notches.js';

test('a notch is 120 in every engine, real or synthesised; pixels add up', () => {
  const cases = [
    // Chromium 156: real and synthesised alike; CDP makes a notch of any delta.
    ['Chromium, a notch towards the user', { deltaMode: 0, deltaY: 120, wheelDelta: -120 }, -120],
    ['Chromium, a notch away', { deltaMode: 0, deltaY: -120, wheelDelta: 120 }, 120],
    ['Chromium, synthesised 100 px', { deltaMode: 0, deltaY: -100, wheelDelta: 120 }, 120],
    // Firefox 153: a real notch in lines (six here), synthesised pixels thrice as wheelDelta.
    ['Firefox, a real notch', { deltaMode: 1, deltaY: 6, wheelDelta: -120 }, -120],
    ['Firefox, a real notch away', { deltaMode: 1, deltaY: -6, wheelDelta: 120 }, 120],
    ['Firefox, synthesised 120 px', { deltaMode: 0, deltaY: 120, wheelDelta: -360 }, -120],
    ['Firefox, synthesised 7 px', { deltaMode: 0, deltaY: 7, wheelDelta: -21 }, -7],
    ['Firefox, deltaY read first', { deltaMode: 0, deltaY: 114, wheelDelta: -120 }, -120],
    // WebKitGTK 2.50: a real notch scrolls GTK's step (the view's height to the 2/3).
    ['WebKit, a real notch', { deltaMode: 0, deltaY: 90, wheelDelta: -120 }, -120],
    ['WebKit, synthesised 120 px', { deltaMode: 0, deltaY: 120, wheelDelta: -360 }, -120],
    ['a trackpad, a fraction', { deltaMode: 0, deltaY: -2.5, wheelDelta: 7 }, 2.5],
    // wheelDeltaY rather than wheelDelta: a sideways tilt does not zoom.
    ['a sideways tilt', { deltaMode: 0, deltaY: 0, wheelDelta: 120, wheelDeltaY: 0 }, -0],
    // Engines without wheelDelta.
    ['three lines', { deltaMode: 1, deltaY: 3 }, -120],
    ['one line', { deltaMode: 1, deltaY: -1 }, 40],
    ['a page', { deltaMode: 2, deltaY: 1, wheelDelta: -120 }, -120],
    ['pixels alone', { deltaMode: 0, deltaY: -60 }, 60],
    ['nothing', { deltaMode: 0, deltaY: 0, wheelDelta: 0 }, -0],
  ];
  for (const [name, event, units] of cases) {
    assert.equal(wheelUnits(event), units, name);
  }
});
