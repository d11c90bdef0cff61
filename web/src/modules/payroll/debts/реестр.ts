// What the debts registry says about its rows: the filter from the address, the four figures, the
// two cuts, the shortened names of the comparison, the empty state in words and the prefill of the
// debt card's schedule form. Pure functions; the screen and the card only draw them.
// Decisions:
// - Every sum here adds server figures in whole kopecks. "Удержится в месяц" adds `month_plan`,
//   which the server computes per debt, never schedule values: their unit depends on the type, and
//   summing them turned six months into six kopecks.
// - A `month_plan` of null is a percentage of the payout (nobody can say it in advance) and is
//   counted in the note; an absent field is an older server and is counted nowhere.
// - A registry that came shorter than its `total` is never summed as a whole: the figures say "по N
//   из M долгов" and the cuts are hidden (a cut over a part of the rows, called a total, is worse
//   than nothing).
// - The head counts what is owed: the debts and the people under the remainder and «Людей с
//   долгом» take only debts with a remainder above zero, so a registry with repaid and written-off
//   debts says the number of people the people register's debt filter shows (it once said 98
//   where 83 owed). A debt whose remainder cannot be read is counted: nobody can say it is paid.
// - The comparison needs two bars: two debts of one person make one bar, which compares nothing.
// - The empty registry before any transfer says that old debts are not transferred yet, never that
//   nobody owes anything: a finance director reading "долгов нет" would stop looking.
// - A row one server version off never takes the registry down: a sum with a term that is not
//   whole kopecks is unreadable (its figure shows the marker), and the cuts are hidden while any
//   row cannot be read by what they use, for the same reason as a partial registry. A debt without
//   a name once took the whole registry down on `имя.trim()`.
import { UnreadableField } from '@/shared/api/types';
import type { DebtOut } from '@/shared/api/endpoints/losses';
import type { ListResponse } from '@/shared/api/types';
import {
  ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ,
  пустоУВсех,
  type ПустойСписок,
  type СостояниеПереноса,
} from '@/shared/debts/перенос';
import { type СостояниеГрафика, ПУСТОЙ_ГРАФИК } from '@/shared/debts/ПоляГрафика';
import { formatKopecks } from '@/shared/money/format';
import type { DebtsRegistryFilter } from '../queries';
import type { СтрокаСравнения } from '@/shared/reports/Сравнение';
import type { СтрокаСтруктуры } from '@/shared/reports/СтруктураСуммы';
import { isolate } from '@/shared/text/isolate';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { NO_VALUE } from '@/shared/ui/select-field';
import {
  FILTER_DEBT_STATUS,
  FILTER_DEBT_TYPE,
  FILTER_LEGAL_ENTITY,
  FILTER_ONLY_OPEN,
  ONLY_OPEN,
} from '../route';
import { нужныйТекст, сложить, текстИлиПрочерк } from '../чтение';
import { копейки, попытка, поле, целое } from '../sheets/чтение';

export const ДОЛГИ: PluralForms = ['долг', 'долга', 'долгов'];
/** After "у": "у 1 человека", "у 5 человек". */
export const ЛЮДЕЙ_РОД: PluralForms = ['человека', 'человек', 'человек'];

/** The filter sent to the server, read from the address. */
export function отборРеестра(filters: Readonly<Record<string, string>>): DebtsRegistryFilter {
  const пусто = (v: string | undefined) => (v ? v : undefined);
  return {
    legal_entity_id: пусто(filters[FILTER_LEGAL_ENTITY]),
    debt_type: пусто(filters[FILTER_DEBT_TYPE]),
    status: пусто(filters[FILTER_DEBT_STATUS]),
    only_active: filters[FILTER_ONLY_OPEN] === ONLY_OPEN,
  };
}

export function отборНаложен(filters: Readonly<Record<string, string>>): boolean {
  const о = отборРеестра(filters);
  return Boolean(о.legal_entity_id || о.debt_type || о.status || о.only_active);
}

export type ТонСостояния = 'orange' | 'green' | 'gray' | 'red';

export function тонСостояния(status: string): ТонСостояния {
  switch (status) {
    case 'active':
      return 'orange';
    case 'repaid':
      return 'green';
    case 'external_collection':
      return 'red';
    default:
      return 'gray';
  }
}

