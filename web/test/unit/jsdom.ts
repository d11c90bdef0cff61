// What the test document lacks and what a loaded machine needs, set once for every unit test by
// the set-up file: the measuring and scrolling calls jsdom does not implement, and the waiting
// limit of the testing library's `findBy…` and `waitFor`.
// Decisions:
// - The waiting limit is 20 s instead of the library's one second and only bounds a hang: a test
//   waits on a state, never on a time, and on a busy machine a first render of a screen with its
//   grid took several seconds, so the default second turned a correct screen into a red run.
// - Radix scroll areas and tooltips measure themselves with a ResizeObserver; a select scrolls its
//   chosen item into view and asks for pointer capture. jsdom has none of these; each is given a
//   stand-in that does nothing, and only where the document lacks it.
// - Sizes are given only on request (`giveElementsSize`, `giveGridABox`): a virtualised list or
//   grid draws its rows only into a box, and most tests need no layout at all.
import { configure } from '@testing-library/react';
import { afterAll, beforeAll } from 'vitest';

configure({ asyncUtilTimeout: 20_000 });

if (typeof globalThis.ResizeObserver === 'undefined') {
  globalThis.ResizeObserver = class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
}

if (typeof Element !== 'undefined') {
  Element.prototype.scrollIntoView ??= () => undefined;
  Element.prototype.hasPointerCapture ??= () => false;
  Element.prototype.releasePointerCapture ??= () => undefined;
}

/**
 * Gives every element a size, so a virtualised register draws its rows in jsdom (which lays
 * nothing out): the scrolling column is 800 tall and 416 wide, and every row 57 tall.
 */
export function giveElementsSize() {
  const size = (value: number) => ({ configurable: true, get: () => value });
  Object.defineProperty(HTMLElement.prototype, 'clientHeight', size(800));
  Object.defineProperty(HTMLElement.prototype, 'clientWidth', size(416));
  Object.defineProperty(HTMLElement.prototype, 'offsetHeight', size(57));
}

/**
 * Gives the data grid's root (role "grid") a client box (1600×600 unless told) and every other
 * element none, for the tests of the calling file, so the grid's virtualiser draws its rows.
 */
export function giveGridABox({ width = 1600, height = 600 } = {}) {
  beforeAll(() => {
    for (const [name, size] of [
      ['clientHeight', height],
      ['clientWidth', width],
    ] as const)
      Object.defineProperty(HTMLElement.prototype, name, {
        configurable: true,
        get(this: HTMLElement) {
          return this.getAttribute('role') === 'grid' ? size : 0;
        },
      });
  });
  afterAll(() => {
    Reflect.deleteProperty(HTMLElement.prototype, 'clientHeight');
    Reflect.deleteProperty(HTMLElement.prototype, 'clientWidth');
  });
}
