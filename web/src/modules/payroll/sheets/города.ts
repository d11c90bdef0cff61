// The month's sheets grouped by city, and the cities collapsed on this device.
// Decisions:
// - The city is the server's `site_city` from the site card, never parsed out of the site name.
//   Spellings of one city share a key: "г. Новый  Уренгой", "новый-уренгой" and "Новый Уренгой"
//   are one group, named as written on its first sheet (grouping answers where a site is and keeps
//   what each city shows first). A one-letter prefix is removed only with a dot or a space after
//   it, so "Пермь" and "Сургут" keep their first letter.
// - The group without city is keyed "—", which no real key can equal (real keys hold letters and
//   spaces only), named "Город не указан" and put last; administrative sheets stand first, outside
//   every city.
// - Groups are drawn only with at least two of them and no search: with one city for all, or none
//   for any, headers say nothing, and between three hits of a search they only get in the way.
// - A city that is not text (a server one version off) is neither a city nor "not given": its
//   sheets form a group of their own keyed "?", which no real key can equal either, whose header
//   shows the marker; it stands after the group without city.
// - The collapsed set lives on the device like the theme, not in the address: a link sent to a
//   colleague must open the sheet, not the sender's collapsed cities. Unreadable storage, text that
//   does not parse or a value that is not an array mean nothing collapsed; only string elements are
//   kept; a failed write is ignored (the cities open again after a restart). Keys of cities no
//   longer present stay.
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import { UNREADABLE } from '@/shared/ui/unreadable';
import { ключПоиска } from './объекты-периода';
import { поле, попытка } from './чтение';

export const БЕЗ_ГОРОДА = '\u2014';
export const ГОРОД_НЕ_ЧИТАЕТСЯ = '?';
export const ГОРОД_НЕ_УКАЗАН = 'Город не указан';
export const КЛЮЧ_СВЁРНУТЫХ = 'zarn.sheets.collapsed-cities';

export interface ГородРеестра {
  ключ: string;
  название: string;
  ведомости: PayrollOut[];
}

export interface РеестрПоГородам {
  аппарат: PayrollOut[];
  города: ГородРеестра[];
}

const ПРИСТАВКА = /^(?:город|гор|пгт|поселок|пос|г|п|с|д|н)(?:\.\s*|\s+)/u;

export function ключГорода(город: string): string {
  return ключПоиска(город)
    .replace(ПРИСТАВКА, '')
    .replace(/[\s-]+/gu, ' ')
    .trim();
}

export function поГородам(ведомости: readonly PayrollOut[]): РеестрПоГородам {
  const аппарат: PayrollOut[] = [];
  const группы = new Map<string, ГородРеестра>();
  for (const в of ведомости) {
    if (попытка(() => в.site_id === null, false)) {
      аппарат.push(в);
      continue;
    }
    const сырой = поле(в, 'site_city') ?? '';
    const город = typeof сырой === 'string' ? сырой.trim() : null;
    const ключ =
      город === null ? ГОРОД_НЕ_ЧИТАЕТСЯ : город === '' ? БЕЗ_ГОРОДА : ключГорода(город) || БЕЗ_ГОРОДА;
    const название = ключ === БЕЗ_ГОРОДА ? ГОРОД_НЕ_УКАЗАН : ключ === ГОРОД_НЕ_ЧИТАЕТСЯ ? UNREADABLE : город!;
    const группа = группы.get(ключ);
    if (группа) группа.ведомости.push(в);
    else группы.set(ключ, { ключ, название, ведомости: [в] });
  }
  const место = (г: ГородРеестра) => (г.ключ === ГОРОД_НЕ_ЧИТАЕТСЯ ? 2 : г.ключ === БЕЗ_ГОРОДА ? 1 : 0);
  const города = [...группы.values()].sort(
    (а, б) => место(а) - место(б) || а.название.localeCompare(б.название, 'ru'),
  );
  return { аппарат, города };
}

export const естьЧтоГруппировать = (р: РеестрПоГородам): boolean => р.города.length >= 2;

export function свёрнутыеГорода(): Set<string> {
  try {
    const текст = window.localStorage.getItem(КЛЮЧ_СВЁРНУТЫХ);
    if (текст === null) return new Set();
    const значение: unknown = JSON.parse(текст);
    if (!Array.isArray(значение)) return new Set();
    return new Set(значение.filter((x): x is string => typeof x === 'string'));
  } catch {
    return new Set();
  }
}

export function запомнитьСвёрнутые(ключи: ReadonlySet<string>): void {
  try {
    if (ключи.size === 0) window.localStorage.removeItem(КЛЮЧ_СВЁРНУТЫХ);
    else window.localStorage.setItem(КЛЮЧ_СВЁРНУТЫХ, JSON.stringify([...ключи]));
  } catch {
    // The cities stay collapsed in this window and open again after a restart.
  }
}

/** «Свернуть все» / «Развернуть все»: with every group collapsed the set empties, else every group joins it. */
export function свернутьВсе(свёрнуты: ReadonlySet<string>, города: readonly ГородРеестра[]): Set<string> {
  const всеСвёрнуты = города.length > 0 && города.every((г) => свёрнуты.has(г.ключ));
  if (всеСвёрнуты) return new Set();
  return new Set([...свёрнуты, ...города.map((г) => г.ключ)]);
}

/** A header pressed: its key added to the set or removed. */
export function переключитьГород(свёрнуты: ReadonlySet<string>, ключ: string): Set<string> {
  const next = new Set(свёрнуты);
  if (next.has(ключ)) next.delete(ключ);
  else next.add(ключ);
  return next;
}

/** The rows a city shows: all, or in a collapsed city only the selected sheet's row. */
export function строкиГорода(г: ГородРеестра, свёрнут: boolean, выбрана: string | null): PayrollOut[] {
  return свёрнут ? г.ведомости.filter((в) => поле(в, 'id') === выбрана) : г.ведомости;
}
