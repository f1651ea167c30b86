// Bringing the end of the build log into view. The log scrolls inside itself, and so does the
// panel around it when the window is shorter than the panel's sections; the last line is only
// seen when both are scrolled.

/** Scrolls `view` to its end, then every scrolling box around it up to `outermost`, so the end shows. */
export function revealEnd(view: HTMLElement, outermost: HTMLElement | null): void {
  view.scrollTop = view.scrollHeight;
  const end = view.getBoundingClientRect().bottom;
  for (let box = view.parentElement; box; box = box.parentElement) {
    if (box.scrollHeight > box.clientHeight && /^(auto|scroll)$/.test(getComputedStyle(box).overflowY)) {
      const shownBottom = box.getBoundingClientRect().top + box.clientTop + box.clientHeight;
      if (end > shownBottom) box.scrollTop += end - shownBottom;
    }
    if (box === outermost) break;
  }
}
