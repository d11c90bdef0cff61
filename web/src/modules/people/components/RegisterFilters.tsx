// The register's filter drawer: guard category, site, region, only people with a debt, and below a
// divider the export of the slice on screen.
// Decisions:
// - The state is not here: the tabs own it, and a second control would contradict the tab.
// - Every change replaces the history entry: adjusting a filter is one step back, not five.
// - A filter's hint shows only while set and says where its value comes from (category from the
//   valid licence, site from today's assignments, region from that site).
// - Site and region come from one cached list of active sites (regions distinct, non-empty, in
//   Russian order); a failed list leaves both selects failed and the drawer working.
// - The export sends the whole query and the shown state, so the file holds the slice on screen;
//   "реестр" tells it from the payslip export. A malformed region is left out, a malformed name
//   offered under the marker's words.
import { useMemo } from 'react';
import { useNavigate } from 'react-router';
import { exportEmployees, type EmployeeStatus, type EmployeesQuery } from '@/shared/api/endpoints/people';
import { nameInText } from '@/shared/org/names';
import { useSitesQuery } from '@/shared/org/queries';
import { ExportButton } from '@/shared/reports/ExportButton';
import * as Divider from '@/shared/ui/divider';
import * as Label from '@/shared/ui/label';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import * as Switch from '@/shared/ui/switch';
import { UNREADABLE } from '@/shared/ui/unreadable';
import { GUARD_CATEGORIES } from '../dictionaries';
import {
  categoryFilter,
  debtFilter,
  FILTER_CATEGORY,
  FILTER_DEBT,
  FILTER_REGION,
  FILTER_SITE,
  peopleHref,
  setFilter,
  type PeopleRoute,
} from '../route';

/** The names of the filters in force, for the closed drawer, in the drawer's order. */
export function отборыВСиле(route: PeopleRoute): string[] {
  const f = route.search.filters;
  const names: string[] = [];
  if (categoryFilter(route.search) !== undefined) names.push('разряд');
  if (f.site) names.push('объект');
  if (f.region) names.push('регион');
  if (debtFilter(route.search)) names.push('только с долгом');
  return names;
}

const РАЗРЯДЫ = GUARD_CATEGORIES.map((c) => ({ value: c, label: `${c} разряд` }));

export interface RegisterFiltersProps {
  route: PeopleRoute;
  /** The register's query as the list asks it. */
  query: EmployeesQuery;
  /** The state the export carries: the open tab as the screen shows it, or none. */
  exportStatus: EmployeeStatus | undefined;
}

const АКТИВНЫЕ = { active: true } as const;
const порядок = new Intl.Collator('ru');

/** The distinct, non-empty regions of the sites, in Russian order. */
export function регионы(sites: readonly { region: string | null }[]): string[] {
  const set = new Set<string>();
  for (const s of sites) {
    const region: unknown = s?.region;
    if (typeof region === 'string' && region.trim()) set.add(region.trim());
  }
  return [...set].sort(порядок.compare);
}

export function RegisterFilters({ route, query, exportStatus }: RegisterFiltersProps) {
  const navigate = useNavigate();
  const sites = useSitesQuery(АКТИВНЫЕ);
  const сбой = sites.isError && !sites.data;
  const объекты = useMemo(
    () =>
      (sites.data?.items ?? [])
        .filter(Boolean)
        .map((s) => ({ value: s.id, label: nameInText(s.name) ?? UNREADABLE })),
    [sites.data],
  );
  const варианты = useMemo(
    () => регионы(sites.data?.items ?? []).map((r) => ({ value: r, label: r })),
    [sites.data],
  );
  const объект = route.search.filters[FILTER_SITE] ?? '';
  const регион = route.search.filters[FILTER_REGION] ?? '';
  const задать = (key: string, value: string | null) =>
    navigate(peopleHref(route.view, setFilter(route.search, key, value), route.rowId), { replace: true });
  const разряд = categoryFilter(route.search);
  const сДолгом = debtFilter(route.search);

  return (
    <>
      <SelectField
        id="people-filter-category"
        label="Разряд"
        value={разряд === undefined ? NO_VALUE : String(разряд)}
        onChange={(v) => задать(FILTER_CATEGORY, v === NO_VALUE ? null : v)}
        options={РАЗРЯДЫ}
        noneLabel="Любой разряд"
        placeholder="Любой разряд"
        hint={разряд !== undefined ? 'Разряд берётся из действующего удостоверения охранника.' : undefined}
      />
      <SelectField
        id="people-filter-site"
        label="Объект"
        value={объект || NO_VALUE}
        onChange={(v) => задать(FILTER_SITE, v === NO_VALUE ? null : v)}
        options={объекты}
        noneLabel="Любой объект"
        placeholder="Любой объект"
        pending={sites.isPending}
        failed={сбой}
        failedError={sites.error as { status?: number | null } | null}
        emptyNote="Действующих объектов нет: отбирать людей по объекту не по чему."
        hint={объект ? 'Считаются живые назначения на сегодня, а не вся история.' : undefined}
      />
      <SelectField
        id="people-filter-region"
        label="Регион"
        value={регион || NO_VALUE}
        onChange={(v) => задать(FILTER_REGION, v === NO_VALUE ? null : v)}
        options={варианты}
        noneLabel="Любой регион"
        placeholder="Любой регион"
        pending={sites.isPending}
        failed={сбой}
        failedError={sites.error as { status?: number | null } | null}
        emptyNote="У объектов не проставлен регион: отбирать по нему не по чему."
        hint={регион ? 'Регион берётся у объекта, на который человек назначен сегодня.' : undefined}
      />
      <div className="flex items-center gap-2">
        <Switch.Root
          id="people-filter-debt"
          checked={сДолгом}
          onCheckedChange={(on) => задать(FILTER_DEBT, on ? 'true' : null)}
        />
        <Label.Root htmlFor="people-filter-debt">Только с непогашенным долгом</Label.Root>
      </div>
      <Divider.Root />
      <ExportButton
        что="реестр"
        собрать={() => exportEmployees({ ...query, ...(exportStatus ? { status: exportStatus } : {}) })}
      />
    </>
  );
}
