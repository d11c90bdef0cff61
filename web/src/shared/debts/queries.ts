// One person's debts, the one cache entry shared by the people card's debts tab and the
// accountable person's card, so the two screens can never show two different sums.
// Decisions:
// - The key sits under the people root (["people", "debts", id]): everything that refreshes
//   people refreshes a person's debts too.
// - No person, no request: the key then carries the text "нет" and the query stays idle.
import { useQuery } from '@tanstack/react-query';
import { fetchEmployeeDebts, type DebtOut } from '@/shared/api/endpoints/losses';
import type { ListResponse } from '@/shared/api/types';

export function ключДолгов(employeeId: string | null) {
  return ['people', 'debts', employeeId ?? 'нет'] as const;
}

const items = (ответ: ListResponse<DebtOut>) => ответ.items;

/** The debts of one employee; nothing is asked while no employee is chosen. */
export function useEmployeeDebts(employeeId: string | null) {
  return useQuery({
    queryKey: ключДолгов(employeeId),
    queryFn: () => fetchEmployeeDebts(employeeId!),
    enabled: employeeId !== null,
    select: items,
  });
}
