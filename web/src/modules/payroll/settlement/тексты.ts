// The words, addresses and small rules of one employee's settlement, free of screens and requests
// so that every phrase and address is tested alone: the period bounds and their steps, the title,
// the choice list's order, the gaps' phrases, hints, steps and who performs them, the hours typed
// into a gap, and the columns, hours, tariff and remarks of the months-and-sites blocks.
// Decisions:
// - A bound not yet known is null, never a substitute month: "the current month" shown meanwhile
//   would be a claim the server's answer might contradict, so a step from an unknown bound is
//   refused with words ("Период ещё определяется…") instead of guessing.
// - Steps are refused with words and never without: each rule names what to move first. The end
//   never passes the current month (no sheets exist for it yet) and the period is never longer than
//   the server computes at once (60 months); the calendar stops at 2000-01 and 2100-12.
// - Hours stay decimal text end to end. A typed number is checked with a pattern before any range
//   check ("1e2", "0x10", "-0" never pass), its comma becomes a point, and it is compared with the
//   month's ceiling and the norm exactly (BigInt units), never through parseFloat: 744.001 must not
//   round to 744 and pass.
// - Hours not entered are not zero hours: absent or empty text shows "—", an entered "0.00" shows
//   "0".
// - Money never passes through floating point here either. The block's rate is the one figure the
//   server sends as a JSON number: the single tariff line's decimal rate is preferred when the block
//   has exactly one line; otherwise the number's shortest decimal text is rounded half up at the
//   kopeck on the text (152.495 → 152,50), never multiplied by 100 as a float (0.29 × 100 is
//   28.999999999999996).
// - A block's money is undetermined (not zero) when the sheet is neither calculated nor final; a
//   closed sheet carried over from the book is final and keeps its numbers though never computed
//   here. A legal entity's total is undetermined only when some block lacks money and nothing is
//   left to pay: a zero then means nothing to compute with, while any known remainder stands.
// - Gap phrases use the few words of a reason joined by no-break spaces: a short reason broken
//   across lines on a tablet read as two facts. A kind the interface does not know shows the
//   server's own sentence, so a new reason never vanishes from the document.
// - A hint sentence naming the assignment's norm is dropped (the norm stands in the hours field);
//   a sentence said by two gaps, or by the only gap, is said once above the list.
// - A document is empty only when it shows nothing at all: no months, no gaps and no sub-table
//   rows. A fired person's open debt with no sheets once showed «Считать пока нечего», which hid
//   the very debt that blocks the settlement; such a debt stands in its table with the way to a
//   decision (`ДОЛГ_БЛОКИРУЕТ`).
// - The title reads the person and the period as they came and throws on what it cannot read, for
//   the marker to stand in its place; the reasons a block is not counted are gathered only from
//   text, since the block's own remarks show the marker for any other kind.
import type {
  PayslipPeriodBlock,
  PayslipPeriodGap,
  PayslipPeriodOut,
  PayslipPeriodRange,
  PayslipPeriodStep,
  PayslipPeriodTotals,
} from '@/shared/api/endpoints/payslip';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { moreHours } from '@/shared/hours/format';
import { NBSP } from '@/shared/money/decimal';
import { formatKopecks } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { formatDateOnly } from '@/shared/time/format';
import {
  formatPeriodKey,
  formatPeriodTitle,
  месяцВРодительном,
  shiftPeriod,
  type Period,
} from '@/shared/time/period';
import { запись, нужныйТекст } from '../чтение';
import { деньИлиНет } from '../sheets/чтение';
import { периодДокумента } from './чтение';

// ── Constants ─────────────────────────────────────────────────────────────────────────────

export const ПРАВО = 'core.payroll.view';
export const АДРЕС_ВЫБОРА = '/payroll/settlement';
export const ДОЛГО_МС = 3000;
export const ПОТОЛОК_МЕСЯЦЕВ = 60;
export const ПОТОЛОК_ВЫБОРА = 50;
export const КЛЮЧ = 'zarn.расчёт-сотрудника.последний';
export const НЕИЗВЕСТНО = '—';
export const ЧАСОВ_В_МЕСЯЦЕ = 744;
export const ПО_ЗАМЕЧАНИЯМ = 'подробности в замечаниях к ведомостям';

