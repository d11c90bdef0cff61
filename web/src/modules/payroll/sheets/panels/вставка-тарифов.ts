// The month's tariffs from the company's workbook: reading a pasted block of lines, matching each
// line to an assignment of the worklist by name, and checking the filled fields before one batch is
// written. Pure functions; the tariff panel only draws what they return.
// Decisions:
// - The column order is fixed (name, period sum, norm) and never inferred: of two numbers in a
//   line nobody can tell money from hours reliably, and "85" meaning 85 000 would put a wrong
//   tariff on a person for a month. Numbers are not read here: the sum goes on as pasted and is
//   turned into kopecks only by the shared money parser when the batch is assembled.
// - Columns split at a tab, a semicolon or a run of two or more spaces; a single space never
//   splits, so "85 000" and "Ершов Н." each stay one column.
// - A name is matched by its surname and first initial ("Ершов Н." and "Ершов Николай" give the
//   same key). The surname alone is used only when one side has no initial: a workbook line "Ершов
//   Н." never lands on the only listed Ершов whose first name is Пётр. The company has tens of
//   namesakes, and a tariff put on the wrong one is someone else's pay.
// - Two or more candidates (namesakes, or one person with two incomplete assignments) fill
//   nothing: the line is reported as ambiguous, and the person settles it by hand.
// - The norm is checked by a decimal pattern before any range, so "1e2" or "0x1F" never pass as a
//   number; 744 (24 hours × 31 days) is the most a month holds and is itself accepted.
// - The first failing test of the batch is the one refusal shown; the tests run before sending so
//   the error is named beside the field where it was made, not as one wrong line out of hundreds.
import type { IncompleteRateOut, BulkRateItemIn } from '@/shared/api/endpoints/people';
import { decimalString, type Kopecks } from '@/shared/api/types';
import { parseRublesToKopecks } from '@/shared/money/parse';

/** The most hours one can work in a month: 24 hours × 31 days. */
export const ЧАСОВ_В_МЕСЯЦЕ = 744;

export const ПРАВО_ТАРИФА = 'core.rate.edit';

/** One parsed line of a paste: the three columns as written, and the whole trimmed line. */
export interface СтрокаВставки {
  фамилия: string;
  сумма: string;
  норма: string;
  исходная: string;
}

/** What the person typed or pasted for one assignment. */
export interface Черновик {
  сумма: string;
  норма: string;
}

export type Черновики = Readonly<Record<string, Черновик>>;

export interface ОтчётВставки {
  легло: number;
  неНашли: string[];
  спорные: string[];
}

type Строка = Pick<IncompleteRateOut, 'assignment_id' | 'employee_name'>;

// ── Parsing ───────────────────────────────────────────────────────────────────────────────

const КОЛОНКИ = /\t|;|\s{2,}/;

export function разобратьТарифы(текст: string): СтрокаВставки[] {
  const строки = текст.replace(/\r\n/g, '\n').replace(/\r/g, '\n').split('\n');
  const итог: СтрокаВставки[] = [];
  for (const сырая of строки) {
    const исходная = сырая.trim();
    if (исходная === '') continue;
    const части = исходная
      .split(КОЛОНКИ)
      .map((ч) => ч.trim())
      .filter((ч) => ч !== '');
    итог.push({ фамилия: части[0] ?? '', сумма: части[1] ?? '', норма: части[2] ?? '', исходная });
  }
  return итог;
}

// ── Matching ──────────────────────────────────────────────────────────────────────────────

function части(имя: string): string[] {
  return имя
    .replace(/[ёЁ]/g, 'е')
    .toLocaleLowerCase('ru')
    .split(/[\s.]+/)
    .filter((ч) => ч !== '');
}

/** "ершов н": the surname and the first letter of the next word, or the surname alone. */
export function ключПоиска(имя: string): string {
  const [фамилия, второе] = части(имя);
  if (фамилия === undefined) return '';
  return второе ? `${фамилия} ${второе[0]}` : фамилия;
}

/** The surname alone. */
export function ключФамилии(имя: string): string {
  return ключПоиска(имя).split(' ')[0] ?? '';
}

const сИнициалом = (ключ: string) => ключ.includes(' ');

function положить<T>(индекс: Map<string, T[]>, ключ: string, строка: T) {
  if (ключ === '') return;
  const список = индекс.get(ключ);
  if (список) список.push(строка);
  else индекс.set(ключ, [строка]);
}

/**
 * Lines matched to rows: the entries by assignment id and the report. A line with an initial falls
 * back to the surname only among rows whose name has no first name; a line without one takes
 * every row of that surname.
 */
