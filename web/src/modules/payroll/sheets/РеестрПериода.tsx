// The left column of the pay-sheet view: the month's sheets with their search, money switch and four
// filters, the reasons named once, the rows grouped by city with collapsible cities, and the line
// counting the sites still without a sheet.
// Decisions:
// - The column only draws: the order, narrowing, grouping, reasons and words come from the pure
//   modules beside it (реестр, города, причины-списка), so every rule is table-tested there.
// - Cached rows beat a fresh error: with rows on screen a failed refresh is a strip above them.
// - With no filter and no rows the body stays silent: the overview on the right already says the
//   month has no sheets, with a button, and two equal messages read as two different ones.
// - A city header looks plainly unlike a row (a header is pressed to collapse, a row to open) and
//   sticks to the top while its rows scroll by; a collapsed city still shows the selected sheet's
//   row, so a sheet opened from a link is never hidden by yesterday's collapsing.
// - The collapsed set is read once when the column mounts and written at once on every change.
// - The states' filter takes the server's dictionary once any sheet grid has been received, the
//   built-in one before.
// - Each row stands in its own boundary and each figure of its subtitle fails alone: a sheet of
//   another server version shows the marker where its bad field is, the other rows and the column
//   keep working. Names and reasons from the server are isolated for direction and wrap.
// - A press on a row asks for the sheet's grid at once: the redraw for the new address would
//   otherwise hold the request back until it was done.
import { RiArrowDownSLine } from '@remixicon/react';
import { Fragment, useState } from 'react';
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import { ApiError } from '@/shared/errors/api-error';
import { useCustomersQuery, useLegalEntitiesQuery } from '@/shared/org/queries';
import { formatDataAsOf } from '@/shared/time/format';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { ListRow, ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ErrorState } from '@/shared/ui/screen-state';
import { SearchFilter } from '@/shared/ui/search-filter';
import { SegmentedControl } from '@/shared/ui/segmented-control';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { Tooltip } from '@/shared/ui/tooltip';
import { isolate } from '@/shared/text/isolate';
import { useСреда } from '@/shared/среда';
import { RiFilterOffLine } from '@remixicon/react';
import { cn } from '@/utils/cn';
import {
  FILTER_CUSTOMER,
  FILTER_KIND,
  FILTER_LEGAL_ENTITY,
  FILTER_MONEY,
  FILTER_STATUS,
  KIND_ADMIN,
  KIND_SITE,
  MONEY_EMPTY,
  MONEY_PAYABLE,
} from '../route';
import type { Деньги } from './адрес';
import {
  БЕЗ_ГОРОДА,
  ГОРОД_НЕ_ЧИТАЕТСЯ,
  естьЧтоГруппировать,
  запомнитьСвёрнутые,
  переключитьГород,
  поГородам,
  свернутьВсе,
  свёрнутыеГорода,
  строкиГорода,
  type ГородРеестра,
} from './города';
import { ключПоиска } from './объекты-периода';
import { разобратьПричины, type РазборПричин } from './причины-списка';
import {
  СОСТОЯНИЯ_ПО_УМОЛЧАНИЮ,
  заголовокРеестра,
  названиеВедомости,
  названиеСостояния,
  общееСостояние,
  цветСостояния,
  частиСтроки,
} from './реестр';
import { usePrefetchSheetGrid, type RegistryFilterState } from './queries';
import { ВНЕШНИЙ_ТЕКСТ, Запись, idЗаписи, ключЗаписи, маркер, поле, показать, текст } from './чтение';

export interface РеестрПериодаProps {
  /** The ordered and narrowed sheets to show. */
  ведомости: readonly PayrollOut[];
  /** Every sheet of the filtered answer (the head's total, the shared state). */
  всего: readonly PayrollOut[];
  выбрана: string | null;
  грузится: boolean;
  ошибка: unknown;
  срез: number | null;
  отбор: RegistryFilterState;
  поиск: string;
  деньги: Деньги;
  /** Sites without a sheet; null while unknown. */
  безВедомости: number | null;
  правит: boolean;
  состояния: Readonly<Record<string, string>> | null;
  поставитьОтбор: (ключ: string, значение: string | null) => void;
  поставитьПоиск: (текст: string) => void;
  сброситьОтборы: () => void;
  создать: () => void;
  повторить: () => void;
  ссылка: (sheetId: string) => string;
}

