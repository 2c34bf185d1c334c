// The window's message box on the page: the error's text followed by ".", its details below,
// announced to screen readers; a bad cell is selected, as the window makes it the current
// one.

export class ErrorMessage {
  constructor(box, grid) {
    this.box = box;
    this.grid = grid;
    this.text = box.querySelector('.message-text');
    this.details = box.querySelector('.message-details');
    box.querySelector('.message-ok').addEventListener('click', () => this.hide());
  }

  show(error) {
    this.text.textContent = `${error.text}.`;
    this.details.textContent = error.details;
    this.details.hidden = !error.details;
    this.box.hidden = false;
    if (error.entry > 0 && error.column > 0) this.grid.selectCell(error.entry, error.column);
  }

  hide() {
    this.box.hidden = true;
  }
}
