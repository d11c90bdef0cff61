// What's new and the version history: the history compiled in (the document beside this file),
// reading release notes, and the memory of the one-time notice after an update ("zarn.whats-new");
// panels, badge and version line are in the layout's `ЧтоНового`.
// Decisions:
// - The history is read leniently (bad versions skipped, a non-text date is a draft, blank items
//   dropped), so a broken entry never breaks a window; drafts and versions newer than installed
//   are never shown (the badge announces those).
// - The memory is the device's, not the person's, read leniently; a failed write shows it again.
// - The start is marked at module load, before the program writes its keys, so a first install is
//   told from an update by other "zarn." keys: a first install and a rollback tell nothing, an
//   update everything since what was last told. It counts as told when drawn, not pressed.
// - Under automation it is off unless "zarn.whats-new.show-in-automation" holds "да" readably.
// - In notes "Новое" and "Исправлено" (colon allowed) head groups, items are lines with an
//   optional marker; text without headings is one group.
import документ from './что-нового.json';
import { сравнитьВерсии } from './обновление';

export const ВЕРСИЯ_ПРОГРАММЫ: string =
  typeof __ВЕРСИЯ_ПРОГРАММЫ__ !== 'undefined' ? __ВЕРСИЯ_ПРОГРАММЫ__ : '0.0.0';

export const КЛЮЧ_ПАМЯТИ = 'zarn.whats-new';
export const КЛЮЧ_АВТОМАТИЗАЦИИ = 'zarn.whats-new.show-in-automation';

export const PANEL_UPDATE = 'update';
export const PANEL_WHATS_NEW = 'whats-new';
export const PANEL_VERSIONS = 'versions';

export type Линия = 'программа' | 'iphone' | 'android';

export interface ЗаписьВерсии {
  версия: string;
  /** Year-month-day; null: a draft still being written. */
  дата: string | null;
  новое: string[];
  исправлено: string[];
}

export interface ГруппаИзменений {
  /** "Новое", "Исправлено", or null for notes without headings. */
  заголовок: string | null;
  пункты: string[];
}

export interface Память {
  версия: string;
  прежняя: string | null;
  рассказано: boolean;
}

export interface ОжидающийРассказ {
  после: string | null;
  до: string;
}

/** The part of local storage this module uses. */
export type Хранилище = Pick<Storage, 'getItem' | 'setItem' | 'key' | 'length'>;

const ТРИ_ЧИСЛА = /^\d+\.\d+\.\d+$/;

function тексты(значение: unknown): string[] {
  if (!Array.isArray(значение)) return [];
  return значение.filter((т): т is string => typeof т === 'string' && т.trim() !== '');
}

/** The entries of a line of a history document, newest first. */
export function записиЛинии(док: unknown, линия: Линия): ЗаписьВерсии[] {
  const линии = (док as { линии?: unknown } | null)?.линии;
  const записи = (линии as Record<string, unknown> | null | undefined)?.[линия];
  if (!Array.isArray(записи)) return [];
  const out: ЗаписьВерсии[] = [];
  for (const з of записи as unknown[]) {
    if (typeof з !== 'object' || з === null) continue;
    const r = з as Record<string, unknown>;
    if (typeof r.версия !== 'string' || !ТРИ_ЧИСЛА.test(r.версия)) continue;
    out.push({
      версия: r.версия,
      дата: typeof r.дата === 'string' ? r.дата : null,
      новое: тексты(r.новое),
      исправлено: тексты(r.исправлено),
    });
  }
  return out.sort((а, б) => сравнитьВерсии(б.версия, а.версия));
}

const ПРОГРАММА = записиЛинии(документ, 'программа');

/** The dated entries not newer than the installed version, newest first. */
export function историяДо(
  установлена: string = ВЕРСИЯ_ПРОГРАММЫ,
  записи: ЗаписьВерсии[] = ПРОГРАММА,
): ЗаписьВерсии[] {
  return записи.filter((з) => з.дата !== null && сравнитьВерсии(з.версия, установлена) <= 0);
}

/** Of the history up to `до`, the entries newer than `после`; without `после`, only `до` itself. */
export function записиМежду(
  после: string | null,
  до: string,
  записи: ЗаписьВерсии[] = ПРОГРАММА,
): ЗаписьВерсии[] {
  const история = историяДо(до, записи);
  if (после === null) return история.filter((з) => сравнитьВерсии(з.версия, до) === 0);
  return история.filter((з) => сравнитьВерсии(з.версия, после) > 0);
}

/** The groups of an entry: "Новое", then "Исправлено", each only when it has items. */
export function группыЗаписи(запись: ЗаписьВерсии): ГруппаИзменений[] {
  const группы: ГруппаИзменений[] = [];
  if (запись.новое.length > 0) группы.push({ заголовок: 'Новое', пункты: запись.новое });
  if (запись.исправлено.length > 0) группы.push({ заголовок: 'Исправлено', пункты: запись.исправлено });
  return группы;
}

const ЗАГОЛОВКИ = new Set(['Новое', 'Исправлено']);
const МАРКЕР = /^[•·\-–—*]\s*/;

