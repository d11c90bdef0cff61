// The run's environment: the window's width class, finger or pointer, a real keyboard or not, and
// how much an on-screen keyboard covers; kept as root marks the styles read (data-ширина,
// data-ввод, data-клавиатура, --zarn-клавиатура) plus a small value for code (`useСреда`).
// Decisions:
// - Marks change without React; `useСреда` callers re-render only when a field changed, so a
//   281-row sheet is not rebuilt when a tablet turns.
// - The three signs are independent (a tablet with a keyboard is both); `any-pointer: coarse`,
//   since a tablet with a mouse still needs large targets.
// - A fine pointer means a keyboard at once (else "Ctrl K" hides from who can press it); on touch
//   only a key a screen keyboard never sends proves one, known then for the session.
// - The covered height counts the visual viewport's top offset, writes 0 up to 80 points (zoom
//   noise), and nothing without a visual viewport.
// - On touch a focused field scrolls to the middle 250 ms later, once the keyboard has its height;
//   on a computer nothing scrolls.
import { useSyncExternalStore } from 'react';
import { ПОРОГ_МАЛО, ПОРОГ_УЗКО, ПОРОГ_ШИРОКО, ширинаПоЧислу, type Ширина } from './пороги';

export { ПОРОГ_МАЛО, ПОРОГ_УЗКО, ПОРОГ_ШИРОКО, ширинаПоЧислу, type Ширина };

export type Ввод = 'тач' | 'мышь';

export interface Среда {
  ширина: Ширина;
  ввод: Ввод;
  клавиатура: boolean;
}

export interface ВидимаяЧасть {
  высотаСтраницы: number;
  высотаВидимого: number;
  сдвигСверху: number;
}

export const НАЧАЛЬНАЯ_СРЕДА: Readonly<Среда> = Object.freeze({
  ширина: 'широко',
  ввод: 'мышь',
  клавиатура: false,
});

const ПОРОГ_КЛАВИАТУРЫ = 80;
const ЗАДЕРЖКА_ПРОКРУТКИ_МС = 250;

/** Points covered at the bottom by an on-screen keyboard; 0 for anything up to 80. */
export function высотаКлавиатуры(часть: ВидимаяЧасть): number {
  const закрыто = Math.round(часть.высотаСтраницы - (часть.высотаВидимого + часть.сдвигСверху));
  return закрыто > ПОРОГ_КЛАВИАТУРЫ ? закрыто : 0;
}

/** Whether a key press could only come from a real keyboard. */
export function клавишаНастоящая(e: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey'>): boolean {
  if (e.ctrlKey || e.metaKey || e.altKey) return true;
  return /^(Tab|Escape|ArrowUp|ArrowDown|ArrowLeft|ArrowRight|F\d{1,2})$/.test(e.key);
}

let текущая: Среда = НАЧАЛЬНАЯ_СРЕДА;
const подписчики = new Set<() => void>();

function написатьМетки(среда: Среда) {
  const корень = document.documentElement;
  корень.setAttribute('data-ширина', среда.ширина);
  корень.setAttribute('data-ввод', среда.ввод);
  if (среда.клавиатура) корень.setAttribute('data-клавиатура', 'есть');
  else корень.removeAttribute('data-клавиатура');
}

function объявить(новая: Среда, всегдаМетки = false) {
  const прежняя =
    новая.ширина === текущая.ширина && новая.ввод === текущая.ввод && новая.клавиатура === текущая.клавиатура;
  if (прежняя) {
    if (всегдаМетки) написатьМетки(текущая);
    return;
  }
  текущая = Object.freeze({ ...новая });
  написатьМетки(текущая);
  for (const f of [...подписчики]) f();
}

function измерить(грубый: MediaQueryList | null): Среда {
  const ввод: Ввод = грубый?.matches ? 'тач' : 'мышь';
  return {
    ширина: ширинаПоЧислу(window.innerWidth),
    ввод,
    клавиатура: текущая.клавиатура || ввод === 'мышь',
  };
}

function медиа(запрос: string): MediaQueryList | null {
  return typeof window.matchMedia === 'function' ? window.matchMedia(запрос) : null;
}

function полеВвода(цель: EventTarget | null): цель is HTMLElement {
  if (!(цель instanceof HTMLElement)) return false;
  return (
    цель instanceof HTMLInputElement ||
    цель instanceof HTMLTextAreaElement ||
    цель.getAttribute('contenteditable') === 'true'
  );
}

/** Starts watching the environment; returns the function that stops all of it. */
export function следитьЗаСредой(): () => void {
  const узкий = медиа(`(max-width: ${ПОРОГ_УЗКО - 1}px)`);
  const широкий = медиа(`(min-width: ${ПОРОГ_ШИРОКО}px)`);
  const грубый = медиа('(any-pointer: coarse)');
  const пересчитать = () => объявить(измерить(грубый));

  const поКлавише = (e: KeyboardEvent) => {
    if (текущая.клавиатура || !клавишаНастоящая(e)) return;
    объявить({ ...текущая, клавиатура: true });
  };

  const корень = document.documentElement;
  const видимое = window.visualViewport ?? null;
  const поВидимому = () => {
    if (!видимое) return;
    const закрыто = высотаКлавиатуры({
      высотаСтраницы: window.innerHeight,
      высотаВидимого: видимое.height,
      сдвигСверху: видимое.offsetTop,
    });
    корень.style.setProperty('--zarn-клавиатура', `${закрыто}px`);
  };

  const ждущие = new Set<ReturnType<typeof setTimeout>>();
  const поФокусу = (e: FocusEvent) => {
    const цель = e.target;
    if (текущая.ввод !== 'тач' || !полеВвода(цель)) return;
    const т = setTimeout(() => {
      ждущие.delete(т);
      if (цель.isConnected) цель.scrollIntoView({ block: 'center', behavior: 'smooth' });
    }, ЗАДЕРЖКА_ПРОКРУТКИ_МС);
    ждущие.add(т);
  };

  for (const q of [узкий, широкий, грубый]) q?.addEventListener('change', пересчитать);
  window.addEventListener('resize', пересчитать);
  window.addEventListener('keydown', поКлавише, true);
  document.addEventListener('focusin', поФокусу);
  видимое?.addEventListener('resize', поВидимому);
  видимое?.addEventListener('scroll', поВидимому);

  объявить(измерить(грубый), true);
  поВидимому();

  return () => {
    for (const q of [узкий, широкий, грубый]) q?.removeEventListener('change', пересчитать);
    window.removeEventListener('resize', пересчитать);
    window.removeEventListener('keydown', поКлавише, true);
    document.removeEventListener('focusin', поФокусу);
    видимое?.removeEventListener('resize', поВидимому);
    видимое?.removeEventListener('scroll', поВидимому);
    for (const т of ждущие) clearTimeout(т);
    ждущие.clear();
  };
}

/** The current environment, outside React. */
export function текущаяСреда(): Среда {
  return текущая;
}

function подписаться(f: () => void): () => void {
  подписчики.add(f);
  return () => {
    подписчики.delete(f);
  };
}

/**
 * The current environment; re-renders the caller only when a field really changes.
 */
export function useСреда(): Среда {
  return useSyncExternalStore(подписаться, текущаяСреда, () => НАЧАЛЬНАЯ_СРЕДА);
}
