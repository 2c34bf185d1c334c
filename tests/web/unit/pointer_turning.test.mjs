// The page's pointer rules without a browser: a fake element and animation frames that run
// when the test says.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { HELD, PinchSteps, PointerTurning } from '../../../web/page/pointer_turning.js';

class FakeElement {
  constructor(width, height) {
    this.clientWidth = width;
    this.clientHeight = height;
    this.style = {};
    this.handlers = {};
    const classes = new Set();
    this.classList = {
      add: (name) => classes.add(name),
      remove: (name) => classes.delete(name),
      contains: (name) => classes.has(name),
    };
  }
  addEventListener(type, handler) {
    (this.handlers[type] ??= []).push(handler);
  }
  getBoundingClientRect() {
    return { left: 10, top: 50 };
  }
  fire(type, fields) {
    const event = {
      pointerType: 'mouse',
      pointerId: 1,
      button: 0,
      defaultPrevented: false,
      preventDefault() {
        this.defaultPrevented = true;
      },
      ...fields,
    };
    for (const h of this.handlers[type] ?? []) h(event);
    return event;
  }
}

class FakeFrames {
  constructor() {
    this.queue = new Map();
    this.next = 1;
  }
  requestAnimationFrame(callback) {
    this.queue.set(this.next, callback);
    return this.next++;
  }
  cancelAnimationFrame(id) {
    this.queue.delete(id);
  }
  run() {
    const due = [...this.queue.values()];
    this.queue.clear();
    for (const callback of due) callback(0);
  }
}

function setUp() {
  const element = new FakeElement(800, 480);
  const frames = new FakeFrames();
  const turns = [];
  const zooms = [];
  const turning = new PointerTurning(
    element,
    { turnAt: (...at) => turns.push(at), zoom: (steps) => zooms.push(steps) },
    frames,
  );
  // Client coordinates of a point of the element.
  const at = (x, y) => ({ clientX: x + 10, clientY: y + 50 });
  return { element, frames, turns, zooms, turning, at };
}

describe('held pointer', () => {
  test('steps at once, then once a frame from the latest place, until released', () => {
    const { element, frames, turns, at } = setUp();
    element.fire('pointerdown', at(100, 240));
    assert.deepEqual(turns, [[100, 240, 800, 480]]);
    element.fire('pointermove', at(700.6, 240.2));
    element.fire('pointermove', at(400, 20));
    assert.equal(turns.length, 1, 'a move only moves the place');
    frames.run();
    frames.run();
    assert.deepEqual(turns.slice(1), [
      [400, 20, 800, 480],
      [400, 20, 800, 480],
    ]);
    element.fire('pointerup', at(400, 20));
    assert.equal(frames.queue.size, 0, 'no frame asked for once released');
    frames.run();
    assert.equal(turns.length, 3);
  });

  test('stops on cancel and lost capture', () => {
    for (const type of ['pointercancel', 'lostpointercapture']) {
      const { element, frames, turns, at } = setUp();
      element.fire('pointerdown', at(100, 240));
      frames.run();
      element.fire(type, {});
      frames.run();
      assert.equal(turns.length, 2, type);
      assert.equal(frames.queue.size, 0, type);
    }
  });

  test('captures the pointer and keeps turning from outside, where the rule decides', () => {
    const { element, frames, turns, at } = setUp();
    const captured = [];
    element.setPointerCapture = (id) => captured.push(id);
    element.fire('pointerdown', { ...at(100, 240), pointerId: 7 });
    assert.deepEqual(captured, [7]);
    element.fire('pointerleave', { pointerId: 7 });
    element.fire('pointermove', { ...at(-30, 240), pointerId: 7 });
    frames.run();
    element.fire('pointermove', { ...at(100, 240), pointerId: 7 });
    frames.run();
    assert.deepEqual(turns.slice(1), [
      [-30, 240, 800, 480],
      [100, 240, 800, 480],
    ]);
  });

  test('every button turns, with neither menu nor scrolling; a move alone turns nothing', () => {
    for (const button of [0, 1, 2]) {
      const { element, frames, turns, at } = setUp();
      element.fire('pointermove', at(100, 240));
      assert.deepEqual(turns, []);
      const down = element.fire('pointerdown', { ...at(100, 240), button });
      assert.ok(down.defaultPrevented, `button ${button}`);
      assert.ok(element.fire('contextmenu', {}).defaultPrevented);
      frames.run();
      assert.equal(turns.length, 2, `button ${button}`);
    }
  });

  test('stopped from outside, it waits for the next press', () => {
    const { element, frames, turns, turning, at } = setUp();
    element.fire('pointerdown', at(100, 240));
    turning.stopTurning();
    element.fire('pointermove', at(120, 240));
    frames.run();
    assert.equal(turns.length, 1);
    assert.equal(frames.queue.size, 0);
    element.fire('pointerup', at(120, 240));
    element.fire('pointerdown', at(120, 240));
    assert.equal(turns.length, 2);
  });

  test('the figure shows as grabbed while any pointer holds it, a pinch too', () => {
    const cases = [
      { name: 'mouse', downs: [{ pointerId: 1 }], ups: [1] },
      { name: 'cancelled', downs: [{ pointerId: 1 }], ups: [1], end: 'pointercancel' },
      {
        name: 'pinch',
        downs: [
          { pointerId: 1, pointerType: 'touch' },
          { pointerId: 2, pointerType: 'touch' },
        ],
        ups: [2, 1],
      },
    ];
    for (const c of cases) {
      const { element, at } = setUp();
      assert.equal(element.classList.contains(HELD), false, c.name);
      for (const down of c.downs) element.fire('pointerdown', { ...at(100, 240), ...down });
      for (const [i, id] of c.ups.entries()) {
        assert.equal(element.classList.contains(HELD), true, `${c.name}: before lift ${i}`);
        element.fire(c.end ?? 'pointerup', { ...at(100, 240), pointerId: id });
      }
      assert.equal(element.classList.contains(HELD), false, `${c.name}: all lifted`);
    }
  });

  test('follows the element size at each step', () => {
    const { element, frames, turns, at } = setUp();
    element.fire('pointerdown', at(5, 5));
    element.clientWidth = 300;
    element.clientHeight = 200;
    frames.run();
    assert.deepEqual(turns, [
      [5, 5, 800, 480],
      [5, 5, 300, 200],
    ]);
  });
});

