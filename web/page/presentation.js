// The presentation view: the figure alone on the whole screen, the controls hidden, for a
// class. The browser's full screen where it grants it, else the page alone fills the window.
// A small control in a corner, or Esc, brings the controls back; it fades while the pointer
// rests, so that it does not distract. A refused full screen is told through `note`.

export const PRESENTING = 'presenting';
export const IDLE_MS = 2500;
export const REFUSED_TEXT = 'The browser refused full screen; the figure fills its window';
export const REFUSED_MS = 4000;

export class Presentation {
  constructor(doc, container, corner, timers = globalThis, note = () => {}) {
    this.doc = doc;
    this.note = note;
    this.container = container;
    this.corner = corner;
    this.timers = timers;
    this.timer = 0;
    corner.addEventListener('click', () => this.leave());
    // Leaving the browser's full screen (its own Esc) leaves the presentation too.
    doc.addEventListener('fullscreenchange', () => {
      if (!doc.fullscreenElement && this.active) this.leave();
    });
    // Without the browser's full screen Esc reaches the page; a dialog or menu takes it first.
    doc.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || !this.active || event.defaultPrevented) return;
      if (doc.querySelector('dialog[open]')) return;
      event.preventDefault();
      this.leave();
    });
    doc.addEventListener('pointermove', () => {
      if (this.active) this.wake();
    });
  }

  get active() {
    return this.doc.body.classList.contains(PRESENTING);
  }

  enter() {
    if (this.active) return;
    this.doc.body.classList.add(PRESENTING);
    this.wake();
    // A refusal (Firefox wants a fresh click or key, iPhones have none) leaves the
    // page-level view, which works the same; the note says why the browser's bars stay.
    const refused = () => {
      if (this.active && !this.doc.fullscreenElement) this.note(REFUSED_TEXT, REFUSED_MS);
    };
    if (typeof this.container.requestFullscreen !== 'function') {
      refused();
      return;
    }
    try {
      this.container.requestFullscreen()?.catch?.(refused);
    } catch {
      refused();
    }
  }

  leave() {
    if (!this.active) return;
    this.doc.body.classList.remove(PRESENTING);
    this.timers.clearTimeout(this.timer);
    this.corner.classList.remove('idle');
    if (this.doc.fullscreenElement) this.doc.exitFullscreen().catch(() => {});
  }

  toggle() {
    if (this.active) this.leave();
    else this.enter();
  }

  // The corner control shows fully, and fades again once the pointer rests.
  wake() {
    this.corner.classList.remove('idle');
    this.timers.clearTimeout(this.timer);
    this.timer = this.timers.setTimeout(() => this.corner.classList.add('idle'), IDLE_MS);
  }
}
