// Finds the contract tables of the hiring service: every `*.contract.ts` of this folder
// default-exports one, so a module's table is added by adding its file.
import type { ContractTable } from '@/shared/api/endpoints/contract/harness';

const found = import.meta.glob<{ default: ContractTable }>('./*.contract.ts', { eager: true });

export const HIRING_CONTRACTS: ContractTable[] = Object.keys(found)
  .sort()
  .map((file) => found[file]!.default);
