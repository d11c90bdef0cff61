// The selected sheet's work area: the review bar, the totals bar with its footer (rows caption,
// template, «Добавить человека», «Пересчитать», the slice moment), the life-cycle bar, the sheet's
// warnings, the grid, and under the grid the paste plan, the saving notice, the errors and one
// explanation strip. Amounts are typed and pasted here, saved as one batch per person.
// Decisions:
// - Bars and grid are built from the same grid answer, so they never disagree. The grid's rows,
//   columns and check are kept while the answer and the editing state stay the same (the person
//   panel opens through a ref to the latest callback): new ones on every render redrew every row
//   of the sheet whenever a word appeared in the strip under it.
// - The area is mounted anew per sheet id (the screen keys it by the address). While the previous
//   sheet's answer is still on screen its numbers stay visible, but nothing acts on them: cells
//   are not typed into, no panel opens, the bar takes no step, nothing is pasted or recalculated.
//   The ids on screen belong to the sheet being left.
// - Editable means the edit right, the sheet's `can_edit` and the answer on screen being current.
//   Nothing is disabled for lack of it: a press is answered in words in the strip.
// - Whatever comes and goes stands below the grid: a line inserted above it would push the rows
//   down between the two clicks of a double click, and the cell's source would not open.
// - The grid keeps at least 18 rem of height and the area scrolls as a whole when the bars and
//   the lines below need more: beside the registry at 1280×800 the bars alone filled the pane,
//   and the grid was squeezed to its header and footer with no row left to type into.
// - A typed save names the person's new total, which is why a bonus is typed; the total is the
//   server's, never computed here. With several saves in flight the words follow the latest one.
// - A paste never writes by itself: its plan is shown first and «Применить» writes one batch per
//   person, all at once. Every person whose batch failed is listed with the server's envelope until
//   the list is dismissed or the next paste arrives: otherwise an early failure would hide behind
//   a later success. A 409 among them still refetches the section (the cache's hook does).
// - Saves and the recalculation go through the action layer: a person's save at a time (./запись),
//   and a press of «Пересчитать» while one runs, or after it until the sheet is read again, is
//   refused in words and sends nothing. The recalculation's words read each part of its report on
//   its own: a part that cannot be read says «не читается» in its place and the rest still says the
//   sheet was recalculated (a report without `summary` once threw where the words were made).
// - A refusal or message belongs to the answer it was said over: said while the previous sheet
//   was on screen, it goes when the sheet itself arrives.
// - Each bar stands in its own boundary: a figure of another server version shows the marker in
//   its place, a bar that cannot be drawn at all shows it instead of the bar, and the grid (whose
//   cells fail alone) stays. Server texts in our sentences are isolated for direction.
import { RiFileWarningLine, RiLockLine } from '@remixicon/react';
import { useCallback, useMemo, useRef, useState } from 'react';
import type { PayrollGridOut } from '@/shared/api/endpoints/payroll';
import { DataGrid, ПланВставки, type CellSource, type PastePlan } from '@/shared/grid';
import { Подсказка } from '@/shared/hints/Подсказка';
import { formatKopecks } from '@/shared/money/format';
import { isolate } from '@/shared/text/isolate';
import { UNREADABLE } from '@/shared/ui/unreadable';
import { countLabel } from '@/shared/text/plural';
import { formatDataAsOf } from '@/shared/time/format';
import { formatPeriodKey } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { PENDING_TEXT, READING_TEXT, useOneAction } from '@/shared/forms';
import {
  PANEL_SHEET_ADD,
  PANEL_SHEET_PERSON,
  PANEL_SHEET_REVIEW,
  PANEL_SHEET_TARIFF,
  РАЗДЕЛИТЕЛЬ_ОБЪЕКТА,
} from '../route';
import { ApproveBar } from './ApproveBar';
import { buildColumns, проверкаЯчеек } from './columns';
import { buildReview, buildTotals } from './итоги';
import { ReviewBar } from './ReviewBar';
import { flattenEmployees, type SheetRow } from './rows';
import { RowsCaption, TotalsBar } from './TotalsBar';
import { НЕ_РАЗОБРАЛАСЬ, партииВставки, суммаЯчейкиИзТекста } from './вставка';
import { useCellSaves } from './запись';
import { useRecalculate } from './queries';
import { названиеСостояния } from './реестр';
import { ВНЕШНИЙ_ТЕКСТ, Запись, копейки, маркер, поле, попытка, текст, текстИлиНет } from './чтение';

