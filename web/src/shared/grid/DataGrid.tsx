// The one spreadsheet grid of the system, generic over the row type: rows virtualised, columns
// drawn in full, a cursor and a rectangular selection, editing in place, copy and paste, fill-down
// and a cell menu. This file joins the parts (keys, edit, long-press, menu-items, scroll, GridRows).
// Decisions:
// - Rows are virtualised, columns never: a window of columns would break the pinned column, Tab
//   and pasting a rectangle. Rows keep table layout between spacer rows; the row of an open field
//   stays drawn while the person scrolls away, so the typed text and the focus survive.
// - The row height told to the virtualiser is the density's (28, 32 on touch) and the root's
//   client box is measured, so the cursor never drifts from the row the person sees.
// - The view follows the cursor only when the cursor's cell changes: a data refresh must not drag
//   the view back during wheel scrolling.
// - One set of handlers on the root finds the cell by its `data-cell` address; a press keeps the
//   focus on the root. Copy and paste are heard on the document, taken only while the root has the
//   focus and no field is open. Handlers read the last render's props through one ref, so the
//   drawn rows get stable callbacks and a cursor step redraws two rows, not the window.
// - Sideways the view snaps to column edges beside the pinned column, so no column stands half
//   under the pinned name; a clipped cell gives its whole text as a title on hover.
import {
  defaultRangeExtractor,
  useVirtualizer,
  type Range,
  type Rect,
  type Virtualizer,
} from '@tanstack/react-virtual';
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
  type MouseEvent,
  type PointerEvent,
  type ReactNode,
} from 'react';
import { useСреда } from '@/shared/среда';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import * as Tooltip from '@/shared/ui/tooltip';
import { cn } from '@/utils/cn';
import { titleIfCut } from '@/utils/title-when-cut';
import { cellOf, footerOf, labelOf, reasonOf } from './cells';
import { EditKeeper, startEdit, type OpenEdit } from './edit';
import { GridFooter, GridHeader, GridRow, Spacer, измеритьКолонки, type ПолеПравки } from './GridRows';
import { fieldKeyAction, gridKeyAction, type Leave } from './keys';
import { applyColumnLayout, type ColumnLayout } from './layout';
import { LongPress } from './long-press';
import { cellMenuItems } from './menu-items';
import { planFillDown, planPaste, type PastePlan } from './paste';
import { ПОДСКАЗКА_ЗАПОЛНЕНИЯ } from './причины';
import { columnScrollLeft, rowScrollTop } from './scroll';
import { copyText, inRange, normalizeRange, rangeSize, type GridRange } from './selection';
import type { CellSource, CellValidator, GridColumn, GridCursor } from './types';
import { МенюЯчейки, type ПунктМеню, type ТочкаМеню } from './МенюЯчейки';

export const ВЫСОТА_СТРОКИ = 28;
export const ВЫСОТА_СТРОКИ_ТАЧ = 32;
export const ЗАПАС_СТРОК = 8;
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

interface Выбор {
  cursor: GridCursor | null;
  anchor: GridCursor | null;
}

interface Адрес {
  r: number;
  c: number;
}

const ФОРМЫ_ЯЧЕЕК = ['ячейка', 'ячейки', 'ячеек'] as const;

/** The client box of the scroll element: a horizontal scroll bar is not room for rows. */
function наблюдатьРазмер(
  instance: Virtualizer<HTMLDivElement, HTMLTableRowElement>,
  cb: (rect: Rect) => void,
) {
  const element = instance.scrollElement;
  if (!element) return;
  const measure = () => cb({ width: element.clientWidth, height: element.clientHeight });
  measure();
  if (typeof ResizeObserver === 'undefined') return;
  const observer = new ResizeObserver(measure);
  observer.observe(element);
  return () => observer.disconnect();
}

function адрес(
  target: EventTarget | null,
  root: HTMLElement | null,
): { r: number; c: number; el: HTMLElement } | null {
  if (!root || !(target instanceof Element)) return null;
  const el = target.closest<HTMLElement>('[data-cell]');
  if (!el || !root.contains(el)) return null;
  const [r, c] = (el.dataset.cell ?? '').split(':').map(Number);
  if (!Number.isInteger(r) || !Number.isInteger(c)) return null;
  return { r: r!, c: c!, el };
}

