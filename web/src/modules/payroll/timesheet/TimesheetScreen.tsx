// The timesheet («Табель», /payroll/timesheet): the hours worked by each person on one site in one
// month, kept either day by day or as one total per person, with the site's totals, the days the
// site was short, the month's review and closing, and the time-keeper's note.
// Decisions:
// - The choice of site and month lives in the screen's own toolbar: a month of 31 days needs more
//   than 1300 points, more than the detail pane leaves on a laptop. The month defaults to the
//   current one (the timesheet is kept while the month runs), the site to the month's first.
// - The previous grid stays on screen while a new site or month loads, but read-only: every edit,
//   paste, button and the note say that the timesheet is still on its way until the grid's own site
//   and month equal the chosen ones. The body's writes are bound to the shown grid's own site and
//   month, so one site's rows can never be written into another site's or month's timesheet.
// - Nothing is disabled for a missing right or a closed month: a press says why, and sends nothing.
// - A paste, a fill-down or a clear is shown as a plan first and goes as ONE request on
//   "Применить": a month of thirteen people would otherwise be some four hundred requests.
// - Switching the entry mode asks first and names what will be erased for good; the switch keeps
//   showing the server's mode until the new grid arrives.
// - Typed day values become cell writes by ./ввод: a letter is a mark, clearing a mark keeps it,
//   hours travel as typed. Hours are checked by their form before their size.
// - The shift type belongs to the whole row of the month, so it lives in the cell menu, not in a
//   column: a cell has exactly one behaviour, hours.
// - The day states and the column catalogue are computed once per grid answer.
// - The grid keeps at least 18 rem of height and the body scrolls as a whole when the bars, lines
//   and the note need more: on a 1280×800 window the bars alone would squeeze the grid to its
//   header and footer.
// - The people-on-shift request starts with the grid's (same hook, same key as the button's), so
//   the button is usually in the action strip by the grid's first frame and shifts nothing later.
// - Every write goes through the action layer: a second press of a schedule button, of
//   "Переключить" or of "Применить" while its request runs (or while the changed grid is read
//   again) sends nothing and says so in the refusal line; a cell, a month total and a row's shift
//   type each act as their own item, so the next cell can be typed while one travels.
// - A write whose answer is the whole grid puts it into the cache at once (the mode switch
//   included): the screen shows the answer's grid without asking again.
// - An answer one server version off fails only where it is wrong: the totals, the closing bar and
//   the note stand in their own boundaries, a row that is not a record (or has no assignment) stays
//   out of the grid and is named under it with the marker, a day that is no date is no column, and
//   a grid without its period shows the marker in place of the body while the toolbar works.
// - Site names in the site picker are isolated for direction, as every name the bars, the panel
//   and the grid take from the server: an override in one reversed the words beside it.
import { RiBuilding2Line, RiLockLine } from '@remixicon/react';
import { useMemo, useRef, useState, type ReactNode } from 'react';
import type { EntryMode, GridOut, GridRowOut } from '@/shared/api/endpoints/timesheet';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { DataGrid, ПланВставки, type ПунктМеню, type PastePlan } from '@/shared/grid';
import { Подсказка } from '@/shared/hints/Подсказка';
import { can } from '@/shared/rbac/permissions';
import { isolate } from '@/shared/text/isolate';
import type { SearchState } from '@/shared/routing/search';
import { formatDateOnly } from '@/shared/time/format';
import {
  formatPeriodKey,
  formatPeriodTitle,
  parsePeriod,
  shiftPeriod,
  type Period,
} from '@/shared/time/period';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { useOneAction, useOneActionPerItem, type PerItemAction } from '@/shared/forms';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { PeriodStepper } from '@/shared/ui/period-stepper';
import { EmptyState, ErrorState, GridSkeleton, ScreenState } from '@/shared/ui/screen-state';
import { SegmentedControl } from '@/shared/ui/segmented-control';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { Toolbar } from '@/shared/ui/toolbar';
import {
  useCopyDay,
  useFillByPlan,
  useGenerate,
  useGrid,
  useOnShiftUnassigned,
  usePeriods,
  useSetCell,
  useSetCells,
  useSetEntryMode,
  useSetMonthTotals,
  useSetShiftType,
  useSetTimesheetNote,
  useReadGridAgain,
} from '../queries';
import { FILTER_PERIOD, FILTER_SITE } from '../route';
import { ClosePeriodBar } from './ClosePeriodBar';
import { COLUMN_MONTH_TOTAL, buildColumns, дниНедобора, состояниеДней } from './columns';
import { КнопкаНеПопалиВТабель } from './НеПопалиВТабель';
import { ПримечанияОбъекта } from './ПримечанияОбъекта';
import { EDIT_PERMISSION, НЕТ_ПРАВА_ДЕЙСТВИЯ, НЕТ_ПРАВА_ЯЧЕЙКИ, ПРАВО_ПРОДЛЕВАТЬ } from './права';
import { TotalsBar } from './TotalsBar';
import { вИтог, вЯчейку, вопросПереключения, проверитьЧасы, пунктыТипаСмены } from './ввод';
import { НеПрочитанные, СтрокаИлиМетка, запись, нужныйТекст, разобрать, текстИлиПрочерк } from '../чтение';
import { поле } from '../sheets/чтение';

