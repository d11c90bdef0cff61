// The cases queue: which sources a person may ask, the assembly of the cases from the very server
// lists they lead to, and the one query that holds the result.
// Decisions:
// - A case is counted from the same request its target list makes, never from a server counter: a
//   count that disagrees with the rows behind its link reads as a broken system. The claims case
//   takes the unfiltered, unpaged request of the claims queue; the fired-with-debt case the
//   register's request with its filters.
// - The count of fired people with a debt is the answer's `total`, not the rows received: the
//   request is capped at 500 rows, and the register behind the link counts them all (a count of
//   500 against 501 rows would be the very disagreement this queue exists to avoid).
// - Every permitted source is asked at once; the official close preview follows the registry, since
//   it needs the open period's id. A source the person may not use is not asked at all, which is
//   not an empty list: none of its cases and none of its clauses appear.
// - The on-shift source is soft: an older server lacks the route, and the desktop program is not
//   updated together with the server. Any failure there removes only that case and its clause
//   (`безПостаПроверен` false); any other failure fails the whole queue, since a queue with a silent
//   hole would say "nothing waits" where something does.
// - Sums are added as integer kopecks on BigInt and checked back into a safe integer.
// - The hanging-money case asks the desk's own request (every person, switched off or not) and
//   counts it by the shared rule the desk uses: it once asked active persons only and said 12
//   people / 115 200 ₽ over a desk that listed 13 / 116 200 ₽.
// - The key carries the sources object: the queue differs between roles, and one shared entry
//   would show one person's cases to the next person on the machine. Other sections make it stale
//   by the literal root "cases" (the live channel's news, extending assignments, moving opening
//   balances).
// - Server calls go without an abort signal: the assembly is one unit, and a half-cancelled set of
//   parallel requests would leave nothing to show.
// - A source that answered one version off gives its case anyway: an absent list reads as empty, a
//   count that is no count is carried as it came for the card to mark (a silent hole would say
//   "nothing waits" where something may), and a sum that cannot be added is carried as the reason
//   the card shows in its place. Such a queue, or one built from a deviating answer, is never
//   written to the stored cache.
import { useQuery } from '@tanstack/react-query';
import type { ClaimOut, PersonOut } from '@/shared/api/endpoints/accountable';
import { fetchClaims, fetchPersons } from '@/shared/api/endpoints/accountable';
import { fetchClosePreview, fetchPeriods } from '@/shared/api/endpoints/official';
import {
  fetchIncompleteRate,
  fetchOnShiftUnassigned,
  listEmployees,
  type IncompleteRateListOut,
  type OnShiftUnassignedListOut,
} from '@/shared/api/endpoints/people';
import { answerPersistable, markAnswerUnpersistable } from '@/shared/api/не-хранить';
import { isCount, readList, type Kopecks } from '@/shared/api/types';
import { DASH } from '@/shared/money/decimal';
import { nameInText } from '@/shared/org/names';
import { sumKopecks, зависло, зависшие, ПОРОГ_ЗАВИСАНИЯ_ДНЕЙ } from '@/shared/money/hanging';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatPeriodTitle, расчётныйМесяц, type Period } from '@/shared/time/period';
import {
  адресБезПоста,
  адресКонтура,
  адресОчередиЧеков,
  адресПодотчёта,
  адресТарифов,
  адресУволенныхСДолгом,
} from './route';

export type КодДела =
  | 'unreported_overdue'
  | 'on_shift_unassigned'
  | 'rate_missing'
  | 'debt_after_dismissal'
  | 'official_unpaid'
  | 'official_carry'
  | 'claims_submitted';

/** A sum that could not be added or read: why, for the marker's tooltip. */
export interface НечитаемаяСумма {
  нечитаемо: string;
}

export interface Дело {
  код: КодДела;
  заголовок: string;
  пояснение: string;
  /** How many rows wait behind the link; as the server sent it when that is no count. */
  сколько: number;
  /** The three forms of what is counted: a number without its noun reads as another sum. */
  единица: PluralForms;
  /** Kopecks; null when the case has no money weight (null is not zero). */
  сумма: Kopecks | null | НечитаемаяСумма;
  /** The answer's fields the figures come from, named by the marker when one cannot be read. */
  поля: { сколько: string; сумма?: string };
  адрес: string;
  /** Urgency: the queue is sorted by it, heaviest first. */
  вес: number;
}