export const ПРАВО_ВНОСИТЬ = 'core.timesheet.edit';
export const ПРАВО_ПЕРЕСЧИТАТЬ = 'core.payroll.edit';
export const КТО_ВНОСИТ = 'Вносить часы могут табельщик и финансовый отдел.';
export const КТО_ПЕРЕСЧИТЫВАЕТ = 'Ведомость пересчитывает финансовый отдел.';
export const ПОЯСНЕНИЕ_ПЕРЕСЧЁТА =
  'Пересчитывается вся ведомость объекта: суммы у всех людей в ней обновятся по табелю.';

/** Gaps whose rows carry the hours field. */
export const ВИДЫ_С_ЧАСАМИ: readonly string[] = ['no_timesheet', 'hours_not_in_payroll'];

/** The right each addressed step needs, and who performs it when the reader lacks it. */
export const ПРАВА_ШАГОВ: Readonly<Record<string, { право: string; кто: string }>> = {
  create_payroll: { право: 'core.payroll.edit', кто: 'Ведомости создаёт финансовый отдел.' },
  open_timesheet: { право: 'core.timesheet.view', кто: 'Часы вносит табельщик или финансовый отдел.' },
  add_person: { право: 'core.payroll.edit', кто: 'В ведомость человека добавляет финансовый отдел.' },
};

// ── Months and the period ─────────────────────────────────────────────────────────────────

const индекс = (п: Period) => п.year * 12 + п.month;

export type Граница = 'от' | 'до';
export type ИтогШага = { период: Period } | { запрет: string };

export const ПЕРИОД_ОПРЕДЕЛЯЕТСЯ = 'Период ещё определяется: подождите, пока расчёт построится.';
export const КРАЙ_КАЛЕНДАРЯ = 'Дальше этого месяца календарь не листается.';
export const НАЧАЛО_ПОЗЖЕ_КОНЦА = 'Начало не может быть позже конца: сначала сдвиньте конец периода вперёд.';
export const КОНЕЦ_РАНЬШЕ_НАЧАЛА =
  'Конец не может быть раньше начала: сначала сдвиньте начало периода назад.';
export const ДАЛЬШЕ_ТЕКУЩЕГО = 'Дальше текущего месяца расчёта не бывает: ведомостей за него ещё нет.';
export const ДЛИННЕЕ_ПОТОЛКА = `За один раз считается не больше ${ПОТОЛОК_МЕСЯЦЕВ} месяцев: сначала сдвиньте другую границу.`;

/** One step of one bound: the new month of that bound, or the refusal in words. */
/** The line over a fired person's debts: they block the settlement until a decision is taken. */
export const ДОЛГ_БЛОКИРУЕТ =
  'Пока по долгу не принято решение, окончательный расчёт с уволенным не провести. Удержать из расчёта, списать, оставить долг или передать на взыскание решают в карточке человека.';

/** The card of the person, where the decision on a fired person's debts is taken. */
export const адресКарточки = (employeeId: string) => `/people/employees/r/${encodeURIComponent(employeeId)}`;

/** The parts of the document that hold rows; a list that is not one holds none. */
const ЧАСТИ_С_ЗАПИСЯМИ = [
  'blocks',
  'gaps',
  'advances',
  'uniform',
  'tickets',
  'training',
  'fines',
  'debts',
] as const;

/** Whether the document has nothing at all to show: no months, no gaps, no sub-table rows. */
export function документПуст(данные: Pick<PayslipPeriodOut, (typeof ЧАСТИ_С_ЗАПИСЯМИ)[number]>): boolean {
  return ЧАСТИ_С_ЗАПИСЯМИ.every((часть) => {
    const записи: unknown = данные[часть];
    return !Array.isArray(записи) || записи.length === 0;
  });
}