export function разложить(
  lines: readonly СтрокаВставки[],
  rows: readonly Строка[],
): { черновики: Record<string, Черновик>; отчёт: ОтчётВставки } {
  const поКлючу = new Map<string, Строка[]>();
  const поФамилии = new Map<string, Строка[]>();
  for (const r of rows) {
    положить(поКлючу, ключПоиска(r.employee_name), r);
    положить(поФамилии, ключФамилии(r.employee_name), r);
  }
  const черновики: Record<string, Черновик> = {};
  const отчёт: ОтчётВставки = { легло: 0, неНашли: [], спорные: [] };
  for (const line of lines) {
    if (line.фамилия === '' || line.сумма === '' || line.норма === '') {
      отчёт.неНашли.push(line.исходная);
      continue;
    }
    const ключ = ключПоиска(line.фамилия);
    let кандидаты = поКлючу.get(ключ) ?? [];
    if (кандидаты.length === 0) {
      const однофамильцы = поФамилии.get(ключФамилии(line.фамилия)) ?? [];
      кандидаты = сИнициалом(ключ)
        ? однофамильцы.filter((r) => !сИнициалом(ключПоиска(r.employee_name)))
        : однофамильцы;
    }
    if (кандидаты.length === 0) отчёт.неНашли.push(line.исходная);
    else if (кандидаты.length > 1) отчёт.спорные.push(line.исходная);
    else {
      черновики[кандидаты[0]!.assignment_id] = { сумма: line.сумма, норма: line.норма };
      отчёт.легло += 1;
    }
  }
  return { черновики, отчёт };
}

// ── The batch ─────────────────────────────────────────────────────────────────────────────

export const ОТКАЗЫ_ТАРИФА = {
  право: 'Тариф меняет администратор или финансовый отдел.',
  основание: 'Напишите основание: без него тариф не меняется, так просил сам заказчик.',
  дата: 'Назовите день, с которого действует тариф.',
  пусто: 'Ничего не заполнено: впишите сумму и норму хотя бы одному человеку.',
  обаЧисла: (имя: string) =>
    `${имя}: нужны оба числа — сумма за период и норма часов. Ставка считается от них.`,
  сумма: (имя: string) => `${имя}: сумма пишется числом — 85 000 или 85 000,50.`,
  норма: (имя: string) => `${имя}: норма часов пишется числом — 744 или 372.`,
  месяц: (имя: string, норма: string) =>
    `${имя}: норма ${норма} больше, чем часов в месяце. Двадцать четыре часа в сутки тридцать один день — это 744. Похоже, сюда попала норма ОБЪЕКТА.`,
} as const;

const ДЕСЯТИЧНОЕ = /^(\d+)(?:\.(\d+))?$/;

/** The norm as the server takes it ("372.5"), or why it is refused. */
function прочитатьНорму(текст: string): { норма: string } | { ошибка: 'число' | 'месяц' } {
  const норма = текст.replace(',', '.');
  const m = ДЕСЯТИЧНОЕ.exec(норма);
  if (!m) return { ошибка: 'число' };
  const целое = BigInt(m[1]!);
  const дробь = m[2] ?? '';
  const дробьЕсть = /[1-9]/.test(дробь);
  if (целое === 0n && !дробьЕсть) return { ошибка: 'число' };
  if (целое > BigInt(ЧАСОВ_В_МЕСЯЦЕ) || (целое === BigInt(ЧАСОВ_В_МЕСЯЦЕ) && дробьЕсть))
    return { ошибка: 'месяц' };
  return { норма };
}

export interface УсловияЗаписи {
  можноПравить: boolean;
  основание: string;
  /** ISO date or "". */
  сДаты: string;
}

/** One refusal, or the items of the batch in list order. */
export function собрать(
  entries: Черновики,
  rows: readonly Строка[],
  { можноПравить, основание, сДаты }: УсловияЗаписи,
): { отказ: string } | { items: BulkRateItemIn[] } {
  if (!можноПравить) return { отказ: ОТКАЗЫ_ТАРИФА.право };
  if (основание.trim() === '') return { отказ: ОТКАЗЫ_ТАРИФА.основание };
  if (сДаты === '') return { отказ: ОТКАЗЫ_ТАРИФА.дата };
  const items: BulkRateItemIn[] = [];
  for (const r of rows) {
    const черновик = Object.hasOwn(entries, r.assignment_id) ? entries[r.assignment_id] : undefined;
    if (!черновик) continue;
    const сумма = черновик.сумма.trim();
    const норма = черновик.норма.trim();
    if (сумма === '' && норма === '') continue;
    const имя = r.employee_name;
    if (сумма === '' || норма === '') return { отказ: ОТКАЗЫ_ТАРИФА.обаЧисла(имя) };
    const деньги = parseRublesToKopecks(сумма.replaceAll('₽', ''));
    if (!деньги.ok || деньги.value === 0) return { отказ: ОТКАЗЫ_ТАРИФА.сумма(имя) };
    const прочитано = прочитатьНорму(норма);
    if ('ошибка' in прочитано)
      return {
        отказ: прочитано.ошибка === 'число' ? ОТКАЗЫ_ТАРИФА.норма(имя) : ОТКАЗЫ_ТАРИФА.месяц(имя, норма),
      };
    items.push({
      assignment_id: r.assignment_id,
      rate_mode: 'by_period',
      period_amount: деньги.value as Kopecks,
      norm_hours: decimalString(прочитано.норма),
    });
  }
  if (items.length === 0) return { отказ: ОТКАЗЫ_ТАРИФА.пусто };
  return { items };
}
