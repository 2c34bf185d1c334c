// The charge grid: four rows of charge, x, y, z under their headings, one text field a cell.

export class ChargeGrid {
  // headings: the module's, column by column.
  constructor(table, headings) {
    this.table = table;
    this.inputs = [];
    const head = table.createTHead().insertRow();
    // The corner over the rows' numbers heads nothing: a plain cell, not an empty heading.
    head.insertCell();
    for (const heading of headings) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = heading;
      head.appendChild(th);
    }
    const body = table.createTBody();
    for (let entry = 1; entry <= 4; entry++) {
      const row = body.insertRow();
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = String(entry);
      row.appendChild(th);
      const inputs = [];
      for (let column = 1; column <= 4; column++) {
        const input = document.createElement('input');
        input.type = 'text';
        input.spellcheck = false;
        input.autocomplete = 'off';
        input.className = 'cell';
        // A touch screen's number keys: the charge is whole, x, y and z need the separator.
        input.inputMode = column === 1 ? 'numeric' : 'decimal';
        input.setAttribute('aria-label', `Row ${entry}, ${headings[column - 1]}`);
        row.insertCell().appendChild(input);
        inputs.push(input);
      }
      this.inputs.push(inputs);
    }
  }

  // iOS's number keys have no minus sign: the button flips the sign of the cell last edited,
  // and leaves the focus there, so that typing goes on.
  useSignButton(button) {
    let last = this.inputs[0][0];
    this.table.addEventListener('focusin', (event) => {
      if (event.target.classList.contains('cell')) last = event.target;
    });
    // A press that took the focus would close the touch keyboard.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      const text = last.value.trim();
      last.value = text.startsWith('-') ? text.slice(1) : `-${text.replace(/^\+/, '')}`;
      last.focus();
    });
  }

  cells() {
    return this.inputs.map((row) => row.map((input) => input.value));
  }

  setCells(cells) {
    cells.forEach((row, i) => row.forEach((text, j) => (this.inputs[i][j].value = text)));
  }

  // Entry 1..4, column 1 charge .. 4 z.
  selectCell(entry, column) {
    const input = this.inputs[entry - 1][column - 1];
    input.focus();
    input.select();
  }
}