export interface ДелаСводка {
  дела: Дело[];
  /** The moment of assembly, ISO text. */
  generated_at: string;
  /** The on-shift-unassigned list really answered. */
  безПостаПроверен: boolean;
}

export interface ИсточникиДел {
  подотчёт: boolean;
  люди: boolean;
  контур: boolean;
  тарифы: boolean;
  безПоста: boolean;
}

const ЛЮДИ: PluralForms = ['человек', 'человека', 'человек'];
const ДНИ: PluralForms = ['день', 'дня', 'дней'];
const ЗАЯВКИ: PluralForms = ['заявка', 'заявки', 'заявок'];
const ТРАНШИ: PluralForms = ['транш', 'транша', 'траншей'];
const СТРОКИ: PluralForms = ['строка', 'строки', 'строк'];

/** At most this many fired people with a debt are asked for. */
export const ПРЕДЕЛ_УВОЛЕННЫХ = 500;

/** The refresh interval: the same minute as the notification feed. */
export const ОБНОВЛЯТЬ_КАЖДЫЕ_МС = 60_000;

export const casesKeys = {
  все: ['cases'] as const,
  поИсточникам: (источники: ИсточникиДел) => ['cases', источники] as const,
};

/** The sources a person's rights open; a missing right is the ordinary case, not a failure. */
export function источникиПоПравам(права: readonly string[]): ИсточникиДел {
  return {
    подотчёт: can(права, 'core.accountable.view'),
    люди: can(права, 'core.employee.view'),
    контур: can(права, 'core.official.view'),
    тарифы: can(права, 'core.rate.view'),
    безПоста: can(права, 'core.employee.edit') && can(права, 'core.timesheet.view'),
  };
}

export function есть(источники: ИсточникиДел): boolean {
  return Object.values(источники).some(Boolean);
}

/** Whether a count of the server gives a case: above zero, or no count at all (the card marks it). */
const ждёт = (сколько: unknown): boolean => (isCount(сколько) ? сколько > 0 : true);

/** A sum added or read, or why it could not be. */
function суммаИли(сложить: () => Kopecks): Kopecks | НечитаемаяСумма {
  try {
    return сложить();
  } catch (error) {
    return { нечитаемо: error instanceof Error ? error.message : 'сумма не читается' };
  }
}

/** A sum the server sent: whole safe kopecks, null as no sum, anything else the reason. */
function суммаСервера(value: unknown): Kopecks | null | НечитаемаяСумма {
  if (value === null) return null;
  return isCount(value) ? (value as Kopecks) : { нечитаемо: 'копейки передаются целым числом' };
}

export const нечитаемаСумма = (сумма: Дело['сумма']): сумма is НечитаемаяСумма =>
  typeof сумма === 'object' && сумма !== null;

/** The rate case of the incomplete-rate list: people, not assignments. */
export function делоТарифа(список: IncompleteRateListOut, месяц: Period): Дело | null {
  const сколько = список.employees;
  if (!ждёт(сколько)) return null;
  const один = сколько === 1;
  return {
    код: 'rate_missing',
    заголовок: 'Не заполнен тариф',
    пояснение:
      `${formatPeriodTitle(месяц)}: начислять ${один ? 'этому человеку' : 'этим людям'} не из чего — ` +
      `нет ни суммы за период с нормой часов, ни ставки. Ведомость ${один ? 'его' : 'их'} не посчитает, ` +
      'и утвердить месяц не получится.',
    сколько,
    единица: ЛЮДИ,
    сумма: null,
    поля: { сколько: 'employees' },
    адрес: адресТарифов(месяц),
    вес: 190,
  };
}