export function шагГраницы(
  граница: Граница,
  шаг: -1 | 1,
  от: Period | null,
  до: Period | null,
  сейчас: Period,
): ИтогШага {
  if (от === null || до === null) return { запрет: ПЕРИОД_ОПРЕДЕЛЯЕТСЯ };
  const прежний = граница === 'от' ? от : до;
  const новый = shiftPeriod(прежний, шаг);
  if (индекс(новый) === индекс(прежний)) return { запрет: КРАЙ_КАЛЕНДАРЯ };
  const начало = граница === 'от' ? новый : от;
  const конец = граница === 'до' ? новый : до;
  if (индекс(начало) > индекс(конец))
    return { запрет: граница === 'от' ? НАЧАЛО_ПОЗЖЕ_КОНЦА : КОНЕЦ_РАНЬШЕ_НАЧАЛА };
  if (граница === 'до' && индекс(конец) > индекс(сейчас)) return { запрет: ДАЛЬШЕ_ТЕКУЩЕГО };
  if (индекс(конец) - индекс(начало) + 1 > ПОТОЛОК_МЕСЯЦЕВ) return { запрет: ДЛИННЕЕ_ПОТОЛКА };
  return { период: новый };
}

export function началоПериода(п: PayslipPeriodRange): Period {
  return { year: п.year_from, month: п.month_from };
}

export function конецПериода(п: PayslipPeriodRange): Period {
  return { year: п.year_to, month: п.month_to };
}

/** "за март 2026" or "с ноября 2025 по март 2026". */
export function фразаПериода(от: Period, до: Period): string {
  if (индекс(от) === индекс(до)) return `за ${formatPeriodTitle(от).toLowerCase()}`;
  return `с ${месяцВРодительном(от).toLowerCase()} по ${formatPeriodTitle(до).toLowerCase()}`;
}

export function фразаДиапазона(п: PayslipPeriodRange | null | undefined): string | null {
  return п ? фразаПериода(началоПериода(п), конецПериода(п)) : null;
}

/** The document's title; a name, period or day of firing that cannot be read throws. */
export function заголовокРасчёта(данные: PayslipPeriodOut): string {
  const человек = запись(данные.person, 'person');
  const части = [`Расчёт: ${нужныйТекст(человек.name, 'name')}`];
  const фраза = фразаДиапазона(периодДокумента(данные.period));
  if (фраза) части.push(фраза);
  const уволен = человек.fired_at === undefined ? null : деньИлиНет(человек.fired_at, 'fired_at');
  if (уволен) части.push(`уволен ${formatDateOnly(уволен)}`);
  return части.join(', ');
}

/** The four bounds of the shown document, for the export; none when it has no period it can read. */
export function границыДокумента(данные: PayslipPeriodOut) {
  let п: PayslipPeriodRange | null;
  try {
    п = периодДокумента(данные.period);
  } catch {
    п = null;
  }
  return п
    ? { year_from: п.year_from, month_from: п.month_from, year_to: п.year_to, month_to: п.month_to }
    : {};
}

// ── Choice list ───────────────────────────────────────────────────────────────────────────

/** The fired first, then the rest, each group in the server's order. */
export function уволенныеПервыми<T extends { status: string }>(люди: readonly T[]): T[] {
  return [...люди.filter((ч) => ч.status === 'fired'), ...люди.filter((ч) => ч.status !== 'fired')];
}

export function подписьЧеловека(ч: Pick<EmployeeOut, 'site_name' | 'city'>): string {
  return ч.site_name || ч.city || '';
}

// ── Shared text rules ─────────────────────────────────────────────────────────────────────

/** "96.00" → "96", "12.50" → "12,5"; absent or empty → "—". No digit grouping. */
export function часыТекстом(значение: string | null | undefined): string {
  if (значение === null || значение === undefined || значение.trim() === '') return НЕИЗВЕСТНО;
  const [целое = '', дробь = ''] = значение.trim().split('.');
  const остаток = дробь.replace(/0+$/, '');
  return остаток ? `${целое},${остаток}` : целое;
}

export function сЗаглавной(текст: string): string {
  return текст ? текст.charAt(0).toUpperCase() + текст.slice(1) : текст;
}