/** The groups of a release-notes text. */
export function разобратьЗаметки(текст: string | null | undefined): ГруппаИзменений[] {
  if (текст == null) return [];
  const группы: ГруппаИзменений[] = [];
  let текущая: ГруппаИзменений | null = null;
  for (const сырая of текст.split(/\r?\n/)) {
    const строка = сырая.trim();
    if (строка === '') continue;
    const безДвоеточия = строка.endsWith(':') ? строка.slice(0, -1).trim() : строка;
    if (ЗАГОЛОВКИ.has(безДвоеточия)) {
      текущая = { заголовок: безДвоеточия, пункты: [] };
      группы.push(текущая);
      continue;
    }
    const пункт = строка.replace(МАРКЕР, '').trim();
    if (пункт === '') continue;
    if (!текущая) {
      текущая = { заголовок: null, пункты: [] };
      группы.push(текущая);
    }
    текущая.пункты.push(пункт);
  }
  return группы.filter((г) => г.пункты.length > 0);
}

// --- the memory ---------------------------------------------------------------------------------

function местноеХранилище(): Хранилище | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

/** The memory of the notice, read leniently; null when there is none. */
export function прочестьПамять(хранилище: Хранилище | null = местноеХранилище()): Память | null {
  try {
    const сырое = хранилище?.getItem(КЛЮЧ_ПАМЯТИ);
    if (!сырое) return null;
    const п: unknown = JSON.parse(сырое);
    if (typeof п !== 'object' || п === null) return null;
    const r = п as Record<string, unknown>;
    if (typeof r.версия !== 'string') return null;
    return {
      версия: r.версия,
      прежняя: typeof r.прежняя === 'string' ? r.прежняя : null,
      рассказано: r.рассказано === true,
    };
  } catch {
    return null;
  }
}

function записать(хранилище: Хранилище, память: Память): void {
  try {
    хранилище.setItem(КЛЮЧ_ПАМЯТИ, JSON.stringify(память));
  } catch {
    // ignored: the notice shows once more at the next start
  }
}

function естьДругиеКлючи(хранилище: Хранилище): boolean {
  for (let i = 0; i < хранилище.length; i += 1) {
    const ключ = хранилище.key(i);
    if (ключ !== null && ключ.startsWith('zarn.') && !ключ.startsWith(КЛЮЧ_ПАМЯТИ)) return true;
  }
  return false;
}

/** Marks the start of this version (called once, at module load of the application root). */
export function отметитьЗапуск(
  версия: string = ВЕРСИЯ_ПРОГРАММЫ,
  хранилище: Хранилище | null = местноеХранилище(),
  записи: ЗаписьВерсии[] = ПРОГРАММА,
): void {
  if (!хранилище) return;
  try {
    const было = прочестьПамять(хранилище);
    if (!было) {
      записать(хранилище, { версия, прежняя: null, рассказано: !естьДругиеКлючи(хранилище) });
      return;
    }
    const порядок = сравнитьВерсии(версия, было.версия);
    if (порядок === 0) return;
    if (порядок < 0) {
      записать(хранилище, { версия, прежняя: null, рассказано: true });
      return;
    }
    const граница = было.рассказано ? было.версия : было.прежняя;
    записать(хранилище, {
      версия,
      прежняя: граница,
      рассказано: записиМежду(граница, версия, записи).length === 0,
    });
  } catch {
    // storage that throws keeps no memory and opens no notice
  }
}

/** The range the one-time notice should tell, or null. */
export function ждётРассказа(
  хранилище: Хранилище | null = местноеХранилище(),
  записи: ЗаписьВерсии[] = ПРОГРАММА,
): ОжидающийРассказ | null {
  const память = прочестьПамять(хранилище);
  if (!память || память.рассказано) return null;
  if (записиМежду(память.прежняя, память.версия, записи).length === 0) return null;
  return { после: память.прежняя, до: память.версия };
}

/** The entries of the after-installation panel of a version. */
export function чтоНовогоВ(
  версия: string,
  хранилище: Хранилище | null = местноеХранилище(),
  записи: ЗаписьВерсии[] = ПРОГРАММА,
): ЗаписьВерсии[] {
  const память = прочестьПамять(хранилище);
  const граница = память && сравнитьВерсии(память.версия, версия) === 0 ? память.прежняя : null;
  const между = записиМежду(граница, версия, записи);
  if (между.length > 0) return между;
  return историяДо(версия, записи).filter((з) => сравнитьВерсии(з.версия, версия) === 0);
}

/** Marks the notice about a version as told (it was drawn). */
export function отметитьРассказ(версия: string, хранилище: Хранилище | null = местноеХранилище()): void {
  const память = прочестьПамять(хранилище);
  if (!хранилище || !память || память.рассказано || сравнитьВерсии(память.версия, версия) !== 0) return;
  записать(хранилище, { ...память, рассказано: true });
}

/** Whether the notice may open: not under automation unless the switch says "да". */
export function показРазрешён(
  хранилище: Хранилище | null = местноеХранилище(),
  навигатор: Pick<Navigator, 'webdriver'> | undefined = globalThis.navigator,
): boolean {
  try {
    const переключатель = хранилище?.getItem(КЛЮЧ_АВТОМАТИЗАЦИИ) ?? null;
    if (навигатор?.webdriver === true) return переключатель === 'да';
    return true;
  } catch {
    return false;
  }
}
