// The query layer of the settings section: its key factory (root `['settings']`) and the hooks of
// the calculation rules, the complaints, the uniform catalog and the type catalogs, each with its
// confirmation and the roots it makes stale.
// Decisions:
// - A saved calculation rule makes every payroll root stale (`payroll`, `official`, `timesheet`):
//   each figure there was computed by the previous rule, including the official contour's weekly
//   tranche columns. The roots are literal agreements, never the other sections' key factories.
// - The settings catalog of uniform has its own key, apart from the employee card's issue list
//   (`['uniform', …]`): the two ask for different lists (with and without removed items). Every
//   catalog change makes both stale, the price histories too, and the people root, where the
//   price of the next issue and the debts are shown.
// - The type catalogs write into the organisation cache (`['org']`); an employment type also
//   refreshes `people`, since the type decides in which registry view a person stands.
// - What creates or decides carries the form's key (a new item, price line, type; a withdrawn
//   price line; a decision on a complaint): a retry after a lost answer once made a uniform item
//   twice. A replace of a named record (a rule, a name, a switch) takes none.
// - A saved rule's answer is written into the list at once: an untouched field shows the server's
//   value, and the answer must not wait for the reread to replace the old one.
// - Mutations never retry: a save is repeated only by the person's own press.
import { useMutation, useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query';
import * as losses from '@/shared/api/endpoints/losses';
import * as org from '@/shared/api/endpoints/org';
import { fetchSettings, setSetting } from '@/shared/api/endpoints/settings';
import { orgKeys } from '@/shared/org/queries';
import type { ApiError } from '@/shared/errors/api-error';
import type { ListResponse } from '@/shared/api/types';
import type { SettingOut } from '@/shared/api/endpoints/settings';
import { подтверждение } from '@/shared/ui/toast/подтверждение';
import { fetchComplaints, resolveComplaint, type Решение, type СписокЖалоб } from './complaints';

export const settingsKeys = {
  all: ['settings'] as const,
  list: () => ['settings', 'list'] as const,
  uniformItemsRoot: ['settings', 'uniform-items'] as const,
  uniformItems: () => ['settings', 'uniform-items', 'с-убранными'] as const,
  uniformPricesRoot: ['settings', 'uniform-prices'] as const,
  uniformPrices: (itemId: string) => ['settings', 'uniform-prices', itemId] as const,
  complaints: () => ['chat', 'reports'] as const,
};

/** The roots a calculation rule changes: everything the payroll section has computed. */
export const КОРНИ_РАСЧЁТА = [['payroll'], ['official'], ['timesheet']] as const;
/** The employee card's own uniform list and everything about people (their debts, the next issue). */
const КОРНИ_СПЕЦОДЕЖДЫ = [settingsKeys.uniformItemsRoot, ['uniform'], ['people']] as const;

function сделатьУстаревшими(client: QueryClient, корни: readonly (readonly string[])[]) {
  return Promise.all(корни.map((queryKey) => client.invalidateQueries({ queryKey })));
}

// ── Calculation rules ─────────────────────────────────────────────────────────────────────

export function useSettings() {
  return useQuery<ListResponse<SettingOut>, ApiError>({
    queryKey: settingsKeys.list(),
    queryFn: () => fetchSettings(),
  });
}

export interface ПравкаНастройки {
  key: string;
  value: string;
}

export function useSaveSetting() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ key, value }: ПравкаНастройки) => setSetting(key, value),
    meta: подтверждение('Настройка сохранена', 'расчёт пойдёт по новому правилу'),
    onSuccess: (ответ) => {
      client.setQueryData<ListResponse<SettingOut>>(settingsKeys.list(), (список) =>
        список && ответ
          ? { ...список, items: список.items.map((н) => (н.key === ответ.key ? ответ : н)) }
          : список,
      );
      return сделатьУстаревшими(client, [settingsKeys.all, ...КОРНИ_РАСЧЁТА]);
    },
  });
}

// ── Complaints ────────────────────────────────────────────────────────────────────────────

export function useComplaints(включено = true) {
  return useQuery<СписокЖалоб, ApiError>({
    queryKey: settingsKeys.complaints(),
    queryFn: ({ signal }) => fetchComplaints(signal),
    enabled: включено,
  });
}

