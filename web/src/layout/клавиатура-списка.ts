// The keyboard walk over list rows, the habit people bring from mail: Down goes to the next row,
// Up to the previous, Home and End to the first and last; the focused row opens by its own Enter.
// Decisions:
// - The handler sits on the whole list column, not on the list, because the walk starts in the
//   search field and the key event bubbles from it: Down there focuses the first row, Up the last.
// - Rows are found by their marker attribute (`ПРИЗНАК_СТРОКИ`), so only rows are walked, not
//   every link of the column (filters, the action, links inside a row).
// - With no focused row the walk starts from the open row (aria-current), so a person coming back
//   from a card gets its neighbour, not the top of a long list.
// - No wrapping at either end: a jump to the other end of a long list reads as a jump to nowhere.
// - Only keys from the column's own elements are walked: React passes the events of a portal up
//   the component tree, so without the check the arrows typed into a dialog or a popover opened
//   from a row moved the focus out of the dialog onto the list behind it.
// - A key inside a combobox, list box, menu, select, multi-line field or editable content is
//   theirs (a drop-down filter must keep its arrows); with Alt, Ctrl or the system key nothing
//   happens, so the browser's and the program's shortcuts keep working.
import { useCallback, useRef, type KeyboardEvent as ReactKeyboardEvent, type RefObject } from 'react';

// The marker is the kit's own (list rows carry it); the layout re-exports it for the sections.
import { ПРИЗНАК_СТРОКИ } from '@/shared/ui/list-row/признак';
export { ПРИЗНАК_СТРОКИ };

const ЧУЖИЕ =
  '[role="combobox"], [role="listbox"], [role="menu"], [role="menubar"], [role="grid"], [role="tree"], select, textarea, [contenteditable=""], [contenteditable="true"]';

type Клавиша = Pick<KeyboardEvent, 'key' | 'altKey' | 'ctrlKey' | 'metaKey' | 'target' | 'preventDefault'>;

/** Moves focus along the rows of `колонка` for a key; returns whether the key was taken. */
function пройтиПоСтрокам(e: Клавиша, колонка: HTMLElement): boolean {
  if (e.altKey || e.ctrlKey || e.metaKey) return false;
  if (e.key !== 'ArrowDown' && e.key !== 'ArrowUp' && e.key !== 'Home' && e.key !== 'End') return false;
  if (!(e.target instanceof Node) || !колонка.contains(e.target)) return false;
  if (e.target instanceof Element && e.target.closest(ЧУЖИЕ)) return false;

  const строки = Array.from(колонка.querySelectorAll<HTMLElement>(`[${ПРИЗНАК_СТРОКИ}]`));
  if (строки.length === 0) return false;

  const активный = колонка.ownerDocument.activeElement;
  let текущий = строки.findIndex((с) => активный != null && с.contains(активный));
  if (текущий < 0) {
    текущий = строки.findIndex((с) => {
      const отметка = с.getAttribute('aria-current');
      return отметка != null && отметка !== 'false';
    });
  }

  let цель: number;
  if (e.key === 'Home') цель = 0;
  else if (e.key === 'End') цель = строки.length - 1;
  else if (текущий < 0) цель = e.key === 'ArrowDown' ? 0 : строки.length - 1;
  else цель = текущий + (e.key === 'ArrowDown' ? 1 : -1);

  const строка = строки[цель];
  if (!строка) return false;
  e.preventDefault();
  строка.focus();
  строка.scrollIntoView?.({ block: 'nearest' });
  return true;
}

/** A reference for the list column and the key handler to put on it. */
export function useКлавиатураСписка<T extends HTMLElement = HTMLDivElement>(): {
  ref: RefObject<T | null>;
  onKeyDown: (e: ReactKeyboardEvent<T>) => void;
} {
  const ref = useRef<T | null>(null);
  const onKeyDown = useCallback((e: ReactKeyboardEvent<T>) => {
    const колонка = ref.current ?? e.currentTarget;
    пройтиПоСтрокам(e, колонка);
  }, []);
  return { ref, onKeyDown };
}
