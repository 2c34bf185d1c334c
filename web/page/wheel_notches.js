// A wheel event in the session's units: eighths of a degree, 120 a notch, away from the user
// positive. A notch of a real wheel comes as wheelDelta 120 in Chromium, Firefox and WebKit,
// but Firefox and WebKit make wheelDelta three times the pixel delta when no wheel notch lies
// behind the event (a trackpad, or a wheel that a test or a tool synthesises), so there the
// pixels count, 120 a notch as in Chromium.

export const NOTCH = 120;
// Without wheelDelta: the three lines a notch that desktops scroll by default, a page a notch.
const LINES_PER_NOTCH = 3;
const PIXELS_PER_NOTCH = 120;
// What Firefox and WebKit multiply a pixel delta by to make wheelDelta.
const DERIVED_RATIO = 3;

const DOM_DELTA_LINE = 1;
const DOM_DELTA_PAGE = 2;

// `event` as a WheelEvent has it. Firefox reports a wheel's lines only while deltaMode is read
// before deltaY, so it is read first.
export function wheelUnits(event) {
  const mode = event.deltaMode;
  const delta = event.deltaY;
  const legacy = typeof event.wheelDeltaY === 'number' ? event.wheelDeltaY : event.wheelDelta;
  const notches = typeof legacy === 'number' && legacy !== 0 ? legacy : null;
  if (mode === DOM_DELTA_PAGE) return -delta * NOTCH;
  if (mode === DOM_DELTA_LINE) return notches ?? (-delta * NOTCH) / LINES_PER_NOTCH;
  if (notches !== null && Math.abs(notches + DERIVED_RATIO * delta) >= 1) return notches;
  return (-delta * NOTCH) / PIXELS_PER_NOTCH;
}
