// The accountable desk: one row per person holding the company's money, ranked so the morning
// needs no click (by default whose money has waited longest), with the order switch in plain
// view, the surname search, and the legal entity and threshold filters in the drawer.
// Decisions:
// - The legal entity and the search go to the server; the threshold switch, a person's own
//   property, is applied here. The order is the server's, never re-sorted, so rows never jump.
// - The caption counts the server's `total` while the threshold switch is off (the list may hold
//   a page of it) and the rows shown while it is on, since the switch is applied here; it says
//   "Подотчёт" until the answer, and while a `total` cannot be read, since "0 подотчётных лиц"
//   would claim nobody holds money.
// - The hanging-money line uses the director's case's shared rule, so both give the same figures.
// - The order switch stands outside the filters, since it changes the question; the default order
//   is never written to the address. An empty desk tells filters («Снять отбор») from nobody.
// - The order hint shows only with more than one row, so a field manager's single row never uses
//   it up. The reconciliation act is exported for the legal entity on screen.
// - The list is labelled "Подотчётные лица"; each row stands in its own boundary.
import { RiFilterOffLine, RiPieChartLine, RiWallet3Line } from '@remixicon/react';
import { useId, useRef } from 'react';
import { Link } from 'react-router';
import { ListPane } from '@/layout/ListPane';
import type { PersonOut } from '@/shared/api/endpoints/accountable';
import { exportReconciliation } from '@/shared/api/endpoints/reports';
import { Подсказка } from '@/shared/hints/Подсказка';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { formatRubles } from '@/shared/money/format';
import { ПОРОГ_ЗАВИСАНИЯ_ДНЕЙ, sumKopecks, зависло } from '@/shared/money/hanging';
import { ExportButton } from '@/shared/reports/ExportButton';
import type { ApiError } from '@/shared/errors/api-error';
import type { SearchState } from '@/shared/routing/search';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import * as Divider from '@/shared/ui/divider';
import * as LinkButton from '@/shared/ui/link-button';
import { ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import { SearchFilter } from '@/shared/ui/search-filter';
import * as SegmentedControl from '@/shared/ui/segmented-control';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import * as Switch from '@/shared/ui/switch';
import { useСреда } from '@/shared/среда';
import { DAY_FORMS, PERSON_FORMS } from '../dictionaries';
import { usePersons } from '../queries';
import {
  FILTER_ENTITY,
  FILTER_ORDER,
  FILTER_OVER_LIMIT,
  ORDER_BY_AGE,
  ORDER_BY_AMOUNT,
  OVER_LIMIT_ON,
  personPath,
  summaryPanelPath,
} from '../route';
import { ЗаписьСписка, ключЗаписи, моментСреза } from '../показ';
import { PersonRow } from './PersonRow';

export interface AccountableDeskProps {
  search: SearchState;
  rowId: string | null;
  onFilter: (key: string, value: string | null) => void;
  onSearch: (text: string) => void;
  /** «Снять отбор»: the threshold switch, the legal entity and the search removed in one step. */
  onClearSelection: () => void;
}

/** What the desk asks the server for: the legal entity, the search and the order by amount only. */
export function запросПульта(search: SearchState) {
  const entity = search.filters[FILTER_ENTITY] || undefined;
  return {
    legal_entity_id: entity,
    q: search.q || undefined,
    order: search.filters[FILTER_ORDER] === ORDER_BY_AMOUNT ? ('amount' as const) : undefined,
  };
}

/** The rows shown: all of them, or only those above their own threshold. */
export function строкиПульта(items: readonly PersonOut[], толькоВыше: boolean): readonly PersonOut[] {
  return толькоВыше ? items.filter((p) => p?.over_soft_limit === true) : items;
}

/**
 * The line of hanging money over the rows shown, by the rule the director's case counts with, so
 * the case followed here reads the same number and sum. None when nothing hangs.
 */
export function строкаЗависших(строки: readonly PersonOut[]): string | null {
  const люди = строки.filter(зависло);
  if (люди.length === 0) return null;
  const начало = `Не отчитались дольше ${countLabel(ПОРОГ_ЗАВИСАНИЯ_ДНЕЙ, DAY_FORMS)}: ${countLabel(люди.length, ['человек', 'человека', 'человек'])}`;
  // A balance that is no whole kopeck fails its own row; the line keeps the count and owns up.
  try {
    return `${начало} на ${formatRubles(sumKopecks(люди.map((п) => п.balance.unconfirmed_balance)))}`;
  } catch {
    return `${начало}, сумма не читается`;
  }
}

/** The caption: "Подотчёт" with no answer yet, else the server's total, or the rows shown under the switch. */
export function подписьПульта(
  ответ: { items: readonly PersonOut[]; total: number } | undefined,
  толькоВыше: boolean,
) {
  if (!ответ) return 'Подотчёт';
  if (толькоВыше) return countLabel(строкиПульта(ответ.items, true).length, PERSON_FORMS);
  return Number.isSafeInteger(ответ.total) && ответ.total >= 0 ? countLabel(ответ.total, PERSON_FORMS) : 'Подотчёт';
}

export function AccountableDesk({
  search,
  rowId,
  onFilter,
  onSearch,
  onClearSelection,
}: AccountableDeskProps) {
  const params = запросПульта(search);
  const толькоВыше = search.filters[FILTER_OVER_LIMIT] === OVER_LIMIT_ON;
  const persons = usePersons(params);
  const entities = useLegalEntitiesQuery();
  const { ширина } = useСреда();
  const idПорога = useId();
  const переключатель = useRef<HTMLDivElement>(null);
  const отобрано = толькоВыше || Boolean(search.q) || Boolean(params.legal_entity_id);
  const применены = [
    ...(params.legal_entity_id ? ['юрлицо'] : []),
    ...(толькоВыше ? ['только выше порога'] : []),
  ];
  const порядок = params.order === 'amount' ? ORDER_BY_AMOUNT : ORDER_BY_AGE;
  const узко = ширина === 'узко' || ширина === 'мало';
  const зависли = persons.data ? строкаЗависших(строкиПульта(persons.data.items, толькоВыше)) : null;

  return (
    <ListPane
      caption={подписьПульта(persons.data, толькоВыше)}
      sliceAt={моментСреза(persons.data?.generated_at)}
      viewSwitcher={
        <div ref={переключатель}>
          <Подсказка
            урок="порядок-подотчёта"
            якорь={переключатель}
            когда={(persons.data?.items.length ?? 0) > 1}
          />
          <SegmentedControl.Root
            value={порядок}
            onValueChange={(v) => onFilter(FILTER_ORDER, v === ORDER_BY_AMOUNT ? ORDER_BY_AMOUNT : null)}
          >
            <SegmentedControl.List aria-label="Порядок списка">
              <SegmentedControl.Trigger value={ORDER_BY_AGE}>Кто дольше</SegmentedControl.Trigger>
              <SegmentedControl.Trigger value={ORDER_BY_AMOUNT}>У кого больше</SegmentedControl.Trigger>
            </SegmentedControl.List>
          </SegmentedControl.Root>
        </div>
      }
      note={
        <>
          {зависли && (
            <p className="text-paragraph-sm text-text-sub-600" data-зависшие="">
              {зависли}
            </p>
          )}
          {узко && (
            <LinkButton.Root variant="primary" size="medium" asChild>
              <Link to={summaryPanelPath(search, null)} className="w-fit">
                <LinkButton.Icon as={RiPieChartLine} />
                Сводка за период
              </Link>
            </LinkButton.Root>
          )}
        </>
      }
      search={
        <SearchFilter
          label="Поиск подотчётного лица по фамилии"
          placeholder="Фамилия"
          value={search.q ?? ''}
          onApply={onSearch}
        />
      }
      appliedFilters={применены}
      filters={
        <>
          <SelectField
            id="money-legal-entity"
            label="Юридическое лицо"
            placeholder="все юридические лица"
            noneLabel="все"
            value={params.legal_entity_id ?? NO_VALUE}
            onChange={(v) => onFilter(FILTER_ENTITY, v === NO_VALUE ? null : v)}
            options={(entities.data?.items ?? []).map((e) => ({
              value: e.id,
              label: e.short_name || e.name,
            }))}
            pending={entities.isPending}
            failed={entities.isError && !entities.data}
            failedError={entities.error as { status?: number | null } | null}
            emptyNote="Юридических лиц в справочнике нет. Их заводит администратор в настройках — до этого отбирать не по чему."
          />
          <div className="flex items-center justify-between gap-3">
            <label htmlFor={idПорога} className="text-paragraph-sm text-text-strong-950">
              Только тех, кто выше своего порога
            </label>
            <Switch.Root
              id={idПорога}
              checked={толькоВыше}
              onCheckedChange={(on) => onFilter(FILTER_OVER_LIMIT, on ? OVER_LIMIT_ON : null)}
            />
          </div>
          <Divider.Root />
          <ExportButton
            собрать={() =>
              exportReconciliation(params.legal_entity_id ? { legal_entity_id: params.legal_entity_id } : {})
            }
          />
        </>
      }
      width="числа"
    >
      <ScreenState
        data={persons.data}
        error={persons.error as ApiError | null}
        subject="список людей с деньгами на руках"
        isEmpty={(d) => строкиПульта(d.items, толькоВыше).length === 0}
        loading={<ListSkeleton rows={8} />}
        onRetry={() => void persons.refetch()}
        empty={
          отобрано ? (
            <EmptyState
              icon={RiWallet3Line}
              title="Под этот отбор никого нет"
              description="Список пуст из-за отбора, а не потому, что денег ни на ком не висит."
              action={
                <Button.Root
                  variant="neutral"
                  mode="stroke"
                  size="small"
                  type="button"
                  onClick={onClearSelection}
                >
                  <Button.Icon as={RiFilterOffLine} />
                  Снять отбор
                </Button.Root>
              }
            />
          ) : (
            <EmptyState
              illustration="деньги"
              title="Денег под отчётом ни на ком нет"
              description="Все отчитались либо выдач ещё не было. Строка появится, как только финотдел оформит первую выдачу."
            />
          )
        }
      >
        {(d) => (
          <ul aria-label="Подотчётные лица">
            {строкиПульта(d.items, толькоВыше).map((p, i) => (
              <ЗаписьСписка key={ключЗаписи(p, i)} запись={p}>
                {() => <PersonRow person={p} to={personPath(p.id, search)} selected={p.id === rowId} />}
              </ЗаписьСписка>
            ))}
          </ul>
        )}
      </ScreenState>
    </ListPane>
  );
}
