// The month's deductions («Удержания», /payroll/deductions): who had how much withheld in a month,
// by kind — advance, tickets, uniform, training and the rest — across all sites, with a drill-down
// from a kind to its people, without going through the sites' pay sheets one by one.
// Decisions:
// - The numbers are the sums of the month's pay-sheet columns added by the server, so they agree
//   with the pay sheets to the rouble; nothing is added here.
// - All state is in the address (month, legal entity, chosen kind); every change keeps the other
//   filters and empties the panel stack. The previous report stays on screen until the next one
//   arrives.
// - An empty month says which of three facts holds, with the step that helps (see ./удержания).
//   The transfer flag is asked only of people who see debts: others would get a refusal on every
//   opening, and then the plain wording stands.
// - A month with some sheets not calculated shows its numbers with a note that they cover only the
//   calculated ones: the numbers are true, only incomplete.
// - A kind or a person one server version off fails alone: each kind in the list and each person
//   in the table stands in its own boundary and shows the marker in place (a null kind once took
//   the whole tab down while the kinds' titles were gathered), and a figure of the header that
//   cannot be read shows the marker; names and the sites' list are isolated and wrap.
import { RiScales3Line } from '@remixicon/react';
import { Link, useLocation, useNavigate } from 'react-router';
import type {
  DeductionKindOut,
  DeductionPersonOut,
  DeductionsReportOut,
} from '@/shared/api/endpoints/reports';
import { useAuthStore } from '@/shared/auth/store';
import { АДРЕС_ПЕРЕНОСА, состояниеПереноса, useПереносДолгов } from '@/shared/debts/перенос';
import { ApiError } from '@/shared/errors/api-error';
import { formatRubles } from '@/shared/money/format';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { PrintButton } from '@/shared/reports/PrintButton';
import { buildSearch, type SearchState } from '@/shared/routing/search';
import { isolate } from '@/shared/text/isolate';
import { countLabel } from '@/shared/text/plural';
import { formatPeriodKey, formatPeriodTitle, shiftPeriod } from '@/shared/time/period';
import * as LinkButton from '@/shared/ui/link-button';
import { ListRow } from '@/shared/ui/list-row';
import { PeriodStepper } from '@/shared/ui/period-stepper';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { Toolbar } from '@/shared/ui/toolbar';
import { ListPane } from '@/layout/ListPane';
import { ОтказВида } from '../ОтказВида';
import { useDeductions } from '../queries';
import { FILTER_DEDUCTION, FILTER_LEGAL_ENTITY, FILTER_PERIOD, VIEW_SHEETS } from '../route';
import { сОтбором } from '../представления';
import { Имя, СтрокаИлиМетка, idПоКлючу, запись, нужныйТекст, рублями, суммой } from '../чтение';
import { показать, поле, список, целое } from '../sheets/чтение';
import {
  ЛЮДИ,
  людиТаблицы,
  месяцУдержаний,
  подписьВида,
  подписьЗаголовка,
  почемуПусто,
  выбранныйВид,
} from './удержания';

export const ПРАВА_УДЕРЖАНИЙ = ['core.payroll.view', 'core.report.view'] as const;

export function DeductionsScreen({ search }: { search: SearchState }) {
  const права = useAuthStore((s) => s.permissions);
  if (!ПРАВА_УДЕРЖАНИЙ.every((к) => can(права, к))) {
    return (
      <ОтказВида
        заголовок="Удержания за месяц вам не показываются"
        описание="Их видят те, кому открыты ведомости и отчёты: финансовый отдел и руководство."
        дальше="Нужны по работе — попросите администратора добавить право."
      />
    );
  }
  return <Deductions search={search} видитДолги={can(права, 'core.debt.view')} />;
}

