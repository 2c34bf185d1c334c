// Turning with a held mouse button or finger, zooming with a pinch: the held pointer presses
// one spin button per animation frame, chosen by the triangle of the figure it lies in, as
// the window's held button does.

// The element's class while a pointer holds it.
export const HELD = 'held';

// A pinch zooms a step each time the fingers' distance grows or shrinks by this ratio.
export const PINCH_STEP_RATIO = 1.25;

// Zoom steps of a pinch: +1 per PINCH_STEP_RATIO spread, -1 per as much closed.
export class PinchSteps {
  constructor(distance) {
    this.reference = distance;
  }
  take(distance) {
    let steps = 0;
    if (!(this.reference > 0)) {
      this.reference = distance;
      return 0;
    }
    while (distance >= this.reference * PINCH_STEP_RATIO) {
      this.reference *= PINCH_STEP_RATIO;
      steps += 1;
    }
    while (distance <= this.reference / PINCH_STEP_RATIO) {
      this.reference /= PINCH_STEP_RATIO;
      steps -= 1;
    }
    return steps;
  }
}

// `actions.turnAt(x, y, width, height)` takes one joystick step from a point of the figure
// in its logical pixels; `actions.zoom(steps)` zooms in (positive) or out.
// `frames` gives requestAnimationFrame / cancelAnimationFrame (the window by default).
export class PointerTurning {
  constructor(element, actions, frames = globalThis) {
    this.element = element;
    this.actions = actions;
    this.frames = frames;
    this.pointers = new Map(); // pointerId -> {x, y}, in the element's logical pixels
    this.turner = null; // the pointerId that turns
    this.frame = 0;
    this.pinch = null;
    this.onFrame = () => this.tick();
    // The page must not pan or zoom under a finger on the figure.
    element.style.touchAction = 'none';
    const on = (type, handler, options) => element.addEventListener(type, handler, options);
    on('pointerdown', (e) => this.down(e));
    on('pointermove', (e) => this.move(e));
    // The pointer is captured, so leaving the figure does not end the turning: outside it the
    // rule takes no step, and the figure turns again on return, as in the window.
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      on(type, (e) => this.up(e));
    }
    // The figure has no menu: the right button turns it, and a long press holds a finger.
    on('contextmenu', (e) => e.preventDefault());
  }

  place(event) {
    const box = this.element.getBoundingClientRect();
    return { x: Math.floor(event.clientX - box.left), y: Math.floor(event.clientY - box.top) };
  }

  size() {
    return { width: this.element.clientWidth, height: this.element.clientHeight };
  }

  get turning() {
    return this.turner !== null;
  }

  down(event) {
    // Every button turns, as in the window; none may scroll or open a menu instead.
    event.preventDefault();
    this.pointers.set(event.pointerId, this.place(event));
    // The pointer shows the figure as grabbed while anything holds it.
    this.element.classList.add(HELD);
    if (this.pointers.size === 2) {
      // A second finger makes it a pinch: no more turning until all are lifted.
      this.stopTurning();
      this.pinch = new PinchSteps(this.spread());
      return;
    }
    if (this.pointers.size > 2 || this.pinch) return;
    this.turner = event.pointerId;
    this.element.setPointerCapture?.(event.pointerId);
    // A finger waits a frame: two fingers of a pinch land one after the other.
    if (event.pointerType === 'mouse') this.step();
    this.schedule();
  }

  move(event) {
    if (!this.pointers.has(event.pointerId)) return;
    this.pointers.set(event.pointerId, this.place(event));
    if (this.pinch && this.pointers.size === 2) {
      const steps = this.pinch.take(this.spread());
      if (steps !== 0) this.actions.zoom(steps);
    }
  }

  up(event) {
    if (!this.pointers.delete(event.pointerId)) return;
    if (event.pointerId === this.turner) this.stopTurning();
    // The pinch lasts until the last finger is lifted, so that its rest does not turn.
    if (this.pointers.size === 0) {
      this.pinch = null;
      this.element.classList.remove(HELD);
    }
  }

  spread() {
    const [a, b] = [...this.pointers.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  }

  step() {
    const at = this.pointers.get(this.turner);
    const { width, height } = this.size();
    this.actions.turnAt(at.x, at.y, width, height);
  }

  schedule() {
    if (this.frame === 0) this.frame = this.frames.requestAnimationFrame(this.onFrame);
  }

  tick() {
    this.frame = 0;
    if (this.turner === null) return;
    this.step();
    this.schedule();
  }

  // Ends the turning until the pointer is pressed again (a recalculation does).
  stopTurning() {
    this.turner = null;
    if (this.frame !== 0) this.frames.cancelAnimationFrame(this.frame);
    this.frame = 0;
  }
}
