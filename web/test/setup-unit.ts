// Shared set-up of the unit and component tests: DOM matchers, the test document's stand-ins and
// waiting limit (./unit/jsdom), and a clean DOM and storage between tests so one test's local
// storage never leaks into the next.
import '@testing-library/jest-dom/vitest';
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
import './unit/jsdom';

afterEach(() => {
  cleanup();
  if (typeof localStorage !== 'undefined') localStorage.clear();
  if (typeof sessionStorage !== 'undefined') sessionStorage.clear();
});
