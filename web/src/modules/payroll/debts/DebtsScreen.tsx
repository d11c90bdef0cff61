// The debts registry of the whole organisation («Долги», /payroll/debts): every debt with its
// remainder, its schedule and its state, the four figures, the cuts by type and by person, and the
// way into the transfer of opening balances.
// Decisions:
// - A debt is a promise, not a number: each row shows the remainder of the initial amount, the
//   state and the server's phrase of the schedule, so 5 000 of remainder never reads as 5 000
//   withheld this month.
// - The figures stand fixed above the scrolling area, so they are always in view; the cuts and the
//   list scroll under them. Their arithmetic lives in ./реестр.
// - Rows are links, not buttons: they are copied, opened in another tab and sent to colleagues.
// - «Перенести остатки» stands in the toolbar except while the registry is empty before any
//   transfer: then the only such button is in the empty state, where the person looks (two equal
//   buttons make people look for a difference). It stays after the first transfer, because
//   balances are transferred in parts. The first-time hint waits for the registry, since before it
//   nobody can tell which of the two buttons will exist.
// - Every filter change empties the panel stack: a debt card opened from one selection would stand
//   over another.
// - Each row, figure and cut reads its own fields: a row that cannot be read shows the marker in
//   its place (its name, line, state or sums each on their own), a figure with a term it cannot
//   read shows the marker, and the rest of the registry works. An unknown state shows its code.
import { RiScales3Line, RiShareForwardLine } from '@remixicon/react';
import { useRef } from 'react';
import { Link, useLocation, useNavigate } from 'react-router';
import type { DebtOut } from '@/shared/api/endpoints/losses';
import type { ListResponse } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import {
  DEBTS_TRANSFER_ID,
  PANEL_DEBTS_TRANSFER,
  состояниеПереноса,
  useПереносДолгов,
} from '@/shared/debts/перенос';
import { useDebtTypes } from '@/shared/dictionaries/debt-types';
import { ApiError } from '@/shared/errors/api-error';
import { Подсказка } from '@/shared/hints/Подсказка';
import { formatRubles } from '@/shared/money/format';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { PrintButton } from '@/shared/reports/PrintButton';
import { Сравнение } from '@/shared/reports/Сравнение';
import { СтруктураСуммы } from '@/shared/reports/СтруктураСуммы';
import { buildSearch, pushPanel, type SearchState } from '@/shared/routing/search';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import * as Switch from '@/shared/ui/switch';
import { Toolbar } from '@/shared/ui/toolbar';
import { ОтказВида } from '../ОтказВида';
import { useDebtsRegistry } from '../queries';
import { FILTER_DEBT_TYPE, FILTER_LEGAL_ENTITY, FILTER_ONLY_OPEN, ONLY_OPEN, PANEL_DEBT } from '../route';
import { сОтбором } from '../представления';
import { Имя, СтрокаИлиМетка, idПоКлючу, запись, нужныйТекст, словоСостояния, суммой } from '../чтение';
import { показать, поле } from '../sheets/чтение';
import { датаДня } from './дата';
import {
  большеВсех,
  отборНаложен,
  отборРеестра,
  подписьСтроки,
  пустойРеестр,
  разрезыВидны,
  структураОстатка,
  тонСостояния,
  фигуры,
  type Фигура,
} from './реестр';

export const VIEW_PERMISSION = 'core.debt.view';

export function DebtsScreen({ search }: { search: SearchState }) {
  const права = useAuthStore((s) => s.permissions);
  if (!can(права, VIEW_PERMISSION)) {
    return (
      <ОтказВида
        заголовок="Реестр долгов вам не показывается"
        описание="Долги всей организации видят финансовый отдел, руководство и администратор."
        дальше="Нужен по работе — попросите администратора добавить право."
      />
    );
  }
  return <Registry search={search} />;
}

