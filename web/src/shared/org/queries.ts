// The organisation structure in the query cache: legal entities, customers, contracts, sites,
// posts, a site's monthly norm and staffing, and the type catalogs. One hook and one key per
// answer, since two keys would mean two requests and two figures on neighbouring screens.
// Decisions:
// - Every key starts with "org" and every change invalidates the whole root: a legal entity's
//   name stands on the site card, the new-site wizard and the sheet header alike.
// - Refreshes start after success and are never awaited, so a panel never waits for every open
//   list; the lock until data is read again is the action layer's.
// - The norm override writes its answer into that month's key and makes the site's other months
//   stale (their override marks may change).
// - Dictionaries stay fresh ten minutes: they change with a release or an administrator.
// - `включено` false sends nothing the server is known to refuse. Lists whose parameters change
//   while typing or stepping months keep the previous answer while the next loads.
// - A creating change takes the form's idempotency key with each call (`{ body, key }`).
import { keepPreviousData, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import * as org from '@/shared/api/endpoints/org';
import { fetchTemplates } from '@/shared/api/endpoints/payroll';
import { DICTIONARY_STALE_MS } from '@/shared/dictionaries/свежесть';
import { подтверждение } from '@/shared/ui/toast/подтверждение';

export { DICTIONARY_STALE_MS };

export const orgKeys = {
  all: ['org'] as const,
  sites: (params: org.SitesQuery) => ['org', 'sites', params] as const,
  site: (siteId: string) => ['org', 'site', siteId] as const,
  posts: (siteId: string) => ['org', 'posts', siteId] as const,
  norm: (siteId: string, year: number, month: number) => ['org', 'norm', siteId, year, month] as const,
  staffing: (siteId: string) => ['org', 'staffing', siteId] as const,
  customers: (params: org.CustomersQuery) => ['org', 'customers', params] as const,
  contracts: (params: org.ContractsQuery) => ['org', 'contracts', params] as const,
  legalEntities: () => ['org', 'legal-entities'] as const,
  siteTypes: () => ['org', 'site-types'] as const,
  payrollTemplates: () => ['org', 'payroll-templates'] as const,
  employmentTypes: () => ['org', 'employment-types'] as const,
};

/** The post schedule types, outside the factory. */
export const ключГрафиковПостов = ['org', 'post-schedule-types'] as const;

// ── Reads ─────────────────────────────────────────────────────────────────────────────────

export function useSitesQuery(params: org.SitesQuery = {}, включено = true) {
  return useQuery({
    queryKey: orgKeys.sites(params),
    queryFn: ({ signal }) => org.listSites(params, signal),
    placeholderData: keepPreviousData,
    enabled: включено,
  });
}

export function useSiteQuery(siteId: string, enabled = true) {
  return useQuery({
    queryKey: orgKeys.site(siteId),
    queryFn: ({ signal }) => org.getSite(siteId, signal),
    enabled,
  });
}

export function useScheduleTypesQuery() {
  return useQuery({
    queryKey: ключГрафиковПостов,
    queryFn: ({ signal }) => org.listScheduleTypes(signal),
    staleTime: DICTIONARY_STALE_MS,
  });
}

export function usePostsQuery(siteId: string | undefined) {
  return useQuery({
    queryKey: orgKeys.posts(siteId ?? ''),
    queryFn: ({ signal }) => org.listPosts(siteId!, signal),
    enabled: Boolean(siteId),
    placeholderData: keepPreviousData,
  });
}

export function useNormQuery(siteId: string, year: number, month: number) {
  return useQuery({
    queryKey: orgKeys.norm(siteId, year, month),
    queryFn: ({ signal }) => org.getNorm(siteId, year, month, signal),
    placeholderData: keepPreviousData,
  });
}

export function useStaffingQuery(siteId: string) {
  return useQuery({
    queryKey: orgKeys.staffing(siteId),
    queryFn: ({ signal }) => org.getStaffing(siteId, signal),
  });
}

export function useCustomersQuery(params: org.CustomersQuery = {}, включено = true) {
  return useQuery({
    queryKey: orgKeys.customers(params),
    queryFn: ({ signal }) => org.listCustomers(params, signal),
    placeholderData: keepPreviousData,
    enabled: включено,
  });
}

export function useContractsQuery(params: org.ContractsQuery = {}, enabled = true) {
  return useQuery({
    queryKey: orgKeys.contracts(params),
    queryFn: ({ signal }) => org.listContracts(params, signal),
    staleTime: DICTIONARY_STALE_MS,
    enabled,
  });
}

export function useLegalEntitiesQuery(включено = true) {
  return useQuery({
    queryKey: orgKeys.legalEntities(),
    queryFn: ({ signal }) => org.listLegalEntities(signal),
    staleTime: DICTIONARY_STALE_MS,
    enabled: включено,
  });
}

/** The pay-sheet templates, so a site card can name its template. */
export function usePayrollTemplatesQuery() {
  return useQuery({
    queryKey: orgKeys.payrollTemplates(),
    queryFn: ({ signal }) => fetchTemplates({ signal }),
    staleTime: DICTIONARY_STALE_MS,
  });
}

export function useSiteTypesQuery() {
  return useQuery({
    queryKey: orgKeys.siteTypes(),
    queryFn: ({ signal }) => org.listSiteTypes(signal),
    staleTime: DICTIONARY_STALE_MS,
  });
}

/** Staff, contract, self-employed; the server answers them only to `core.dictionary.view`. */
export function useEmploymentTypesQuery() {
  return useQuery({
    queryKey: orgKeys.employmentTypes(),
    queryFn: ({ signal }) => org.listEmploymentTypes(signal),
    staleTime: DICTIONARY_STALE_MS,
  });
}

// ── Changes ───────────────────────────────────────────────────────────────────────────────

/** A change of the structure: its confirmation, and the whole root made stale on success. */
function useOrgMutation<V, R>(mutationFn: (variables: V) => Promise<R>, что: string) {
  const client = useQueryClient();
  return useMutation({
    mutationFn,
    meta: подтверждение(что),
    onSuccess: () => {
      void client.invalidateQueries({ queryKey: orgKeys.all });
    },
  });
}

/** The variables of a creating change: the body and the form's idempotency key. */
export interface Keyed<B> {
  body: B;
  key: string;
}

export function useCreateLegalEntityMutation() {
  return useOrgMutation(
    ({ body, key }: Keyed<org.LegalEntityIn>) => org.createLegalEntity(body, key),
    'Юрлицо заведено',
  );
}

export function usePatchLegalEntityMutation() {
  return useOrgMutation(
    ({ id, body }: { id: string; body: org.LegalEntityPatch }) => org.patchLegalEntity(id, body),
    'Юрлицо сохранено',
  );
}

export function useCreateSiteMutation() {
  return useOrgMutation(({ body, key }: Keyed<org.SiteIn>) => org.createSite(body, key), 'Объект заведён');
}

export function useCreateCustomerMutation() {
  return useOrgMutation(
    ({ body, key }: Keyed<org.CustomerIn>) => org.createCustomer(body, key),
    'Заказчик заведён',
  );
}

export function useCreateContractMutation() {
  return useOrgMutation(
    ({ body, key }: Keyed<org.ContractIn>) => org.createContract(body, key),
    'Договор заведён',
  );
}

export function useCreatePostMutation(siteId: string) {
  return useOrgMutation(
    ({ body, key }: Keyed<org.PostIn>) => org.createPost(siteId, body, key),
    'Пост заведён',
  );
}

/** Changes or closes the site (`is_active` false). */
export function usePatchSiteMutation(siteId: string) {
  return useOrgMutation((body: org.SitePatch) => org.patchSite(siteId, body), 'Объект сохранён');
}

export interface NormOverrideVariables {
  year: number;
  month: number;
  body: org.NormOverrideIn;
}

/** Sets or removes the month's norm override: the answer goes into its month, then the site's months go stale. */
export function useNormOverrideMutation(siteId: string) {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ year, month, body }: NormOverrideVariables) =>
      org.setNormOverride(siteId, year, month, body),
    meta: подтверждение('Норматив на месяц изменён'),
    onSuccess: (norm) => {
      client.setQueryData(orgKeys.norm(siteId, norm.year, norm.month), norm);
      void client.invalidateQueries({ queryKey: ['org', 'norm', siteId] });
    },
  });
}
