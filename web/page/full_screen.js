// Full screen through the browser: the page's container fills the screen; Esc leaves it, as
// the browser does for every page.

export function toggleFullScreen(container) {
  if (document.fullscreenElement) {
    return document.exitFullscreen();
  }
  if (!container.requestFullscreen) return Promise.resolve();
  return container.requestFullscreen().catch(() => {});
}
