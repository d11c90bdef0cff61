// The one spreadsheet grid of the system, generic over the row type: rows virtualised, columns
// drawn in full, a cursor and a rectangular selection, editing in place, copy and paste in the
// spreadsheet clipboard format, fill-down and a cell menu. The grid knows nothing of payroll: a
// screen hands it rows and a column catalogue whose cells describe themselves, and receives what
// the person did through callbacks. Nothing is written from a paste, a fill-down or a clear: the
// grid hands the screen a plan, which the screen applies only after the person confirms.
// Decisions:
// - Rows are virtualised, columns never: 281 rows are about 5,300 cells and each keystroke would
//   repaint them all, while a window of columns would break the pinned column, Tab (the next cell
//   would not exist in the markup) and pasting a rectangle.
// - The rows keep table layout with one spacer row above and below the window (and between, when
//   the row of an open edit field stays drawn outside the window). An absolutely placed row would
//   leave the table and take the column widths, the pinned column and the header with it.
// - The row height told to the virtualiser equals the density class on the root (28 with a mouse,
//   32 on touch); a row drawn one pixel taller would make the drift accumulate until the cursor
//   sits on a different row from the one the person sees. The virtualiser measures the root's
//   client box, not its border box, so a horizontal scroll bar never hides the last row.
// - The cursor moves by row index and is brought into view through the virtualiser and arithmetic
//   on column widths, never by looking the cell up in the markup (under virtualisation it may not
//   be there) and never with the browser's scroll-into-view (it parks the cell under the pinned
//   column). It scrolls only when the cursor's key changes: a data refresh must not drag the view
//   back to the cursor during wheel scrolling.
// - One set of handlers on the root finds the cell by its `data-cell` address. Copy and paste
//   events go to the node of the page's text selection, not to the focused element, so they are
//   heard on the document and taken only while the grid's root itself has the focus.
// - A press on a cell keeps the focus on the root (and clears any text selected elsewhere on the
//   page): a button the screen drew inside a cell must not take the arrows away from the grid.
// - The edit field takes focus from a callback on the element, keyed by its cell, not from an
//   effect after rendering (the row may be drawn a frame later), and once per cell (re-applying
//   the selection on each keystroke turned "24" into "4"). Its row stays drawn while the person
//   scrolls away, so the typed text and the focus survive the window moving.
// - A field commits exactly once: returning the focus to the grid makes the field lose focus and
//   ask for a commit a second time, so a flag marks the edit finished. A text that did not change
//   commits nothing: a save would otherwise go out, and bump a version another person's edit is
//   checked against, just because someone looked at a cell.
// - A refused value loses nothing: the field stays open with its text and its error ring, and
//   while it is open a press elsewhere in the grid or a key on the root brings the focus back to
//   it (Escape cancels); a new edit never replaces it.
// - A cell that cannot be edited stays pressable and says why; nothing is disabled. Extending a
//   selection with Shift says nothing (reading is not editing), and a press on a control the
//   screen drew in the cell (the name button) is that control's, not a refusal.
// - Sideways the grid snaps to column edges beside the pinned column (its width is the scroll
//   padding), so no column stands half under the pinned name («Пост» read «ост»); a cursor moved
//   right lands on such an edge too. A clipped cell gives its whole text as a title on hover.
// - Selection reports are compared by the rows reported, so a screen that rebuilds its rows list
//   from the same records on every render is not called again and again.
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
import { GridFooter, GridHeader, GridRow, Spacer, измеритьКолонки, type ПолеПравки } from './GridRows';
import { applyColumnLayout, type ColumnLayout } from './layout';
import { planClear, planFillDown, planPaste, type PastePlan } from './paste';
import {
  ПОДСКАЗКА_ЗАПОЛНЕНИЯ,
  ПУСТОЙ_БУФЕР,
  ТОЛЬКО_ЧТЕНИЕ,
  откудаВвод,
  отказБуфера,
  причинаПоУмолчанию,
} from './причины';
import { copyText, inRange, normalizeRange, rangeSize, type GridRange } from './selection';
import type { CellSource, CellState, CellValidator, GridColumn, GridCursor } from './types';
import { МенюЯчейки, type ПунктМеню, type ТочкаМеню } from './МенюЯчейки';
import { cellOf, footerOf, labelOf } from './cells';

export const ВЫСОТА_СТРОКИ = 28;
export const ВЫСОТА_СТРОКИ_ТАЧ = 32;
export const ЗАПАС_СТРОК = 8;
export const ДОЛГОЕ_НАЖАТИЕ = 500;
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

interface Правка {
  rowIndex: number;
  columnIndex: number;
  text: string;
  /** The whole text is selected on entry (Enter, F2, a double click), unlike after a typed character. */
  выделить: boolean;
}