export function РеестрПериода(p: РеестрПериодаProps) {
  const запрос = ключПоиска(p.поиск);
  const сужено = запрос !== '' || p.деньги !== null;
  const есть = p.ведомости.length > 0;
  const общее = общееСостояние(p.всего);
  const отборЕсть =
    Boolean(p.отбор.status || p.отбор.kind || p.отбор.legal_entity_id || p.отбор.customer_id) || сужено;
  const юрлица = useLegalEntitiesQuery();
  const заказчики = useCustomersQuery({});
  const состояния = p.состояния ?? СОСТОЯНИЯ_ПО_УМОЛЧАНИЮ;
  const ошибкаСправочника = (e: unknown) => (e instanceof ApiError ? e : null);

  return (
    <div className="flex h-full min-h-0 flex-col" data-реестр="">
      <header className="flex shrink-0 flex-col gap-3 border-b border-stroke-soft-200 px-4 py-3">
        <div className="flex min-w-0 items-baseline justify-between gap-3">
          <h2 className="text-label-md text-text-strong-950" data-заголовок-реестра="">
            {заголовокРеестра(p.всего.length, p.ведомости.length, p.грузится, сужено)}
            {общее && <span className="font-normal text-text-sub-600"> · все «{isolate(общее)}»</span>}
          </h2>
          {p.срез !== null && (
            <span className="shrink-0 text-paragraph-xs text-text-soft-400">
              {formatDataAsOf(new Date(p.срез))}
            </span>
          )}
        </div>
        <SearchFilter
          label="Найти объект"
          placeholder="Найти объект"
          value={p.поиск}
          onApply={p.поставитьПоиск}
        />
        <SegmentedControl.Root
          value={p.деньги ?? 'all'}
          onValueChange={(v) => p.поставитьОтбор(FILTER_MONEY, v === 'all' ? null : v)}
        >
          <SegmentedControl.List aria-label="Какие ведомости показать">
            <SegmentedControl.Trigger value="all">Все</SegmentedControl.Trigger>
            <SegmentedControl.Trigger value={MONEY_PAYABLE}>К выплате</SegmentedControl.Trigger>
            <SegmentedControl.Trigger value={MONEY_EMPTY}>Без денег</SegmentedControl.Trigger>
          </SegmentedControl.List>
        </SegmentedControl.Root>
        <div className="grid grid-cols-2 gap-3">
          <SelectField
            id="sheets-status"
            label="Состояние"
            value={p.отбор.status ?? NO_VALUE}
            onChange={(v) => p.поставитьОтбор(FILTER_STATUS, v === NO_VALUE ? null : v)}
            options={Object.entries(состояния).map(([value, label]) => ({ value, label }))}
            noneLabel="все"
            placeholder="все состояния"
          />
          <SelectField
            id="sheets-kind"
            label="Тип"
            value={p.отбор.kind ?? NO_VALUE}
            onChange={(v) => p.поставитьОтбор(FILTER_KIND, v === NO_VALUE ? null : v)}
            options={[
              { value: KIND_SITE, label: 'По объектам' },
              { value: KIND_ADMIN, label: 'Аппарат управления' },
            ]}
            noneLabel="все"
            placeholder="все типы"
          />
          <SelectField
            id="sheets-entity"
            label="Юрлицо"
            value={p.отбор.legal_entity_id ?? NO_VALUE}
            onChange={(v) => p.поставитьОтбор(FILTER_LEGAL_ENTITY, v === NO_VALUE ? null : v)}
            options={(юрлица.data?.items ?? []).map((e) => ({ value: e.id, label: e.short_name || e.name }))}
            noneLabel="все"
            placeholder="все юрлица"
            pending={юрлица.isPending}
            failed={юрлица.isError && !юрлица.data}
            failedError={ошибкаСправочника(юрлица.error)}
          />
          <SelectField
            id="sheets-customer"
            label="Заказчик"
            value={p.отбор.customer_id ?? NO_VALUE}
            onChange={(v) => p.поставитьОтбор(FILTER_CUSTOMER, v === NO_VALUE ? null : v)}
            options={(заказчики.data?.items ?? []).map((c) => ({ value: c.id, label: c.name }))}
            noneLabel="все"
            placeholder="все заказчики"
            pending={заказчики.isPending}
            failed={заказчики.isError && !заказчики.data}
            failedError={ошибкаСправочника(заказчики.error)}
          />
        </div>
      </header>
      <div className="min-h-0 flex-1 overflow-y-auto" data-тело-реестра="">
        {p.ошибка != null && есть && (
          <div className="flex items-center justify-between gap-2 border-b border-stroke-soft-200 bg-warning-lighter px-4 py-2 text-paragraph-xs text-text-strong-950">
            <span>Свежий список не приехал, показан прошлый.</span>
            <Button.Root type="button" variant="neutral" mode="ghost" size="xxsmall" onClick={p.повторить}>
              Повторить
            </Button.Root>
          </div>
        )}
        {p.ошибка != null && !есть ? (
          <ErrorState subject="реестр ведомостей за период" error={p.ошибка} onRetry={p.повторить} />
        ) : !есть && p.грузится ? (
          <ListSkeleton rows={8} />
        ) : !есть ? (
          отборЕсть && (
            <EmptyState
              icon={RiFilterOffLine}
              title="Под этот отбор ведомостей нет"
              description="Снимите поиск или отбор, чтобы увидеть остальные."
              action={
                <Button.Root
                  type="button"
                  variant="neutral"
                  mode="stroke"
                  size="small"
                  onClick={p.сброситьОтборы}
                >
                  Показать все ведомости
                </Button.Root>
              }
            />
          )
        ) : (
          <RegistryRows {...p} запрос={запрос} badges={общее === null} />
        )}
      </div>
      {p.безВедомости !== null && p.безВедомости > 0 && (
        <button
          type="button"
          onClick={p.создать}
          className="безопасно-снизу w-full shrink-0 border-t border-stroke-soft-200 bg-bg-white-0 px-4 py-3 text-left text-paragraph-sm text-text-strong-950 hover:bg-bg-weak-50"
          data-без-ведомости=""
        >
          Объектов без ведомости: {p.безВедомости},{' '}
          <span className="text-primary-base underline">{p.правит ? 'создать' : 'кто создаёт'}</span>
        </button>
      )}
    </div>
  );
}