function Registry({ search }: { search: SearchState }) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const отбор = отборРеестра(search.filters);
  const реестр = useDebtsRegistry(отбор);
  const перенос = состояниеПереноса(useПереносДолгов());
  const юрлица = useLegalEntitiesQuery();
  const типы = useDebtTypes();
  const кнопка = useRef<HTMLButtonElement>(null);
  const кнопкаПустого = useRef<HTMLButtonElement>(null);

  const поставить = (ключ: string, значение: string | null) =>
    navigate({ pathname, search: buildSearch(сОтбором(search, ключ, значение)) });
  const открытьПеренос = () =>
    navigate({
      pathname,
      search: buildSearch(pushPanel(search, { view: PANEL_DEBTS_TRANSFER, id: DEBTS_TRANSFER_ID })),
    });

  const данные = реестр.data;
  const пусто = данные !== undefined && данные.items.length === 0;
  const пустой = пустойРеестр(отборНаложен(search.filters), перенос);
  const кнопкаВПолосе = !(пусто && пустой.перенести) && (данные !== undefined || реестр.isError);

  return (
    <div className="flex min-h-0 flex-1 flex-col bg-bg-weak-50" data-экран="debts">
      <Toolbar
        actions={
          <>
            <PrintButton скрытьПриПечати />
            {кнопкаВПолосе && (
              <Button.Root
                ref={кнопка}
                type="button"
                variant="neutral"
                mode="stroke"
                size="small"
                onClick={открытьПеренос}
              >
                <Button.Icon as={RiShareForwardLine} />
                Перенести остатки
              </Button.Root>
            )}
          </>
        }
      >
        <div className="w-56">
          <SelectField
            id="debts-entity"
            label="Юрлицо"
            value={отбор.legal_entity_id ?? NO_VALUE}
            onChange={(v) => поставить(FILTER_LEGAL_ENTITY, v === NO_VALUE ? null : v)}
            noneLabel="все юрлица"
            placeholder="все юрлица"
            options={(юрлица.data?.items ?? []).map((l) => ({ value: l.id, label: l.short_name || l.name }))}
            pending={юрлица.isPending}
            failed={юрлица.isError}
            failedError={юрлица.error instanceof ApiError ? юрлица.error : null}
          />
        </div>
        <div className="w-56">
          <SelectField
            id="debts-type"
            label="Тип долга"
            value={отбор.debt_type ?? NO_VALUE}
            onChange={(v) => поставить(FILTER_DEBT_TYPE, v === NO_VALUE ? null : v)}
            noneLabel="все типы"
            placeholder="все типы"
            options={(типы.data?.items ?? []).map((t) => ({ value: t.code, label: t.title }))}
            pending={типы.isPending}
            failed={типы.isError}
            failedError={типы.error instanceof ApiError ? типы.error : null}
          />
        </div>
        <label htmlFor="debts-open" className="flex min-h-9 cursor-pointer items-center gap-2">
          <Switch.Root
            id="debts-open"
            checked={отбор.only_active === true}
            onCheckedChange={(on) => поставить(FILTER_ONLY_OPEN, on ? ONLY_OPEN : null)}
          />
          <span className="text-paragraph-sm text-text-strong-950">Только непогашенные</span>
        </label>
      </Toolbar>
      {данные !== undefined && кнопкаВПолосе && <Подсказка урок="перенос-остатков" якорь={кнопка} />}
      {пусто && пустой.перенести && <Подсказка урок="перенос-остатков" якорь={кнопкаПустого} />}
      <ScreenState
        data={данные}
        error={реестр.error as ApiError | null}
        subject="реестр долгов"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void реестр.refetch()}
        loading={
          <div className="flex flex-col gap-3 p-5">
            <Skeleton className="h-24 w-full" />
            <Skeleton className="h-64 w-full" />
          </div>
        }
        empty={
          <div className="flex flex-1 items-center justify-center p-6" data-пусто="реестр-долгов">
            <EmptyState
              icon={RiScales3Line}
              title={пустой.title}
              description={пустой.description}
              action={
                пустой.перенести && (
                  <Button.Root ref={кнопкаПустого} type="button" size="small" onClick={открытьПеренос}>
                    Перенести остатки
                  </Button.Root>
                )
              }
            />
          </div>
        }
      >
        {(d) => <Содержимое данные={d} search={search} pathname={pathname} />}
      </ScreenState>
    </div>
  );
}

/** A figure's roubles; its unreadable term throws, for the marker to name. */
function рублиФигуры(ф: Фигура): string {
  if (ф.сбой) throw ф.сбой;
  return formatRubles(ф.value);
}