/** The on-shift case: each item is one person with his last assignment. */
export function делоБезПоста(список: OnShiftUnassignedListOut): Дело | null {
  const сколько = readList(список.items).length;
  if (сколько === 0) return null;
  return {
    код: 'on_shift_unassigned',
    заголовок: 'На вахте, но не на посту',
    пояснение:
      'Назначение кончилось или его не было, а в карточке «на вахте»: в табель и ведомость их не возьмут, ' +
      'пока назначение не продлят или человека не поставят на пост.',
    сколько,
    единица: ЛЮДИ,
    сумма: null,
    поля: { сколько: 'items' },
    адрес: адресБезПоста(),
    вес: 195,
  };
}

function делоЧеков(заявки: readonly ClaimOut[]): Дело | null {
  if (заявки.length === 0) return null;
  return {
    код: 'claims_submitted',
    заголовок: 'Чеки ждут приёмки',
    пояснение: 'Отчёты поданы и ждут решения финотдела. Пока не принято — деньги числятся за человеком.',
    сколько: заявки.length,
    единица: ЗАЯВКИ,
    сумма: суммаИли(() => sumKopecks(заявки.map((з) => з?.amount))),
    поля: { сколько: 'items', сумма: 'amount' },
    адрес: адресОчередиЧеков(),
    вес: 100,
  };
}

function делоЗависших(люди: readonly PersonOut[]): Дело | null {
  const зависли = люди.filter(зависло);
  if (зависли.length === 0) return null;
  // The first of the list stays on a tie: only a strictly longer wait takes its place.
  let дольше = зависли[0]!;
  for (const п of зависли)
    if ((п.oldest_unreported_days ?? 0) > (дольше.oldest_unreported_days ?? 0)) дольше = п;
  const дни = дольше.oldest_unreported_days ?? 0;
  const кто = nameInText(дольше.employee_name) ?? DASH;
  return {
    код: 'unreported_overdue',
    заголовок: `Не отчитались дольше ${countLabel(ПОРОГ_ЗАВИСАНИЯ_ДНЕЙ, ДНИ)}`,
    пояснение:
      `Дольше всех — ${кто}, ${countLabel(дни, ДНИ)}. ` +
      'Об этих деньгах со временем забывают, и они превращаются в невозвратные потери.',
    сколько: зависли.length,
    единица: ЛЮДИ,
    сумма: суммаИли(() => зависшие(зависли).сумма),
    поля: { сколько: 'items', сумма: 'balance.unconfirmed_balance' },
    адрес: адресПодотчёта(),
    вес: 200,
  };
}

function делоДолгов(всего: number): Дело | null {
  if (!ждёт(всего)) return null;
  return {
    код: 'debt_after_dismissal',
    заголовок: 'Уволены, а долг остался',
    пояснение:
      'Удержать больше не из чего: расчётов у этих людей не будет. Каждый долг придётся либо взыскивать, ' +
      'либо признавать невозвратной потерей.',
    сколько: всего,
    единица: ЛЮДИ,
    сумма: null,
    поля: { сколько: 'total' },
    адрес: адресУволенныхСДолгом(),
    вес: 180,
  };
}

