// The controls' panel folds away on a touch screen, where its large targets would leave the
// figure little room; the figure box's resize redraws the figure in the space it frees. The
// fold is the page's state until it is closed; the fine pointer's layout ignores it.

export const FOLDED = 'folded';

export function installPanelFold(root) {
  const panel = root.getElementById('panel');
  const toggle = root.getElementById('panel-toggle');
  toggle.addEventListener('click', () => {
    const folded = panel.classList.toggle(FOLDED);
    toggle.setAttribute('aria-expanded', String(!folded));
  });
}
