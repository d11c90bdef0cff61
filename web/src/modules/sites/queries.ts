// The sites section's own cache hooks: the three edits of a customer, a contract and a post, and
// the staffing report the section's summary reads. Every read of the organisation itself comes
// from the shared organisation cache (`@/shared/org/queries`), never from a second key here: two
// keys for one list would mean two requests, one of which goes stale silently.
// Decisions:
// - Every change refreshes the whole root ["org"], not the changed list: a customer's name stands
//   in the site card and the new-site wizard, a contract's number in the site's contract choice, a
//   post's hours in the site's norm and staffing. The refresh is started after success and not
//   awaited, so the panel closes at once.
// - The staffing report belongs to the payroll section, which keeps it under
//   ["payroll", "staffing", year, month, legal entity, customer, site]. A section may not import
//   another, so this hook asks the shared reports endpoint under exactly that key (every value
//   null): both hooks share one cache entry, and the payroll root refreshes it.
// - Changes never retry by themselves: a repeat is the form's own press, with its own key.
import { keepPreviousData, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import * as org from '@/shared/api/endpoints/org';
import { fetchStaffing } from '@/shared/api/endpoints/reports';
import { подтверждение } from '@/shared/ui/toast/подтверждение';

/** The key of the staffing report over every site for today, as the payroll section writes it. */
export const ключСводкиУкомплектованности = ['payroll', 'staffing', null, null, null, null, null] as const;

/** Today's staffing of every site the person sees; `включено` false sends nothing. */
export function useStaffing(включено = true) {
  return useQuery({
    queryKey: ключСводкиУкомплектованности,
    queryFn: () => fetchStaffing({}),
    placeholderData: keepPreviousData,
    enabled: включено,
  });
}

/** A change of the section: its confirmation, and the given roots made stale after success. */
export function useSectionChange<V, R>(
  mutationFn: (variables: V) => Promise<R>,
  что: string,
  roots: readonly string[] = ['org'],
) {
  const client = useQueryClient();
  return useMutation({
    mutationFn,
    retry: false,
    meta: подтверждение(что),
    onSuccess: () => {
      for (const root of roots) void client.invalidateQueries({ queryKey: [root] });
    },
  });
}

export function usePatchCustomerMutation(customerId: string) {
  return useSectionChange(
    (body: org.CustomerPatch) => org.patchCustomer(customerId, body),
    'Заказчик сохранён',
  );
}

export function usePatchContractMutation(contractId: string) {
  return useSectionChange(
    (body: org.ContractPatch) => org.patchContract(contractId, body),
    'Договор сохранён',
  );
}

export function usePatchPostMutation(siteId: string, postId: string) {
  return useSectionChange((body: org.PostPatch) => org.patchPost(siteId, postId, body), 'Пост сохранён');
}
