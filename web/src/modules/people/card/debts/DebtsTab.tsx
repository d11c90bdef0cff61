// The card's tab «Долги»: what the person owes, how much is left and what was issued to them —
// the ticket block with the early-departure mark, the block "Долги" with the manual debt and the
// write-off, and the block "Выданная форма" with the uniform issue. Each block lives in its own
// file beside this one; each fails and loads on its own, so a failed uniform list never hides
// the debts.
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import type { PeopleRoute } from '../../route';
import { TicketBlock } from './TicketBlock';
import { DebtsBlock } from './DebtsBlock';
import { UniformBlock } from './UniformBlock';

export function DebtsTab({ employee }: { employee: EmployeeOut; route?: PeopleRoute }) {
  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      <TicketBlock employee={employee} />
      <DebtsBlock employeeId={employee.id} />
      <UniformBlock employeeId={employee.id} />
    </div>
  );
}