/** A debt still owed: a remainder above zero, or one that cannot be read. */
const должен = (r: DebtOut): boolean =>
  попытка(() => копейки(поле(r, 'outstanding'), 'outstanding') > 0, true);

function людиПо(rows: readonly DebtOut[]): number {
  return new Set(rows.map((r) => поле(r, 'employee_id')).filter((id) => typeof id === 'string')).size;
}

export interface Фигура {
  label: string;
  /** Kopecks; NaN when a term cannot be read. */
  value: number;
  note: string;
  /** The term that could not be read, for the figure's marker; null when all could. */
  сбой: UnreadableField | null;
}

export interface Фигуры {
  остаток: Фигура;
  вМесяц: Фигура;
  целиком: Фигура;
  людей: { label: string; value: number; note: string };
  /** "по 40 из 120 долгов" when the registry came shorter than its total, else null. */
  часть: string | null;
}

export function фигуры(ответ: Pick<ListResponse<DebtOut>, 'items' | 'total'>): Фигуры {
  const rows = ответ.items;
  const должны = rows.filter(должен);
  const людей = людиПо(должны);
  const остаток = сложить(
    rows.map((r) => поле(r, 'outstanding')),
    'outstanding',
  );
  // Null is a percentage of the payout (counted in the note); absent is an older server.
  const вМесяц = сложить(
    rows.map((r) => поле(r, 'month_plan') ?? 0),
    'month_plan',
  );
  const целиком = (строки: readonly DebtOut[]) =>
    сложить(
      строки.map((r) => r.outstanding),
      'outstanding',
    );
  const процентом = rows.filter((r) => поле(r, 'month_plan') === null).length;
  const целикомСтроки = rows.filter(
    (r) => поле(r, 'schedule_type') === 'full_at_once' && поле(r, 'status') === 'active' && r.outstanding > 0,
  );
  // A total that is not a count cannot say the registry is partial; the cuts stay hidden then.
  const всего = целое(ответ.total) ? ответ.total : null;
  const часть =
    всего !== null && rows.length < всего ? `по ${rows.length} из ${countLabel(всего, ДОЛГИ)}` : null;
  return {
    остаток: {
      label: часть ? `Остаток ${часть}` : 'Остаток по всем долгам',
      ...остаток,
      note: `${countLabel(должны.length, ДОЛГИ)} у ${countLabel(людей, ЛЮДЕЙ_РОД)}`,
    },
    вМесяц: {
      label: 'Удержится в месяц',
      ...вМесяц,
      note:
        процентом === 0
          ? 'по графикам, один раз на месяц человека, если начисленного хватит'
          : `по графикам, если начисленного хватит; ещё ${countLabel(процентом, ДОЛГИ)} процентом от выплаты: сумму заранее не сказать`,
    },
    целиком: {
      label: 'Удержится целиком',
      ...целиком(целикомСтроки),
      note:
        целикомСтроки.length === 0
          ? 'долгов «весь остаток разом» нет'
          : `${countLabel(целикомСтроки.length, ДОЛГИ)} «весь остаток разом»: удержим одной суммой в ближайшем расчёте`,
    },
    людей: {
      label: 'Людей с долгом',
      value: людей,
      note: 'каждый может числиться по нескольким долгам сразу',
    },
    часть,
  };
}

/** Whether a row can be read by what the cuts use: its type, person and remainder. */
export function читаемДляРазрезов(r: unknown): boolean {
  return попытка(() => {
    нужныйТекст(поле(r, 'debt_type'), 'debt_type');
    нужныйТекст(поле(r, 'debt_type_title'), 'debt_type_title');
    нужныйТекст(поле(r, 'employee_id'), 'employee_id');
    нужныйТекст(поле(r, 'employee_name'), 'employee_name');
    копейки(поле(r, 'outstanding'), 'outstanding');
    return true;
  }, false);
}

/**
 * Whether the cuts may be drawn: the whole registry has arrived, it has two rows or more, and
 * every row can be read by what the cuts use.
 */
export function разрезыВидны(ответ: Pick<ListResponse<DebtOut>, 'items' | 'total'>): boolean {
  return (
    ответ.items.length === ответ.total && ответ.items.length >= 2 && ответ.items.every(читаемДляРазрезов)
  );
}

