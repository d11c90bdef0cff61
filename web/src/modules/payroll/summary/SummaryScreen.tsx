// The month's summary («Сводка», /payroll/summary): what the month costs, where people are lacking,
// whom to pay, the employees' debts and the irrecoverable losses, on one long page under a toolbar
// of month, scope and print. The general director starts here; the money section's tiles lead here,
// the one of understaffed sites with `f.focus=staffing`.
// Decisions:
// - All state lives in the address (month, legal entity, customer, site, focus), so a copied link
//   opens the same slice for a colleague. Changing the month or a select keeps the other filters
//   and empties the panel stack; links that leave keep the summary's filters.
// - Each block has its own right and its own request: a block the person may not see is not drawn
//   and its request never leaves (see ./сводка for the table). A person with no right to any block
//   (opened by a link) gets the section's refusal instead of an empty page.
// - Two tiles a row, four only on the widest screens: a tile's title is cut to one line, and four
//   in a row of an ordinary desktop cut "Неподтверждённый подотчёт" in the middle of a word.
// - The four tiles are drawn only once the money section's indicators have answered, with no
//   loading, empty or error display of their own: they lead elsewhere, and a failed tile row must
//   not push the blocks down with a red box. They are read under that section's literal key
//   through the shared endpoint and drawn by the shared tile (sections do not import each other).
// - The scope selects are 192 wide, so month, scope and «Напечатать» stand on one line at 1280
//   (at 224 the print button wrapped onto a row of its own).
// - The document area is the printed document: printing the page prints the blocks alone, without
//   their export buttons (a button on paper invites a press).
import { useMemo } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { useCustomersQuery, useLegalEntitiesQuery, useSitesQuery } from '@/shared/org/queries';
import { KpiTile } from '@/shared/reports/KpiTile';
import { PrintButton } from '@/shared/reports/PrintButton';
import { buildSearch, type SearchState } from '@/shared/routing/search';
import { formatPeriodKey, formatPeriodTitle, shiftPeriod, type Period } from '@/shared/time/period';
import { PeriodStepper } from '@/shared/ui/period-stepper';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { Toolbar } from '@/shared/ui/toolbar';
import { ОтказВида } from '../ОтказВида';
import { useMoneyDashboard } from './queries';
import { FILTER_CUSTOMER, FILTER_LEGAL_ENTITY, FILTER_PERIOD, FILTER_SITE } from '../route';
import { сОтбором } from '../представления';
import { PayoutBlock } from './PayoutBlock';
import { DebtsBlock } from './DebtsBlock';
import { StaffingBlock } from './StaffingBlock';
import { LossesBlock } from './LossesBlock';
import { CostBlock } from './CostBlock';
import { запросыСводки, отборСводки, плиткиСводки, type ЗапросыСводки } from './сводка';

export function SummaryScreen({ search }: { search: SearchState }) {
  const права = useAuthStore((s) => s.permissions);
  const запросы = useMemo(() => запросыСводки(права), [права]);
  if (!запросы.показатели && !запросы.потери) {
    return (
      <ОтказВида
        заголовок="Сводка вам не показывается"
        описание="Её блоки открываются правами на ведомости, укомплектованность, долги и потери: их держат руководство и финансовый отдел."
        дальше="Нужна по работе — попросите администратора добавить право."
      />
    );
  }
  return <SummaryPage search={search} запросы={запросы} />;
}

