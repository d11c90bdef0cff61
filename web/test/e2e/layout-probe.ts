// The layout sweep's measurements, run inside the page: the texts that are cut, the tabs that are
// not wholly shown or do not take the pointer, the header cells partly under a pinned column, and
// the page's moving boxes. One copy for both browsers: the Chromium sweep hands these functions to
// `page.evaluate`, and the desktop host's sweep writes them into its page script.
// Decisions:
// - Each function is whole in itself (no import, no outer name), since it travels as its source
//   text into a page that has none of this module.
// - Cut is measured, never looked at in pixels: a text element whose content is wider than its
//   clipping box (scroll width above client width), text running past a clipping ancestor's edge,
//   a line-clamped text taller than its box, a tab not wholly shown in its strip (outside it or
//   under its arrow), a column header partly under the pinned column.
// - A tab takes the pointer at both of its ends and its middle, at a quarter, a half and three
//   quarters of its height: the desktop web view's overlay scrollbar took the clicks on the lower
//   half of a card's tabs while their middle line still answered.
// - Text titled whole (on itself or an ancestor) is not a cut; one the pointer cannot rest on
//   (outside the window, under something else) is left to the screens that show it.
// - A box the person can scroll (overflow auto or scroll) is not a cut: the rest is a scroll away.
// - Text hidden from sight (zero opacity, visually hidden, collapsed) is not looked at.

export interface Cut {
  text: string;
  /** The probe's number on the element, to hover it; null for a cut no hover can mend. */
  probe: number | null;
  /** The element opens a tooltip on hover. */
  tooltip: boolean;
}

/** The texts cut on the page, with the elements (marked `attr`) that may still show them whole. */
export function cutCandidates(attr: string): Cut[] {
  const out: Cut[] = [];
  for (const e of document.querySelectorAll(`[${attr}]`)) e.removeAttribute(attr);
  const norm = (s: string) => s.replace(/\s+/g, ' ').trim();
  const clips = (s: CSSStyleDeclaration) => s.overflowX === 'hidden' || s.overflowX === 'clip';
  const scrolls = (s: CSSStyleDeclaration) => s.overflowX === 'auto' || s.overflowX === 'scroll';
  const unseen = (el: Element) => {
    for (let e: Element | null = el; e && e !== document.body; e = e.parentElement) {
      const s = getComputedStyle(e);
      if (s.opacity === '0' || s.visibility === 'hidden') return true;
      if (s.clip === 'rect(0px, 0px, 0px, 0px)' || s.clipPath === 'inset(50%)') return true;
    }
    const r = el.getBoundingClientRect();
    return r.width <= 1 || r.height <= 1;
  };
  const titled = (el: Element, text: string) => {
    for (let e: Element | null = el; e; e = e.parentElement) {
      const t = e.getAttribute('title');
      if (t !== null && norm(t).includes(text)) return true;
    }
    return false;
  };
  /** The nearest clipping ancestor before any box the person can scroll. */
  const clipper = (el: Element) => {
    for (let e = el.parentElement; e && e !== document.body; e = e.parentElement) {
      const s = getComputedStyle(e);
      if (scrolls(s)) return null;
      if (clips(s)) return e;
    }
    return null;
  };
  const tooltipTrigger = (el: Element) =>
    el.closest(
      '[data-state="closed"]:not([role]):not([aria-expanded]):not([aria-pressed]):not([aria-checked])',
    );
  let probes = 0;
  const report = (el: Element, text: string) => {
    if (titled(el, text)) return;
    // Looked at where the screen shows it: wholly in the window and on top at its middle, so the
    // pointer can rest on it without scrolling anything.
    const r = el.getBoundingClientRect();
    if (r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth) return;
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    if (!hit || !(el.contains(hit) || hit.contains(el))) return;
    el.setAttribute(attr, String(probes));
    out.push({ text, probe: probes++, tooltip: tooltipTrigger(el) !== null });
  };

  for (const el of document.querySelectorAll<HTMLElement>('body *')) {
    if (el.closest('[aria-hidden="true"], [data-печать="скрыть"], svg, input, textarea, select, option'))
      continue;
    const own = [...el.childNodes].some(
      (n) => n.nodeType === Node.TEXT_NODE && norm(n.textContent ?? '') !== '',
    );
    if (!own || el.getClientRects().length === 0 || unseen(el)) continue;
    const text = norm(el.textContent ?? '');
    const style = getComputedStyle(el);
    if (clips(style) && el.scrollWidth > el.clientWidth + 1) {
      report(el, text);
      continue;
    }
    if (style.webkitLineClamp !== 'none' && el.scrollHeight > el.clientHeight + 1) {
      report(el, text);
      continue;
    }
    // Text running past a clipping ancestor's edge (wholly outside it is not shown, not cut).
    const box = clipper(el);
    if (!box) continue;
    const b = box.getBoundingClientRect();
    for (const n of el.childNodes) {
      if (n.nodeType !== Node.TEXT_NODE || norm(n.textContent ?? '') === '') continue;
      const range = document.createRange();
      range.selectNodeContents(n);
      const r = range.getBoundingClientRect();
      if ((r.left < b.right && r.right > b.right + 1) || (r.left < b.left - 1 && r.right > b.left)) {
        report(el, text);
        break;
      }
    }
  }

  // A tab is whole or not shown, and takes the pointer all over: its ends and its middle are on
  // top at a quarter, a half and three quarters of its height.
  for (const tab of document.querySelectorAll<HTMLElement>('[role="tab"]')) {
    if (tab.getClientRects().length === 0 || unseen(tab)) continue;
    const r = tab.getBoundingClientRect();
    if (r.top + r.height / 2 < 0 || r.top + r.height / 2 > innerHeight) continue;
    const whole = [0.25, 0.5, 0.75].every((f) =>
      [r.left + 2, r.left + r.width / 2, r.right - 2].every((x) => {
        const hit = document.elementFromPoint(x, r.top + r.height * f);
        return hit !== null && tab.contains(hit);
      }),
    );
    if (!whole)
      out.push({
        text: `tab «${norm(tab.textContent ?? '')}» is not wholly shown or does not take the pointer all over`,
        probe: null,
        tooltip: false,
      });
  }

  // A column header beside the pinned column is either wholly beside it or wholly under it.
  for (const row of document.querySelectorAll('[role="row"]')) {
    const heads = [...row.querySelectorAll<HTMLElement>(':scope > [role="columnheader"]')];
    const pinned = heads.filter((h) => getComputedStyle(h).left !== 'auto');
    if (pinned.length === 0) continue;
    const edge = Math.max(...pinned.map((h) => h.getBoundingClientRect().right));
    for (const h of heads) {
      if (pinned.includes(h)) continue;
      const r = h.getBoundingClientRect();
      if (r.left < edge - 1 && r.right > edge + 1) {
        const text = `header «${norm(h.textContent ?? '')}» partly under the pinned column`;
        out.push({ text, probe: null, tooltip: false });
      }
    }
  }
  return out;
}

