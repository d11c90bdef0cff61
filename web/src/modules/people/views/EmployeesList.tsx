// The list column of the people section: caption with the slice time, view switcher, state tabs,
// search, filter drawer with export, "Новый сотрудник", rows with selection boxes, and the bulk
// bar while rows are selected. Also `queryFromRoute`, the one place the address becomes the query.
// Decisions:
// - One place turns the address into the query, so the list never drifts from the link. The state
//   is never sent: one answer over all states is divided into tabs, and the palette, pickers and
//   cache that share the hook search over all states.
// - A guard category other than 4, 5 or 6 is not sent, the debt filter only as "true", the search
//   trimmed.
// - List changes (search, filter, tab) replace the history entry; a view switch, a row or a panel
//   is a new entry. Until a search's answer comes, the rows shown stay as they were divided.
// - The selection lives in memory and empties when view, query or tab changes, so a bulk action
//   never reaches rows off screen; opening a row or panel keeps it.
// - Rows are virtualised at one height of 48 points, not measured: measuring each drawn row forced
//   a layout of the page on every search and tab; "Новый сотрудник" never greys out; each row
//   stands in its own boundary.
import { RiFilterOffLine, RiTeamLine, RiUserAddLine } from '@remixicon/react';
import { useVirtualizer } from '@tanstack/react-virtual';
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import type { EmployeeOut, EmployeesQuery } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { ListPane } from '@/layout/ListPane';
import { can } from '@/shared/rbac/permissions';
import type { SearchState } from '@/shared/routing/search';
import { parseMoment } from '@/shared/time/format';
import { RefusalLine } from '@/shared/forms';
import * as Button from '@/shared/ui/button';
import { ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import { SearchFilter } from '@/shared/ui/search-filter';
import { RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { BulkStatusBar } from '../components/BulkStatusBar';
import { RegisterFilters, отборыВСиле } from '../components/RegisterFilters';
import { СтрокаСотрудника } from '../components/СтрокаСотрудника';
import { ВкладкиСостояний, ВкладкиСостоянийСкелет } from '../components/ВкладкиСостояний';
import { запомнитьВыбор, запомнитьПриглашаемых } from '../panels/staff-selection';
import { ПРАВО_ПРАВКИ, ПРАВО_ПРИГЛАШЕНИЯ } from '../dictionaries';
import { useEmployeesQuery, useEmploymentViewsQuery, usePrefetchEmployees } from '../queries';
import { describeEmpty, разобратьРеестр, type EmptyAction } from '../registry-tabs';
import {
  categoryFilter,
  debtFilter,
  DEFAULT_VIEW,
  FILTER_REGION,
  FILTER_SITE,
  FILTER_STATUS,
  hasFilterNarrowing,
  NEW_EMPLOYEE_BLANK,
  openInviteHref,
  openPanelHref,
  openStaffHref,
  PANEL_NEW_EMPLOYEE,
  peopleHref,
  registryTab,
  setFilter,
  STATUS_ALL,
  viewSlug,
  type PeopleRoute,
  type PeopleView,
  type RegistryTab,
} from '../route';

export const НЕЛЬЗЯ_ЗАВОДИТЬ =
  'Заводит людей кадровая служба. Вашей роли это не разрешено: попросите кадры внести человека.';

/** The register's query of an address: the one place where the address becomes a query. */
export function queryFromRoute(view: PeopleView, search: SearchState): EmployeesQuery {
  const query: EmployeesQuery = {};
  const site = search.filters[FILTER_SITE];
  const region = search.filters[FILTER_REGION];
  const category = categoryFilter(search);
  const text = search.q?.trim();
  if (site) query.site_id = site;
  if (region) query.region = region;
  if (category !== undefined) query.guard_category = category;
  if (debtFilter(search)) query.has_debt = true;
  if (view.kind === 'employment' && view.typeId !== null) query.employment_type_id = view.typeId;
  if (text) query.q = text;
  return query;
}

/** The query memoised by its content, so an equal address gives the same object. */
export function useRegisterQuery(route: PeopleRoute): EmployeesQuery {
  const query = queryFromRoute(route.view, route.search);
  const text = JSON.stringify(query);
  // eslint-disable-next-line react-hooks/exhaustive-deps
  return useMemo(() => query, [text]);
}

const ВЫСОТА_СТРОКИ = 48;

export interface EmployeesListProps {
  route: PeopleRoute;
  viewSwitcher: ReactNode;
}

export function EmployeesList({ route, viewSwitcher }: EmployeesListProps) {
  const navigate = useNavigate();
  const permissions = useAuthStore((s) => s.permissions);
  const canEdit = can(permissions, ПРАВО_ПРАВКИ);
  const canInvite = can(permissions, ПРАВО_ПРИГЛАШЕНИЯ);
  const query = useRegisterQuery(route);
  const list = useEmployeesQuery(query);
  const prefetch = usePrefetchEmployees();
  const views = useEmploymentViewsQuery();
  const tab = registryTab(route.view, route.search);
  // While the answer to a new query travels, the rows already shown stay as they were divided:
  // the previous answer is not divided again under the new address's tab.
  const показано = useRef<ReturnType<typeof разобратьРеестр> | null>(null);
  const ждёмОтвета = list.isPlaceholderData && показано.current !== null;
  const разбор = useMemo(
    () => (ждёмОтвета ? показано.current! : разобратьРеестр(list.data, route.view, tab, views.data)),
    [ждёмОтвета, list.data, route.view, tab, views.data],
  );
  показано.current = разбор;

  const ключВыбора = `${viewSlug(route.view)}|${JSON.stringify(query)}|${tab}`;
  const [выбор, setВыбор] = useState<{ ключ: string; ids: string[] }>({ ключ: ключВыбора, ids: [] });
  if (выбор.ключ !== ключВыбора) setВыбор({ ключ: ключВыбора, ids: [] });
  const выбранные = выбор.ключ === ключВыбора ? выбор.ids : [];
  const отметить = (id: string, on: boolean) =>
    setВыбор((в) => ({
      ключ: в.ключ,
      ids: on ? (в.ids.includes(id) ? в.ids : [...в.ids, id]) : в.ids.filter((x) => x !== id),
    }));
  const снять = () => setВыбор((в) => ({ ключ: в.ключ, ids: [] }));

  const [отказНового, setОтказНового] = useState<string | null>(null);

  const заменить = (search: SearchState, view: PeopleView = route.view) =>
    navigate(peopleHref(view, search, route.rowId), { replace: true });
  const наВкладку = (t: RegistryTab) => заменить(setFilter(route.search, FILTER_STATUS, t));

  const естьДанные = list.data !== undefined;
  const вкладки = !естьДанные ? (
    list.error ? null : (
      <ВкладкиСостоянийСкелет />
    )
  ) : разбор.complete && разбор.people.length > 0 ? (
    <ВкладкиСостояний active={tab} counts={разбор.counts} onChange={наВкладку} />
  ) : null;

  const пустой = () => {
    const тексты = describeEmpty(
      разбор.shownTab,
      разбор.counts,
      route.search.q,
      hasFilterNarrowing(route.view, route.search),
    );
    return (
      <EmptyState
        icon={RiTeamLine}
        illustration={тексты.kind === 'registry' ? 'люди' : undefined}
        title={тексты.title}
        description={тексты.description}
        action={
          тексты.action && <КнопкаПустого action={тексты.action} onPress={() => поДействию(тексты.action!)} />
        }
      />
    );
  };

  const поДействию = (action: EmptyAction) => {
    if (action.kind !== 'clear-narrowing') return наВкладку(STATUS_ALL);
    const названо = Boolean(route.search.filters[FILTER_STATUS]);
    заменить(
      {
        ...(route.search.sort ? { sort: route.search.sort } : {}),
        ...(route.search.tab ? { tab: route.search.tab } : {}),
        panels: route.search.panels,
        filters: названо ? { [FILTER_STATUS]: tab } : {},
      },
      DEFAULT_VIEW,
    );
  };

  const выбранныеСтроки = () => (list.data?.items ?? []).filter((p) => выбранные.includes(p?.id));

  return (
    <ListPane
      caption={разбор.caption}
      sliceAt={parseMoment(list.data?.generated_at)}
      viewSwitcher={viewSwitcher}
      note={вкладки}
      search={
        <SearchFilter
          label="Поиск человека по фамилии, имени, табельному номеру или телефону"
          placeholder="Фамилия, табельный номер, телефон"
          value={route.search.q ?? ''}
          onApply={(text) => {
            const { q: _q, ...rest } = route.search;
            const next = text.trim() === '' ? rest : { ...rest, q: text };
            prefetch(queryFromRoute(route.view, next));
            заменить(next);
          }}
        />
      }
      filters={<RegisterFilters route={route} exportStatus={разбор.exportStatus} query={query} />}
      appliedFilters={отборыВСиле(route)}
      width="имена"
      action={
        <Button.Root
          type="button"
          variant="primary"
          mode="filled"
          size="small"
          onClick={() => {
            if (!canEdit) return setОтказНового(НЕЛЬЗЯ_ЗАВОДИТЬ);
            setОтказНового(null);
            navigate(openPanelHref(route, PANEL_NEW_EMPLOYEE, NEW_EMPLOYEE_BLANK));
          }}
        >
          <Button.Icon as={RiUserAddLine} />
          Новый сотрудник
        </Button.Root>
      }
      actionNote={<RefusalLine text={отказНового} />}
      footer={
        выбранные.length > 0 ? (
          <BulkStatusBar
            выбранные={выбранные}
            tab={разбор.shownTab}
            onClear={снять}
            onDone={снять}
            canEdit={canEdit}
            постановка={{ href: openStaffHref(route), перед: () => запомнитьВыбор(выбранные) }}
            {...(canInvite
              ? {
                  приглашение: {
                    href: openInviteHref(route),
                    перед: () =>
                      запомнитьПриглашаемых(
                        выбранныеСтроки().map((p) => ({ id: p.id, фамилия: p.display_name })),
                      ),
                  },
                }
              : {})}
          />
        ) : undefined
      }
    >
      <ScreenState
        data={list.data}
        error={list.error as ApiError | null}
        subject="реестр людей"
        isEmpty={() => разбор.rows.length === 0}
        loading={<ListSkeleton rows={8} />}
        empty={пустой()}
        onRetry={() => void list.refetch()}
      >
        {() => (
          <Rows
            rows={разбор.rows}
            route={route}
            tab={разбор.shownTab}
            выбор={canEdit || canInvite ? { ids: выбранные, отметить } : null}
            конец={разбор.incompleteHint}
          />
        )}
      </ScreenState>
    </ListPane>
  );
}

function КнопкаПустого({ action, onPress }: { action: EmptyAction; onPress: () => void }) {
  return (
    <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={onPress}>
      <Button.Icon as={action.kind === 'clear-narrowing' ? RiFilterOffLine : RiTeamLine} />
      {action.label}
    </Button.Root>
  );
}

interface RowsProps {
  rows: EmployeeOut[];
  route: PeopleRoute;
  tab: RegistryTab;
  выбор: { ids: readonly string[]; отметить: (id: string, on: boolean) => void } | null;
  конец: string | null;
}

/** The rows in view only; the open row is scrolled into view when it is elsewhere. */
function Rows({ rows, route, tab, выбор, конец }: RowsProps) {
  const ref = useRef<HTMLDivElement>(null);
  const v = useVirtualizer({
    count: rows.length,
    getScrollElement: () => ref.current,
    estimateSize: () => ВЫСОТА_СТРОКИ,
    overscan: 10,
    getItemKey: (i) => rows[i]?.id ?? `строка-${i}`,
    initialRect: { width: 416, height: 720 },
  });
  const открытая = route.rowId ? rows.findIndex((p) => p?.id === route.rowId) : -1;
  useEffect(() => {
    if (открытая >= 0) v.scrollToIndex(открытая, { align: 'auto' });
    // Only when the open row itself changes: a refetch must not pull the list back.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [route.rowId, открытая >= 0]);

  return (
    <div ref={ref} className="h-full overflow-y-auto" data-строки-реестра="">
      <div className="relative w-full" style={{ height: v.getTotalSize() }}>
        {v.getVirtualItems().map((item) => {
          const человек = rows[item.index]!;
          return (
            <div
              key={item.key}
              className="absolute left-0 top-0 w-full overflow-hidden"
              style={{ height: ВЫСОТА_СТРОКИ, transform: `translateY(${item.start}px)` }}
            >
              <RecordBoundary
                resetKey={человек}
                fallback={(error) => (
                  <div className="flex h-full items-center border-b border-stroke-soft-200 px-4" data-строка-не-читается="">
                    <Unreadable record={человек?.id} error={error} />
                  </div>
                )}
              >
                <СтрокаВСписке человек={человек} route={route} tab={tab} выбор={выбор} />
              </RecordBoundary>
            </div>
          );
        })}
      </div>
      {конец && <p className="px-4 py-3 text-paragraph-xs text-text-sub-600">{конец}</p>}
    </div>
  );
}

/** One row with its link and selection, built inside the row's boundary. */
function СтрокаВСписке({
  человек,
  route,
  tab,
  выбор,
}: Pick<RowsProps, 'route' | 'tab' | 'выбор'> & { человек: EmployeeOut }) {
  return (
    <СтрокаСотрудника
      человек={человек}
      height={ВЫСОТА_СТРОКИ}
      to={peopleHref(route.view, route.search, человек.id)}
      selected={человек.id === route.rowId}
      tab={tab}
      выбор={
        выбор
          ? {
              checked: выбор.ids.includes(человек.id),
              onChange: (on) => выбор.отметить(человек.id, on),
            }
          : null
      }
    />
  );
}
