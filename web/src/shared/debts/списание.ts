// Writing one debt off as an irrecoverable loss: the change hook shared by the employee card's
// debts tab and the payroll section's debts register, so both refresh the same caches and say the
// same words.
// Decisions:
// - After success the person's debts and final settlement are stale, and so is the whole root
//   ["payroll"], written as the agreed literal: the month's losses summary lives there and must show
//   the written-off money at once.
// - The idempotency key travels with the variables: the dialog keeps one per filled form, so a
//   repeat after a broken connection writes the debt off once.
// - The basis must be at least ten characters after trimming, the server's own minimum: a
//   one-word basis in the losses report explains nothing a month later.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { writeOffDebt, type DecisionOut } from '@/shared/api/endpoints/losses';
import { подтверждение } from '@/shared/ui/toast/подтверждение';
import { ключДолгов } from './queries';

export const НАИМЕНЬШЕЕ_ОСНОВАНИЕ = 10;

export interface СписаниеПеременные {
  debtId: string;
  basis: string;
  ключ: string;
}

/** The final-settlement key of the people section, as agreed. */
const ключРасчёта = (employeeId: string) => ['people', 'final-settlement', employeeId] as const;

export function useСписаниеДолга(employeeId: string) {
  const client = useQueryClient();
  return useMutation<DecisionOut, Error, СписаниеПеременные>({
    mutationFn: ({ debtId, basis, ключ }) => writeOffDebt(debtId, basis, ключ),
    meta: подтверждение('Долг списан: сумма ушла в невозвратные потери'),
    onSuccess: () => {
      for (const queryKey of [ключДолгов(employeeId), ключРасчёта(employeeId), ['payroll']])
        void client.invalidateQueries({ queryKey });
    },
  });
}

/** Whether the typed basis is long enough to send. */
export const основаниеГодится = (basis: string) => basis.trim().length >= НАИМЕНЬШЕЕ_ОСНОВАНИЕ;
