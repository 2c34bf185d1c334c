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
  // The session's actions in order, as [name, ...arguments].
  const calls = [];
  const zooms = [];
  const log =
    (name) =>
    (...args) =>
      calls.push([name, ...args]);
  const turning = new PointerTurning(
    element,
    {
      press: log('press'),
      move: log('move'),
      turnHeld: log('turnHeld'),
      release: log('release'),
      cancel: log('cancel'),
      zoom: (steps) => zooms.push(steps),
    },
    frames,
  );
  // Client coordinates of a point of the element.
  const at = (x, y) => ({ clientX: x + 10, clientY: y + 50 });
  return { element, frames, calls, zooms, turning, at };
}

describe('held pointer', () => {
  test('hands the session the press at once, each move, a turn a frame, the release', () => {
    const { element, frames, calls, at } = setUp();
    assert.equal(frames.queue.size, 0, 'no frame asked for before a press');
    element.fire('pointerdown', at(100, 240));
    assert.deepEqual(calls, [['press', 100, 240]]);
    element.fire('pointermove', at(700.6, 240.2));
    element.fire('pointermove', at(400, 20));
    frames.run();
    frames.run();
    element.fire('pointerup', at(400, 20));
    assert.equal(frames.queue.size, 0, 'no frame asked for once released');
    frames.run();
    assert.deepEqual(calls, [
      ['press', 100, 240],
      ['move', 700, 240],
      ['move', 400, 20],
      ['turnHeld'],
      ['turnHeld'],
      ['release'],
    ]);
  });

  test('a cancel or a lost capture lets go without a release', () => {
    for (const type of ['pointercancel', 'lostpointercapture']) {
      const { element, frames, calls, at } = setUp();
      element.fire('pointerdown', at(100, 240));
      frames.run();
      element.fire(type, {});
      frames.run();
      assert.deepEqual(calls, [['press', 100, 240], ['turnHeld'], ['cancel']], type);
      assert.equal(frames.queue.size, 0, type);
    }
  });

  test('the capture released after a release lets go once', () => {
    const { element, calls, at } = setUp();
    element.fire('pointerdown', at(100, 240));
    element.fire('pointerup', at(100, 240));
    element.fire('lostpointercapture', {});
    assert.deepEqual(calls, [['press', 100, 240], ['release']]);
  });

  test('captures the pointer and hands in its moves outside the figure', () => {
    const { element, frames, calls, at } = setUp();
    const captured = [];
    element.setPointerCapture = (id) => captured.push(id);
    element.fire('pointerdown', { ...at(100, 240), pointerId: 7 });
    assert.deepEqual(captured, [7]);
    element.fire('pointerleave', { pointerId: 7 });
    element.fire('pointermove', { ...at(-30, 240), pointerId: 7 });
    frames.run();
    assert.deepEqual(calls.slice(1), [['move', -30, 240], ['turnHeld']]);
  });

  test('every button presses, with neither menu nor scrolling; a move alone hands nothing', () => {
    for (const button of [0, 1, 2]) {
      const { element, calls, at } = setUp();
      element.fire('pointermove', at(100, 240));
      assert.deepEqual(calls, []);
      const down = element.fire('pointerdown', { ...at(100, 240), button });
      assert.ok(down.defaultPrevented, `button ${button}`);
      assert.ok(element.fire('contextmenu', {}).defaultPrevented);
      assert.deepEqual(calls, [['press', 100, 240]], `button ${button}`);
    }
  });

  test('stopped from outside, it lets go and waits for the next press', () => {
    const { element, frames, calls, turning, at } = setUp();
    element.fire('pointerdown', at(100, 240));
    turning.stopTurning();
    element.fire('pointermove', at(120, 240));
    frames.run();
    assert.equal(frames.queue.size, 0);
    element.fire('pointerup', at(120, 240));
    element.fire('pointerdown', at(120, 240));
    assert.deepEqual(calls, [['press', 100, 240], ['cancel'], ['press', 120, 240]]);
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
});

describe('touch', () => {
  const finger = (id, x, y) => ({
    pointerType: 'touch',
    pointerId: id,
    clientX: x + 10,
    clientY: y + 50,
  });

  test('a finger presses at the next frame, where it landed, and keeps the page still', () => {
    const { element, frames, calls } = setUp();
    assert.equal(element.style.touchAction, 'none');
    const down = element.fire('pointerdown', finger(7, 100, 240));
    assert.ok(down.defaultPrevented);
    element.fire('pointermove', finger(7, 110, 243));
    assert.deepEqual(calls, [], 'a finger starts at the next frame');
    frames.run();
    frames.run();
    element.fire('pointermove', finger(7, 150, 243));
    element.fire('pointerup', finger(7, 150, 243));
    frames.run();
    assert.deepEqual(calls, [
      ['press', 100, 240],
      ['move', 110, 243],
      ['turnHeld'],
      ['move', 150, 243],
      ['release'],
    ]);
  });

  test('a tap lifted before its frame is a press and a release', () => {
    const { element, frames, calls } = setUp();
    element.fire('pointerdown', finger(7, 100, 240));
    element.fire('pointerup', finger(7, 100, 240));
    frames.run();
    assert.deepEqual(calls, [['press', 100, 240], ['release']]);
    assert.equal(frames.queue.size, 0);
  });

  test('two fingers landing together never press', () => {
    const { element, frames, calls } = setUp();
    element.fire('pointerdown', finger(1, 300, 240));
    element.fire('pointerdown', finger(2, 400, 240));
    frames.run();
    element.fire('pointerup', finger(1, 300, 240));
    element.fire('pointerup', finger(2, 400, 240));
    assert.deepEqual(calls, []);
  });

  test('a second finger lets the first go without a step, and pinches', () => {
    const { element, frames, calls, zooms } = setUp();
    element.fire('pointerdown', finger(1, 300, 240));
    frames.run();
    element.fire('pointerdown', finger(2, 400, 240)); // 100 apart
    assert.deepEqual(calls, [['press', 300, 240], ['cancel']]);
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
    element.fire('pointerup', finger(1, 100, 240));
    assert.equal(calls.length, 2);
    element.fire('pointerdown', finger(3, 100, 240));
    frames.run();
    assert.deepEqual(calls.slice(2), [['press', 100, 240]]);
  });
});

test('pinch steps from a zero distance start from the next one', () => {
  const pinch = new PinchSteps(0);
  assert.equal(pinch.take(10), 0);
  assert.equal(pinch.take(12.5), 1);
});
