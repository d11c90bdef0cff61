// Every call of the hiring service's modules, against a recording fetch: what leaves the door
// (method, path, query in order, JSON body, Idempotency-Key by policy, the abort signal) must be
// exactly what the table's row fixes, and every exported function of a module has a row.
import { afterEach, vi } from 'vitest';
import { describeRecording, modulesByName } from '@/shared/api/endpoints/contract/runners';
import { HIRING_CONTRACTS } from './tables';

const MODULES = modulesByName(import.meta.glob<Record<string, unknown>>(['../*.ts'], { eager: true }));

afterEach(() => {
  vi.unstubAllGlobals();
});

describeRecording(HIRING_CONTRACTS, MODULES);