export function суммыНеизвестны(блок: Pick<PayslipPeriodBlock, 'calculated' | 'is_final'>): boolean {
  return !блок.calculated && !блок.is_final;
}

export interface Непосчитанное {
  всего: number;
  без: number;
  причины: string[];
}

export function непосчитанноеВБлоках(блоки: readonly PayslipPeriodBlock[]): Непосчитанное {
  const без = блоки.filter(суммыНеизвестны);
  const причины: string[] = [];
  for (const б of без) {
    const п = typeof б.not_counted === 'string' ? б.not_counted.trim() : '';
    if (п && !причины.includes(п)) причины.push(п);
  }
  return { всего: блоки.length, без: без.length, причины };
}

export function итогНеизвестен(н: Непосчитанное, итог: Pick<PayslipPeriodTotals, 'remaining'>): boolean {
  return н.без > 0 && итог.remaining === 0;
}

/** The pay sheet opened on its own page. */
export function адресВедомости(year: number, month: number, payrollId: string): string {
  return `/payroll/sheets?f.period=${formatPeriodKey({ year, month })}&f.sheet=${encodeURIComponent(payrollId)}`;
}

// ── Gaps ──────────────────────────────────────────────────────────────────────────────────

const слитно = (...слова: string[]) => слова.join(NBSP);

export function месяцПробела(п: Pick<PayslipPeriodGap, 'period_year' | 'period_month'>): Period {
  return { year: п.period_year, month: п.period_month };
}

/** The row's phrase: month (and site), a colon and the reason in a few unbreakable words. */
export function фразаПробела(п: PayslipPeriodGap, безОбъекта = false): string {
  const месяц = formatPeriodTitle(месяцПробела(п));
  const место = безОбъекта || !п.site_name ? месяц : `${месяц}, «${п.site_name}»`;
  switch (п.kind) {
    case 'no_timesheet':
      return `${место}: ${слитно('табель', 'не', 'сдан')}`;
    case 'no_payroll':
      return `${место}: ${слитно('ведомости', 'нет')}`;
    case 'not_in_payroll':
      return `${место}: ${слитно('человека', 'нет', 'в', 'ведомости')}`;
    case 'hours_not_in_payroll': {
      const часы = п.timesheet_hours ? `,${NBSP}${часыТекстом(п.timesheet_hours)}${NBSP}ч` : '';
      return `${место}: ${слитно('часы', 'внесены', 'в', 'табель')}${часы}`;
    }
    default:
      return п.text;
  }
}

/** The one site of the whole list, when two or more gaps all name the same one. */
export function одинОбъект(пробелы: readonly PayslipPeriodGap[]): string | null {
  if (пробелы.length < 2) return null;
  const первый = пробелы[0]!.site_name;
  if (!первый) return null;
  return пробелы.every((п) => п.site_name === первый) ? первый : null;
}

const НОРМА_В_ПОДСКАЗКЕ = /^Норма по назначению:\s*[\d.,]+\s*ч\.?$/;

function предложения(подсказка: string | null | undefined): string[] {
  if (!подсказка) return [];
  const итог: string[] = [];
  for (const часть of подсказка.split(/\.\s+(?=[A-ZА-ЯЁ])/)) {
    const т = часть.trim();
    if (!т) continue;
    const с = т.endsWith('.') ? т : `${т}.`;
    if (НОРМА_В_ПОДСКАЗКЕ.test(с)) continue;
    if (!итог.includes(с)) итог.push(с);
  }
  return итог;
}

export interface Подсказки {
  /** Said once above the list, in the order of first appearance. */
  общие: string[];
  /** The rest, per gap in the list's order. */
  поСтрокам: string[][];
}

export function разобратьПодсказки(пробелы: readonly PayslipPeriodGap[]): Подсказки {
  const части = пробелы.map((п) => предложения(п.hint));
  const сколько = new Map<string, number>();
  for (const список of части) for (const с of список) сколько.set(с, (сколько.get(с) ?? 0) + 1);
  const общее = (с: string) => пробелы.length === 1 || (сколько.get(с) ?? 0) >= 2;
  const общие: string[] = [];
  for (const список of части) for (const с of список) if (общее(с) && !общие.includes(с)) общие.push(с);
  return { общие, поСтрокам: части.map((список) => список.filter((с) => !общее(с))) };
}