/** A decision on one complaint; the list is fetched again however it ends. */
export function useResolveComplaint() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ id, resolution, key }: { id: string; resolution: Решение; key: string }) =>
      resolveComplaint(id, resolution, key),
    onSettled: () => client.invalidateQueries({ queryKey: settingsKeys.complaints() }),
  });
}

// ── Uniform catalog ───────────────────────────────────────────────────────────────────────

export function useUniformCatalog() {
  return useQuery<ListResponse<losses.UniformItem>, ApiError>({
    queryKey: settingsKeys.uniformItems(),
    queryFn: () => losses.fetchUniformItems(true),
  });
}

/** One item's price history; asked only while its panel is open (an id is given). */
export function useUniformPrices(itemId: string | null) {
  return useQuery<ListResponse<losses.UniformPrice>, ApiError>({
    queryKey: settingsKeys.uniformPrices(itemId ?? ''),
    queryFn: () => losses.fetchUniformPrices(itemId!),
    enabled: itemId !== null && itemId !== '',
  });
}

export type ПравкаПозиции =
  | { id?: undefined; title: string; price: losses.UniformItemIn['price']; price_since: string; key: string }
  | { id: string; title: string; sort_order: number };

export function useSaveUniformItem() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (правка: ПравкаПозиции) =>
      правка.id === undefined
        ? losses.createUniformItem(
            { title: правка.title, price: правка.price, price_since: правка.price_since },
            правка.key,
          )
        : losses.updateUniformItem(правка.id, { title: правка.title, sort_order: правка.sort_order }),
    meta: подтверждение('Позиция спецодежды сохранена'),
    onSuccess: () => сделатьУстаревшими(client, КОРНИ_СПЕЦОДЕЖДЫ),
  });
}

export interface ВыдачаПозиции {
  id: string;
  title: string;
  is_active: boolean;
}

export function useSetUniformItemActive() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ id, is_active }: ВыдачаПозиции) => losses.updateUniformItem(id, { is_active }),
    meta: подтверждение<ВыдачаПозиции>(({ title, is_active }) =>
      is_active ? `«${title}» снова выдаётся` : `«${title}» убрана из выдачи: в истории и в долгах осталась`,
    ),
    onSuccess: () => сделатьУстаревшими(client, КОРНИ_СПЕЦОДЕЖДЫ),
  });
}

export function useChangeUniformPrice() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ id, body, key }: { id: string; body: losses.UniformPriceIn; key: string }) =>
      losses.changeUniformPrice(id, body, key),
    meta: подтверждение('Цена записана: она действует с указанного дня'),
    onSuccess: () => сделатьУстаревшими(client, [...КОРНИ_СПЕЦОДЕЖДЫ, settingsKeys.uniformPricesRoot]),
  });
}

export function useCancelUniformPrice() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ id, priceId, reason, key }: { id: string; priceId: string; reason: string; key: string }) =>
      losses.cancelUniformPrice(id, priceId, reason, key),
    meta: подтверждение('Строка убрана: в цене на дату она больше не участвует'),
    onSuccess: () => сделатьУстаревшими(client, [...КОРНИ_СПЕЦОДЕЖДЫ, settingsKeys.uniformPricesRoot]),
  });
}

// ── Type catalogs ─────────────────────────────────────────────────────────────────────────

export type ПравкаТипа<New> =
  | { id?: undefined; body: New; key: string }
  | { id: string; body: { title: string } | { is_active: boolean } };

export function useSaveEmploymentType() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (правка: ПравкаТипа<{ title: string }>) =>
      правка.id === undefined
        ? org.createEmploymentType(правка.body, правка.key)
        : org.updateEmploymentType(правка.id, правка.body),
    meta: подтверждение('Тип оформления сохранён'),
    onSuccess: () => сделатьУстаревшими(client, [orgKeys.all, ['people']]),
  });
}

export function useSaveSiteType() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (правка: ПравкаТипа<{ title: string; payroll_template_id: string | null }>) =>
      правка.id === undefined
        ? org.createSiteType(правка.body, правка.key)
        : org.updateSiteType(правка.id, правка.body),
    meta: подтверждение('Тип объекта сохранён'),
    onSuccess: () => сделатьУстаревшими(client, [orgKeys.all]),
  });
}
