// The dictionary of repayment methods: each says what its value means (`value_kind`), how the field
// is labelled and what it explains.
// Decision: the unit of the value, its label and its explanation all come from the server, never
// from the screen: a screen that chose the label itself would one day ask for roubles where months
// are meant, and a debt of 30 000 ₽ would be repaid a rouble a month.
import { useQuery } from '@tanstack/react-query';
import { fetchDebtScheduleTypes } from '@/shared/api/endpoints/losses';
import { DICTIONARY_STALE_MS } from './свежесть';

export const ключСпособовГашения = ['dictionaries', 'debt-schedule-types'] as const;

export function useDebtScheduleTypes() {
  return useQuery({
    queryKey: ключСпособовГашения,
    queryFn: () => fetchDebtScheduleTypes(),
    staleTime: DICTIONARY_STALE_MS,
  });
}
