// Shared set-up of the unit and component tests: DOM matchers, the test document's stand-ins and
// waiting limit (./unit/jsdom), and a clean DOM and storage between tests so one test's local
// storage never leaks into the next.
// Decisions:
// - Markup the browser would rebuild (a <div> inside a <p>, which React only warns about) fails the
//   test that drew it: the lift panel's title put a badge's <div> in a paragraph, and the warning
//   scrolled by in a green run.
// - The document's part (the matchers, the testing library and the stand-ins) is loaded only where
//   the test file runs with a document: a file without one never draws, and loading the testing
//   library (React's DOM renderer with it) into each of them was most of their set-up time.
import { afterEach, expect } from 'vitest';

const invalidNesting: string[] = [];
// The files without a document share their worker, and this set-up runs again for each of them:
// the wrapper goes over the console's own function, kept once, never over the last file's wrapper.
const ORIGINAL_ERROR = Symbol.for('zarn.test.console.error');
const kept = globalThis as { [ORIGINAL_ERROR]?: typeof console.error };
const consoleError = (kept[ORIGINAL_ERROR] ??= console.error.bind(console));
console.error = (...args: unknown[]) => {
  const text = args.map(String).join(' ');
  if (/cannot be a descendant of|cannot contain a nested|cannot be a child of/.test(text))
    invalidNesting.push(text);
  consoleError(...args);
};

let cleanup: (() => void) | undefined;
if (typeof document !== 'undefined') {
  await import('@testing-library/jest-dom/vitest');
  ({ cleanup } = await import('@testing-library/react'));
  await import('./unit/jsdom');
}

afterEach(() => {
  const nesting = invalidNesting.splice(0);
  expect(nesting, 'markup the browser would rebuild').toEqual([]);
  cleanup?.();
  if (typeof localStorage !== 'undefined') localStorage.clear();
  if (typeof sessionStorage !== 'undefined') sessionStorage.clear();
});
