// The one spreadsheet grid of the system, generic over the row type: rows virtualised, columns
// drawn in full, a cursor and a rectangular selection, editing in place, copy and paste, fill-down
// and a cell menu. This file holds the props and the markup and joins hooks of one concern each:
// cursor and selection, scroll into view, the open edit, the window of rows, clipboard, cell menu.
// Decisions:
// - The hooks are joined in the order they need each other (the edit opens a field through the
//   scroll into view, the window keeps the edit's row drawn); each takes what it reads as
//   arguments, and none reaches into another's state.
// - One set of handlers on the root finds the cell by its `data-cell` address; a press keeps the
//   focus on the root. An answer of the key map goes through one table of actions, every other
//   event to the hook whose action it is.
// - Handlers that outlive a render read the last render through their hook's one ref, so the
//   drawn rows get stable callbacks and a cursor step redraws two rows, not the window.
// - A placement by hand (a click, a key) takes the error line away, unless it holds the refusal
//   of a field still open.
// - The density's class on the root draws rows of the height told to the virtualiser (28, 32 on
//   touch). Sideways the view snaps to column edges beside the pinned column.
import { useMemo, useRef, type Key, type KeyboardEvent, type MouseEvent, type PointerEvent } from 'react';
import { useСреда } from '@/shared/среда';
import * as Tooltip from '@/shared/ui/tooltip';
import { cn } from '@/utils/cn';
import { cellAddress, focusInPlace, ownControl, titleOfCutCell } from './cell-address';
import { footerOf, labelOf } from './cells';
import { GridNotes } from './GridNotes';
import { GridFooter, GridHeader, GridRow, Spacer, измеритьКолонки } from './GridRows';
import { gridKeyAction, runGridKey, type GridKeyTable } from './keys';
import { applyColumnLayout, type ColumnLayout } from './layout';
import type { PastePlan } from './paste';
import type { CellSource, CellValidator, GridColumn, GridCursor } from './types';
import { useCellMenu } from './useCellMenu';
import { useGridClipboard } from './useGridClipboard';
import { useGridCursor } from './useGridCursor';
import { useGridEdit } from './useGridEdit';
import { useScrollIntoView } from './useScrollIntoView';
import { useVirtualRows } from './useVirtualRows';
import { МенюЯчейки, type ПунктМеню } from './МенюЯчейки';

export const ВЫСОТА_СТРОКИ = 28;
export const ВЫСОТА_СТРОКИ_ТАЧ = 32;
export const ЗАДЕРЖКА_ПОДСКАЗКИ = 200;
export const ВЫСОТА_ШАПКИ = 34;

export interface DataGridProps<TRow> {
  /** The rows, in display order. */
  rows: readonly TRow[];
  /** The whole catalogue, before the layout. */
  columns: readonly GridColumn<TRow>[];
  /** The site's column template; absent: the catalogue as it is. */
  layout?: ColumnLayout | null;
  /** Stable key of a row. */
  rowKey: (row: TRow) => string;
  /** The row's name for screen readers and the menu caption. */
  rowLabel: (row: TRow) => string;
  /** Save one cell: a trimmed value that passed `validate` and differs from the cell's; "" clears. Absent: read-only. */
  onCommit?: (row: TRow, columnId: string, value: string) => void;
  /** A planned paste, fill-down or clear, applied by nobody yet. Absent: nothing can be pasted, filled or cleared. */
  onPaste?: (plan: PastePlan<TRow>) => void;
  /** Checks a typed value and every value of a plan. */
  validate?: CellValidator;
  /** Shows a refusal in the screen's refusal bar. */
  onBlocked?: (reason: string) => void;
  /** Opens the record behind a computed or linked value. */
  onOpenSource?: (source: CellSource, context: { row: TRow; columnId: string }) => void;
  /** The rows covered by a selection of two or more rows; an empty list otherwise. */
  onSelectionChange?: (rows: TRow[]) => void;
  /** The screen's own cell-menu items about the cursor's row. */
  menuExtras?: (row: TRow) => ПунктМеню[];
  /** Why there are no rows and what to do. */
  emptyText: string;
}