function Содержимое({
  данные,
  search,
  pathname,
}: {
  данные: ListResponse<DebtOut>;
  search: SearchState;
  pathname: string;
}) {
  const ф = фигуры(данные);
  const разрезы = разрезыВидны(данные);
  const структура = разрезы ? структураОстатка(данные.items) : [];
  const столбцы = разрезы ? большеВсех(данные.items) : [];
  return (
    <>
      <section
        aria-label="Итоги реестра"
        className="shrink-0 border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-4"
        data-фигуры-долгов=""
      >
        {ф.часть && (
          <p className="mb-2 text-paragraph-xs text-text-sub-600" data-часть-реестра="">
            Цифры — {ф.часть}: сервер отдал реестр не целиком.
          </p>
        )}
        <MetricRow columns={4}>
          <Metric
            label={ф.остаток.label}
            value={показать(() => рублиФигуры(ф.остаток))}
            note={ф.остаток.note}
            tone="важный"
          />
          <Metric label={ф.вМесяц.label} value={показать(() => рублиФигуры(ф.вМесяц))} note={ф.вМесяц.note} />
          <Metric
            label={ф.целиком.label}
            value={показать(() => рублиФигуры(ф.целиком))}
            note={ф.целиком.note}
          />
          <Metric label={ф.людей.label} value={String(ф.людей.value)} note={ф.людей.note} />
        </MetricRow>
      </section>
      <div className="min-h-0 flex-1 overflow-auto">
        {разрезы && (
          <div className="grid gap-4 px-5 pt-4 lg:grid-cols-2" data-печать="скрыть">
            <div className="rounded-xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200">
              <СтруктураСуммы
                label="Из чего сложился остаток"
                total={ф.остаток.value}
                showTotal={false}
                rows={структура}
                nameHeader="Тип долга"
                noteHeader="Людей"
              />
            </div>
            {столбцы.length >= 2 && (
              <div
                className="flex flex-col gap-3 rounded-xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200"
                data-отчёт-больше-всех=""
              >
                <div className="text-paragraph-sm text-text-sub-600">У кого долг больше всех</div>
                <Сравнение rows={столбцы} formatValue={formatRubles} yAxisWidth={140} />
              </div>
            )}
          </div>
        )}
        <ul
          className="m-5 flex flex-col divide-y divide-stroke-soft-200 rounded-xl bg-bg-white-0 ring-1 ring-inset ring-stroke-soft-200"
          data-печать="документ"
          aria-label="Долги"
        >
          {данные.items.map((д, место) => {
            const id = idПоКлючу(д, 'id');
            return (
              <СтрокаИлиМетка key={id ?? `#${место}`} record={д} id={id} as="li" className="px-4 py-3">
                <СтрокаДолга д={д} search={search} pathname={pathname} />
              </СтрокаИлиМетка>
            );
          })}
        </ul>
      </div>
    </>
  );
}

function СтрокаДолга({ д, search, pathname }: { д: DebtOut; search: SearchState; pathname: string }) {
  const id = нужныйТекст(поле(запись(д, 'items'), 'id'), 'id');
  const статус = typeof поле(д, 'status') === 'string' ? д.status : '';
  return (
    <li>
      <Link
        to={{ pathname, search: buildSearch(pushPanel(search, { view: PANEL_DEBT, id })) }}
        className="flex items-start justify-between gap-4 px-4 py-3 hover:bg-bg-weak-50 focus:outline-none focus-visible:bg-bg-weak-50"
        data-долг={id}
      >
        <div className="flex min-w-0 flex-col">
          <span className="truncate text-label-sm text-text-strong-950">
            {показать(
              () => (
                <Имя>{нужныйТекст(д.employee_name, 'employee_name')}</Имя>
              ),
              'employee_name',
              id,
            )}
          </span>
          <span className="text-paragraph-xs text-text-sub-600">
            {показать(() => подписьСтроки(д, датаДня), undefined, id)}
          </span>
        </div>
        <div className="flex shrink-0 items-start gap-3">
          <Badge.Root variant="lighter" size="medium" color={тонСостояния(статус)}>
            {показать(() => словоСостояния(д.status_title, д.status, 'status'), 'status', id)}
          </Badge.Root>
          <div className="flex w-28 flex-col items-end">
            <span className="text-label-sm tabular-nums text-text-strong-950">
              {показать(() => суммой(д.outstanding, 'outstanding'), 'outstanding', id)}
            </span>
            <span className="text-paragraph-xs tabular-nums text-text-sub-600">
              из {показать(() => суммой(д.initial_amount, 'initial_amount'), 'initial_amount', id)}
            </span>
          </div>
        </div>
      </Link>
    </li>
  );
}
