// The help: the module's one table of keys, mouse and touch gestures, set as text into a
// modal dialog. F1 and the "?" button open it; Esc and Close close it.

export class HelpDialog {
  // sections: [{title, rows: [[keys, what they do]]}], as the module gives them.
  constructor(dialog, sections) {
    this.dialog = dialog;
    const doc = dialog.ownerDocument;
    const parts = sections.map((section) => {
      const part = doc.createElement('section');
      const heading = doc.createElement('h3');
      heading.textContent = section.title;
      const table = doc.createElement('table');
      for (const row of section.rows) {
        const tr = table.insertRow();
        const keys = doc.createElement('th');
        keys.scope = 'row';
        keys.textContent = row[0];
        const does = doc.createElement('td');
        does.textContent = row.slice(1).join(' ');
        tr.append(keys, does);
      }
      part.append(heading, table);
      return part;
    });
    dialog.querySelector('.help-sections').replaceChildren(...parts);
    dialog.querySelector('#help-close').addEventListener('click', () => this.close());
  }

  get isOpen() {
    return this.dialog.open;
  }

  open() {
    if (!this.dialog.open) this.dialog.showModal();
    // From its top: a short screen scrolls the dialog, and the title comes first.
    this.dialog.querySelector('#help-close').focus({ preventScroll: true });
    this.dialog.scrollTop = 0;
  }

  close() {
    if (this.dialog.open) this.dialog.close();
  }

  toggle() {
    if (this.isOpen) this.close();
    else this.open();
  }
}