/** A day of the month as the grid takes it: a date text. */
const ДЕНЬ = /^\d{4}-\d{2}-\d{2}$/u;

export const ТАБЕЛЬ_ЕЩЁ_ЕДЕТ =
  'Подождите: табель ещё едет. На экране пока прежний объект или месяц, править его нельзя. Обычно это доля секунды.';
export const НИЧЕГО_НЕ_ЛОЖИТСЯ =
  'Из вставленного не ложится ничего. Причины перечислены слева: поправьте кусок в книге и вставьте заново.';
export const ПУСТО_В_СЕТКЕ =
  'На этом объекте за выбранный месяц никто не назначен. Поставьте людей в разделе «Люди».';

export interface TimesheetScreenProps {
  search: SearchState;
  /** Writes one filter into the address (null removes it) and closes every open panel. */
  onFilter: (key: string, value: string | null) => void;
}

/** Whether the grid on screen is the chosen site's and month's own. */
export function своя(сетка: GridOut, siteId: string, месяц: Period): boolean {
  const период = поле(сетка, 'period');
  return (
    поле(период, 'site_id') === siteId &&
    поле(период, 'year') === месяц.year &&
    поле(период, 'month') === месяц.month
  );
}

/** The result line of building the schedule. */
export function итогГрафика(ответ: {
  created: number;
  skipped: number;
  rows_without_schedule: string[];
}): string {
  let text = `Заведено дней по графику: ${ответ.created}`;
  if (ответ.skipped > 0) text += `, уже было заполнено: ${ответ.skipped}`;
  if (ответ.rows_without_schedule.length > 0)
    text += `. График не построен: ${ответ.rows_without_schedule.join('; ')} — у поста не задан режим работы`;
  return text;
}

export function итогЗаполнения(filled: number): string {
  return filled === 0
    ? 'Проставлять было нечего: часы уже стоят везде, где есть график.'
    : `Часы проставлены по графику: ${filled}. Исключения не тронуты.`;
}

export function итогПовтора(ответ: {
  source_date: string | null;
  filled: number;
  skipped: number;
  rows: number;
}): string {
  if (ответ.source_date === null) return 'Повторять нечего: в этом месяце ещё ничего не отмечено.';
  const пропуск = ответ.skipped > 0 ? `, пропущено уже отмеченных ${ответ.skipped}` : '';
  return `Повторили ${formatDateOnly(ответ.source_date)} до конца месяца: заполнено ${ответ.filled} по ${ответ.rows} людям${пропуск}.`;
}

