// The rules of the payment block, apart from its drawing: what is still owed, the requisites line,
// the method sent with a mark, whether a top-up is offered, the status line of a mark and how the
// typed amount of a mark is read.
// Decisions:
// - What is still owed is the calculation's total minus the sum of ALL its active marks, never
//   minus the last mark: one calculation may be paid in several goes.
// - The amount of a mark is whole roubles: kopecks typed are rounded half up ("33 131,50" → 33 132),
//   and a sum that rounds to 0 is no payment. Any other malformed text ("12,345", "-1", "1.234,5")
//   is one refusal with an example, never a guess.
// - Only `card` or `sbp` is ever sent as the method; a free word from an application is shown as
//   it came and sent as null.
import type { PayrollEmployeeOut } from '@/shared/api/endpoints/payroll';
import type { PayoutMethod } from '@/shared/api/endpoints/payouts';
import type { Kopecks } from '@/shared/api/types';
import { formatRubles } from '@/shared/money/format';
import { parseRublesToKopecks } from '@/shared/money/parse';
import { formatDateOnly } from '@/shared/time/format';

/** Reversing a mark: management and the administrator, not the one who marks. */
export const ПРАВО_СТОРНО = 'core.payout.reverse';

export const СПОСОБЫ: Readonly<Record<PayoutMethod, string>> = {
  card: 'на карту',
  sbp: 'через систему быстрых платежей',
};

export const ТЕКСТЫ_ВЫПЛАТЫ = {
  безПрава:
    'Отмечает выплату финансовый отдел или администратор. Скопируйте ссылку на эту ведомость и передайте им.',
  сумма: 'Сумма пишется числом: 33 131 или 33 131,50.',
  ноль: 'Ноль не выплата: отмечать нечего.',
  день: 'Поставьте день перевода: дд.мм.гггг.',
  вПути: 'Выплата уже отмечается, ждём ответ сервера. Второй раз не отправляем.',
  снимок:
    'Снимок перевода не загрузился. Выплату не отметили: попробуйте ещё раз либо уберите снимок и отметьте без него.',
  сторноНельзя: 'Сторно оформляют руководство и администратор: отмечает выплату финансовый отдел, отменяет другой человек.',
  неПравят: 'Отметку не правят: денежная запись меняется только встречной. Ошиблись — оформите сторно, а не правку.',
} as const;

type Выплата = Pick<
  PayrollEmployeeOut,
  'total_payout' | 'paid_total' | 'paid_at' | 'paid_amount' | 'payout_last4' | 'payout_method'
>;

/** The total minus every active mark, in kopecks; negative: more was transferred than calculated. */
export const осталось = (p: Pick<PayrollEmployeeOut, 'total_payout' | 'paid_total'>): number =>
  p.total_payout - p.paid_total;

/** "•••• 1234 · на карту", or null when the person has no application. */
export function реквизитыСтрокой(p: Pick<PayrollEmployeeOut, 'payout_last4' | 'payout_method'>): string | null {
  if (p.payout_last4 == null) return null;
  const основа = `•••• ${p.payout_last4}`;
  if (!p.payout_method) return основа;
  const title = (СПОСОБЫ as Record<string, string>)[p.payout_method] ?? p.payout_method;
  return `${основа} · ${title}`;
}

/** The method sent with a mark: the application's when it is a known one, else null. */
export function способПеревода(p: Pick<PayrollEmployeeOut, 'payout_method'>): PayoutMethod | null {
  return p.payout_method === 'card' || p.payout_method === 'sbp' ? p.payout_method : null;
}

/** A mark exists, something is still owed and the sheet is neither paid nor closed. */
export function естьДоплата(
  p: Pick<PayrollEmployeeOut, 'paid_at' | 'total_payout' | 'paid_total'>,
  ведомостьВыплачена = false,
): boolean {
  return p.paid_at !== null && осталось(p) > 0 && !ведомостьВыплачена;
}

/** "Выплачено 11.10.2026 на 33 131 ₽ · •••• 1234 · на карту." with the absent parts left out. */
export function строкаОтметки(p: Выплата): string {
  const части = [`Выплачено ${formatDateOnly(p.paid_at)}`];
  if (p.paid_amount != null) части.push(` на ${formatRubles(p.paid_amount)}`);
  const реквизиты = реквизитыСтрокой(p);
  if (реквизиты) части.push(` · ${реквизиты}`);
  return `${части.join('')}.`;
}

/** The typed amount of a mark in kopecks of whole roubles, or the words under the field. */
export function суммаОтметки(text: string): { ok: true; value: Kopecks } | { ok: false; error: string } {
  const r = parseRublesToKopecks(text);
  if (!r.ok) return { ok: false, error: ТЕКСТЫ_ВЫПЛАТЫ.сумма };
  if (r.value <= 0) return { ok: false, error: ТЕКСТЫ_ВЫПЛАТЫ.ноль };
  return { ok: true, value: r.value };
}