/** Assembles the queue from the permitted sources, asked at once. */
export async function собрать(источники: ИсточникиДел, сейчас: Date = new Date()): Promise<ДелаСводка> {
  const месяц = расчётныйМесяц(сейчас);
  const [заявки, подотчётные, периоды, уволенные, тарифы, безПоста] = await Promise.all([
    источники.подотчёт ? fetchClaims({ status: ['submitted'] }) : null,
    источники.подотчёт ? fetchPersons() : null,
    источники.контур ? fetchPeriods() : null,
    источники.люди ? listEmployees({ status: 'fired', has_debt: true, limit: ПРЕДЕЛ_УВОЛЕННЫХ }) : null,
    источники.тарифы ? fetchIncompleteRate({ year: месяц.year, month: месяц.month }) : null,
    источники.безПоста ? fetchOnShiftUnassigned().catch(() => null) : null,
  ]);

  const дела: (Дело | null)[] = [
    тарифы && делоТарифа(тарифы, месяц),
    безПоста && делоБезПоста(безПоста),
    заявки && делоЧеков(readList(заявки.items)),
    подотчётные && делоЗависших(readList(подотчётные.items)),
    уволенные && делоДолгов(уволенные.total),
  ];

  const открытый = readList(периоды?.items).find((п) => п?.status === 'open' && typeof п.id === 'string');
  const итог = открытый ? await fetchClosePreview(открытый.id) : null;
  if (открытый && итог) {
    const период = nameInText(открытый.title);
    const вПериоде = (текст: string) =>
      период ? `Период ${период}: ${текст}` : `${текст.charAt(0).toUpperCase()}${текст.slice(1)}`;
    if (ждёт(итог.unpaid_tranches)) {
      дела.push({
        код: 'official_unpaid',
        заголовок: 'Непроведённые транши',
        пояснение:
          вПериоде('выплаты запланированы, но не отмечены проведёнными. ') +
          'Пока не отмечены — остаток человека считается непогашенным.',
        сколько: итог.unpaid_tranches,
        единица: ТРАНШИ,
        сумма: суммаСервера(итог.unpaid_total),
        поля: { сколько: 'unpaid_tranches', сумма: 'unpaid_total' },
        адрес: адресКонтура(),
        вес: 150,
      });
    }
    // Rows, not people: the official page it leads to says how many rows the closing carries
    // ("Перенесём 49 строк"), and the case said 48 people beside it — a person with a carried-in
    // row and a row of the period counts twice there. One figure, one noun, on both sides.
    if (ждёт(итог.carry_rows)) {
      дела.push({
        код: 'official_carry',
        заголовок: 'Остаток перейдёт в следующий период',
        пояснение:
          вПериоде('остаток не погашен, и при закрытии он перейдёт отдельной строкой — ') +
          'или потребует отказа с основанием.',
        сколько: итог.carry_rows,
        единица: СТРОКИ,
        сумма: суммаСервера(итог.carry_total),
        поля: { сколько: 'carry_rows', сумма: 'carry_total' },
        адрес: адресКонтура(),
        вес: 120,
      });
    }
  }

  const готовые = дела.filter((д): д is Дело => д !== null).sort((а, б) => б.вес - а.вес);
  const сводка: ДелаСводка = {
    дела: готовые,
    generated_at: сейчас.toISOString(),
    безПостаПроверен: безПоста !== null,
  };
  const ответы = [заявки, подотчётные, периоды, уволенные, тарифы, безПоста, итог];
  if (!ответы.every(answerPersistable) || готовые.some((д) => !isCount(д.сколько) || нечитаемаСумма(д.сумма)))
    markAnswerUnpersistable(сводка);
  return сводка;
}

/** The queue of the person's sources, fresh every minute and on focus. */
export function useCases(источники: ИсточникиДел) {
  return useQuery({
    queryKey: casesKeys.поИсточникам(источники),
    queryFn: () => собрать(источники),
    enabled: есть(источники),
    refetchInterval: ОБНОВЛЯТЬ_КАЖДЫЕ_МС,
    refetchOnWindowFocus: true,
  });
}

const ОГОВОРКИ: readonly [keyof ИсточникиДел, string][] = [
  ['подотчёт', 'непринятых чеков и зависших денег в полях нет'],
  ['люди', 'долгов за уволенными в программе нет'],
  ['контур', 'непроведённых траншей нет'],
  ['тарифы', 'тариф за прошлый месяц заполнен у всех'],
  ['безПоста', 'все люди на вахте стоят на постах'],
];

const ЗАКЛЮЧЕНИЕ = 'Здесь появится всё, что потребует внимания, — сразу с числом и суммой.';

/**
 * What an empty queue says was looked at for this person: a clause per permitted source, and the
 * clause about posts only when that list really answered (it must never reassure when thirty
 * people dropped out of a list that was not asked or failed).
 */
export function чтоПроверено(источники: ИсточникиДел, безПостаПроверен: boolean): string {
  const оговорки = ОГОВОРКИ
    .filter(([и]) => источники[и] && (и !== 'безПоста' || безПостаПроверен))
    .map(([, текст]) => текст);
  if (оговорки.length === 0) return ЗАКЛЮЧЕНИЕ;
  const начало = оговорки.join(', ');
  return `${начало.charAt(0).toUpperCase()}${начало.slice(1)}. ${ЗАКЛЮЧЕНИЕ}`;
}
