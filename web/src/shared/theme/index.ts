// The colour theme: the stored choice, the marks on the root element, and following the system.
// Decisions:
// - Three values stored exactly as these Russian words under "zarn.theme": "система" (the default:
//   follow the operating system), "светлая", "тёмная". The start page compares with the same words,
//   so anything else ("dark", a broken value) reads as "система" on both sides.
// - Per device, in local storage, not per account: the theme belongs to the monitor and the room's
//   light, and the same person wants different themes at home and in the office.
// - `применитьТему` is the only place that sets or removes the class `dark`; it also sets the root's
//   `color-scheme`, so what the browser draws itself (scroll bars, date pickers, selection) follows.
// - Storage that throws (private mode, a host that forbids it) reads as "система" and a failed
//   write is ignored: the choice still applies at once, so the press never looks as if it failed.
// - The system setting is followed live while the choice, read anew at each change, is "система":
//   people switch Windows between light by day and dark in the evening.

export type Тема = 'система' | 'светлая' | 'тёмная';

export const ТЕМЫ: readonly Тема[] = ['система', 'светлая', 'тёмная'];
export const КЛЮЧ_ТЕМЫ = 'zarn.theme';
const ЗАПРОС = '(prefers-color-scheme: dark)';

function этоТема(значение: unknown): значение is Тема {
  return typeof значение === 'string' && (ТЕМЫ as readonly string[]).includes(значение);
}

/** The stored choice; "система" when nothing valid is stored or storage is unavailable. */
export function выбраннаяТема(): Тема {
  try {
    const значение = window.localStorage.getItem(КЛЮЧ_ТЕМЫ);
    return этоТема(значение) ? значение : 'система';
  } catch {
    return 'система';
  }
}

function запрос(): MediaQueryList | null {
  try {
    return typeof window.matchMedia === 'function' ? window.matchMedia(ЗАПРОС) : null;
  } catch {
    return null;
  }
}

/** Whether the operating system prefers dark; false where media queries are unavailable. */
export function системнаяТёмная(): boolean {
  return запрос()?.matches ?? false;
}

/** Whether the given choice shows the dark theme now. */
export function тёмнаяПоказана(тема: Тема): boolean {
  return тема === 'тёмная' || (тема === 'система' && системнаяТёмная());
}

/** Puts the theme marks on the root element. */
export function применитьТему(тема: Тема): void {
  const корень = document.documentElement;
  const тёмная = тёмнаяПоказана(тема);
  корень.classList.toggle('dark', тёмная);
  корень.style.colorScheme = тёмная ? 'dark' : 'light';
}

/** Stores the choice (a storage failure is ignored) and applies it at once. */
export function выбратьТему(тема: Тема): void {
  try {
    window.localStorage.setItem(КЛЮЧ_ТЕМЫ, тема);
  } catch {
    // The choice holds in this window until restart.
  }
  применитьТему(тема);
  for (const f of [...слушатели]) f();
}

/** Follows the system setting while the choice read by `выбор` is "система"; returns the stop. */
export function следитьЗаСистемой(выбор: () => Тема): () => void {
  const q = запрос();
  if (!q) return () => {};
  const поСмене = () => {
    if (выбор() === 'система') применитьТему('система');
  };
  q.addEventListener('change', поСмене);
  return () => q.removeEventListener('change', поСмене);
}

const слушатели = new Set<() => void>();

/** Subscribes to what may change the shown theme: a choice made here or a system change. */
export function подписатьсяНаТему(f: () => void): () => void {
  слушатели.add(f);
  const q = запрос();
  q?.addEventListener('change', f);
  return () => {
    слушатели.delete(f);
    q?.removeEventListener('change', f);
  };
}
