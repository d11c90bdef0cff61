// Finds the contract tables of this folder: every file `*.contract.ts` default-exports one, so a
// module's table is added by adding its file, never by editing a shared list.
import type { ContractTable } from './harness';

const found = import.meta.glob<{ default: ContractTable }>('./*.contract.ts', { eager: true });

export const CONTRACT_TABLES: ContractTable[] = Object.keys(found)
  .sort()
  .map((file) => found[file]!.default);
