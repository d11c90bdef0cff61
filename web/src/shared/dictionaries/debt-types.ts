// The dictionary of debt types (uniform, tickets, training…) with their default monthly deduction.
// Decision: the titles come only from the server; a client copy would drift and one day show a
// raw code to the person.
import { useQuery } from '@tanstack/react-query';
import { fetchDebtTypes } from '@/shared/api/endpoints/losses';
import { DICTIONARY_STALE_MS } from './свежесть';

export const ключТиповДолгов = ['dictionaries', 'debt-types'] as const;

export function useDebtTypes() {
  return useQuery({
    queryKey: ключТиповДолгов,
    queryFn: () => fetchDebtTypes(),
    staleTime: DICTIONARY_STALE_MS,
  });
}
