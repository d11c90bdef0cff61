// Shared set-up of the unit and component tests: DOM matchers, the ResizeObserver jsdom lacks, a
// clean DOM and storage between tests so one test's local storage never leaks into the next, and
// the waiting limit of the testing library's `findBy…` and `waitFor`.
// Decision: that limit is 20 s instead of the library's one second, and only bounds a hang. A
// component test waits on a state (a row drawn, a button enabled), never on a time; on a machine
// busy with other work a first render of a screen with its grid took several seconds, and the
// default second turned a correct screen into a red run.
// Decision: markup the browser would rebuild (a <div> inside a <p>, which React only warns about)
// fails the test that drew it: the lift panel's title put a badge's <div> in a paragraph, and the
// warning scrolled by in a green run.
import '@testing-library/jest-dom/vitest';
import { cleanup, configure } from '@testing-library/react';
import { afterEach, expect } from 'vitest';

// jsdom has no ResizeObserver; Radix scroll areas and tooltips measure themselves with one.
if (typeof globalThis.ResizeObserver === 'undefined') {
  globalThis.ResizeObserver = class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
}

configure({ asyncUtilTimeout: 20_000 });

const invalidNesting: string[] = [];
const consoleError = console.error.bind(console);
console.error = (...args: unknown[]) => {
  const text = args.map(String).join(' ');
  if (/cannot be a descendant of|cannot contain a nested|cannot be a child of/.test(text))
    invalidNesting.push(text);
  consoleError(...args);
};

afterEach(() => {
  const nesting = invalidNesting.splice(0);
  expect(nesting, 'markup the browser would rebuild').toEqual([]);
  cleanup();
  if (typeof localStorage !== 'undefined') localStorage.clear();
  if (typeof sessionStorage !== 'undefined') sessionStorage.clear();
});
