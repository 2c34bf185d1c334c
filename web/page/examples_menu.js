// The Examples button's menu, one entry per example, reachable by keyboard: Enter, Space or
// Down opens it, the arrows move, Enter chooses, Esc closes.

export class ExamplesMenu {
  constructor(button, menu, examples, choose) {
    this.button = button;
    this.menu = menu;
    this.items = examples.map((example) => {
      const item = document.createElement('li');
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      item.textContent = example.title;
      item.addEventListener('click', () => {
        this.close();
        choose(example);
      });
      menu.appendChild(item);
      return item;
    });
    button.addEventListener('click', () => (this.isOpen() ? this.close() : this.open()));
    button.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowDown') {
        event.preventDefault();
        this.open();
      }
    });
    menu.addEventListener('keydown', (event) => this.onKey(event));
    menu.addEventListener('focusout', (event) => {
      if (!menu.contains(event.relatedTarget) && event.relatedTarget !== button) this.close(false);
    });
  }

  isOpen() {
    return !this.menu.hidden;
  }

  open() {
    this.menu.hidden = false;
    this.button.setAttribute('aria-expanded', 'true');
    this.items[0]?.focus();
  }

  close(returnFocus = true) {
    if (!this.isOpen()) return;
    this.menu.hidden = true;
    this.button.setAttribute('aria-expanded', 'false');
    if (returnFocus) this.button.focus();
  }

  onKey(event) {
    const at = this.items.indexOf(document.activeElement);
    const n = this.items.length;
    const moves = { ArrowDown: at + 1, ArrowUp: at - 1 + n, Home: 0, End: n - 1 };
    if (event.key in moves) {
      event.preventDefault();
      this.items[moves[event.key] % n].focus();
    } else if (event.key === 'Escape' || event.key === 'Tab') {
      if (event.key === 'Escape') event.preventDefault();
      this.close(event.key === 'Escape');
    } else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      document.activeElement.click();
    }
  }
}