function RegistryRows(p: РеестрПериодаProps & { запрос: string; badges: boolean }) {
  const [свёрнуты, setСвёрнуты] = useState(свёрнутыеГорода);
  const поменять = (next: Set<string>) => {
    setСвёрнуты(next);
    запомнитьСвёрнутые(next);
  };
  const причины = разобратьПричины(p.ведомости);
  const группы = поГородам([...p.ведомости]);
  const группировать = p.запрос === '' && естьЧтоГруппировать(группы);
  const prefetch = usePrefetchSheetGrid();
  const строка = (в: PayrollOut, место: number) => (
    <СтрокаРеестра
      key={ключЗаписи(в, место)}
      в={в}
      выбрана={поле(в, 'id') === p.выбрана}
      причины={причины}
      badge={p.badges}
      ссылка={p.ссылка}
      prefetch={prefetch}
    />
  );
  const всеСвёрнуты = группы.города.every((г) => свёрнуты.has(г.ключ));
  return (
    <>
      {причины.общие.length > 0 && (
        <div
          className="m-3 flex flex-col gap-1 rounded-lg bg-bg-weak-50 px-3 py-2 text-paragraph-xs text-text-sub-600"
          data-общие-причины=""
        >
          {причины.общие.map((о) => (
            <p key={о.текст} className="[overflow-wrap:anywhere]">
              {о.сводка}
            </p>
          ))}
        </div>
      )}
      {!группировать ? (
        <ul>{p.ведомости.map(строка)}</ul>
      ) : (
        <>
          <div className="flex items-center justify-between px-4 pb-1 pt-2 text-paragraph-xs text-text-sub-600">
            <span>По городам</span>
            <Button.Root
              type="button"
              variant="neutral"
              mode="ghost"
              size="xxsmall"
              onClick={() => поменять(свернутьВсе(свёрнуты, группы.города))}
            >
              {всеСвёрнуты ? 'Развернуть все' : 'Свернуть все'}
            </Button.Root>
          </div>
          {группы.аппарат.length > 0 && <ul>{группы.аппарат.map(строка)}</ul>}
          {группы.города.map((г) => {
            const свёрнут = свёрнуты.has(г.ключ);
            return (
              <section key={г.ключ}>
                <ШапкаГорода
                  город={г}
                  свёрнут={свёрнут}
                  выбранаЗдесь={г.ведомости.some((в) => поле(в, 'id') === p.выбрана)}
                  переключить={() => поменять(переключитьГород(свёрнуты, г.ключ))}
                />
                <ul id={idГорода(г.ключ)}>{строкиГорода(г, свёрнут, p.выбрана).map(строка)}</ul>
              </section>
            );
          })}
        </>
      )}
    </>
  );
}

