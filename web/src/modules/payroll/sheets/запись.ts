// The cell saves of one open sheet: one batch per person through the action layer (one latch per
// person), the cells of a person typed while that person's save travels gathered into the next
// batch, and whether anything typed is still on its way.
// Decisions:
// - Saves of different people run side by side, each with its person's version.
// - One person never has two saves side by side: the second would carry the version the first has
//   just made stale and meet a 409 of its own making. What is typed for the person meanwhile is
//   kept in the order typed and leaves as one batch once the person's save is answered and the
//   sheet read again, with the newer of the version on screen and the one the last answer
//   returned (a newer one on screen, after somebody else's change, still guards).
// - Nothing typed is refused for being early: the saving notice says to wait, and it stands while
//   a batch waits as well as while one travels, so the life-cycle bar holds approval back too.
// - A failed save does not stop the next one of the same person; the server judges its version.
import { useEffect, useRef, useState } from 'react';
import type { CellIn, PayrollEmployeeOut } from '@/shared/api/endpoints/payroll';
import { useOneActionPerItem } from '@/shared/forms';
import { useSetCells, type CellsVariables } from './queries';

interface Ждёт {
  cells: CellIn[];
  version: number;
  ждущие: { resolve: (p: PayrollEmployeeOut) => void; reject: (e: unknown) => void }[];
}

export function useCellSaves(sheetId: string) {
  const сохранения = useOneActionPerItem<CellsVariables, PayrollEmployeeOut>(useSetCells(sheetId));
  const ждут = useRef(new Map<string, Ждёт>());
  const своиВерсии = useRef(new Map<string, number>());
  const [ждёт, setЖдёт] = useState(0);

  const отправить = (employeeId: string) => {
    const очередь = ждут.current.get(employeeId);
    if (!очередь || сохранения.of(employeeId).busy) return;
    const ушли = очередь.ждущие;
    сохранения.run(
      employeeId,
      () => {
        ждут.current.delete(employeeId);
        setЖдёт(ждут.current.size);
        const своя = своиВерсии.current.get(employeeId);
        const version = своя !== undefined && своя > очередь.version ? своя : очередь.version;
        return { employeeId, body: { cells: очередь.cells, version } };
      },
      {
        onSuccess: (человек) => {
          if (!человек) return;
          своиВерсии.current.set(employeeId, человек.version);
          for (const w of ушли) w.resolve(человек);
        },
        onError: (error) => {
          for (const w of ушли) w.reject(error);
        },
      },
    );
  };

  // A person whose save has been answered and read again takes the cells typed meanwhile.
  useEffect(() => {
    for (const employeeId of [...ждут.current.keys()]) отправить(employeeId);
  });

  /** Saves one person's cells, after that person's save on its way; `version` is the one on screen. */
  function записать(employeeId: string, version: number, cells: CellIn[]): Promise<PayrollEmployeeOut> {
    return new Promise((resolve, reject) => {
      const очередь: Ждёт = ждут.current.get(employeeId) ?? { cells: [], version, ждущие: [] };
      очередь.cells.push(...cells);
      очередь.version = Math.max(очередь.version, version);
      очередь.ждущие.push({ resolve, reject });
      ждут.current.set(employeeId, очередь);
      setЖдёт(ждут.current.size);
      отправить(employeeId);
    });
  }

  return {
    записать,
    /** A save travels or typed cells wait for their person's save: the saving notice stands. */
    вПути: ждёт > 0 || сохранения.anyPending,
    /** Typed cells not sent yet: no mutation counts them, so the life-cycle bar is told. */
    ждут: ждёт > 0,
  };
}