export const ВЕДОМОСТЬ_ЕЩЁ_ЕДЕТ =
  'Эта ведомость ещё едет: на экране пока числа предыдущей. Панель откроется, как только приедут новые — обычно это доля секунды.';
export const ПРАВКА_ЕЩЁ_ЕДЕТ = 'Ведомость ещё едет: числа на экране пока от предыдущей, править их нельзя.';
export const ПРАВКА_НЕ_ВАША = 'Править ведомость может финансовый отдел или администратор.';
export const КОЛОНКА_НЕ_ВВОДИТСЯ =
  'Эта колонка вводом не правится: значение приходит из своего источника — часы из табеля, официальная часть из контура выплат, удержания из долгов человека.';
export const ВСТАВИТЬ_НЕЛЬЗЯ =
  'Вставить в ведомость нельзя: ввод прямо в неё подключается вместе с расчётом. Часы правятся в табеле объекта, ставка — в карточке назначения, официальная часть приходит из контура выплат.';
export const НИЧЕГО_НЕ_ЛОЖИТСЯ =
  'Из вставленного не ложится ничего. Причины перечислены слева: поправьте кусок и вставьте заново.';
export const ПЕРЕСЧЁТ_НЕ_ВАШ = 'Пересчитывает ведомость финансовый отдел или администратор.';
export const ПЕРЕСЧИТАТЬ_НЕЛЬЗЯ = 'Эту ведомость сейчас пересчитать нельзя.';
export const ДОБАВЛЕНИЕ_НЕ_ВАШЕ = 'Добавляет людей в ведомость финансовый отдел или администратор.';
export const ДОБАВИТЬ_НЕЛЬЗЯ = 'В эту ведомость сейчас добавить человека нельзя.';
export const ЗАПИСЫВАЕМ =
  'Записываем и пересчитываем человека целиком: каскад удержаний применяется ко всем его строкам сразу. Введённое не потеряется — дождитесь итога.';
export const ПУСТАЯ_СЕТКА =
  'В этой ведомости нет ни одной строки: на объект за этот месяц никого не назначили. Поставьте людей в разделе «Люди» и нажмите «Пересчитать».';

/** The server's reason why the sheet is closed for edits, or null; a reason that is no text counts as none. */
const причинаБлокировки = (payroll: PayrollGridOut['payroll']): string | null => {
  const причина = поле(payroll, 'blocked_reason');
  return typeof причина === 'string' && причина.trim() !== '' ? причина.trim() : null;
};

/** Why input cells of this sheet are not typed into now; first match wins. */
export function почемуНеПравится(ответ: PayrollGridOut, правит: boolean, текущая: boolean): string {
  if (!правит) return ПРАВКА_НЕ_ВАША;
  if (!текущая) return ПРАВКА_ЕЩЁ_ЕДЕТ;
  const причина = причинаБлокировки(ответ.payroll);
  if (причина) return причина;
  if (!ответ.payroll.can_edit) {
    const состояние = попытка(() => названиеСостояния(ответ.payroll), null);
    return состояние
      ? `Ведомость в состоянии «${isolate(состояние)}»: суммы в ней больше не правятся.`
      : 'Суммы в этой ведомости больше не правятся.';
  }
  return КОЛОНКА_НЕ_ВВОДИТСЯ;
}

/** The words after a recalculation of the sheet. */
export function словаПересчёта(ответ: { summary: unknown; config_version: unknown; review?: unknown }): string {
  const главное =
    typeof ответ.summary === 'string' && ответ.summary.trim() !== ''
      ? ответ.summary.trim().replace(/[.!]+$/u, '')
      : `Ведомость пересчитана, итог ${UNREADABLE}`;
  const набор = typeof ответ.config_version === 'string' ? ответ.config_version : UNREADABLE;
  const хвост =
    ответ.review === undefined || (Array.isArray(ответ.review) && ответ.review.length === 0)
      ? ' Замечаний нет.'
      : Array.isArray(ответ.review)
        ? ` В разбор попало ${ответ.review.length}: нажмите «Разобрать» в полосе сверху.`
        : ` Разбор ${UNREADABLE}.`;
  return `${главное}. Набор настроек расчёта: ${набор}.${хвост}`;
}

export interface СеткаProps {
  ответ: PayrollGridOut;
  /** The answer on screen is the sheet in the address. */
  текущая: boolean;
  срез: number | null;
  правит: boolean;
  открыть: (kind: string, id: string) => void;
}