/** Resolves once the typeface is ready and every finite animation and transition has run. */
export function animationsDone(): Promise<void> {
  return document.fonts.ready.then(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((a) => a.effect?.getComputedTiming().endTime !== Infinity)
        .map((a) => a.finished.catch(() => undefined)),
    ).then(() => undefined),
  );
}

/** Where every box that scrolls stands now, as one text (two equal readings: nothing moves). */
export function scrollPositions(): string {
  return [...document.querySelectorAll('*')]
    .filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight)
    .map((e) => `${e.scrollLeft}:${e.scrollTop}`)
    .join(' ');
}

/** Scrolls every grid that scrolls sideways to just past the middle of its first scrolling column. */
export function scrollGridsSideways(): Promise<boolean> {
  const grids = [...document.querySelectorAll<HTMLElement>('[role="grid"]')].filter(
    (g) => g.scrollWidth > g.clientWidth + 1,
  );
  return Promise.all(
    grids.map((g) => {
      const heads = [...g.querySelectorAll<HTMLElement>('[role="columnheader"]')];
      const first = heads.find((h) => getComputedStyle(h).left === 'auto');
      if (!first) return undefined;
      const pinned = heads.filter((h) => getComputedStyle(h).left !== 'auto');
      const edge = pinned.length ? Math.max(...pinned.map((h) => h.offsetLeft + h.offsetWidth)) : 0;
      const before = g.scrollLeft;
      return new Promise<void>((done) => {
        g.addEventListener('scrollend', () => done(), { once: true });
        g.scrollTo({ left: first.offsetLeft - edge + first.offsetWidth * 0.6, behavior: 'instant' });
        // A scroll that ends where it started (snapped back) fires no end, and a web view without
        // the end event has scrolled already: an instant scroll is done when the call returns.
        if (g.scrollLeft === before || !('onscrollend' in window)) done();
      });
    }),
  ).then(() => grids.length > 0);
}