interface Выбор {
  cursor: GridCursor | null;
  anchor: GridCursor | null;
}

type Уход = 'вниз' | 'вправо' | 'влево' | 'фокус';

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

function причина(state: CellState): string {
  return state.reason ?? причинаПоУмолчанию(state.behaviour === 'input' ? 'blocked' : state.behaviour);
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

function DataGridImpl<TRow>(props: DataGridProps<TRow>) {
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
  const [правка, setПравка] = useState<Правка | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [точка, setТочка] = useState<ТочкаМеню | null>(null);
  // The open edit as the handlers must see it between a blur and the next render.
  const правкаСейчас = useRef<Правка | null>(null);
  const завершена = useRef(false);
  const долгое = useRef<{ timer: ReturnType<typeof setTimeout> | null; было: boolean; x: number; y: number }>(
    {
      timer: null,
      было: false,
      x: 0,
      y: 0,
    },
  );
  const прокручено = useRef<string | null>(null);
  const доложено = useRef<readonly TRow[]>([]);

  const задатьПравку = (p: Правка | null) => {
    правкаСейчас.current = p;
    setПравка(p);
  };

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
    virtualizer.scrollToIndex(r);
    const column = cols[c];
    if (!column) return;
    const left = geometry.слева[c]!;
    const before = left - geometry.закреплено;
    if (before < root.scrollLeft) root.scrollLeft = Math.max(before, 0);
    else if (left + column.width > root.scrollLeft + root.clientWidth) {
      // The nearest column edge that shows the whole column: the view snaps to column edges.
      const need = left + column.width - root.clientWidth;
      const edge = geometry.слева.find(
        (x, i) => geometry.прилипание[i] === null && x - geometry.закреплено >= need,
      );
      root.scrollLeft = Math.min(edge ?? left, left) - geometry.закреплено;
    }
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

  useEffect(
    () => () => {
      if (долгое.current.timer) clearTimeout(долгое.current.timer);
    },
    [],
  );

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
    if (правкаСейчас.current === null) setError(null);
  };

  const сдвинуть = (dr: number, dc: number, extend: boolean) => {
    const from = cursor ?? { rowIndex: 0, columnIndex: 0 };
    поставить(
      {
        rowIndex: ограничить(from.rowIndex + dr, lastRow),
        columnIndex: ограничить(from.columnIndex + dc, lastColumn),
      },
      extend,
    );
  };

  const начатьПравку = (r: number, c: number, typed?: string) => {
    if (правкаСейчас.current) {
      fieldEl.current?.focus({ preventScroll: true });
      return;
    }
    const hit = ячейка(r, c);
    if (!hit) return;
    if (hit.state.behaviour !== 'input') {
      if (hit.state.source && onOpenSource)
        onOpenSource(hit.state.source, { row: hit.row, columnId: hit.column.id });
      else onBlocked?.(причина(hit.state));
      return;
    }
    if (!onCommit) return;
    показать(r, c);
    setError(null);
    завершена.current = false;
    задатьПравку({
      rowIndex: r,
      columnIndex: c,
      text: typed ?? hit.state.raw ?? '',
      выделить: typed === undefined,
    });
  };

  const сохранить = (уход: Уход) => {
    const p = правкаСейчас.current;
    if (!p || завершена.current) return;
    const { rows: nowRows, cols: nowCols, props: now } = live.current;
    const row = nowRows[p.rowIndex];
    const column = nowCols[p.columnIndex];
    if (row === undefined || !column) {
      завершена.current = true;
      задатьПравку(null);
      return;
    }
    const state = cellOf(column, row);
    const value = p.text.trim();
    const unchanged = value === (state.raw ?? '').trim();
    if (!unchanged) {
      const refusal = now.validate?.(value, state, column.id) ?? null;
      if (refusal !== null) {
        setError(refusal);
        return;
      }
    }
    завершена.current = true;
    if (!unchanged) now.onCommit?.(row, column.id, value);
    задатьПравку(null);
    setError(null);
    if (уход === 'фокус') return;
    const next = {
      rowIndex: ограничить(p.rowIndex + (уход === 'вниз' ? 1 : 0), nowRows.length - 1),
      columnIndex: ограничить(
        p.columnIndex + (уход === 'вправо' ? 1 : уход === 'влево' ? -1 : 0),
        nowCols.length - 1,
      ),
    };
    setВыбор({ cursor: next, anchor: next });
    фокусСетке();
  };

  const отменить = () => {
    завершена.current = true;
    задатьПравку(null);
    setError(null);
    фокусСетке();
  };

  // One object for the whole mount, so the memoised rows are not redrawn by a new handler.
  const живые = useRef({ сохранить, отменить });
  живые.current = { сохранить, отменить };
  const field = useMemo<ПолеПравки>(
    () => ({
      изменить(text) {
        const p = правкаСейчас.current;
        if (!p) return;
        const next = { ...p, text };
        правкаСейчас.current = next;
        setПравка(next);
      },
      клавиша(e) {
        if (e.nativeEvent.isComposing) return;
        const уход: Уход | null =
          e.key === 'Enter' ? 'вниз' : e.key === 'Tab' ? (e.shiftKey ? 'влево' : 'вправо') : null;
        if (уход) {
          e.preventDefault();
          e.stopPropagation();
          живые.current.сохранить(уход);
        } else if (e.key === 'Escape') {
          e.preventDefault();
          e.stopPropagation();
          живые.current.отменить();
        }
      },
      уход() {
        живые.current.сохранить('фокус');
      },
    }),
    [],
  );

  const editKey = правка ? `${правка.rowIndex}:${правка.columnIndex}` : null;
  const fieldRef = useCallback(
    (el: HTMLInputElement | null) => {
      fieldEl.current = el;
      if (!el || editKey === null) return;
      el.focus({ preventScroll: true });
      if (правкаСейчас.current?.выделить) el.select();
      else el.setSelectionRange(el.value.length, el.value.length);
    },
    [editKey],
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

  const отменитьДолгое = () => {
    const d = долгое.current;
    if (d.timer) clearTimeout(d.timer);
    d.timer = null;
  };

  // Clipboard events, taken only while the grid's root has the focus and no field is open.
  useEffect(() => {
    const onCopy = (e: ClipboardEvent) => {
      const { rows: nowRows, cols: nowCols, range: nowRange } = live.current;
      if (document.activeElement !== rootRef.current || правкаСейчас.current || !nowRange || !e.clipboardData)
        return;
      e.clipboardData.setData('text/plain', copyText({ rows: nowRows, columns: nowCols, range: nowRange }));
      e.preventDefault();
    };
    const onPasteEvent = (e: ClipboardEvent) => {
      const { props: now, rows: nowRows, cols: nowCols, range: nowRange } = live.current;
      if (!now.onPaste || document.activeElement !== rootRef.current || правкаСейчас.current || !nowRange)
        return;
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
  }, []);

  if (rows.length === 0) {
    return <p className="px-3 py-4 text-paragraph-sm text-text-sub-600">{props.emptyText}</p>;
  }

  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    const root = rootRef.current;
    if (!root || !(e.target instanceof Node) || !root.contains(e.target)) return;
    if (правкаСейчас.current) {
      if (fieldEl.current?.contains(e.target)) return;
      if (e.key === 'Escape') {
        e.preventDefault();
        отменить();
      } else fieldEl.current?.focus({ preventScroll: true });
      return;
    }
    if (e.target !== root && !адрес(e.target, root)) return;
    const mod = e.ctrlKey || e.metaKey;
    switch (e.key) {
      case 'ArrowUp':
        сдвинуть(-1, 0, e.shiftKey);
        break;
      case 'ArrowDown':
        сдвинуть(1, 0, e.shiftKey);
        break;
      case 'ArrowLeft':
        сдвинуть(0, -1, e.shiftKey);
        break;
      case 'ArrowRight':
        сдвинуть(0, 1, e.shiftKey);
        break;
      case 'Tab': {
        if (!cursor) return;
        const next = cursor.columnIndex + (e.shiftKey ? -1 : 1);
        if (next < 0 || next > lastColumn) return;
        поставить({ rowIndex: cursor.rowIndex, columnIndex: next }, false);
        break;
      }
      case 'Enter':
      case 'F2':
        if (!cursor) return;
        начатьПравку(cursor.rowIndex, cursor.columnIndex);
        break;
      case 'ContextMenu':
        менюУКурсора();
        break;
      case 'F10':
        if (!e.shiftKey) return;
        менюУКурсора();
        break;
      default:
        if (mod && ['d', 'D', 'в', 'В'].includes(e.key)) {
          if (!заполнить()) return;
          break;
        }
        if (mod || [...e.key].length !== 1 || !cursor) return;
        начатьПравку(cursor.rowIndex, cursor.columnIndex, e.key);
    }
    e.preventDefault();
  };

  const onMouseDown = (e: MouseEvent<HTMLDivElement>) => {
    const hit = адрес(e.target, rootRef.current);
    if (!hit || fieldEl.current?.contains(e.target as Node)) return;
    e.preventDefault();
    // The mouse events a finger leaves after a long press must not take the focus from the menu.
    if (долгое.current.было) return;
    window.getSelection()?.removeAllRanges();
    if (document.activeElement !== rootRef.current) фокусСетке();
  };

  const onClick = (e: MouseEvent<HTMLDivElement>) => {
    const hit = адрес(e.target, rootRef.current);
    if (!hit) return;
    if (долгое.current.было) {
      долгое.current.было = false;
      return;
    }
    if (правкаСейчас.current) {
      fieldEl.current?.focus({ preventScroll: true });
      return;
    }
    поставить({ rowIndex: hit.r, columnIndex: hit.c }, e.shiftKey);
    const found = ячейка(hit.r, hit.c);
    if (!found || e.shiftKey) return;
    if (found.state.behaviour !== 'input') {
      if (!своёУправление(e.target, hit.el)) onBlocked?.(причина(found.state));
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
    if (правкаСейчас.current) return;
    поместитьДляМеню(hit.r, hit.c);
    setТочка({ x: e.clientX, y: e.clientY });
  };

  const onPointerDown = (e: PointerEvent<HTMLDivElement>) => {
    const d = долгое.current;
    отменитьДолгое();
    d.было = false;
    if (e.pointerType !== 'touch') return;
    const hit = адрес(e.target, rootRef.current);
    if (!hit || fieldEl.current?.contains(e.target as Node)) return;
    d.x = e.clientX;
    d.y = e.clientY;
    d.timer = setTimeout(() => {
      d.timer = null;
      if (правкаСейчас.current) return;
      d.было = true;
      меню.current.поместитьДляМеню(hit.r, hit.c);
      setТочка({ x: d.x, y: d.y });
    }, ДОЛГОЕ_НАЖАТИЕ);
  };

  const подписатьЯчейку = (e: PointerEvent<HTMLDivElement>) => {
    const cell = e.target instanceof Element ? e.target.closest('td[role="gridcell"]') : null;
    if (cell instanceof HTMLElement) titleIfCut(cell, true);
  };

  const onPointerMove = (e: PointerEvent<HTMLDivElement>) => {
    const d = долгое.current;
    if (d.timer && (e.clientX !== d.x || e.clientY !== d.y)) отменитьДолгое();
  };

  const пункты: ПунктМеню[] = [];
  if (точка) {
    const клавиатура = среда.клавиатура;
    const где = range;
    const row = cursor ? rows[cursor.rowIndex] : undefined;
    пункты.push(
      {
        подпись: 'Копировать',
        выполнить: () => {
          if (!где) return;
          const text = copyText({ rows, columns: cols, range: где });
          const clip = typeof navigator !== 'undefined' ? navigator.clipboard : undefined;
          if (!clip?.writeText) return отказать(отказБуфера('скопировать', клавиатура));
          clip.writeText(text).catch(() => отказать(отказБуфера('скопировать', клавиатура)));
        },
      },
      {
        подпись: 'Вставить',
        выполнить: () => {
          if (!где) return;
          if (!onPaste) return отказать(ТОЛЬКО_ЧТЕНИЕ);
          const clip = typeof navigator !== 'undefined' ? navigator.clipboard : undefined;
          if (!clip?.readText) return отказать(отказБуфера('вставить', клавиатура));
          clip.readText().then(
            (text) => {
              if (text === '') return отказать(ПУСТОЙ_БУФЕР);
              onPaste(
                planPaste({
                  clipboard: text,
                  rows,
                  columns: cols,
                  rowIndex: где.fromRow,
                  columnIndex: где.fromColumn,
                  validate,
                }),
              );
            },
            () => отказать(отказБуфера('вставить', клавиатура)),
          );
        },
      },
      {
        подпись: 'Очистить',
        выполнить: () => {
          if (!где) return;
          if (!onPaste) return отказать(ТОЛЬКО_ЧТЕНИЕ);
          onPaste(planClear({ rows, columns: cols, range: где, validate }));
        },
      },
      {
        подпись: 'Откуда это число',
        черта: true,
        выполнить: () => {
          if (!cursor) return;
          const hit = ячейка(cursor.rowIndex, cursor.columnIndex);
          if (!hit) return;
          if (hit.state.source && onOpenSource) {
            onOpenSource(hit.state.source, { row: hit.row, columnId: hit.column.id });
          } else if (hit.state.behaviour === 'input') отказать(откудаВвод(hit.column.title));
          else отказать(причина(hit.state));
        },
      },
    );
    if (row !== undefined && menuExtras) {
      menuExtras(row).forEach((п, i) => пункты.push(i === 0 ? { ...п, черта: true } : п));
    }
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
        onPointerMove={onPointerMove}
        onPointerOver={подписатьЯчейку}
        onPointerUp={отменитьДолгое}
        onPointerCancel={отменитьДолгое}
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

/** The data grid; see the opening comment of the grid's index for what a screen relies on. */
export const DataGrid = DataGridImpl;
