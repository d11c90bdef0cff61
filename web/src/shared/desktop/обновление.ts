// Self-update from the interface's side: the store, the computer's pass (check, silent download),
// installing, the tablet's app-store pass and the page-long watch; the bar is `ПлашкаОбновления`,
// panel and badge are in `ЧтоНового`.
// Decisions:
// - Updating is never an error for the person: a failure leaves the state (a failed install back
//   to "готово") for the next pass; no toast, text or log.
// - The bar shows once downloaded, with the same check's `body`; the download handle lives here,
//   not in the store, is never fetched again, and no check runs until restart. One pass at a time,
//   since two would download twice and leak a handle; after a failed restart the press restarts.
// - First pass at 30 s, then every 5 min, never on focus (only `__ПАУЗЫ_ОБНОВЛЕНИЯ__` shortens
//   them); "Позже" hides the bar 2 h (tablet 24 h, remembered), only `отложеноДо` changing.
// - Tablet: the store at most every 12 h, "ru", "vn", "us" 8 s each, its memory read leniently (a
//   future check is stale); the bar needs a newer runnable version (unknown counts as able); no
//   store number, no asking.
import { create } from 'zustand';
import { платформа, десктоп } from './index';
import { вызватьХост, каналХоста } from './мост';

export type ЭтапОбновления = 'нет' | 'готово' | 'ставится' | 'в-магазине';

const ПАУЗЫ = typeof __ПАУЗЫ_ОБНОВЛЕНИЯ__ !== 'undefined' ? __ПАУЗЫ_ОБНОВЛЕНИЯ__ : null;

export const ПАУЗА_ПЕРЕД_ПЕРВОЙ_ПРОВЕРКОЙ_МС = ПАУЗЫ?.пауза ?? 30_000;
export const ПЕРИОД_ПРОВЕРКИ_МС = ПАУЗЫ?.период ?? 300_000;
export const ОТСРОЧКА_МС = 7_200_000;
export const ПЕРИОД_ПРОВЕРКИ_МАГАЗИНА_МС = 43_200_000;
export const ОТСРОЧКА_МАГАЗИНА_МС = 86_400_000;
export const ТАЙМАУТ_МАГАЗИНА_МС = 8_000;
export const ВИТРИНЫ_МАГАЗИНА = ['ru', 'vn', 'us'] as const;
export const КЛЮЧ_ПАМЯТИ_МАГАЗИНА = 'zarn.store-version';

export interface НастройкиМагазина {
  /** The store's public lookup, without a path. */
  поиск: string;
  /** The store's site, without a path. */
  страница: string;
  /** The program's number in the store; empty: not published there. */
  номер: string;
}

export const МАГАЗИН: Readonly<НастройкиМагазина> = Object.freeze(
  typeof __МАГАЗИН__ !== 'undefined' ? __МАГАЗИН__ : { поиск: '', страница: '', номер: '' },
);

export const НОМЕР_В_МАГАЗИНЕ = МАГАЗИН.номер;

/** The program's store page: no language segment, so it opens in every country's storefront. */
export function ссылкаНаМагазин(магазин: НастройкиМагазина = МАГАЗИН): string {
  return `${магазин.страница}/app/id${магазин.номер}`;
}

export const ССЫЛКА_НА_МАГАЗИН = ссылкаНаМагазин();

export interface СостояниеОбновления {
  этап: ЭтапОбновления;
  /** The ready version; also the text of the bar. */
  версия: string | null;
  /** What is new in it, as the release said it; null when it said nothing. */
  заметки: string | null;
  /** The bar is hidden until then (ms since the epoch); 0 shows it at once. */
  отложеноДо: number;
  объявитьГотовым(версия: string, заметки?: string | null): void;
  объявитьВМагазине(версия: string, отложеноДо?: number, заметки?: string | null): void;
  отложить(): void;
  объявитьУстановку(): void;
}

export const useОбновление = create<СостояниеОбновления>()((set, get) => ({
  этап: 'нет',
  версия: null,
  заметки: null,
  отложеноДо: 0,
  объявитьГотовым: (версия, заметки = null) => set({ этап: 'готово', версия, заметки }),
  объявитьВМагазине: (версия, отложеноДо = 0, заметки = null) =>
    set({ этап: 'в-магазине', версия, отложеноДо, заметки }),
  отложить: () => {
    if (get().этап === 'в-магазине') {
      const до = Date.now() + ОТСРОЧКА_МАГАЗИНА_МС;
      set({ отложеноДо: до });
      const память = прочестьПамятьМагазина();
      if (память) записатьПамятьМагазина({ ...память, отложеноДо: до });
      return;
    }
    set({ отложеноДо: Date.now() + ОТСРОЧКА_МС });
  },
  объявитьУстановку: () => set({ этап: 'ставится' }),
}));