function Deductions({ search, видитДолги }: { search: SearchState; видитДолги: boolean }) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const месяц = месяцУдержаний(search);
  const месяцСловами = formatPeriodTitle(месяц).toLowerCase();
  const юрлицо = search.filters[FILTER_LEGAL_ENTITY] || undefined;
  const отчёт = useDeductions(месяц, юрлицо);
  const юрлица = useLegalEntitiesQuery();
  const перенос = состояниеПереноса(useПереносДолгов(видитДолги));

  const поставить = (ключ: string, значение: string | null) =>
    navigate({ pathname, search: buildSearch(сОтбором(search, ключ, значение)) });
  const адрес = (ключ: string, значение: string | null) => ({
    pathname,
    search: buildSearch(сОтбором(search, ключ, значение)),
  });
  const шаг = (сдвиг: number) => поставить(FILTER_PERIOD, formatPeriodKey(shiftPeriod(месяц, сдвиг)));

  return (
    <div className="flex min-h-0 flex-1 flex-col bg-bg-weak-50" data-экран="deductions">
      <Toolbar actions={<PrintButton скрытьПриПечати />}>
        <PeriodStepper
          label="Месяц"
          title={formatPeriodTitle(месяц)}
          onPrev={() => шаг(-1)}
          onNext={() => шаг(1)}
          ariaName="удержаний"
        />
        <div className="w-56">
          <SelectField
            id="deductions-entity"
            label="Юрлицо"
            value={юрлицо ?? NO_VALUE}
            onChange={(v) => поставить(FILTER_LEGAL_ENTITY, v === NO_VALUE ? null : v)}
            noneLabel="все юрлица"
            placeholder="все юрлица"
            options={(юрлица.data?.items ?? []).map((l) => ({ value: l.id, label: l.short_name || l.name }))}
            pending={юрлица.isPending}
            failed={юрлица.isError}
            failedError={юрлица.error instanceof ApiError ? юрлица.error : null}
          />
        </div>
      </Toolbar>
      <ScreenState<DeductionsReportOut>
        data={отчёт.data}
        error={отчёт.error as ApiError | null}
        subject="удержания за месяц"
        isEmpty={(d) => почемуПусто(d, месяцСловами, перенос) !== null}
        onRetry={() => void отчёт.refetch()}
        loading={
          <div className="flex flex-col gap-3 p-5">
            <Skeleton className="h-24 w-full" />
            <Skeleton className="h-64 w-full" />
          </div>
        }
        empty={
          <Пусто
            отчёт={отчёт.data}
            месяцСловами={месяцСловами}
            перенос={перенос}
            ключМесяца={formatPeriodKey(месяц)}
          />
        }
      >
        {(d) => <Данные отчёт={d} search={search} месяцСловами={месяцСловами} адрес={адрес} />}
      </ScreenState>
    </div>
  );
}

function Пусто({
  отчёт,
  месяцСловами,
  перенос,
  ключМесяца,
}: {
  отчёт: DeductionsReportOut | undefined;
  месяцСловами: string;
  перенос: ReturnType<typeof состояниеПереноса>;
  ключМесяца: string;
}) {
  const пустота = отчёт ? почемуПусто(отчёт, месяцСловами, перенос) : null;
  if (!пустота) return null;
  const действие =
    пустота.причина === 'ничего не удержано' ? (
      перенос === 'не перенесены' ? (
        <LinkButton.Root variant="primary" size="medium" asChild>
          <Link to={АДРЕС_ПЕРЕНОСА}>Перенести остатки долгов</Link>
        </LinkButton.Root>
      ) : null
    ) : (
      <LinkButton.Root variant="primary" size="medium" asChild>
        <Link to={`/payroll/${VIEW_SHEETS}?f.${FILTER_PERIOD}=${ключМесяца}`}>
          Открыть ведомости за {месяцСловами}
        </Link>
      </LinkButton.Root>
    );
  return (
    <div className="flex flex-1 items-center justify-center p-6" data-пусто={пустота.причина}>
      <EmptyState
        icon={RiScales3Line}
        title={пустота.title}
        description={пустота.description}
        action={действие}
      />
    </div>
  );
}

