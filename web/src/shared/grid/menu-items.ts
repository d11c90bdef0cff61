// The items of the grid's cell menu and what each does: copy and paste through the system
// clipboard, clear, "where this number comes from", then the screen's own items about the row;
// and the menu's caption. Pure of React: the grid hands in the selection, the cell under the
// cursor and its callbacks.
// Decisions:
// - Every item is always offered and answers in words when it cannot act (a read-only grid, a
//   clipboard the system withholds, an empty clipboard): an item that silently does nothing
//   teaches people that the menu is broken.
// - The clipboard is asked at once, inside the press: the browser gives it only within the
//   person's gesture. Paste and clear never write: they hand the screen a plan.
// - "Откуда это число" opens the cell's source where it has one; a typed cell says it comes from
//   no calculation, any other says why it is not typed into.
// - The screen's items come last, after a line, since they answer another question (the row,
//   not the cell).
// - The caption counts the cells of a selection, else names the cursor's cell by its row and
//   column, as the cell is named to a screen reader.
import { countLabel } from '@/shared/text/plural';
import { labelOf, reasonOf } from './cells';
import { planClear, planPaste, type PastePlan } from './paste';
import { ПУСТОЙ_БУФЕР, ТОЛЬКО_ЧТЕНИЕ, откудаВвод, отказБуфера } from './причины';
import { copyText, rangeSize, type GridRange } from './selection';
import type { CellSource, CellState, CellValidator, GridColumn, GridCursor } from './types';
import type { ПунктМеню } from './МенюЯчейки';

export interface MenuClipboard {
  writeText?(text: string): Promise<void>;
  readText?(): Promise<string>;
}

export interface CellMenuContext<TRow> {
  rows: readonly TRow[];
  columns: readonly GridColumn<TRow>[];
  /** The selection, or the cursor's cell alone. */
  range: GridRange | null;
  /** The cell under the cursor. */
  cursorCell: { row: TRow; column: GridColumn<TRow>; state: CellState } | null;
  /** Whether the person has a keyboard (the refusals then name the shortcut). */
  keyboard: boolean;
  clipboard: MenuClipboard | undefined;
  validate?: CellValidator;
  onPaste?: (plan: PastePlan<TRow>) => void;
  onOpenSource?: (source: CellSource, context: { row: TRow; columnId: string }) => void;
  /** The screen's own items about the cursor's row. */
  extras: readonly ПунктМеню[];
  refuse: (text: string) => void;
}

export function cellMenuItems<TRow>(m: CellMenuContext<TRow>): ПунктМеню[] {
  const where = m.range;
  const items: ПунктМеню[] = [
    {
      подпись: 'Копировать',
      выполнить: () => {
        if (!where) return;
        const text = copyText({ rows: m.rows, columns: m.columns, range: where });
        if (!m.clipboard?.writeText) return m.refuse(отказБуфера('скопировать', m.keyboard));
        m.clipboard.writeText(text).catch(() => m.refuse(отказБуфера('скопировать', m.keyboard)));
      },
    },
    {
      подпись: 'Вставить',
      выполнить: () => {
        if (!where) return;
        const onPaste = m.onPaste;
        if (!onPaste) return m.refuse(ТОЛЬКО_ЧТЕНИЕ);
        if (!m.clipboard?.readText) return m.refuse(отказБуфера('вставить', m.keyboard));
        m.clipboard.readText().then(
          (text) => {
            if (text === '') return m.refuse(ПУСТОЙ_БУФЕР);
            onPaste(
              planPaste({
                clipboard: text,
                rows: m.rows,
                columns: m.columns,
                rowIndex: where.fromRow,
                columnIndex: where.fromColumn,
                validate: m.validate,
              }),
            );
          },
          () => m.refuse(отказБуфера('вставить', m.keyboard)),
        );
      },
    },
    {
      подпись: 'Очистить',
      выполнить: () => {
        if (!where) return;
        if (!m.onPaste) return m.refuse(ТОЛЬКО_ЧТЕНИЕ);
        m.onPaste(planClear({ rows: m.rows, columns: m.columns, range: where, validate: m.validate }));
      },
    },
    {
      подпись: 'Откуда это число',
      черта: true,
      выполнить: () => {
        const hit = m.cursorCell;
        if (!hit) return;
        if (hit.state.source && m.onOpenSource) {
          m.onOpenSource(hit.state.source, { row: hit.row, columnId: hit.column.id });
        } else if (hit.state.behaviour === 'input') m.refuse(откудаВвод(hit.column.title));
        else m.refuse(reasonOf(hit.state));
      },
    },
  ];
  m.extras.forEach((item, i) => items.push(i === 0 ? { ...item, черта: true } : item));
  return items;
}

const CELL_FORMS = ['ячейка', 'ячейки', 'ячеек'] as const;

/** What the menu is about: the count of selected cells, else the cursor's cell; empty without a cursor. */
export function menuCaption<TRow>(
  rows: readonly TRow[],
  columns: readonly GridColumn<TRow>[],
  rowLabel: (row: TRow) => string,
  cursor: GridCursor | null,
  multi: GridRange | null,
): string {
  if (!cursor) return '';
  if (multi) return `Выделено ${countLabel(rangeSize(multi), CELL_FORMS)}`;
  return `${labelOf(rowLabel, rows[cursor.rowIndex]!)}, ${columns[cursor.columnIndex]!.title}`;
}