const месяцШага = (ш: Pick<PayslipPeriodStep, 'year' | 'month'>) =>
  formatPeriodKey({ year: ш.year, month: ш.month });

export function адресСозданияВедомости(ш: PayslipPeriodStep): string | null {
  if (!ш.site_id) return null;
  const м = месяцШага(ш);
  return `/payroll/sheets?f.period=${м}&p=sheet-generate:${м}~${encodeURIComponent(ш.site_id)}`;
}

export function адресТабеля(ш: PayslipPeriodStep): string | null {
  if (!ш.site_id) return null;
  return `/payroll/timesheet?f.period=${месяцШага(ш)}&f.site=${encodeURIComponent(ш.site_id)}`;
}

export function адресДобавленияВВедомость(ш: PayslipPeriodStep): string | null {
  if (!ш.payroll_id) return null;
  return `${адресВедомости(ш.year, ш.month, ш.payroll_id)}&p=sheet-add:${encodeURIComponent(ш.payroll_id)}`;
}

/** Where a step is done; null for the recalculation (an action) and a step missing what it needs. */
export function адресШага(ш: PayslipPeriodStep): string | null {
  switch (ш.kind) {
    case 'create_payroll':
      return адресСозданияВедомости(ш);
    case 'open_timesheet':
      return адресТабеля(ш);
    case 'add_person':
      return адресДобавленияВВедомость(ш);
    default:
      return null;
  }
}

export type ПричинаОтказа = { сервер: string } | 'право' | null;

export function причинаОтказа(п: PayslipPeriodGap, права: readonly string[]): ПричинаОтказа {
  if (п.entry_blocked_reason) return { сервер: п.entry_blocked_reason };
  if (!can(права, ПРАВО_ВНОСИТЬ)) return 'право';
  return null;
}

export function можноВнестиЧасы(п: PayslipPeriodGap, права: readonly string[]): boolean {
  return !п.entry_blocked_reason && can(права, ПРАВО_ВНОСИТЬ) && Boolean(п.site_id);
}

export function можноПересчитать(права: readonly string[]): boolean {
  return can(права, ПРАВО_ПЕРЕСЧИТАТЬ);
}

/** Who performs the steps the reader cannot, each phrase once, in the order of first addition. */
export function ктоДелает(пробелы: readonly PayslipPeriodGap[], права: readonly string[]): string[] {
  const итог: string[] = [];
  const добавить = (ф: string) => {
    if (!итог.includes(ф)) итог.push(ф);
  };
  for (const п of пробелы) {
    const сЧасами = ВИДЫ_С_ЧАСАМИ.includes(п.kind);
    if (сЧасами && причинаОтказа(п, права) === 'право') добавить(КТО_ВНОСИТ);
    const ш = п.step;
    if (ш.kind === 'recalculate_payroll') {
      if (ш.payroll_id && !можноПересчитать(права)) добавить(КТО_ПЕРЕСЧИТЫВАЕТ);
      continue;
    }
    if (адресШага(ш) === null) continue;
    const нужно = ПРАВА_ШАГОВ[ш.kind];
    if (!нужно || can(права, нужно.право)) continue;
    if (сЧасами && ш.kind === 'open_timesheet') continue;
    добавить(нужно.кто);
  }
  return итог;
}

/** The common text above the gaps: the one site, the common hints, who does what, the recalculation. */
export function общийТекст(пробелы: readonly PayslipPeriodGap[], права: readonly string[]): string[] {
  const итог: string[] = [];
  const объект = одинОбъект(пробелы);
  if (объект) итог.push(`Объект «${объект}».`);
  итог.push(...разобратьПодсказки(пробелы).общие);
  итог.push(...ктоДелает(пробелы, права));
  if (
    можноПересчитать(права) &&
    пробелы.some((п) => п.step.kind === 'recalculate_payroll' && п.step.payroll_id)
  )
    итог.push(ПОЯСНЕНИЕ_ПЕРЕСЧЁТА);
  return итог;
}