export function TimesheetScreen({ search, onFilter }: TimesheetScreenProps) {
  const месяц = parsePeriod(search.filters[FILTER_PERIOD]);
  const права = useAuthStore((s) => s.permissions);
  const периоды = usePeriods(месяц);
  // Sites of the month the screen can offer: a record with its site's id.
  const items = периоды.data?.items.filter((p) => typeof поле(p, 'site_id') === 'string');
  const siteId = search.filters[FILTER_SITE] || items?.[0]?.site_id || null;
  const сетка = useGrid(siteId, месяц);
  // Started together with the grid, so the action strip has its count by the grid's first frame.
  useOnShiftUnassigned(siteId, siteId !== null && can(права, ПРАВО_ПРОДЛЕВАТЬ));

  const [итог, setИтог] = useState<string | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);

  const опции = (items ?? []).map((p) => ({
    value: p.site_id,
    label: isolate(
      (typeof p.site_name === 'string' && p.site_name.trim() !== '' ? p.site_name : null) ?? p.site_id,
    ),
  }));
  const ошибкаСписка = периоды.error instanceof ApiError ? периоды.error : null;
  const шаг = (сдвиг: number) => onFilter(FILTER_PERIOD, formatPeriodKey(shiftPeriod(месяц, сдвиг)));

  return (
    <div className="flex min-h-0 flex-1 flex-col bg-bg-weak-50" data-экран="timesheet">
      <Toolbar>
        <div className="w-80">
          <SelectField
            id="timesheet-site"
            label="Объект"
            value={siteId ?? NO_VALUE}
            onChange={(v) => onFilter(FILTER_SITE, v === NO_VALUE ? null : v)}
            options={опции}
            placeholder="выберите объект"
            pending={периоды.isPending}
            failed={периоды.isError && !items}
            failedError={ошибкаСписка}
            emptyNote="Объектов, доступных вам, нет. Их назначает администратор."
          />
        </div>
        <PeriodStepper
          label="Месяц табеля"
          title={formatPeriodTitle(месяц)}
          onPrev={() => шаг(-1)}
          onNext={() => шаг(1)}
        />
      </Toolbar>
      {siteId === null ? (
        периоды.isError ? (
          <ErrorState
            subject="список объектов табеля"
            error={периоды.error}
            onRetry={() => void периоды.refetch()}
          />
        ) : периоды.isPending ? (
          <div className="flex flex-col gap-3 px-5 py-3">
            <GridSkeleton rows={2} />
            <GridSkeleton />
          </div>
        ) : (
          <div className="flex flex-1 items-center justify-center">
            <EmptyState
              icon={RiBuilding2Line}
              title="Объектов, доступных вам, нет"
              description="Табель ведётся по объекту, а вам сейчас не назначен ни один. Объекты назначает администратор — попросите добавить вас, и табель появится здесь."
            />
          </div>
        )
      ) : (
        <ScreenState
          data={сетка.data}
          error={сетка.error instanceof ApiError ? сетка.error : ((сетка.error as never) ?? null)}
          subject="табель объекта"
          isEmpty={() => false}
          loading={
            <div className="flex flex-col gap-3 px-5 py-3">
              <GridSkeleton rows={2} />
              <GridSkeleton />
            </div>
          }
          empty={null}
          onRetry={() => void сетка.refetch()}
        >
          {(d) => (
            <СтрокаИлиМетка record={d} id={siteId} className="px-5 py-3">
              <TimesheetBody
                key={`${String(поле(поле(d, 'period'), 'site_id'))}|${String(поле(поле(d, 'period'), 'year'))}-${String(поле(поле(d, 'period'), 'month'))}`}
                данные={d}
                едет={!своя(d, siteId, месяц)}
                правоПравки={can(права, EDIT_PERMISSION)}
                итог={итог}
                отказ={отказ}
                setИтог={setИтог}
                setОтказ={setОтказ}
              />
            </СтрокаИлиМетка>
          )}
        </ScreenState>
      )}
    </div>
  );
}

interface ТелоProps {
  данные: GridOut;
  /** The grid is the previous site's or month's, shown while the chosen one loads. */
  едет: boolean;
  правоПравки: boolean;
  итог: string | null;
  отказ: string | null;
  setИтог: (v: string | null) => void;
  setОтказ: (v: string | null) => void;
}

