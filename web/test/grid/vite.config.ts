// Build of the grid page: the data grid over a generated pay sheet, for the end-to-end tests, the
// benchmark and for looking at the result. It is not part of the product: it lives under test/ and
// is built into a folder of its own (see test/test-page-config.ts).
import { testPageConfig } from '../test-page-config';

export default testPageConfig(new URL('./', import.meta.url), 'grid');