// ── Hours typed into a gap ────────────────────────────────────────────────────────────────

export function потолокЧасов(п: Period): number {
  return new Date(п.year, п.month, 0).getDate() * 24;
}

export type РазборЧасов = { часы: string } | { ошибка: string };

export function разобратьЧасы(текст: string, период: Period): РазборЧасов {
  const т = текст.trim();
  if (т === '') return { ошибка: 'Впишите часы за месяц: например 60 или 60,5.' };
  if (т.startsWith('-'))
    return { ошибка: 'Часы не бывают отрицательными: впишите, сколько человек отработал.' };
  if (!/^\d+(?:[.,]\d+)?$/.test(т)) return { ошибка: 'Часы вводятся числом: 60 или 60,5.' };
  const часы = т.replace(',', '.');
  const дробь = (часы.split('.')[1] ?? '').replace(/0+$/, '');
  if (дробь.length > 2) return { ошибка: 'Часы вводятся с точностью до сотых: 60,25.' };
  const потолок = потолокЧасов(период);
  if (moreHours(часы, String(потолок)))
    return {
      ошибка: `За ${formatPeriodTitle(период).toLowerCase()} не бывает больше ${потолок} часов: проверьте число.`,
    };
  return { часы };
}

export function большеНормы(часы: string, норма: string | null | undefined): boolean {
  if (!норма) return false;
  return moreHours(часы, норма);
}

export function суффиксНормы(норма: string | null | undefined): string {
  return норма ? `из нормы ${часыТекстом(норма)}${NBSP}ч` : 'нормы нет';
}

/** The confirmation's question with the final figure. */
export function фразаПодтверждения(п: PayslipPeriodGap, часы: string | null): string {
  if (часы === null) return 'Внести часы?';
  const ч = (значение: string) => `${часыТекстом(значение)}${NBSP}ч`;
  const норма = п.norm_hours ? ` из${NBSP}${ч(п.norm_hours)}` : '';
  const место = `за ${formatPeriodTitle(месяцПробела(п)).toLowerCase()} по объекту «${п.site_name || 'объект'}»`;
  return п.timesheet_hours
    ? `Заменить ${ч(п.timesheet_hours)} на ${ч(часы)}${норма} ${место}?`
    : `Внести ${ч(часы)}${норма} ${место}?`;
}

// ── Blocks: columns, hours, tariff, remarks ───────────────────────────────────────────────

type ДеньгиБлока = Exclude<
  {
    [K in keyof PayslipPeriodBlock]-?: PayslipPeriodBlock[K] extends number ? K : never;
  }[keyof PayslipPeriodBlock],
  'period_year' | 'period_month'
>;
type ДеньгиИтога = Exclude<
  {
    [K in keyof PayslipPeriodTotals]-?: PayslipPeriodTotals[K] extends number ? K : never;
  }[keyof PayslipPeriodTotals],
  'blocks'
>;

export interface Колонка {
  ключ: string;
  заголовок: string;
  подсказка?: string;
  блок: ДеньгиБлока;
  итог: ДеньгиИтога;
  необязательная?: boolean;
  главная?: boolean;
  всегдаЧисло?: boolean;
}