function SummaryPage({ search, запросы }: { search: SearchState; запросы: ЗапросыСводки }) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { период, scope, кУкомплектованности } = отборСводки(search);
  const поставить = (ключ: string, значение: string | null) =>
    navigate({ pathname, search: buildSearch(сОтбором(search, ключ, значение)) });
  const шаг = (сдвиг: number) => {
    const новый = shiftPeriod(период, сдвиг);
    if (новый !== период) поставить(FILTER_PERIOD, formatPeriodKey(новый));
  };
  return (
    <div className="flex min-h-0 flex-1 flex-col bg-bg-weak-50" data-экран="summary">
      <Toolbar actions={<PrintButton скрытьПриПечати />}>
        <PeriodStepper
          label="Месяц"
          title={formatPeriodTitle(период)}
          onPrev={() => шаг(-1)}
          onNext={() => шаг(1)}
          ariaName="сводки"
        />
        {запросы.справочники && <ScopeSelects search={search} поставить={поставить} />}
      </Toolbar>
      <div className="min-h-0 flex-1 overflow-auto" data-печать="документ">
        <div className="mx-auto flex w-full max-w-6xl flex-col gap-4 p-5 узко:p-4">
          {запросы.показатели && (
            <Tiles search={search} период={период} legalEntityId={scope.legal_entity_id} />
          )}
          {запросы.стоимость && <CostBlock период={период} scope={scope} />}
          {запросы.укомплектованность && (
            <StaffingBlock период={период} scope={scope} фокус={кУкомплектованности} />
          )}
          {запросы.реестр && <PayoutBlock период={период} scope={scope} />}
          {запросы.долги && (
            <DebtsBlock
              период={период}
              legalEntityId={scope.legal_entity_id}
              отборПоОбъекту={scope.customer_id !== undefined || scope.site_id !== undefined}
            />
          )}
          {запросы.потери && <LossesBlock период={период} />}
        </div>
      </div>
    </div>
  );
}

function Tiles({
  search,
  период,
  legalEntityId,
}: {
  search: SearchState;
  период: Period;
  legalEntityId: string | undefined;
}) {
  const params = legalEntityId
    ? { legal_entity_id: legalEntityId, year: период.year, month: период.month }
    : { year: период.year, month: период.month };
  const { data } = useMoneyDashboard(params);
  if (!data) return null;
  return (
    <div className="grid grid-cols-2 gap-3 2xl:grid-cols-4" data-плитки="">
      {плиткиСводки(search, период).map((п) => (
        <KpiTile key={п.код} title={п.title} value={data[п.код]} href={п.href} />
      ))}
    </div>
  );
}

function ScopeSelects({
  search,
  поставить,
}: {
  search: SearchState;
  поставить: (ключ: string, значение: string | null) => void;
}) {
  const f = search.filters;
  const юрлицо = f[FILTER_LEGAL_ENTITY] || undefined;
  const заказчик = f[FILTER_CUSTOMER] || undefined;
  const объект = f[FILTER_SITE] || undefined;
  const юрлица = useLegalEntitiesQuery();
  const заказчики = useCustomersQuery({});
  const объекты = useSitesQuery(заказчик ? { active: true, customer_id: заказчик } : { active: true });
  const выбрать = (ключ: string) => (v: string) => поставить(ключ, v === NO_VALUE ? null : v);
  const отказ = (e: unknown) => (e instanceof ApiError ? e : null);
  return (
    <>
      <div className="w-48">
        <SelectField
          id="summary-entity"
          label="Юрлицо"
          value={юрлицо ?? NO_VALUE}
          onChange={выбрать(FILTER_LEGAL_ENTITY)}
          noneLabel="все юрлица"
          placeholder="все юрлица"
          options={(юрлица.data?.items ?? []).map((l) => ({ value: l.id, label: l.short_name || l.name }))}
          pending={юрлица.isPending}
          failed={юрлица.isError}
          failedError={отказ(юрлица.error)}
        />
      </div>
      <div className="w-48">
        <SelectField
          id="summary-customer"
          label="Заказчик"
          value={заказчик ?? NO_VALUE}
          onChange={выбрать(FILTER_CUSTOMER)}
          noneLabel="все заказчики"
          placeholder="все заказчики"
          options={(заказчики.data?.items ?? []).map((c) => ({ value: c.id, label: c.name }))}
          pending={заказчики.isPending}
          failed={заказчики.isError}
          failedError={отказ(заказчики.error)}
        />
      </div>
      <div className="w-48">
        <SelectField
          id="summary-site"
          label="Объект"
          value={объект ?? NO_VALUE}
          onChange={выбрать(FILTER_SITE)}
          noneLabel="все объекты"
          placeholder="все объекты"
          options={(объекты.data?.items ?? []).map((s) => ({ value: s.id, label: s.name }))}
          pending={объекты.isPending}
          failed={объекты.isError}
          failedError={отказ(объекты.error)}
        />
      </div>
    </>
  );
}