/** A control the screen drew inside the cell (the name as a button): a press there is the control's. */
function своёУправление(target: EventTarget | null, cell: HTMLElement): boolean {
  if (!(target instanceof Element)) return false;
  const control = target.closest('button, a[href], input, select, textarea, [role="button"]');
  return control !== null && control !== cell && cell.contains(control);
}

/** A button of the lines under the grid, shown under touch input: 44 points high. */
function КнопкаТача({ onClick, children }: { onClick: () => void; children: ReactNode }) {
  return (
    <Button.Root
      variant="neutral"
      mode="stroke"
      size="xsmall"
      type="button"
      className="h-11"
      onClick={onClick}
    >
      {children}
    </Button.Root>
  );
}

const ограничить = (v: number, max: number) => Math.max(0, Math.min(v, max));

export function DataGrid<TRow>(props: DataGridProps<TRow>) {
  const {
    rows,
    columns,
    layout,
    rowLabel,
    onCommit,
    onPaste,
    validate,
    onBlocked,
    onOpenSource,
    menuExtras,
  } = props;
  const среда = useСреда();
  const тач = среда.ввод === 'тач';
  const rowHeight = тач ? ВЫСОТА_СТРОКИ_ТАЧ : ВЫСОТА_СТРОКИ;

  const cols = useMemo(() => applyColumnLayout(columns, layout), [columns, layout]);
  const geometry = useMemo(() => измеритьКолонки(cols), [cols]);
  const footers = useMemo(() => cols.map((c) => footerOf(c, rows)), [cols, rows]);
  const hasFooter = footers.some((f) => f !== null);

  const rootRef = useRef<HTMLDivElement>(null);
  const fieldEl = useRef<HTMLInputElement | null>(null);
  const [выбор, setВыбор] = useState<Выбор>({ cursor: null, anchor: null });
  const [правка, setПравка] = useState<OpenEdit | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [точка, setТочка] = useState<ТочкаМеню | null>(null);
  const [keeper] = useState(() => new EditKeeper());
  const прокручено = useRef<string | null>(null);
  const доложено = useRef<readonly TRow[]>([]);

  // Bounds follow the rows and columns the grid has now: a refresh that removed rows never leaves
  // the cursor pointing past the end.
  const lastRow = rows.length - 1;
  const lastColumn = cols.length - 1;
  const зажать = (p: GridCursor | null): GridCursor | null =>
    p && lastRow >= 0 && lastColumn >= 0
      ? { rowIndex: ограничить(p.rowIndex, lastRow), columnIndex: ограничить(p.columnIndex, lastColumn) }
      : null;
  const cursor = зажать(выбор.cursor);
  const anchor = зажать(выбор.anchor);
  const range: GridRange | null = cursor ? normalizeRange(anchor ?? cursor, cursor) : null;
  const multi = range && rangeSize(range) > 1 ? range : null;

  const editRow = правка?.rowIndex ?? -1;
  const rangeExtractor = useCallback(
    (r: Range) => {
      const base = defaultRangeExtractor(r);
      if (editRow < 0 || editRow >= r.count || base.includes(editRow)) return base;
      return [...base, editRow].sort((a, b) => a - b);
    },
    [editRow],
  );

  // Everything the stable callbacks and the document's clipboard listeners read, as of the last render.
  const live = useRef({ props, rows, cols, range });
  live.current = { props, rows, cols, range };

  const getItemKey = useCallback((i: number) => live.current.props.rowKey(rows[i]!), [rows]);
  const estimateSize = useCallback(() => rowHeight, [rowHeight]);
  const footerHeight = hasFooter ? rowHeight : 0;
  const virtualizer = useVirtualizer<HTMLDivElement, HTMLTableRowElement>({
    count: rows.length,
    getScrollElement: () => rootRef.current,
    estimateSize,
    overscan: ЗАПАС_СТРОК,
    getItemKey,
    paddingStart: ВЫСОТА_ШАПКИ,
    paddingEnd: footerHeight,
    scrollPaddingStart: ВЫСОТА_ШАПКИ,
    scrollPaddingEnd: footerHeight,
    rangeExtractor,
    observeElementRect: наблюдатьРазмер,
  });

  useEffect(() => {
    virtualizer.measure();
  }, [virtualizer, rowHeight]);

  const показать = (r: number, c: number) => {
    const root = rootRef.current;
    if (!root || r < 0 || r >= rows.length) return;
    const top = rowScrollTop(r, {
      rowHeight,
      header: ВЫСОТА_ШАПКИ,
      footer: footerHeight,
      rowCount: rows.length,
      viewHeight: root.clientHeight,
      scrollTop: root.scrollTop,
    });
    if (top !== null) root.scrollTop = top;
    const column = cols[c];
    if (!column) return;
    const left = columnScrollLeft(c, geometry, column.width, root.scrollLeft, root.clientWidth);
    if (left !== null) root.scrollLeft = left;
  };

  const cursorKey = cursor ? `${cursor.rowIndex}:${cursor.columnIndex}` : null;
  useLayoutEffect(() => {
    if (cursorKey === null || cursorKey === прокручено.current) return;
    прокручено.current = cursorKey;
    const [r, c] = cursorKey.split(':').map(Number);
    показать(r!, c!);
    // Only the cursor's key moves the view; see the decision above.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [cursorKey]);

  // The rows covered by the selection, reported when they change.
  const selFirst = multi && multi.toRow > multi.fromRow ? multi.fromRow : -1;
  const selLast = selFirst >= 0 && multi ? multi.toRow : -1;
  useEffect(() => {
    const report = live.current.props.onSelectionChange;
    if (!report) return;
    const next = selFirst >= 0 ? rows.slice(selFirst, selLast + 1) : [];
    const before = доложено.current;
    if (next.length === before.length && next.every((row, i) => row === before[i])) return;
    доложено.current = next;
    report(next);
  }, [selFirst, selLast, rows]);

  const ячейка = (r: number, c: number) => {
    const row = rows[r];
    const column = cols[c];
    if (row === undefined || !column) return null;
    return { row, column, state: cellOf(column, row) };
  };

  const фокусСетке = () => rootRef.current?.focus({ preventScroll: true });

  /** A refusal of a menu action: the screen's refusal bar, else the grid's own error line. */
  const отказать = (text: string) => {
    const blocked = live.current.props.onBlocked;
    if (blocked) blocked(text);
    else setError(text);
  };

  const поставить = (next: GridCursor, extend: boolean) => {
    setВыбор((prev) => ({
      cursor: next,
      anchor: extend ? (prev.anchor ?? prev.cursor ?? next) : next,
    }));
    if (keeper.edit === null) setError(null);
  };

  const начатьПравку = (r: number, c: number, typed?: string) => {
    if (keeper.edit) {
      fieldEl.current?.focus({ preventScroll: true });
      return;
    }
    const hit = ячейка(r, c);
    if (!hit) return;
    const start = startEdit({ rowIndex: r, columnIndex: c }, hit.state, typed, {
      editable: onCommit !== undefined,
      opensSources: onOpenSource !== undefined,
    });
    if (start.kind === 'source') onOpenSource?.(start.source, { row: hit.row, columnId: hit.column.id });
    else if (start.kind === 'refuse') onBlocked?.(start.reason);
    if (start.kind !== 'open') return;
    показать(r, c);
    setError(null);
    keeper.open(start.edit);
    setПравка(start.edit);
  };

  const оставить = (leave: Leave) => {
    const { rows: nowRows, cols: nowCols, props: now } = live.current;
    let edited: { row: TRow; columnId: string } | null = null;
    const end = keeper.leave(
      leave,
      (edit) => {
        const row = nowRows[edit.rowIndex];
        const column = nowCols[edit.columnIndex];
        if (row === undefined || !column) return null;
        edited = { row, columnId: column.id };
        return {
          state: cellOf(column, row),
          columnId: column.id,
          lastRow: nowRows.length - 1,
          lastColumn: nowCols.length - 1,
        };
      },
      now.validate,
    );
    if (end === null) return;
    if (end.kind === 'refused') return setError(end.error);
    setПравка(null);
    if (end.kind === 'gone') return;
    const at = edited as { row: TRow; columnId: string } | null;
    if (end.commit !== null && at) now.onCommit?.(at.row, at.columnId, end.commit);
    setError(null);
    if (!end.cursor) return;
    setВыбор({ cursor: end.cursor, anchor: end.cursor });
    фокусСетке();
  };

  const отменить = () => {
    keeper.cancel();
    setПравка(null);
    setError(null);
    фокусСетке();
  };

  // One object for the whole mount, so the memoised rows are not redrawn by a new handler.
  const живые = useRef({ оставить, отменить });
  живые.current = { оставить, отменить };
  const field = useMemo<ПолеПравки>(
    () => ({
      изменить(text) {
        const next = keeper.type(text);
        if (next) setПравка(next);
      },
      клавиша(e) {
        const action = fieldKeyAction(e, e.nativeEvent.isComposing);
        if (action === null) return;
        e.preventDefault();
        e.stopPropagation();
        if (action === 'cancel') живые.current.отменить();
        else живые.current.оставить(action);
      },
      уход() {
        живые.current.оставить('blur');
      },
    }),
    [keeper],
  );

  const editKey = правка ? `${правка.rowIndex}:${правка.columnIndex}` : null;
  const fieldRef = useCallback(
    (el: HTMLInputElement | null) => {
      fieldEl.current = el;
      if (!el || editKey === null) return;
      el.focus({ preventScroll: true });
      if (keeper.edit?.selectAll) el.select();
      else el.setSelectionRange(el.value.length, el.value.length);
    },
    [editKey, keeper],
  );

  const заполнить = (): boolean => {
    if (!onPaste || !range) return false;
    const plan = planFillDown({ rows, columns: cols, range, validate });
    if (!plan) return false;
    onPaste(plan);
    return true;
  };

  /** The menu opens where the person pressed; a press inside a selection keeps it. */
  const поместитьДляМеню = (r: number, c: number) => {
    if (multi && inRange(multi, r, c)) return;
    const at = { rowIndex: r, columnIndex: c };
    setВыбор({ cursor: at, anchor: at });
  };

  const меню = useRef({ поместитьДляМеню });
  меню.current = { поместитьДляМеню };
  const [долгое] = useState(
    () =>
      new LongPress<Адрес>((at, point) => {
        if (keeper.edit) return false;
        меню.current.поместитьДляМеню(at.r, at.c);
        setТочка(point);
        return true;
      }),
  );
  useEffect(() => () => долгое.end(), [долгое]);

  const менюУКурсора = () => {
    const root = rootRef.current;
    if (!root || rows.length === 0) return;
    const at = cursor ?? { rowIndex: 0, columnIndex: 0 };
    if (!cursor) setВыбор({ cursor: at, anchor: anchor ?? at });
    const el = root.querySelector(`[data-cell="${at.rowIndex}:${at.columnIndex}"]`);
    const box = (el ?? root).getBoundingClientRect();
    setТочка({ x: box.left, y: box.bottom });
  };

  const закрытьМеню = () => {
    setТочка(null);
    // Back to the grid, unless the focus already went into it (a tap that opened a field there).
    if (!rootRef.current?.contains(document.activeElement)) фокусСетке();
  };

  // Clipboard events, taken only while the grid's root has the focus and no field is open.
  useEffect(() => {
    const onCopy = (e: ClipboardEvent) => {
      const { rows: nowRows, cols: nowCols, range: nowRange } = live.current;
      if (document.activeElement !== rootRef.current || keeper.edit || !nowRange || !e.clipboardData) return;
      e.clipboardData.setData('text/plain', copyText({ rows: nowRows, columns: nowCols, range: nowRange }));
      e.preventDefault();
    };
    const onPasteEvent = (e: ClipboardEvent) => {
      const { props: now, rows: nowRows, cols: nowCols, range: nowRange } = live.current;
      if (!now.onPaste || document.activeElement !== rootRef.current || keeper.edit || !nowRange) return;
      const text = e.clipboardData?.getData('text/plain') ?? '';
      if (text === '') return;
      e.preventDefault();
      now.onPaste(
        planPaste({
          clipboard: text,
          rows: nowRows,
          columns: nowCols,
          rowIndex: nowRange.fromRow,
          columnIndex: nowRange.fromColumn,
          validate: now.validate,
        }),
      );
    };
    document.addEventListener('copy', onCopy);
    document.addEventListener('paste', onPasteEvent);
    return () => {
      document.removeEventListener('copy', onCopy);
      document.removeEventListener('paste', onPasteEvent);
    };
  }, [keeper]);

  if (rows.length === 0) {
    return <p className="px-3 py-4 text-paragraph-sm text-text-sub-600">{props.emptyText}</p>;
  }

  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    const root = rootRef.current;
    if (!root || !(e.target instanceof Node) || !root.contains(e.target)) return;
    if (keeper.edit) {
      if (fieldEl.current?.contains(e.target)) return;
      if (e.key === 'Escape') {
        e.preventDefault();
        отменить();
      } else fieldEl.current?.focus({ preventScroll: true });
      return;
    }
    if (e.target !== root && !адрес(e.target, root)) return;
    const action = gridKeyAction(e, cursor, lastColumn);
    if (action === null) return;
    switch (action.kind) {
      case 'move': {
        const from = cursor ?? { rowIndex: 0, columnIndex: 0 };
        поставить(
          {
            rowIndex: ограничить(from.rowIndex + action.rows, lastRow),
            columnIndex: ограничить(from.columnIndex + action.columns, lastColumn),
          },
          action.extend,
        );
        break;
      }
      case 'column':
        поставить({ rowIndex: cursor!.rowIndex, columnIndex: action.to }, false);
        break;
      case 'edit':
        начатьПравку(cursor!.rowIndex, cursor!.columnIndex, action.typed);
        break;
      case 'menu':
        менюУКурсора();
        break;
      case 'fill':
        if (!заполнить()) return;
        break;
    }
    e.preventDefault();
  };

  const onMouseDown = (e: MouseEvent<HTMLDivElement>) => {
    const hit = адрес(e.target, rootRef.current);
    if (!hit || fieldEl.current?.contains(e.target as Node)) return;
    e.preventDefault();
    // The mouse events a finger leaves after a long press must not take the focus from the menu.
    if (долгое.fired) return;
    window.getSelection()?.removeAllRanges();
    if (document.activeElement !== rootRef.current) фокусСетке();
  };

  const onClick = (e: MouseEvent<HTMLDivElement>) => {
    const hit = адрес(e.target, rootRef.current);
    if (!hit) return;
    if (долгое.takeClick()) return;
    if (keeper.edit) {
      fieldEl.current?.focus({ preventScroll: true });
      return;
    }
    поставить({ rowIndex: hit.r, columnIndex: hit.c }, e.shiftKey);
    const found = ячейка(hit.r, hit.c);
    if (!found || e.shiftKey) return;
    if (found.state.behaviour !== 'input') {
      if (!своёУправление(e.target, hit.el)) onBlocked?.(reasonOf(found.state));
      return;
    }
    if (тач) начатьПравку(hit.r, hit.c);
  };

  const onDoubleClick = (e: MouseEvent<HTMLDivElement>) => {
    const hit = адрес(e.target, rootRef.current);
    if (!hit || fieldEl.current?.contains(e.target as Node)) return;
    начатьПравку(hit.r, hit.c);
  };

  const onContextMenu = (e: MouseEvent<HTMLDivElement>) => {
    const root = rootRef.current;
    if (e.target === root) {
      // The context-menu key and Shift+F10 may still raise the event on the focused root.
      e.preventDefault();
      if (!точка) менюУКурсора();
      return;
    }
    const hit = адрес(e.target, root);
    if (!hit || fieldEl.current?.contains(e.target as Node)) return;
    e.preventDefault();
    if (keeper.edit) return;
    поместитьДляМеню(hit.r, hit.c);
    setТочка({ x: e.clientX, y: e.clientY });
  };

  const onPointerDown = (e: PointerEvent<HTMLDivElement>) => {
    const hit = адрес(e.target, rootRef.current);
    const pressable = hit !== null && !fieldEl.current?.contains(e.target as Node);
    долгое.down(e.pointerType, e.clientX, e.clientY, pressable ? { r: hit.r, c: hit.c } : null);
  };

  const подписатьЯчейку = (e: PointerEvent<HTMLDivElement>) => {
    const cell = e.target instanceof Element ? e.target.closest('td[role="gridcell"]') : null;
    if (cell instanceof HTMLElement) titleIfCut(cell, true);
  };

  const пункты: ПунктМеню[] = [];
  if (точка) {
    const row = cursor ? rows[cursor.rowIndex] : undefined;
    пункты.push(
      ...cellMenuItems({
        rows,
        columns: cols,
        range,
        cursorCell: cursor ? ячейка(cursor.rowIndex, cursor.columnIndex) : null,
        keyboard: среда.клавиатура,
        clipboard: typeof navigator !== 'undefined' ? navigator.clipboard : undefined,
        validate,
        onPaste,
        onOpenSource,
        extras: row !== undefined && menuExtras ? menuExtras(row) : [],
        refuse: отказать,
      }),
    );
  }

  const подпись = !cursor
    ? ''
    : multi
      ? `Выделено ${countLabel(rangeSize(multi), ФОРМЫ_ЯЧЕЕК)}`
      : `${labelOf(rowLabel, rows[cursor.rowIndex]!)}, ${cols[cursor.columnIndex]!.title}`;

  const body: ReactNode[] = [];
  let end = ВЫСОТА_ШАПКИ;
  for (const item of virtualizer.getVirtualItems()) {
    if (item.start > end) {
      body.push(
        <Spacer
          key={body.length === 0 ? 'над' : `меж-${item.index}`}
          height={item.start - end}
          span={cols.length}
        />,
      );
    }
    const r = item.index;
    const row = rows[r]!;
    const inSelection = multi !== null && r >= multi.fromRow && r <= multi.toRow;
    const editing = правка !== null && правка.rowIndex === r;
    body.push(
      <GridRow<TRow>
        key={item.key}
        row={row}
        index={r}
        label={labelOf(rowLabel, row)}
        columns={cols}
        geometry={geometry}
        cursorColumn={cursor && cursor.rowIndex === r ? cursor.columnIndex : -1}
        selectedFrom={inSelection ? multi.fromColumn : -1}
        selectedTo={inSelection ? multi.toColumn : -1}
        editColumn={editing ? правка.columnIndex : -1}
        editText={editing ? правка.text : ''}
        editError={editing && error !== null}
        field={field}
        fieldRef={editing ? fieldRef : undefined}
      />,
    );
    end = item.end;
  }
  const tail = ВЫСОТА_ШАПКИ + rows.length * rowHeight - end;
  if (tail > 0) body.push(<Spacer key="под" height={tail} span={cols.length} />);

  const fillHint = onPaste !== undefined && multi !== null && multi.toRow > multi.fromRow;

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
        style={{ maxHeight: '100dvh', scrollPaddingLeft: geometry.закреплено }}
        onKeyDown={onKeyDown}
        onMouseDown={onMouseDown}
        onClick={onClick}
        onDoubleClick={onDoubleClick}
        onContextMenu={onContextMenu}
        onPointerDown={onPointerDown}
        onPointerMove={(e) => долгое.move(e.clientX, e.clientY)}
        onPointerOver={подписатьЯчейку}
        onPointerUp={() => долгое.end()}
        onPointerCancel={() => долгое.end()}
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
            <tbody>{body}</tbody>
            {hasFooter && <GridFooter columns={cols} geometry={geometry} states={footers} />}
          </table>
        </Tooltip.Provider>
      </div>
      {error !== null ? (
        <p role="alert" className="pt-1 text-paragraph-xs text-error-base">
          {error}
        </p>
      ) : (тач && cursor) || fillHint ? (
        <div className="flex flex-wrap items-center gap-2 pt-1">
          {тач && cursor && <КнопкаТача onClick={менюУКурсора}>Ещё</КнопкаТача>}
          {fillHint && среда.клавиатура && (
            <p className="text-paragraph-xs text-text-sub-600">{ПОДСКАЗКА_ЗАПОЛНЕНИЯ}</p>
          )}
          {fillHint && тач && <КнопкаТача onClick={заполнить}>Заполнить вниз</КнопкаТача>}
        </div>
      ) : null}
      <МенюЯчейки точка={точка} подпись={подпись} пункты={пункты} закрыть={закрытьМеню} />
    </div>
  );
}