/** The update store (React hook with selectors; `useОбновление.getState()` in plain code). */

// --- versions -----------------------------------------------------------------------------------

function частьВерсии(часть: string | undefined): number {
  if (часть === undefined || !/^\d+$/.test(часть)) return 0;
  return Number(часть);
}

/** −1, 0 or 1: dot-separated parts compared as integers; a missing or non-numeric part counts 0. */
export function сравнитьВерсии(а: string, б: string): -1 | 0 | 1 {
  const ча = а.split('.');
  const чб = б.split('.');
  for (let i = 0; i < Math.max(ча.length, чб.length); i += 1) {
    const x = частьВерсии(ча[i]);
    const y = частьВерсии(чб[i]);
    if (x !== y) return x < y ? -1 : 1;
  }
  return 0;
}

// --- the computer ---------------------------------------------------------------------------------

interface Скачанное {
  updateRid: number;
  bytesRid: number;
  /** The executable is replaced already; only the restart is left. */
  установлено: boolean;
}

let скачанное: Скачанное | null = null;
let проходИдёт = false;

interface ОтветПроверки {
  rid: number;
  version: string;
  body?: string | null;
}

function ответПроверки(answer: unknown): ОтветПроверки | null {
  if (typeof answer !== 'object' || answer === null) return null;
  const a = answer as Record<string, unknown>;
  if (typeof a.rid !== 'number' || typeof a.version !== 'string' || a.version === '') return null;
  return { rid: a.rid, version: a.version, body: typeof a.body === 'string' ? a.body : null };
}

/** One pass on the computer; true when there is something to install after it. */
export async function проверитьОбновление(): Promise<boolean> {
  if (скачанное) return true;
  if (проходИдёт) return false;
  проходИдёт = true;
  try {
    if (!(await десктоп())) return false;
    const найдено = ответПроверки(await вызватьХост<unknown>('plugin:updater|check'));
    if (!найдено) return false;
    const канал = каналХоста(() => {});
    let bytesRid: unknown;
    try {
      bytesRid = await вызватьХост<unknown>(
        'plugin:updater|download',
        канал ? { rid: найдено.rid, onEvent: канал } : { rid: найдено.rid },
      );
    } finally {
      канал?.close();
    }
    if (typeof bytesRid !== 'number') return false;
    скачанное = { updateRid: найдено.rid, bytesRid, установлено: false };
    useОбновление.getState().объявитьГотовым(найдено.version, найдено.body ?? null);
    return true;
  } catch {
    return false;
  } finally {
    проходИдёт = false;
  }
}

/** Installs the downloaded version and restarts into it; a failure returns to "готово". */
export async function установитьОбновление(): Promise<void> {
  const с = скачанное;
  if (!с) return;
  const store = useОбновление.getState();
  if (store.этап === 'ставится') return;
  store.объявитьУстановку();
  try {
    if (!с.установлено) {
      await вызватьХост('plugin:updater|install', { updateRid: с.updateRid, bytesRid: с.bytesRid });
      с.установлено = true;
    }
    await вызватьХост('plugin:process|restart');
  } catch {
    useОбновление.setState({ этап: 'готово' });
  }
}

// --- the tablet -------------------------------------------------------------------------------------

export interface ПамятьМагазина {
  проверено: number;
  версия: string | null;
  минимальнаяСистема: string | null;
  заметки: string | null;
  отложеноДо: number;
}

function хранилище(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

const число = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);
const текст = (v: unknown) => (typeof v === 'string' ? v : null);

/** The store memory, read leniently; null when there is none or it cannot be read. */
export function прочестьПамятьМагазина(): ПамятьМагазина | null {
  try {
    const сырое = хранилище()?.getItem(КЛЮЧ_ПАМЯТИ_МАГАЗИНА);
    if (!сырое) return null;
    const п: unknown = JSON.parse(сырое);
    if (typeof п !== 'object' || п === null || Array.isArray(п)) return null;
    const з = п as Record<string, unknown>;
    return {
      проверено: число(з.проверено),
      версия: текст(з.версия),
      минимальнаяСистема: текст(з.минимальнаяСистема),
      заметки: текст(з.заметки),
      отложеноДо: число(з.отложеноДо),
    };
  } catch {
    return null;
  }
}

function записатьПамятьМагазина(память: ПамятьМагазина): void {
  try {
    хранилище()?.setItem(КЛЮЧ_ПАМЯТИ_МАГАЗИНА, JSON.stringify(память));
  } catch {
    // storage closed or full: the store is asked again next time
  }
}