const idГорода = (ключ: string) => `sheets-city-${encodeURIComponent(ключ)}`;

export function ШапкаГорода({
  город,
  свёрнут,
  выбранаЗдесь,
  переключить,
}: {
  город: ГородРеестра;
  свёрнут: boolean;
  выбранаЗдесь: boolean;
  переключить: () => void;
}) {
  const { ввод } = useСреда();
  const кнопка = (
    <button
      type="button"
      aria-expanded={!свёрнут}
      aria-controls={idГорода(город.ключ)}
      onClick={переключить}
      data-город={город.ключ}
      className={cn(
        'sticky top-0 z-[1] flex w-full items-center gap-2 border-y border-stroke-soft-200 bg-bg-weak-50 px-4 text-left text-label-xs uppercase tracking-wide',
        ввод === 'тач' ? 'h-11' : 'h-8',
        выбранаЗдесь ? 'text-text-strong-950' : 'text-text-sub-600',
      )}
    >
      <RiArrowDownSLine
        className={cn('size-4 shrink-0 transition-transform', свёрнут && '-rotate-90')}
        aria-hidden
      />
      <span className="min-w-0 flex-1 truncate [unicode-bidi:isolate]">
        {город.ключ === ГОРОД_НЕ_ЧИТАЕТСЯ ? маркер(undefined, 'site_city') : город.название}
      </span>
      <span className="shrink-0 tabular-nums">{город.ведомости.length}</span>
    </button>
  );
  if (город.ключ !== БЕЗ_ГОРОДА) return кнопка;
  return (
    <Tooltip.Provider delayDuration={400}>
      <Tooltip.Root>
        <Tooltip.Trigger asChild>{кнопка}</Tooltip.Trigger>
        <Tooltip.Content side="right" className="max-w-xs">
          Город указывается в карточке объекта: «Объекты», объект, «Править».
        </Tooltip.Content>
      </Tooltip.Root>
    </Tooltip.Provider>
  );
}

/** What a row of the registry is drawn from: the sheet, whether it is the open one, the month's
 *  reasons, whether the state badge stands, and the address of a sheet. */
type СвойстваСтроки = {
  в: PayrollOut;
  выбрана: boolean;
  причины: РазборПричин;
  badge: boolean;
  ссылка: (sheetId: string) => string;
  /** Starts reading the sheet's grid at the press. */
  prefetch?: (sheetId: string) => void;
};

export function СтрокаРеестра(свойства: СвойстваСтроки) {
  const в = свойства.в;
  const { prefetch } = свойства;
  const id = поле(в, 'id');
  return (
    <li
      data-ведомость={id}
      className="[overflow-wrap:anywhere]"
      // The grid is asked for at the press, before the screen redraws for the sheet's address.
      onClick={typeof id === 'string' && prefetch ? () => prefetch(id) : undefined}
    >
      <Запись
        запись={в}
        вместо={(error) => (
          <div className="border-b border-stroke-soft-200 px-4 py-2">{маркер(error, 'ведомость')}</div>
        )}
      >
        <RegistryRow {...свойства} />
      </Запись>
    </li>
  );
}

function RegistryRow({ в, выбрана, причины, badge, ссылка }: СвойстваСтроки) {
  const причина = причины.дляСтроки(в);
  const части = частиСтроки(в, причина.пометка)
    .map((ч) => ({ ключ: ч.поле, узел: показать(ч.текст, ч.поле, idЗаписи(в)) }))
    .filter((ч) => ч.узел !== '');
  return (
    <ListRow
      to={ссылка(текст(в.id, 'id'))}
      selected={выбрана}
      title={isolate(названиеВедомости(в))}
      wrapTitle
      wrapSubtitle
      subtitle={
        <>
          <span className="block" data-подпись-строки="">
            {части.map((ч, i) => (
              <Fragment key={`${i}-${ч.ключ}`}>
                {i > 0 && ' · '}
                {ч.узел}
              </Fragment>
            ))}
          </span>
          {причина.полностью && <span className={cn('block', ВНЕШНИЙ_ТЕКСТ)}>{причина.полностью}</span>}
        </>
      }
      badge={
        badge ? (
          <Badge.Root color={цветСостояния(в.status)} variant="lighter" size="medium">
            {показать(() => названиеСостояния(в), 'status', idЗаписи(в))}
          </Badge.Root>
        ) : undefined
      }
    />
  );
}
