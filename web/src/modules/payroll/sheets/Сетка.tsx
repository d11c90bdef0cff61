// The selected sheet's area: the review bar, the totals bar with the rows caption, the template's
// name and the moment of the slice, and the sheet in the data grid.
// Decisions:
// - Both bars and the grid are built from the same grid answer on every render, so they never
//   disagree; nothing here sends a request of its own.
// - The area is mounted anew per sheet id (the screen keys it by the address), so a refusal said
//   about a cell of the previous sheet vanishes at the moment of switching. While the previous
//   sheet's answer is still on screen its numbers stay visible, but no cell or button leads into a
//   panel: a panel opened from them would speak of the sheet that is being left.
// - Cells are read here; typing into them is not connected yet, and the reason every input cell
//   gives says exactly that instead of pretending to save. A sheet that may not be edited says
//   why in the server's words.
import { useState } from 'react';
import type { PayrollGridOut } from '@/shared/api/endpoints/payroll';
import { DataGrid, type CellSource } from '@/shared/grid';
import { formatDataAsOf } from '@/shared/time/format';
import { formatPeriodKey } from '@/shared/time/period';
import { PANEL_SHEET_PERSON, PANEL_SHEET_REVIEW, PANEL_SHEET_TARIFF, РАЗДЕЛИТЕЛЬ_ОБЪЕКТА } from '../route';
import { ApproveBar } from './ApproveBar';
import { buildColumns, проверкаЯчеек } from './columns';
import { buildReview, buildTotals } from './итоги';
import { ReviewBar } from './ReviewBar';
import { flattenEmployees } from './rows';
import { RowsCaption, TotalsBar } from './TotalsBar';

export const ВЕДОМОСТЬ_ЕЩЁ_ЕДЕТ =
  'Ведомость ещё едет: на экране пока цифры предыдущей, открывать из них панели нельзя. Обычно это доля секунды.';
export const ПРАВКА_НЕ_ПОДКЛЮЧЕНА =
  'Здесь ведомость пока только читается: ввод сумм в ячейки ещё не подключён.';
export const ПРАВКА_НЕ_ВАША = 'Суммы ведомости правят финансовый отдел и администратор.';

/** Why cells of this sheet are not typed into now. */
export function почемуНеПравится(ответ: PayrollGridOut, правит: boolean): string {
  if (!правит) return ПРАВКА_НЕ_ВАША;
  if (!ответ.payroll.can_edit)
    return (
      ответ.payroll.blocked_reason?.trim() ||
      `Ведомость в состоянии «${ответ.payroll.status_title}»: суммы в ней больше не правятся.`
    );
  return ПРАВКА_НЕ_ПОДКЛЮЧЕНА;
}

export interface СеткаProps {
  ответ: PayrollGridOut;
  /** The answer on screen is the sheet in the address. */
  текущая: boolean;
  срез: number | null;
  правит: boolean;
  открыть: (kind: string, id: string) => void;
}

function SheetArea({ ответ, текущая, срез, правит, открыть }: СеткаProps) {
  // A refusal belongs to the answer it was said over: said while the previous sheet was still on
  // screen, it goes when the sheet itself arrives.
  const [сказано, setСказано] = useState<{ текст: string; при: boolean } | null>(null);
  const отказ = сказано && сказано.при === текущая ? сказано.текст : null;
  const setОтказ = (текст: string | null) => setСказано(текст === null ? null : { текст, при: текущая });
  const ведомость = ответ.payroll;
  const открытьЕсли = (kind: string, id: string) => {
    if (!текущая) return setОтказ(ВЕДОМОСТЬ_ЕЩЁ_ЕДЕТ);
    setОтказ(null);
    открыть(kind, id);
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
  const rows = flattenEmployees(ответ.employees);
  const templateColumns = ответ.columns ?? [];
  const columns = buildColumns({
    columns: templateColumns,
    totals: ответ.totals,
    calculated: ответ.calculated,
    canEdit: false,
    blockedReason: почемуНеПравится(ответ, правит),
    periodTitle: ведомость.period_title || null,
    onOpenPerson: (r) => открытьЕсли(PANEL_SHEET_PERSON, r.employee.id),
  });
  const тариф = `${formatPeriodKey({ year: ведомость.period_year, month: ведомость.period_month })}${РАЗДЕЛИТЕЛЬ_ОБЪЕКТА}${ведомость.site_id ?? ''}`;
  return (
    <div
      className="flex min-h-0 flex-1 flex-col"
      data-сетка-ведомости={ведомость.id}
      data-текущая={текущая ? '' : undefined}
    >
      <ReviewBar
        review={review}
        onOpen={() => открытьЕсли(PANEL_SHEET_REVIEW, ведомость.id)}
        onTariffs={() => открытьЕсли(PANEL_SHEET_TARIFF, тариф)}
      />
      <TotalsBar
        totals={totals}
        footer={
          <>
            <RowsCaption totals={totals} />
            <span className="text-paragraph-xs text-text-sub-600">
              {ответ.template?.title ?? ведомость.template_title ?? 'шаблон по умолчанию'}
              {срез !== null && ` · ${formatDataAsOf(new Date(срез))}`}
            </span>
          </>
        }
      />
      <ApproveBar payroll={ведомость} employees={ответ.employees} текущая={текущая} />
      {templateColumns.length === 0 && (
        <p className="border-b border-stroke-soft-200 px-5 py-2 text-paragraph-xs text-text-sub-600">
          В шаблоне этой ведомости нет ни одной колонки с деньгами: видны только люди и посты. Колонки
          задаются в шаблоне объекта.
        </p>
      )}
      <div className="flex min-h-0 flex-1 flex-col bg-bg-white-0">
        <DataGrid
          rows={rows}
          columns={columns}
          rowKey={(r) => r.id}
          rowLabel={(r) => r.employee.employee_name}
          validate={проверкаЯчеек(templateColumns)}
          onBlocked={setОтказ}
          onOpenSource={(source: CellSource) => открытьЕсли(source.panel, source.id)}
          emptyText="В ведомости нет ни одной строки."
        />
      </div>
      {отказ && (
        <p
          role="status"
          className="border-t border-stroke-soft-200 bg-bg-white-0 px-5 py-2 text-paragraph-sm text-text-strong-950"
          data-отказ=""
        >
          {отказ}
        </p>
      )}
    </div>
  );
}

export { SheetArea as Сетка };
