// The choice Ctrl+S offers: the pixels as shown or the vector drawing. Built once, on first
// use, with text set as text.

const CHOICES = [
  { format: 'png', text: 'PNG picture, the pixels shown' },
  { format: 'svg', text: 'SVG drawing, sharp at any size' },
];

let dialog = null;

function build(doc, choose) {
  const d = doc.createElement('dialog');
  d.id = 'save-dialog';
  d.setAttribute('aria-labelledby', 'save-dialog-title');
  const title = doc.createElement('h2');
  title.id = 'save-dialog-title';
  title.textContent = 'Save picture';
  d.append(title);
  for (const c of CHOICES) {
    const button = doc.createElement('button');
    button.type = 'button';
    button.dataset.format = c.format;
    button.textContent = c.text;
    button.addEventListener('click', () => {
      d.close();
      choose(c.format);
    });
    d.append(button);
  }
  const cancel = doc.createElement('button');
  cancel.type = 'button';
  cancel.textContent = 'Cancel';
  cancel.addEventListener('click', () => d.close());
  d.append(cancel);
  doc.body.append(d);
  return d;
}

// Opens the choice; `choose(format)` runs with 'png' or 'svg' once one is taken.
export function askSaveFormat(doc, choose) {
  if (!dialog || !dialog.isConnected) dialog = build(doc, (format) => dialog.chooser(format));
  dialog.chooser = choose;
  if (!dialog.open) dialog.showModal();
  dialog.querySelector('button').focus();
  return dialog;
}
