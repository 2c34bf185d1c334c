// Turning with a mouse button or a finger, zooming with a pinch: the page only hands the
// pointer's events and its animation frames to the session, which drags or steers as in the
// window.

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

// `actions` are the session's: press(x, y), move(x, y) and turnHeld() once a frame while
// held, release() (a hold still undecided steps once, as a click), cancel() (let go, no
// step), in the element's logical pixels; the session decides whether a hold drags or
// steers. `actions.zoom(steps)` zooms in (positive) or out.
// `frames` gives requestAnimationFrame / cancelAnimationFrame (the window by default).
export class PointerTurning {
  constructor(element, actions, frames = globalThis) {
    this.element = element;
    this.actions = actions;
    this.frames = frames;
    this.pointers = new Map(); // pointerId -> {x, y}, in the element's logical pixels
    this.turner = null; // the pointerId that turns
    this.pressedAt = null; // where the turner went down, until the session has the press
    this.frame = 0;
    this.pinch = null;
    this.onFrame = () => this.tick();
    // The page must not pan or zoom under a finger on the figure.
    element.style.touchAction = 'none';
    const on = (type, handler, options) => element.addEventListener(type, handler, options);
    on('pointerdown', (e) => this.down(e));
    on('pointermove', (e) => this.move(e));
    // The pointer is captured, so leaving the figure does not end the hold: a drag goes on
    // following it, a steer takes no step outside, as in the window.
    on('pointerup', (e) => this.up(e, true));
    for (const type of ['pointercancel', 'lostpointercapture']) on(type, (e) => this.up(e, false));
    // The figure has no menu: the right button turns it, and a long press holds a finger.
    on('contextmenu', (e) => e.preventDefault());
  }

  place(event) {
    const box = this.element.getBoundingClientRect();
    return { x: Math.floor(event.clientX - box.left), y: Math.floor(event.clientY - box.top) };
  }

  get turning() {
    return this.turner !== null;
  }

  down(event) {
    // Every button turns, as in the window; none may scroll or open a menu instead.
    event.preventDefault();
    const at = this.place(event);
    this.pointers.set(event.pointerId, at);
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
    this.pressedAt = at;
    this.element.setPointerCapture?.(event.pointerId);
    // A finger waits a frame: two fingers of a pinch land one after the other.
    if (event.pointerType === 'mouse') this.press();
    this.schedule();
  }

  // The session gets the press where the pointer went down, then where it is now.
  press() {
    const from = this.pressedAt;
    this.pressedAt = null;
    this.actions.press(from.x, from.y);
    const at = this.pointers.get(this.turner) ?? from;
    if (at.x !== from.x || at.y !== from.y) {
      this.actions.move(at.x, at.y);
    }
  }

  move(event) {
    if (!this.pointers.has(event.pointerId)) return;
    const at = this.place(event);
    this.pointers.set(event.pointerId, at);
    if (this.pinch && this.pointers.size === 2) {
      const steps = this.pinch.take(this.spread());
      if (steps !== 0) this.actions.zoom(steps);
    } else if (event.pointerId === this.turner && this.pressedAt === null) {
      this.actions.move(at.x, at.y);
    }
  }

  // A finger lifted before its first frame was a tap: pressed and released at once.
  up(event, lifted) {
    if (!this.pointers.delete(event.pointerId)) return;
    if (event.pointerId === this.turner) {
      if (lifted) {
        if (this.pressedAt !== null) this.press();
        this.endFrames();
        this.actions.release();
      } else {
        this.stopTurning();
      }
    }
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

  schedule() {
    if (this.frame === 0) this.frame = this.frames.requestAnimationFrame(this.onFrame);
  }

  tick() {
    this.frame = 0;
    if (this.turner === null) return;
    if (this.pressedAt !== null) this.press();
    else this.actions.turnHeld();
    this.schedule();
  }

  endFrames() {
    this.turner = null;
    this.pressedAt = null;
    if (this.frame !== 0) this.frames.cancelAnimationFrame(this.frame);
    this.frame = 0;
  }

  // Lets go without a click's step until the pointer is pressed again (a recalculation and a
  // pinch do).
  stopTurning() {
    const pressed = this.turner !== null && this.pressedAt === null;
    this.endFrames();
    if (pressed) this.actions.cancel();
  }
}