function Данные({
  отчёт,
  search,
  месяцСловами,
  адрес,
}: {
  отчёт: DeductionsReportOut;
  search: SearchState;
  месяцСловами: string;
  адрес: (ключ: string, значение: string | null) => { pathname: string; search: string };
}) {
  const выбран = выбранныйВид(отчёт, search.filters);
  const люди = людиТаблицы(отчёт, выбран);
  // The kinds' titles for the "Из чего" column; a kind that cannot be read names no column.
  const названия = new Map(
    отчёт.kinds.flatMap((k) => {
      const [код, название] = [поле(k, 'code'), поле(k, 'title')];
      return typeof код === 'string' && typeof название === 'string' ? [[код, название] as const] : [];
    }),
  );
  const ссылка = (код: string | null) => {
    const а = адрес(FILTER_DEDUCTION, код);
    return `${а.pathname}${а.search}`;
  };
  const посчитано = отчёт.sheets_calculated;
  const всего = отчёт.sheets;
  const колонок = выбран === undefined ? 4 : 3;
  return (
    <div className="flex min-h-0 flex-1">
      <ListPane
        caption={`Удержано за ${месяцСловами}`}
        note={
          целое(посчитано) && целое(всего) && посчитано < всего ? (
            <p className="text-paragraph-xs text-text-sub-600" data-посчитано-ведомостей="">
              Посчитано ведомостей: {посчитано} из {всего}. В остальных удержания появятся после расчёта.
            </p>
          ) : undefined
        }
      >
        <nav aria-label="Виды удержаний" className="min-h-0 flex-1 overflow-auto">
          <ListRow
            to={ссылка(null)}
            selected={выбран === undefined}
            title="Все удержания"
            subtitle={показать(
              () => `${рублями(отчёт.total, 'total')} · ${countLabel(отчёт.items.length, ЛЮДИ)}`,
            )}
          />
          {отчёт.kinds.map((k, место) => {
            const код = idПоКлючу(k, 'code');
            return (
              <СтрокаИлиМетка key={код ?? `#${место}`} record={k} id={код} className="px-3 py-2">
                <Вид k={k} ссылка={ссылка} выбран={выбран?.code === код} />
              </СтрокаИлиМетка>
            );
          })}
        </nav>
      </ListPane>
      <section
        className="min-h-0 min-w-0 flex-1 overflow-auto p-5"
        data-печать="документ"
        aria-label="Удержания по людям"
      >
        <h2 className="text-label-lg text-text-strong-950 [overflow-wrap:anywhere]">
          {выбран === undefined
            ? 'Все удержания'
            : показать(() => <Имя>{нужныйТекст(выбран.title, 'title')}</Имя>)}
          : {месяцСловами}
        </h2>
        <p className="mt-1 text-paragraph-sm text-text-sub-600" data-итог-удержаний="">
          {показать(() => подписьЗаголовка(отчёт, выбран, formatRubles))}
        </p>
        <table className="mt-4 w-full border-collapse rounded-xl bg-bg-white-0 text-paragraph-sm">
          <thead>
            <tr className="border-b border-stroke-soft-200 text-left text-paragraph-xs text-text-sub-600">
              <th className="px-3 py-2 font-normal">Человек</th>
              <th className="px-3 py-2 font-normal">Где удержано</th>
              {выбран === undefined && <th className="px-3 py-2 font-normal">Из чего</th>}
              <th className="px-3 py-2 text-right font-normal">Удержано, ₽</th>
            </tr>
          </thead>
          <tbody>
            {люди.map((ч, место) => {
              const id = idПоКлючу(ч, 'employee_id');
              return (
                <СтрокаИлиМетка
                  key={id ?? `#${место}`}
                  record={ч}
                  id={id}
                  as="tr"
                  колонок={колонок}
                  className="border-b border-stroke-soft-200"
                >
                  <Человек ч={ч} вид={выбран} названия={названия} />
                </СтрокаИлиМетка>
              );
            })}
          </tbody>
        </table>
      </section>
    </div>
  );
}

function Вид({
  k,
  ссылка,
  выбран,
}: {
  k: DeductionKindOut;
  ссылка: (код: string | null) => string;
  выбран: boolean;
}) {
  const код = нужныйТекст(поле(запись(k, 'kinds'), 'code'), 'code');
  return (
    <ListRow
      to={ссылка(код)}
      selected={выбран}
      title={нужныйТекст(k.title, 'title')}
      subtitle={показать(() => подписьВида(k), undefined, код)}
    />
  );
}

function Человек({
  ч,
  вид,
  названия,
}: {
  ч: DeductionPersonOut;
  вид: DeductionKindOut | undefined;
  названия: ReadonlyMap<string, string>;
}) {
  const id = нужныйТекст(поле(запись(ч, 'items'), 'employee_id'), 'employee_id');
  const amounts = запись(ч.amounts, 'amounts');
  return (
    <tr className="border-b border-stroke-soft-200 align-top" data-человек={id}>
      <td className="px-3 py-2">
        <Link
          to={`/people/employees/r/${encodeURIComponent(id)}`}
          className="text-text-strong-950 hover:underline"
        >
          {показать(
            () => (
              <Имя>{нужныйТекст(ч.employee_name, 'employee_name')}</Имя>
            ),
            'employee_name',
            id,
          )}
        </Link>
      </td>
      <td className="px-3 py-2 text-text-sub-600 [overflow-wrap:anywhere]">
        {показать(
          () =>
            список(ч.sites, 'sites')
              .map((место) => isolate(нужныйТекст(место, 'sites')))
              .join(', '),
          'sites',
          id,
        )}
      </td>
      {вид === undefined && (
        <td className="px-3 py-2 text-text-sub-600">
          {Object.entries(amounts).map(([код, сумма], i) => (
            <span key={код}>
              {i > 0 && ' · '}
              <Имя>{названия.get(код) ?? код}</Имя> {показать(() => суммой(сумма, код), код, id)}
            </span>
          ))}
        </td>
      )}
      <td className="px-3 py-2 text-right tabular-nums text-text-strong-950">
        {показать(
          () => (вид ? суммой(поле(amounts, вид.code) ?? 0, вид.code) : суммой(ч.total, 'total')),
          undefined,
          id,
        )}
      </td>
    </tr>
  );
}
