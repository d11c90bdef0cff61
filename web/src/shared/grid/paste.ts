// Reading spreadsheet clipboard text and planning what a paste, a fill-down or a clear would
// write. Nothing here writes: a plan goes to the screen, which shows its summary and applies the
// accepted cells only when the person confirms. A time-keeper who pastes from their own workbook
// and silently loses half the values would find out at the month's reconciliation, after people
// were paid; one keystroke must never silently overwrite a whole sheet.
// Decisions:
// - Line breaks are CR LF, lone CR or LF, and the line feeds at the very end are dropped
//   (spreadsheet programs end a copied range with one, which is no empty row).
// - A value opening with a double quote is read back as the copy wrote it: up to its closing
//   quote, doubled quotes standing for one, tabs and line breaks inside belonging to the value.
//   Broken quoting loses no other value: a quote that never closes is an ordinary character, and
//   text between a closing quote and the next tab stays part of the value.
// - Fill-down and clear hand a ready matrix to the planner, never clipboard text: reading text
//   drops trailing empty values and would shrink a fill or a clear of empty values to one cell.
// - The fill-down sample is the selection's top row, not the cursor's (the selection may have
//   been dragged upwards), and the matrix repeats it over every selected row, the top included.
// - Every planned value is trimmed and goes through the grid's validator, empty ones too, so a
//   clear is refused where an empty value is not allowed.
import { pluralRu } from '@/shared/text/plural';
import { rangeSize, type GridRange } from './selection';
import type { CellValidator, GridColumn } from './types';
import { cellOf } from './cells';

export interface PastePlan<TRow> {
  accepted: { row: TRow; columnId: string; value: string }[];
  /** Refused values counted per reason, in the order each reason first occurred. */
  rejected: { reason: string; count: number }[];
  summary: string;
}

export const ЛИШНИЕ_СТРОКИ = 'строк в буфере больше, чем строк в таблице';
export const ЛИШНИЕ_КОЛОНКИ = 'колонок в буфере больше, чем колонок в таблице';
export const ПРАВИТЬ_НЕЛЬЗЯ = 'править нельзя';
export const СЧИТАЕТСЯ = 'колонка считается, а не вводится';

export function parseClipboard(text: string): string[][] {
  const t = text.replace(/\r\n?/g, '\n').replace(/\n+$/, '');
  const n = t.length;
  const rows: string[][] = [[]];
  let i = 0;
  for (;;) {
    let value = '';
    let j = i;
    let quoted = false;
    if (t[i] === '"') {
      let k = i + 1;
      let inner = '';
      while (k < n) {
        if (t[k] === '"') {
          if (t[k + 1] === '"') {
            inner += '"';
            k += 2;
            continue;
          }
          quoted = true;
          k += 1;
          break;
        }
        inner += t[k];
        k += 1;
      }
      if (quoted) {
        value = inner;
        j = k;
      }
    }
    while (j < n && t[j] !== '\t' && t[j] !== '\n') value += t[j++];
    rows[rows.length - 1]!.push(value);
    if (j >= n) break;
    if (t[j] === '\n') rows.push([]);
    i = j + 1;
    if (i >= n) {
      rows[rows.length - 1]!.push('');
      break;
    }
  }
  return rows;
}

const ФОРМЫ_ЗНАЧЕНИЙ = ['значение', 'значения', 'значений'] as const;

export function planPaste<TRow>({
  clipboard,
  matrix,
  rows,
  columns,
  rowIndex,
  columnIndex,
  validate,
}: {
  clipboard?: string;
  matrix?: readonly (readonly string[])[];
  rows: readonly TRow[];
  columns: readonly GridColumn<TRow>[];
  rowIndex: number;
  columnIndex: number;
  validate?: CellValidator;
}): PastePlan<TRow> {
  const values = matrix ?? parseClipboard(clipboard ?? '');
  const accepted: PastePlan<TRow>['accepted'] = [];
  const refused = new Map<string, number>();
  const refuse = (reason: string, count = 1) => refused.set(reason, (refused.get(reason) ?? 0) + count);

  values.forEach((line, i) => {
    const row = rows[rowIndex + i];
    if (row === undefined) {
      if (line.length > 0) refuse(ЛИШНИЕ_СТРОКИ, line.length);
      return;
    }
    line.forEach((raw, j) => {
      const column = columns[columnIndex + j];
      if (!column) return refuse(ЛИШНИЕ_КОЛОНКИ);
      const cell = cellOf(column, row);
      if (cell.behaviour !== 'input') {
        return refuse(cell.reason ?? (cell.behaviour === 'blocked' ? ПРАВИТЬ_НЕЛЬЗЯ : СЧИТАЕТСЯ));
      }
      const value = raw.trim();
      const refusal = validate?.(value, cell, column.id) ?? null;
      if (refusal !== null) return refuse(refusal);
      accepted.push({ row, columnId: column.id, value });
    });
  });

  const rejected = [...refused].map(([reason, count]) => ({ reason, count }));
  const total = rejected.reduce((sum, r) => sum + r.count, 0);
  const lands = `Ляжет ${accepted.length} ${pluralRu(accepted.length, ФОРМЫ_ЗНАЧЕНИЙ)}`;
  const refusals =
    total > 0 ? `, отклонено ${total}: ${rejected.map((r) => `${r.reason} (${r.count})`).join('; ')}` : '';
  return { accepted, rejected, summary: `${lands}${refusals}.` };
}

interface RangePlanInput<TRow> {
  rows: readonly TRow[];
  columns: readonly GridColumn<TRow>[];
  range: GridRange;
  validate?: CellValidator;
}

/** A ready rectangle of values planned from the range's top-left corner. */
function planOver<TRow>(matrix: string[][], { rows, columns, range, validate }: RangePlanInput<TRow>) {
  return planPaste({
    matrix,
    rows,
    columns,
    rowIndex: range.fromRow,
    columnIndex: range.fromColumn,
    validate,
  });
}

/** Fill-down of a selection of two or more cells with its top row; null for a smaller one. */
export function planFillDown<TRow>(input: RangePlanInput<TRow>): PastePlan<TRow> | null {
  const { rows, columns, range } = input;
  if (rangeSize(range) < 2) return null;
  const top = rows[range.fromRow];
  if (top === undefined) return null;
  const sample: string[] = [];
  for (let c = range.fromColumn; c <= range.toColumn && c < columns.length; c++) {
    const cell = cellOf(columns[c]!, top);
    sample.push(cell.raw ?? cell.text);
  }
  return planOver(
    Array.from({ length: range.toRow - range.fromRow + 1 }, () => sample),
    input,
  );
}

/** Clearing a selection: an empty value for every cell of it, planned like a paste. */
export function planClear<TRow>(input: RangePlanInput<TRow>): PastePlan<TRow> {
  const { range } = input;
  const width = range.toColumn - range.fromColumn + 1;
  return planOver(
    Array.from({ length: range.toRow - range.fromRow + 1 }, () => Array<string>(width).fill('')),
    input,
  );
}