/** In the order of the organisation's settlement sheet. */
export const КОЛОНКИ: readonly Колонка[] = [
  {
    ключ: 'accrued',
    заголовок: 'Начислено',
    подсказка: 'по часам и тарифу, без премии',
    блок: 'accrued',
    итог: 'accrued',
  },
  { ключ: 'advance', заголовок: 'Аванс', блок: 'advance', итог: 'advance' },
  { ключ: 'tickets', заголовок: 'Билеты', блок: 'tickets', итог: 'tickets' },
  {
    ключ: 'official_total',
    заголовок: 'Официально',
    подсказка: 'выплачено по официальной ведомости и остаток по ней',
    блок: 'official_total',
    итог: 'official_total',
  },
  { ключ: 'training', заголовок: 'Обучение', блок: 'training', итог: 'training', необязательная: true },
  { ключ: 'fine', заголовок: 'Штраф', блок: 'fine', итог: 'fine', необязательная: true },
  { ключ: 'uniform', заголовок: 'Форма', блок: 'uniform', итог: 'uniform' },
  {
    ключ: 'other_deductions',
    заголовок: 'Прочие удержания',
    подсказка: 'удостоверение, кредит, квартиры, зарплата на объектах',
    блок: 'other_deductions',
    итог: 'other_deductions',
    необязательная: true,
  },
  {
    ключ: 'bonus',
    заголовок: 'Премия',
    подсказка: 'прибавляется к начисленному',
    блок: 'bonus',
    итог: 'bonus',
    необязательная: true,
  },
  {
    ключ: 'total_payout',
    заголовок: 'Всего к выплате',
    блок: 'total_payout',
    итог: 'to_issue',
    главная: true,
  },
  { ключ: 'paid', заголовок: 'Выплачено', блок: 'paid', итог: 'paid', всегдаЧисло: true },
  {
    ключ: 'remaining',
    заголовок: 'Осталось',
    подсказка: 'осталось выплатить',
    блок: 'remaining',
    итог: 'remaining',
  },
];

export function видимыеКолонки(блоки: readonly PayslipPeriodBlock[]): Колонка[] {
  return КОЛОНКИ.filter((к) => !к.необязательная || блоки.some((б) => б[к.блок] !== 0));
}

export function числоИзвестно(блок: PayslipPeriodBlock, колонка: Колонка): boolean {
  return блок.calculated || блок.is_final || Boolean(колонка.всегдаЧисло);
}

/** The shape a remembered lack of room belongs to: visible columns and number of blocks. */
export function формаТаблицы(колонки: readonly Колонка[], блоков: number): string {
  return `${колонки.map((к) => к.ключ).join(',')}|${блоков}`;
}

export function частиЧасов(блок: Pick<PayslipPeriodBlock, 'hours' | 'norm_hours'>): {
  часы: string;
  норма: string | null;
} {
  if (!блок.hours) return { часы: НЕИЗВЕСТНО, норма: null };
  const норма =
    блок.norm_hours && !moreHours(блок.norm_hours, String(ЧАСОВ_В_МЕСЯЦЕ))
      ? `из ${часыТекстом(блок.norm_hours)}`
      : null;
  return { часы: часыТекстом(блок.hours), норма };
}

/**
 * Whole kopecks of a decimal rate text, half up on the third fraction digit: "152.495" → 15250.
 * Throws on a text that is not a plain non-negative decimal, or a result beyond the safe range.
 */
export function копейкиСтавки(текст: string): number {
  const т = текст.trim();
  if (!/^\d+(?:\.\d*)?$/.test(т)) throw new Error(`ставка передаётся десятичным числом, получено «${текст}»`);
  const [целое = '0', дробь = ''] = т.split('.');
  const копейки = BigInt(целое + (дробь + '00').slice(0, 2)) + (Number(дробь[2] ?? '0') >= 5 ? 1n : 0n);
  if (копейки > BigInt(Number.MAX_SAFE_INTEGER)) throw new Error(`ставка вне допустимого: «${текст}»`);
  return Number(копейки);
}

/** The shortest decimal text of a JSON number, exponent forms written out. */
export function текстЧисла(значение: number): string {
  if (!Number.isFinite(значение)) throw new Error(`ставка передаётся числом, получено ${String(значение)}`);
  const т = String(значение);
  if (!/e/i.test(т)) return т;
  if (Math.abs(значение) >= 1e21) return BigInt(значение).toString();
  return значение.toFixed(20).replace(/0+$/, '').replace(/\.$/, '');
}

/** The rate text of a block: the single tariff line's decimal rate first, else the JSON number. */
function ставкаБлока(блок: Pick<PayslipPeriodBlock, 'rate' | 'tariff_lines'>): string | null {
  const строки = блок.tariff_lines ?? [];
  if (строки.length === 1 && строки[0]!.rate) return строки[0]!.rate;
  if (строки.length > 1) return null;
  return блок.rate === null || блок.rate === undefined ? null : текстЧисла(блок.rate);
}