describe('touch', () => {
  const finger = (id, x, y) => ({
    pointerType: 'touch',
    pointerId: id,
    clientX: x + 10,
    clientY: y + 50,
  });

  test('a held finger turns like the mouse button and keeps the page from panning', () => {
    const { element, frames, turns } = setUp();
    assert.equal(element.style.touchAction, 'none');
    const down = element.fire('pointerdown', finger(7, 100, 240));
    assert.ok(down.defaultPrevented);
    assert.equal(turns.length, 0, 'a finger starts at the next frame');
    frames.run();
    frames.run();
    element.fire('pointerup', finger(7, 100, 240));
    frames.run();
    assert.equal(turns.length, 2);
  });

  test('two fingers landing together never turn', () => {
    const { element, frames, turns } = setUp();
    element.fire('pointerdown', finger(1, 300, 240));
    element.fire('pointerdown', finger(2, 400, 240));
    frames.run();
    assert.deepEqual(turns, []);
  });

  test('a second finger stops the turning and pinches', () => {
    const { element, frames, turns, zooms } = setUp();
    element.fire('pointerdown', finger(1, 300, 240));
    element.fire('pointerdown', finger(2, 400, 240)); // 100 apart
    assert.equal(frames.queue.size, 0);
    element.fire('pointermove', finger(2, 424, 240)); // 124: not yet a step
    assert.deepEqual(zooms, []);
    element.fire('pointermove', finger(2, 425, 240)); // 125
    element.fire('pointermove', finger(2, 460, 240)); // 160: 156.25 passed
    element.fire('pointermove', finger(2, 380, 240)); // 80: three steps back
    assert.deepEqual(zooms, [1, 1, -3]);
    // The finger left after a pinch does not turn; a fresh touch does.
    element.fire('pointerup', finger(2, 380, 240));
    element.fire('pointermove', finger(1, 100, 240));
    frames.run();
    assert.equal(turns.length, 0);
    element.fire('pointerup', finger(1, 100, 240));
    element.fire('pointerdown', finger(3, 100, 240));
    frames.run();
    assert.equal(turns.length, 1);
  });
});

test('pinch steps from a zero distance start from the next one', () => {
  const pinch = new PinchSteps(0);
  assert.equal(pinch.take(10), 0);
  assert.equal(pinch.take(12.5), 1);
});