function TimesheetBody({ данные, едет, правоПравки, итог, отказ, setИтог, setОтказ }: ТелоProps) {
  // Every write goes to the shown grid's own site and month.
  запись(данные.period, 'period');
  const siteId = нужныйТекст(данные.period.site_id, 'site_id');
  const месяц = useMemo<Period>(
    () => ({ year: данные.period.year, month: данные.period.month }),
    [данные.period.year, данные.period.month],
  );
  const можно = правоПравки && данные.can_edit === true && !едет;
  const посменно = данные.period.entry_mode === 'by_shift';
  const итогиМесяца = поле(данные.period, 'totals');
  const естьСмены = поле(итогиМесяца, 'has_any_shift') === true;
  const пустой = !естьСмены;
  const замок = текстИлиПрочерк(данные.blocked_reason, 'blocked_reason');
  const причинаЯчеек = можно ? null : едет ? ТАБЕЛЬ_ЕЩЁ_ЕДЕТ : (замок ?? НЕТ_ПРАВА_ЯЧЕЙКИ);
  const причинаДействий = едет ? ТАБЕЛЬ_ЕЩЁ_ЕДЕТ : (замок ?? НЕТ_ПРАВА_ДЕЙСТВИЯ);
  // Days that are dates make columns; rows that are records with an assignment go to the grid.
  const дни = useMemo(() => данные.days.filter((d) => typeof d === 'string' && ДЕНЬ.test(d)), [данные.days]);
  const строки = useMemo(
    () =>
      разобрать(
        данные.rows,
        (r) => {
          нужныйТекст(поле(запись(r, 'rows'), 'assignment_id'), 'assignment_id');
          return r as GridRowOut;
        },
        'assignment_id',
      ),
    [данные.rows],
  );

  const ячейка = useSetCell(siteId, месяц);
  const ячейки = useSetCells(siteId, месяц);
  const итоги = useSetMonthTotals(siteId, месяц);
  const режим = useSetEntryMode(siteId, месяц);
  const график = useGenerate(siteId, месяц);
  const поГрафику = useFillByPlan(siteId, месяц);
  const повтор = useCopyDay(siteId, месяц);
  const тип = useSetShiftType(siteId, месяц);
  const примечание = useSetTimesheetNote(siteId, месяц);
  const перечитать = useReadGridAgain(siteId, месяц);

  const ячейкаПиши = useOneActionPerItem(ячейка);
  const итогПиши = useOneActionPerItem(итоги);
  const типПиши = useOneActionPerItem(тип);
  const вставкаЯчеек = useOneAction(ячейки);
  const вставкаИтогов = useOneAction(итоги);
  const режимПиши = useOneAction(режим);
  const графикПиши = useOneAction(график);
  const поГрафикуПиши = useOneAction(поГрафику);
  const повторПиши = useOneAction(повтор);
  const действия = [вставкаЯчеек, вставкаИтогов, режимПиши, графикПиши, поГрафикуПиши, повторПиши];

  const [план, setПлан] = useState<PastePlan<GridRowOut> | null>(null);
  const [переход, setПереход] = useState<EntryMode | null>(null);
  const [позиция, setПозиция] = useState(0);
  const сетьRef = useRef<HTMLDivElement>(null);
  const подсказкаRef = useRef<HTMLDivElement>(null);

  const состояние = useMemo(
    () =>
      посменно && строки.сбои.length === 0
        ? состояниеДней(строки.строки, дни, поле(итогиМесяца, 'norm_per_day') as string | null, { естьСмены })
        : new Map(),
    [строки, дни, итогиМесяца, естьСмены, посменно],
  );
  const короткие = useMemo(() => дниНедобора(состояние), [состояние]);
  const columns = useMemo(
    () =>
      buildColumns({
        days: дни,
        canEdit: можно,
        blockedReason: причинаЯчеек,
        monthTotalMode: !посменно,
        состояние,
      }),
    [дни, можно, причинаЯчеек, посменно, состояние],
  );

  const очистить = () => {
    setИтог(null);
    setОтказ(null);
    for (const д of действия) д.refuse(null);
  };

  /** An item's write; a refused press (the same cell still on its way) says why. */
  const поЭлементу = <I, R>(действие: PerItemAction<I, R>, item: string, input: I) => {
    if (!действие.run(item, () => input)) setОтказ(действие.of(item).refusal);
  };

  const кнопка = (пуск: () => void) => () => {
    if (!можно) {
      setИтог(null);
      setОтказ(причинаДействий);
      return;
    }
    очистить();
    пуск();
  };

  const создать = кнопка(() =>
    графикПиши.run(() => undefined, { onSuccess: (о) => о && setИтог(итогГрафика(о)) }),
  );
  const отметить = кнопка(() =>
    поГрафикуПиши.run(() => undefined, { onSuccess: (о) => о && setИтог(итогЗаполнения(о.filled)) }),
  );
  const повторить = кнопка(() =>
    повторПиши.run(() => undefined, { onSuccess: (о) => о && setИтог(итогПовтора(о)) }),
  );

  const сохранить = (row: GridRowOut, columnId: string, value: string) => {
    очистить();
    if (columnId === COLUMN_MONTH_TOTAL) поЭлементу(итогПиши, row.assignment_id, [вИтог(row, value)]);
    else поЭлементу(ячейкаПиши, `${row.assignment_id}:${columnId}`, вЯчейку(row, columnId, value));
  };

  const вставить = (p: PastePlan<GridRowOut>) => {
    очистить();
    setПлан(p);
  };

  const применить = () => {
    очистить();
    if (!план || план.accepted.length === 0) {
      setОтказ(НИЧЕГО_НЕ_ЛОЖИТСЯ);
      return;
    }
    const p = план;
    const ушёл = посменно
      ? вставкаЯчеек.run(() => p.accepted.map((a) => вЯчейку(a.row, a.columnId, a.value)))
      : вставкаИтогов.run(() =>
          p.accepted.filter((a) => a.columnId === COLUMN_MONTH_TOTAL).map((a) => вИтог(a.row, a.value)),
        );
    if (ушёл) setПлан(null);
  };

  const выбратьРежим = (value: string) => {
    const mode = value as EntryMode;
    if (mode === данные.period.entry_mode) return;
    очистить();
    if (!можно) {
      setОтказ(причинаДействий);
      return;
    }
    setПереход(mode);
  };

  const переключить = () => {
    const mode = переход;
    if (!mode) return;
    режимПиши.run(() => mode, { onSuccess: () => setПереход(null) });
  };

  const показатьДень = () => {
    if (короткие.length === 0) return;
    const i = позиция % короткие.length;
    const day = короткие[i]!;
    setПозиция((i + 1) % короткие.length);
    const head = сетьRef.current?.querySelector<HTMLElement>(`[data-column="${day}"]`);
    head?.scrollIntoView({ behavior: 'smooth', inline: 'center', block: 'nearest' });
  };

  const меню = (row: GridRowOut): ПунктМеню[] =>
    можно
      ? пунктыТипаСмены(row, (shift_type) => {
          setИтог(null);
          поЭлементу(типПиши, row.assignment_id, { assignment_id: row.assignment_id, shift_type });
        })
      : [];

  const видимыйОтказ = отказ ?? действия.find((д) => д.refusal)?.refusal ?? null;

  const ошибки = [
    ячейка.error,
    итоги.error,
    ячейки.error,
    график.error,
    поГрафику.error,
    повтор.error,
    тип.error,
    режим.error,
  ].filter((e) => e != null);

  return (
    <div
      className="flex min-h-0 flex-1 flex-col gap-3 overflow-y-auto px-5 py-3 узко:px-4"
      data-табель={siteId}
    >
      <СтрокаИлиМетка record={итогиМесяца} id={siteId} as="p">
        <TotalsBar
          totals={данные.period.totals}
          проблемныеДни={короткие}
          наКакойСмотрим={короткие.length > 0 ? позиция % короткие.length : 0}
          показатьДень={короткие.length > 0 ? показатьДень : undefined}
        />
      </СтрокаИлиМетка>
      <div className="flex flex-wrap items-center gap-2" data-полоса-действий="">
        <div ref={подсказкаRef} className="w-64">
          <Подсказка урок="способ-табеля" якорь={подсказкаRef} />
          <SegmentedControl.Root value={данные.period.entry_mode} onValueChange={выбратьРежим}>
            <SegmentedControl.List aria-label="Способ ведения табеля">
              <SegmentedControl.Trigger value="month_total">Итог за месяц</SegmentedControl.Trigger>
              <SegmentedControl.Trigger value="by_shift">По сменам</SegmentedControl.Trigger>
            </SegmentedControl.List>
          </SegmentedControl.Root>
        </div>
        <div className="flex-1" />
        {посменно && (
          <>
            <ScheduleButton
              главная={пустой && можно}
              onClick={создать}
              занята={графикПиши.busy}
              занятаТекст="Строим…"
            >
              Создать график
            </ScheduleButton>
            <ScheduleButton onClick={отметить} занята={поГрафикуПиши.busy} занятаТекст="Отмечаем…">
              Отметить по графику
            </ScheduleButton>
            <ScheduleButton onClick={повторить} занята={повторПиши.busy} занятаТекст="Повторяем…">
              Повторить день
            </ScheduleButton>
          </>
        )}
        {!едет && (
          <>
            <СтрокаИлиМетка record={siteId} id={siteId} as="span">
              <КнопкаНеПопалиВТабель siteId={siteId} месяц={месяц} />
            </СтрокаИлиМетка>
            <СтрокаИлиМетка record={данные.period} id={siteId} as="span">
              <ClosePeriodBar
                период={данные.period}
                siteId={siteId}
                месяц={месяц}
                строк={данные.rows.length}
                главная={!пустой}
              />
            </СтрокаИлиМетка>
          </>
        )}
      </div>
      {замок && (
        <Alert.Root variant="lighter" status="warning" size="small" data-замок="">
          <Alert.Icon as={RiLockLine} />
          <span className="min-w-0 [overflow-wrap:anywhere] [unicode-bidi:isolate]">{замок}</span>
        </Alert.Root>
      )}
      {итог && (
        <p
          role="status"
          className="rounded-lg bg-bg-weak-50 px-3 py-2 text-paragraph-sm text-text-sub-600"
          data-итог-табеля=""
        >
          {итог}
        </p>
      )}
      {видимыйОтказ && (
        <Alert.Root variant="lighter" status="warning" size="small" role="status" data-отказ-табеля="">
          {видимыйОтказ}
        </Alert.Root>
      )}
      {ошибки.map((e, i) => (
        <ErrorAlert key={i} error={e} />
      ))}
      {план && <ПланВставки план={план} применить={применить} отменить={() => setПлан(null)} />}
      {переход && (
        <div
          className="flex flex-wrap items-center gap-3 rounded-xl bg-bg-white-0 p-3 ring-1 ring-inset ring-stroke-soft-200"
          data-переход=""
        >
          <p className="min-w-0 flex-1 text-paragraph-sm">{вопросПереключения(данные, переход)}</p>
          <Button.Root
            type="button"
            variant="error"
            size="xsmall"
            onClick={переключить}
            aria-busy={режимПиши.busy || undefined}
          >
            {режимПиши.busy ? 'Переключаем…' : 'Переключить'}
          </Button.Root>
          <Button.Root
            type="button"
            variant="neutral"
            mode="stroke"
            size="xsmall"
            onClick={() => setПереход(null)}
          >
            Оставить как есть
          </Button.Root>
        </div>
      )}
      <НеПрочитанные сбои={строки.сбои} что="Строки, которые не удалось показать" />
      <div ref={сетьRef} className="flex min-h-72 flex-1 flex-col">
        <DataGrid
          rows={строки.строки}
          columns={columns}
          rowKey={(r) => r.assignment_id}
          rowLabel={(r) => нужныйТекст(r.employee_name, 'employee_name')}
          onCommit={можно ? сохранить : undefined}
          onPaste={можно ? вставить : undefined}
          menuExtras={можно ? меню : undefined}
          validate={(value, _cell, columnId) => проверитьЧасы(value, columnId === COLUMN_MONTH_TOTAL)}
          onBlocked={(reason) => {
            setИтог(null);
            setОтказ(reason);
          }}
          emptyText={ПУСТО_В_СЕТКЕ}
        />
      </div>
      <СтрокаИлиМетка record={данные.period} id={siteId} as="p">
        <ПримечанияОбъекта
          данные={данные}
          правится={можно}
          запретПричина={едет ? ТАБЕЛЬ_ЕЩЁ_ЕДЕТ : замок}
          запись={примечание}
          перечитать={перечитать}
        />
      </СтрокаИлиМетка>
    </div>
  );
}

/** A button of the schedule's writes: the words of its pending state while its write travels. */
function ScheduleButton({
  главная = false,
  onClick,
  занята,
  занятаТекст,
  children,
}: {
  главная?: boolean;
  onClick: () => void;
  занята: boolean;
  занятаТекст: string;
  children: ReactNode;
}) {
  return (
    <Button.Root
      type="button"
      variant={главная ? 'primary' : 'neutral'}
      mode={главная ? 'filled' : 'stroke'}
      size="small"
      onClick={onClick}
      aria-busy={занята || undefined}
    >
      {занята ? занятаТекст : children}
    </Button.Root>
  );
}