interface НеЗаписалось {
  name: string;
  error: unknown;
}

export function Сетка({ ответ, текущая, срез, правит, открыть }: СеткаProps) {
  const ведомость = ответ.payroll;
  const [сказано, setСказано] = useState<{ текст: string; при: boolean } | null>(null);
  const пояснение = сказано && сказано.при === текущая ? сказано.текст : null;
  const сказать = (текст: string | null) => setСказано(текст === null ? null : { текст, при: текущая });
  const [план, setПлан] = useState<PastePlan<SheetRow> | null>(null);
  const [неЗаписались, setНеЗаписались] = useState<{ из: number; кто: НеЗаписалось[] } | null>(null);
  const [ошибкаЗаписи, setОшибкаЗаписи] = useState<unknown>(null);
  const последняя = useRef(0);
  const вставка = useRef(0);
  const { записать, вПути, ждут } = useCellSaves(ведомость.id);
  // No key: a recalculation makes no money record, and a repeat after a fix must recalculate.
  const пересчёт = useOneAction(useRecalculate(ведомость.id));
  const сетка = useRef<HTMLDivElement>(null);

  const правится = правит && ведомость.can_edit && текущая;
  const отказНеПравится = (безПрава: string, нельзя: string) => {
    if (!правит) return безПрава;
    if (!текущая) return ПРАВКА_ЕЩЁ_ЕДЕТ;
    return причинаБлокировки(ведомость) ?? нельзя;
  };

  const открытьЕсли = (kind: string, id: string) => {
    if (!текущая) return сказать(ВЕДОМОСТЬ_ЕЩЁ_ЕДЕТ);
    сказать(null);
    открыть(kind, id);
  };

  const сохранитьЯчейку = (row: SheetRow, columnId: string, value: string) => {
    сказать(null);
    const amount = суммаЯчейкиИзТекста(value);
    if (amount === null) return сказать(НЕ_РАЗОБРАЛАСЬ);
    const номер = ++последняя.current;
    setОшибкаЗаписи(null);
    записать(row.employee.employee_id, row.employee.version, [{ column_code: columnId, amount }]).then(
      (человек) => {
        if (номер !== последняя.current) return;
        const имя = попытка(() => isolate(текст(человек.employee_name, 'employee_name')), 'Человек');
        const итог = попытка(() => formatKopecks(копейки(человек.total_payout, 'total_payout')), null);
        сказать(итог === null ? `${имя}: записано.` : `${имя}: записано, итог к выплате стал ${итог}.`);
      },
      (error: unknown) => {
        if (номер === последняя.current) setОшибкаЗаписи(error);
      },
    );
  };

  const принятьПлан = (plan: PastePlan<SheetRow>) => {
    if (!правится) {
      setПлан(null);
      return сказать(текущая ? ВСТАВИТЬ_НЕЛЬЗЯ : ПРАВКА_ЕЩЁ_ЕДЕТ);
    }
    сказать(null);
    setНеЗаписались(null);
    setПлан(plan);
  };

  const применить = () => {
    if (!план) return;
    if (план.accepted.length === 0) return сказать(НИЧЕГО_НЕ_ЛОЖИТСЯ);
    if (!правится) {
      setПлан(null);
      return сказать(текущая ? ВСТАВИТЬ_НЕЛЬЗЯ : ПРАВКА_ЕЩЁ_ЕДЕТ);
    }
    setПлан(null);
    сказать(null);
    setНеЗаписались(null);
    setОшибкаЗаписи(null);
    const номер = ++вставка.current;
    const партии = партииВставки(план.accepted);
    void Promise.allSettled(партии.map((п) => записать(п.employeeId, п.version, п.cells))).then((итоги) => {
      const кто = итоги.flatMap((итог, i) =>
        итог.status === 'rejected' ? [{ name: партии[i]!.name, error: итог.reason as unknown }] : [],
      );
      if (номер === вставка.current && кто.length > 0) setНеЗаписались({ из: партии.length, кто });
    });
  };

  const пересчитать = () => {
    if (!правится) return сказать(отказНеПравится(ПЕРЕСЧЁТ_НЕ_ВАШ, ПЕРЕСЧИТАТЬ_НЕЛЬЗЯ));
    let собран = false;
    const ушёл = пересчёт.run(
      () => {
        собран = true;
        сказать(null);
        return undefined;
      },
      { onSuccess: (отчёт) => отчёт && сказать(словаПересчёта(отчёт)) },
    );
    // A press the layer refused is told in the strip, where every word of the area stands.
    if (!ушёл && !собран) сказать(пересчёт.reading ? READING_TEXT : PENDING_TEXT);
  };

  const добавить = () => {
    if (!правится) return сказать(отказНеПравится(ДОБАВЛЕНИЕ_НЕ_ВАШЕ, ДОБАВИТЬ_НЕЛЬЗЯ));
    сказать(null);
    открыть(PANEL_SHEET_ADD, ведомость.id);
  };

  const связан = ведомость.official_period_id != null;
  const totals = buildTotals(ответ.employees, ответ.totals, ответ.calculated, связан);
  const review = buildReview(
    ответ.employees,
    ответ.totals,
    ответ.calculated,
    ведомость.rows_without_rate,
    связан,
  );
  const rows = useMemo(() => flattenEmployees(ответ.employees), [ответ.employees]);
  const templateColumns = useMemo(() => ответ.columns ?? [], [ответ.columns]);
  const открытьЧеловека = useRef(открытьЕсли);
  открытьЧеловека.current = открытьЕсли;
  const blockedReason = почемуНеПравится(ответ, правит, текущая);
  const periodTitle = ведомость.period_title || null;
  const columns = useMemo(
    () =>
      buildColumns({
        columns: templateColumns,
        totals: ответ.totals,
        calculated: ответ.calculated,
        canEdit: правится,
        blockedReason,
        periodTitle,
        onOpenPerson: (r) => открытьЧеловека.current(PANEL_SHEET_PERSON, r.employee.id),
      }),
    [templateColumns, ответ.totals, ответ.calculated, правится, blockedReason, periodTitle],
  );
  const validate = useMemo(() => проверкаЯчеек(templateColumns), [templateColumns]);
  const openSource = useCallback(
    (source: CellSource) => открытьЧеловека.current(source.panel, source.id),
    [],
  );
  const тариф = `${formatPeriodKey({ year: ведомость.period_year, month: ведомость.period_month })}${РАЗДЕЛИТЕЛЬ_ОБЪЕКТА}${ведомость.site_id ?? ''}`;
  const шаблон = попытка(
    () =>
      текстИлиНет(поле(ответ.template, 'title'), 'template.title') ??
      текстИлиНет(ведомость.template_title, 'template_title'),
    null,
  );
  const причинаБлока = причинаБлокировки(ведомость);

  return (
    <div
      className="flex min-h-0 flex-1 flex-col overflow-y-auto"
      data-сетка-ведомости={ведомость.id}
      data-текущая={текущая ? '' : undefined}
    >
      <Запись запись={ответ} вместо={полоса}>
        <ReviewBar
          review={review}
          onOpen={() => открытьЕсли(PANEL_SHEET_REVIEW, ведомость.id)}
          onTariffs={() => открытьЕсли(PANEL_SHEET_TARIFF, тариф)}
        />
      </Запись>
      <Запись запись={ответ} вместо={полоса}>
        <TotalsBar
          totals={totals}
          footer={
            <>
              <RowsCaption totals={totals} />
              <div className="flex flex-wrap items-center gap-2">
                {шаблон && (
                  <span className="text-paragraph-xs text-text-sub-600 [overflow-wrap:anywhere]">
                    Шаблон: {isolate(шаблон)}
                  </span>
                )}
                <Button.Root type="button" variant="neutral" mode="stroke" size="xxsmall" onClick={добавить}>
                  Добавить человека
                </Button.Root>
                <Button.Root
                  type="button"
                  variant="neutral"
                  mode="stroke"
                  size="xxsmall"
                  aria-busy={пересчёт.busy || undefined}
                  onClick={пересчитать}
                >
                  {пересчёт.busy ? 'Считаем…' : 'Пересчитать'}
                </Button.Root>
                {срез !== null && (
                  <span className="text-paragraph-xs text-text-sub-600" data-срез="">
                    {formatDataAsOf(new Date(срез))}
                  </span>
                )}
              </div>
            </>
          }
        />
      </Запись>
      <Запись запись={ответ} вместо={полоса}>
        <ApproveBar payroll={ведомость} employees={ответ.employees} текущая={текущая} правкиЖдут={ждут} />
      </Запись>
      {templateColumns.length === 0 && (
        <p
          className="flex items-start gap-2 border-b border-stroke-soft-200 px-5 py-2 text-paragraph-xs text-text-sub-600"
          data-без-шаблона=""
        >
          <RiFileWarningLine className="size-4 shrink-0 text-warning-base" aria-hidden />У этой ведомости нет
          шаблона колонок, поэтому денежных колонок в ней не будет — только люди и их посты. Шаблон задаётся
          объекту либо его типу в карточке объекта; пока он не задан, суммы считаются, но показать их не в
          чем.
        </p>
      )}
      {причинаБлока && (
        <p
          className={`flex items-start gap-2 border-b border-stroke-soft-200 px-5 py-2 text-paragraph-xs text-text-sub-600 ${ВНЕШНИЙ_ТЕКСТ}`}
          data-блок=""
        >
          <RiLockLine className="size-4 shrink-0 text-text-soft-400" aria-hidden />
          {причинаБлока}
        </p>
      )}
      <div ref={сетка} className="flex min-h-[18rem] flex-1 flex-col bg-bg-white-0">
        <DataGrid
          rows={rows}
          columns={columns}
          rowKey={ключСтроки}
          rowLabel={имяСтроки}
          validate={validate}
          onBlocked={сказать}
          onCommit={правится ? сохранитьЯчейку : undefined}
          onPaste={принятьПлан}
          onOpenSource={openSource}
          emptyText={ПУСТАЯ_СЕТКА}
        />
      </div>
      <Подсказка урок="ячейка-объясняет" якорь={сетка} когда={rows.length > 0} />
      {план && (
        <ПланВставки
          план={план}
          применить={применить}
          отменить={() => setПлан(null)}
          вид="полоса"
          метка="план-вставки"
        />
      )}
      {вПути && (
        <p
          role="status"
          className="border-t border-stroke-soft-200 bg-bg-white-0 px-5 py-2 text-paragraph-xs text-text-sub-600"
          data-записываем=""
        >
          {ЗАПИСЫВАЕМ}
        </p>
      )}
      {неЗаписались && (
        <div
          className="flex flex-col gap-2 border-t border-stroke-soft-200 bg-bg-white-0 px-5 py-2"
          data-не-записались=""
        >
          <div className="flex items-center gap-2">
            <p className="min-w-0 flex-1 text-paragraph-sm text-text-strong-950">
              Из вставки не записалось у{' '}
              {countLabel(неЗаписались.кто.length, ['человека', 'человек', 'человек'])} из {неЗаписались.из}:
              остальные записаны. Поправьте причину и вставьте их заново.
            </p>
            <Button.Root
              type="button"
              variant="neutral"
              mode="ghost"
              size="xxsmall"
              onClick={() => setНеЗаписались(null)}
            >
              Убрать список
            </Button.Root>
          </div>
          {неЗаписались.кто.map((н, i) => (
            <div key={i} className="flex flex-col gap-1" data-не-записался={н.name}>
              <p className={`text-label-sm text-text-strong-950 ${ВНЕШНИЙ_ТЕКСТ}`}>{н.name}</p>
              <ErrorAlert error={н.error} />
            </div>
          ))}
        </div>
      )}
      {ошибкаЗаписи !== null && (
        <div className="border-t border-stroke-soft-200 bg-bg-white-0 px-5 py-2" data-ошибка-записи="">
          <ErrorAlert error={ошибкаЗаписи} />
        </div>
      )}
      {пересчёт.error != null && (
        <div className="border-t border-stroke-soft-200 bg-bg-white-0 px-5 py-2" data-ошибка-пересчёта="">
          <ErrorAlert error={пересчёт.error} />
        </div>
      )}

      {пояснение && (
        <div
          role="status"
          className="flex max-h-24 items-start gap-2 overflow-y-auto border-t border-stroke-soft-200 bg-bg-white-0 px-5 py-2"
          data-отказ=""
        >
          <p className="min-w-0 flex-1 text-paragraph-sm text-text-strong-950">{пояснение}</p>
          <button
            type="button"
            aria-label="Убрать пояснение"
            title="Убрать пояснение"
            className="shrink-0 rounded px-1 text-paragraph-sm text-text-sub-600 hover:text-text-strong-950"
            onClick={() => сказать(null)}
          >
            ✕
          </button>
        </div>
      )}
    </div>
  );
}

const ключСтроки = (r: SheetRow) => r.id;
const имяСтроки = (r: SheetRow) => текст(r.employee.employee_name, 'employee_name');

/** A bar that cannot be drawn: the marker in its place, the rest of the sheet stays. */
function полоса(error: unknown) {
  return (
    <div className="border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-2" data-полоса-не-читается="">
      {маркер(error)}
    </div>
  );
}