export function частиТарифа(
  блок: Pick<PayslipPeriodBlock, 'rate' | 'tariff_lines' | 'period_amount' | 'norm_hours'>,
): { тариф: string; пояснение: string | null; приглушён: boolean } {
  const ставка = ставкаБлока(блок);
  if (ставка === null)
    return {
      тариф: (блок.tariff_lines ?? []).length > 1 ? 'несколько' : НЕИЗВЕСТНО,
      пояснение: null,
      приглушён: true,
    };
  const пояснение =
    блок.period_amount !== null && блок.period_amount !== undefined && блок.norm_hours
      ? `${formatKopecks(блок.period_amount)} ÷ ${часыТекстом(блок.norm_hours)}`
      : null;
  return { тариф: formatKopecks(копейкиСтавки(ставка)), пояснение, приглушён: false };
}

export function ключМеста(siteId: string | null | undefined, year: number, month: number): string {
  return `${siteId ?? ''}|${year}|${month}`;
}

/** Places whose missing hours a gap above already names. */
export function часыНазванные(пробелы: readonly PayslipPeriodGap[]): Set<string> {
  return new Set(
    пробелы
      .filter((п) => п.kind === 'no_timesheet' || п.kind === 'hours_not_in_payroll')
      .map((п) => ключМеста(п.site_id, п.period_year, п.period_month)),
  );
}

export function замечанияБлока(
  блок: PayslipPeriodBlock,
  часыУжеНазваны: ReadonlySet<string>,
  рубли: (копейки: number) => string,
): string[] {
  const итог: string[] = [];
  const причина = блок.not_counted?.trim();
  if (причина) {
    const п = причина.toLowerCase();
    const названо =
      п.startsWith('часы за месяц ещё не проставлены') &&
      часыУжеНазваны.has(ключМеста(блок.site_id, блок.period_year, блок.period_month));
    const изКниги = блок.is_final && п.startsWith('расчёт ещё не проводился');
    if (!названо && !изКниги) итог.push(`Цифрам этой ведомости пока нельзя верить. ${сЗаглавной(причина)}.`);
  }
  if (блок.adjustment_note) итог.push(`${блок.adjustment_note}.`);
  if (блок.paid_note) итог.push(`Выплата: ${блок.paid_note}.`);
  if (блок.overpaid > 0)
    итог.push(
      `Выплачено на ${рубли(блок.overpaid)} больше, чем положено. Система сама ничего не удерживает.`,
    );
  return итог;
}

/** The label and note of the fifth term of the totals chain. */
export function поправкаИтога(
  поправка: number,
  блоки: readonly Pick<PayslipPeriodBlock, 'adjustment' | 'zeroed_by_cascade'>[],
): { метка: string; пояснение: string } {
  if (поправка < 0)
    return {
      метка: '− Удержано сверх строк',
      пояснение: `из итога удержано больше, чем показано строками; ${ПО_ЗАМЕЧАНИЯМ}`,
    };
  const плюс = блоки.filter((б) => б.adjustment > 0);
  const каскад = плюс.some((б) => б.zeroed_by_cascade);
  const другие = плюс.some((б) => !б.zeroed_by_cascade);
  if (каскад && !другие)
    return {
      метка: '+ Не поместилось в начисление',
      пояснение: `вычеты больше начисленного; ${ПО_ЗАМЕЧАНИЯМ}`,
    };
  if (другие && !каскад)
    return {
      метка: '+ Итог больше строк',
      пояснение: `итог ведомости больше, чем получается из строк: расчёт стоит проверить; ${ПО_ЗАМЕЧАНИЯМ}`,
    };
  return {
    метка: '+ Поправка к итогу',
    пояснение: `итог отличается от суммы строк (вычеты не поместились в начисление или итог больше строк); ${ПО_ЗАМЕЧАНИЯМ}`,
  };
}
