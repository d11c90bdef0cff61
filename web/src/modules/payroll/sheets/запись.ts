// The cell saves of one open sheet: one batch per person through the pay-sheet cache's hook, two
// saves of the same person one after the other, and how many are still on their way.
// Decisions:
// - Saves of different people run in parallel, each with its person's version.
// - Two quick edits of one person are never sent side by side: the second would carry the version
//   the first one has just made stale and meet a 409 of its own making, losing the typed value.
//   So a person's save waits for that person's previous one and then carries the version the
//   previous answer returned, when that is newer than the one on screen. A version newer on screen
//   (a refetch after somebody else's change) wins, so another person's edit is still guarded.
// - A failed save does not stop the next one of the same person; the server judges its version.
import { useRef, useState } from 'react';
import type { CellIn, PayrollEmployeeOut } from '@/shared/api/endpoints/payroll';
import { useSetCells } from './queries';

export function useCellSaves(sheetId: string) {
  const setCells = useSetCells(sheetId);
  const очередь = useRef(new Map<string, Promise<unknown>>());
  const своиВерсии = useRef(new Map<string, number>());
  const [вПути, setВПути] = useState(0);

  /** Sends one person's cells after that person's previous save; `version` is the one on screen. */
  function записать(employeeId: string, version: number, cells: CellIn[]): Promise<PayrollEmployeeOut> {
    const прежний = очередь.current.get(employeeId) ?? Promise.resolve();
    setВПути((n) => n + 1);
    const этот = прежний
      .catch(() => undefined)
      .then(() => {
        const своя = своиВерсии.current.get(employeeId);
        const версия = своя !== undefined && своя > version ? своя : version;
        return setCells.mutateAsync({ employeeId, body: { cells, version: версия } });
      })
      .then((человек) => {
        своиВерсии.current.set(employeeId, человек.version);
        return человек;
      });
    очередь.current.set(employeeId, этот);
    const убрать = () => {
      setВПути((n) => n - 1);
      if (очередь.current.get(employeeId) === этот) очередь.current.delete(employeeId);
    };
    этот.then(убрать, убрать);
    return этот;
  }

  return { записать, вПути };
}
