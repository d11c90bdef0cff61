// Every endpoint function of every table, called against a recording fetch: what leaves the door
// (method, path, query order, JSON body or multipart fields, Idempotency-Key by policy, content
// type) must be exactly what the table's row fixes, and the function must resolve with what the
// row expects of the answer (nothing for 204, the fallback name of a file).
import { afterEach, vi } from 'vitest';
import { describeRecording, modulesByName } from './runners';
import { CONTRACT_TABLES } from './tables';

const MODULES = modulesByName(
  import.meta.glob<Record<string, unknown>>(['../*.ts', '!../*.test.ts'], { eager: true }),
);

afterEach(() => {
  vi.unstubAllGlobals();
});

describeRecording(CONTRACT_TABLES, MODULES);