export function DataGrid<TRow>(props: DataGridProps<TRow>) {
  const { rows, columns, layout, rowKey, rowLabel, onCommit, onPaste, validate, onBlocked, onOpenSource } =
    props;
  const среда = useСреда();
  const тач = среда.ввод === 'тач';
  const rowHeight = тач ? ВЫСОТА_СТРОКИ_ТАЧ : ВЫСОТА_СТРОКИ;

  const cols = useMemo(() => applyColumnLayout(columns, layout), [columns, layout]);
  const geometry = useMemo(() => измеритьКолонки(cols), [cols]);
  const footers = useMemo(() => cols.map((c) => footerOf(c, rows)), [cols, rows]);
  const hasFooter = footers.some((f) => f !== null);
  const rootRef = useRef<HTMLDivElement>(null);
  const grid = { rootRef, rows, columns: cols };
  const heights = { rowHeight, header: ВЫСОТА_ШАПКИ, footer: hasFooter ? rowHeight : 0 };

  const sel = useGridCursor({ rows, columnCount: cols.length, onSelectionChange: props.onSelectionChange });
  const { cursor, range, multi } = sel;
  const view = useScrollIntoView({ ...grid, ...heights, geometry, cursor });
  const edit = useGridEdit({
    ...grid,
    onCommit,
    onOpenSource,
    onBlocked,
    validate,
    bringIntoView: view.bringIntoView,
    collapseTo: sel.collapseTo,
  });
  const open = edit.open;
  const slots = useVirtualRows({ ...grid, ...heights, rowKey, keepRow: open?.rowIndex ?? -1 });
  const clip = useGridClipboard({ ...grid, range, onPaste, validate, isEditing: edit.isOpen });
  const menu = useCellMenu({
    ...grid,
    rowLabel,
    selection: sel,
    validate,
    onPaste,
    onOpenSource,
    onBlocked,
    menuExtras: props.menuExtras,
    isEditing: edit.isOpen,
    keyboard: среда.клавиатура,
    showError: edit.showError,
  });

  if (rows.length === 0) {
    return <p className="px-3 py-4 text-paragraph-sm text-text-sub-600">{props.emptyText}</p>;
  }

  /** The person puts the cursor on a cell; see the decision on the error line above. */
  const place = (next: GridCursor, extend: boolean) => {
    sel.place(next, extend);
    edit.dropError();
  };

  // What each answer of the key map does; the key map guarantees a cursor for `column` and `edit`.
  const keys: GridKeyTable = {
    move: (k) => place(sel.stepTo(k.rows, k.columns), k.extend),
    column: (k) => place({ rowIndex: cursor!.rowIndex, columnIndex: k.to }, false),
    edit: (k) => edit.start(cursor!, k.typed),
    menu: () => menu.openAtCursor(),
    fill: () => clip.fillDown(),
  };

  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    const root = rootRef.current;
    if (!root || !(e.target instanceof Node) || !root.contains(e.target)) return;
    if (edit.isOpen()) {
      if (!edit.inField(e.target)) edit.keyBeside(e);
      return;
    }
    if (e.target !== root && !cellAddress(e.target, root)) return;
    const action = gridKeyAction(e, cursor, cols.length - 1);
    if (action !== null && runGridKey(keys, action)) e.preventDefault();
  };

  const at = (e: { target: EventTarget | null }) => cellAddress(e.target, rootRef.current);
  /** The cell pressed, outside the open field: a press in the field is the field's. */
  const outsideField = (e: { target: EventTarget | null }) => (edit.inField(e.target) ? null : at(e));

  const pointer = {
    onMouseDown(e: MouseEvent<HTMLDivElement>) {
      if (!outsideField(e)) return;
      e.preventDefault();
      // The mouse events a finger leaves after a long press must not take the focus from the menu.
      if (menu.press.fired) return;
      window.getSelection()?.removeAllRanges();
      if (document.activeElement !== rootRef.current) focusInPlace(rootRef.current);
    },
    onClick(e: MouseEvent<HTMLDivElement>) {
      const hit = at(e);
      if (!hit || menu.press.takeClick()) return;
      if (edit.isOpen()) return edit.focusField();
      place(hit.at, e.shiftKey);
      if (!e.shiftKey) edit.afterPress(hit.at, тач, ownControl(e.target, hit.el));
    },
    onDoubleClick(e: MouseEvent<HTMLDivElement>) {
      const hit = outsideField(e);
      if (hit) edit.start(hit.at);
    },
    onContextMenu(e: MouseEvent<HTMLDivElement>) {
      if (e.target === rootRef.current) {
        // The context-menu key and Shift+F10 may still raise the event on the focused root.
        e.preventDefault();
        if (!menu.point) menu.openAtCursor();
        return;
      }
      const hit = outsideField(e);
      if (!hit) return;
      e.preventDefault();
      menu.openAt(hit.at, { x: e.clientX, y: e.clientY });
    },
    onPointerDown(e: PointerEvent<HTMLDivElement>) {
      const hit = outsideField(e);
      menu.press.down(e.pointerType, e.clientX, e.clientY, hit?.at ?? null);
    },
    onPointerMove: (e: PointerEvent<HTMLDivElement>) => menu.press.move(e.clientX, e.clientY),
    onPointerOver: titleOfCutCell,
    onPointerUp: () => menu.press.end(),
    onPointerCancel: () => menu.press.end(),
  };

  const drawRow = (key: Key, r: number) => {
    const row = rows[r]!;
    const inSelection = multi !== null && r >= multi.fromRow && r <= multi.toRow;
    const editing = open !== null && open.rowIndex === r;
    return (
      <GridRow<TRow>
        key={key}
        row={row}
        index={r}
        label={labelOf(rowLabel, row)}
        columns={cols}
        geometry={geometry}
        cursorColumn={cursor && cursor.rowIndex === r ? cursor.columnIndex : -1}
        selectedFrom={inSelection ? multi.fromColumn : -1}
        selectedTo={inSelection ? multi.toColumn : -1}
        editColumn={editing ? open.columnIndex : -1}
        editText={editing ? open.text : ''}
        editError={editing && edit.error !== null}
        field={edit.field}
        fieldRef={editing ? edit.fieldRef : undefined}
      />
    );
  };

  return (
    <div className="flex h-full min-h-0 flex-col">
      <div
        ref={rootRef}
        role="grid"
        aria-rowcount={rows.length + 1}
        aria-colcount={cols.length}
        aria-multiselectable
        tabIndex={0}
        data-прокрутка="сетка"
        data-цель="плотная"
        className={cn(
          'relative min-h-0 flex-1 snap-x snap-mandatory overflow-auto bg-bg-white-0 outline-none тень-прокрутки',
          тач ? 'density-comfortable' : 'density-compact',
        )}
        style={{ maxHeight: '100dvh', scrollPaddingLeft: view.snapPadding }}
        onKeyDown={onKeyDown}
        {...pointer}
      >
        <Tooltip.Provider delayDuration={ЗАДЕРЖКА_ПОДСКАЗКИ}>
          <table
            role="presentation"
            className="table-fixed border-separate border-spacing-0 text-grid tabular-nums text-text-strong-950"
            style={{ width: geometry.всего }}
          >
            <colgroup>
              {cols.map((c) => (
                <col key={c.id} style={{ width: c.width }} />
              ))}
            </colgroup>
            <GridHeader columns={cols} geometry={geometry} />
            <tbody>
              {slots.map((s) =>
                s.kind === 'row' ? (
                  drawRow(s.key, s.index)
                ) : (
                  <Spacer key={s.key} height={s.height} span={cols.length} />
                ),
              )}
            </tbody>
            {hasFooter && <GridFooter columns={cols} geometry={geometry} states={footers} />}
          </table>
        </Tooltip.Provider>
      </div>
      <GridNotes
        error={edit.error}
        touch={тач}
        keyboard={среда.клавиатура}
        hasCursor={cursor !== null}
        canFill={onPaste !== undefined && multi !== null && multi.toRow > multi.fromRow}
        openMenu={menu.openAtCursor}
        fillDown={clip.fillDown}
      />
      <МенюЯчейки точка={menu.point} подпись={menu.caption} пункты={menu.items} закрыть={menu.close} />
    </div>
  );
}