/** Stable by amount, largest first: equal amounts keep the order of first appearance. */
function покрупнее<T extends { сумма: number; порядок: number }>(a: T, b: T): number {
  return b.сумма - a.сумма || a.порядок - b.порядок;
}

/** "Из чего сложился остаток": one row per debt type with a remainder. */
export function структураОстатка(rows: readonly DebtOut[]): СтрокаСтруктуры[] {
  const виды = new Map<string, { title: string; сумма: number; люди: Set<string>; порядок: number }>();
  for (const r of rows) {
    if (r.outstanding <= 0) continue;
    const вид = виды.get(r.debt_type) ?? {
      title: r.debt_type_title,
      сумма: 0,
      люди: new Set<string>(),
      порядок: виды.size,
    };
    вид.сумма += r.outstanding;
    вид.люди.add(r.employee_id);
    виды.set(r.debt_type, вид);
  }
  return [...виды.entries()]
    .map(([id, в]) => ({ id, ...в }))
    .sort(покрупнее)
    .map((в) => ({ id: в.id, title: в.title, amount: в.сумма, note: String(в.люди.size) }));
}

export const БОЛЬШЕ_ВСЕХ_СТОЛБЦОВ = 8;

/** "Иванов Сергей Петрович" → "Иванов С. П."; a single word stays whole; no text is no name (throws). */
export function короткоеИмя(имя: unknown): string {
  const слова = нужныйТекст(имя, 'employee_name').trim().split(/\s+/).filter(Boolean);
  if (слова.length <= 1) return слова[0] ?? '';
  return [слова[0], ...слова.slice(1).map((с) => `${[...с][0]}.`)].join(' ');
}

/** "У кого долг больше всех": one bar per person with a remainder, at most eight. */
export function большеВсех(rows: readonly DebtOut[]): СтрокаСравнения[] {
  const люди = new Map<string, { имя: string; сумма: number; порядок: number }>();
  for (const r of rows) {
    if (r.outstanding <= 0) continue;
    const ч = люди.get(r.employee_id) ?? { имя: r.employee_name, сумма: 0, порядок: люди.size };
    ч.сумма += r.outstanding;
    люди.set(r.employee_id, ч);
  }
  return [...люди.entries()]
    .map(([id, ч]) => ({ id, ...ч }))
    .sort(покрупнее)
    .slice(0, БОЛЬШЕ_ВСЕХ_СТОЛБЦОВ)
    .map((ч) => ({ id: ч.id, name: короткоеИмя(ч.имя), value: ч.сумма }));
}

export interface ПустойРеестр extends ПустойСписок {
  /** The primary "Перенести остатки" in the empty state. */
  перенести: boolean;
}

export function пустойРеестр(отбор: boolean, перенос: СостояниеПереноса): ПустойРеестр {
  const перенести = перенос === 'не перенесены';
  if (отбор) {
    return {
      title: 'По этому отбору долгов нет',
      description: перенести
        ? `Снимите отбор, чтобы увидеть остальные. ${ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ.replace('сюда ещё', 'ещё')}`
        : 'Снимите отбор, чтобы увидеть остальные долги.',
      перенести,
    };
  }
  return { ...пустоУВсех(перенос, true), перенести };
}

/** The schedule form's fields from the debt's current schedule. */
export function графикДолга(долг: Pick<DebtOut, 'schedule_type' | 'schedule_value'>): СостояниеГрафика {
  if (!долг.schedule_type) return ПУСТОЙ_ГРАФИК;
  const v = долг.schedule_value;
  const значение =
    v === null || v === undefined ? '' : долг.schedule_type === 'per_payroll' ? formatKopecks(v) : String(v);
  return { тип: долг.schedule_type || NO_VALUE, значение };
}

/** The line under a registry row's name, server texts isolated; throws on a field it cannot read. */
export function подписьСтроки(долг: DebtOut, дата: (iso: string) => string): string {
  const части = [isolate(нужныйТекст(долг.debt_type_title, 'debt_type_title'))];
  const описание = текстИлиПрочерк(долг.description, 'description');
  if (описание) части.push(isolate(описание));
  if (typeof долг.created_at !== 'string') throw new UnreadableField('created_at', долг.created_at);
  части.push(`заведён ${дата(долг.created_at)}`);
  const график = текстИлиПрочерк(долг.schedule_note, 'schedule_note');
  if (график) части.push(isolate(график));
  return части.join(' · ');
}
