// The whole text of a clipped line, shown where the pointer rests: a row's name ending in «…», a
// grid cell narrower than its post's title.
// Decisions:
// - The title is given on pointer entry and only while the text is actually cut, then taken back:
//   a title on every row would pop the same words up over every name that fits.
// - Cut means the content is wider than the box (or taller, for a clamped paragraph); the measure
//   is the element's own scroll size against its client size, so a font or a column width change
//   is seen on the next hover without any observer.
// - Only for elements whose title nobody else sets: the attribute is written directly.

/** Gives the entered element its whole text as a title while that text is cut, else removes it. */
export function titleWhenCut(event: { currentTarget: EventTarget | null }): void {
  const el = event.currentTarget;
  if (!(el instanceof HTMLElement)) return;
  titleIfCut(el);
}

/**
 * The same for an element found otherwise (one handler for a whole grid); with `deep`, a cut
 * anywhere inside it (a name button in a cell) counts, and the title goes on the element itself.
 */
export function titleIfCut(el: HTMLElement, deep = false): void {
  const text = (el.textContent ?? '').replace(/\s+/g, ' ').trim();
  const cut = isCut(el) || (deep && [...el.querySelectorAll<HTMLElement>('*')].some(isCut));
  if (cut && text !== '') el.setAttribute('title', text);
  else el.removeAttribute('title');
}

function isCut(el: HTMLElement): boolean {
  const clamped = getComputedStyle(el).webkitLineClamp !== 'none';
  // No tolerance: a title over a text that just fits costs nothing, a missing one hides words.
  return el.scrollWidth > el.clientWidth || (clamped && el.scrollHeight > el.clientHeight);
}
