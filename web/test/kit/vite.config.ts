// Build of the kit page: every kit component in every state, for the end-to-end tests and for
// looking at the result. It is not part of the product: it lives under test/ and is built into a
// folder of its own (see test/test-page-config.ts).
// Decisions:
// - A manifest is written, so a test can tell which modules landed in which chunk.
// - The report widgets draw the demo server's seeded reports, taken at build time (демо-отчёты.ts).
import { testPageConfig } from '../test-page-config';
import { демоОтчёты } from './демо-отчёты';

export default testPageConfig(new URL('./', import.meta.url), 'kit', {
  manifest: true,
  plugins: [демоОтчёты()],
});