/** The tablet's system version from the browser's user agent, e.g. "17.4.0"; null when unknown. */
export function версияСистемы(userAgent: string): string | null {
  const m = /CPU (?:iPhone )?OS (\d+)[_.](\d+)(?:[_.](\d+))?/.exec(userAgent);
  return m ? `${m[1]}.${m[2]}.${m[3] ?? '0'}` : null;
}

interface ОтветМагазина {
  версия: string;
  минимальнаяСистема: string | null;
  заметки: string | null;
}

async function спроситьВитрину(магазин: НастройкиМагазина, витрина: string): Promise<ОтветМагазина | null> {
  const управление = new AbortController();
  const таймер = setTimeout(() => управление.abort(), ТАЙМАУТ_МАГАЗИНА_МС);
  try {
    const адрес = `${магазин.поиск}/lookup?id=${encodeURIComponent(магазин.номер)}&country=${витрина}`;
    const ответ = await fetch(адрес, { signal: управление.signal });
    if (!ответ.ok) return null;
    const тело = (await ответ.json()) as { results?: unknown };
    const первый = Array.isArray(тело?.results)
      ? (тело.results[0] as Record<string, unknown> | undefined)
      : undefined;
    if (!первый || typeof первый.version !== 'string' || первый.version === '') return null;
    return {
      версия: первый.version,
      минимальнаяСистема: текст(первый.minimumOsVersion),
      заметки: текст(первый.releaseNotes),
    };
  } catch {
    return null;
  } finally {
    clearTimeout(таймер);
  }
}

/** One store pass on the tablet; true when the store bar was announced. */
export async function проверитьВерсиюВМагазине(магазин: НастройкиМагазина = МАГАЗИН): Promise<boolean> {
  try {
    if ((await платформа()) !== 'ipad' || магазин.номер === '') return false;
    let память = прочестьПамятьМагазина();
    const сейчас = Date.now();
    const свежая =
      память !== null &&
      память.проверено <= сейчас &&
      сейчас - память.проверено < ПЕРИОД_ПРОВЕРКИ_МАГАЗИНА_МС;
    if (!свежая) {
      for (const витрина of ВИТРИНЫ_МАГАЗИНА) {
        const ответ = await спроситьВитрину(магазин, витрина);
        if (!ответ) continue;
        память = {
          проверено: Date.now(),
          версия: ответ.версия,
          минимальнаяСистема: ответ.минимальнаяСистема,
          заметки: ответ.заметки,
          отложеноДо: память?.отложеноДо ?? 0,
        };
        записатьПамятьМагазина(память);
        break;
      }
    }
    if (!память || !память.версия) return false;
    const своя = await вызватьХост<unknown>('plugin:app|version');
    if (typeof своя !== 'string' || сравнитьВерсии(память.версия, своя) <= 0) return false;
    const система = версияСистемы(globalThis.navigator?.userAgent ?? '');
    if (система && память.минимальнаяСистема && сравнитьВерсии(система, память.минимальнаяСистема) < 0)
      return false;
    useОбновление.getState().объявитьВМагазине(память.версия, память.отложеноДо, память.заметки);
    return true;
  } catch {
    return false;
  }
}

/** Opens the program's page in the app store (the tablet host opens it outside). */
export function открытьМагазин(магазин: НастройкиМагазина = МАГАЗИН): void {
  window.location.href = ссылкаНаМагазин(магазин);
}

// --- the watch ----------------------------------------------------------------------------------------

/** Starts the watch: first pass after the pause, then every period; returns the function that stops it. */
export function следитьЗаОбновлениями(): () => void {
  let остановлено = false;
  let период: ReturnType<typeof setInterval> | undefined;
  const пройти = () => {
    void проверитьОбновление();
    void проверитьВерсиюВМагазине();
  };
  const пауза = setTimeout(() => {
    if (остановлено) return;
    пройти();
    период = setInterval(пройти, ПЕРИОД_ПРОВЕРКИ_МС);
  }, ПАУЗА_ПЕРЕД_ПЕРВОЙ_ПРОВЕРКОЙ_МС);
  return () => {
    остановлено = true;
    clearTimeout(пауза);
    if (период !== undefined) clearInterval(период);
  };
}

/** For tests: forget the downloaded update and reset the store. */
export function забытьОбновление(): void {
  скачанное = null;
  проходИдёт = false;
  useОбновление.setState({ этап: 'нет', версия: null, заметки: null, отложеноДо: 0 });
}
