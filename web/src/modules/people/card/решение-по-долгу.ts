// The rules of the blocked final settlement of a fired person: the count line, the four decisions
// on a debt with their explanations, and what a press on a decision button does.
// Decisions:
// - A press is checked in one order: the right (whose decision it is), a decision already on its
//   way, the basis, then the arming of a write-off. The first that stands is said and nothing is
//   sent.
// - A second press while a decision is being sent is refused with words and sends nothing: the
//   server would record a second decision on the same debt (a write-off twice in the losses).
// - A write-off is irreversible, so its first press on a debt only arms it and names the sum; the
//   second press on the same debt sends. Arming belongs to one debt: another debt's row does not
//   inherit it, and it stays armed until a decision goes through.
// - The basis is measured after trimming: ten spaces are not a basis.
import type { DebtDecisionKind, LossType } from '@/shared/api/endpoints/losses';
import { formatRubles } from '@/shared/money/format';
import { pluralRu } from '@/shared/text/plural';

export const ПРАВО_РЕШЕНИЯ = 'core.debt.decide';
export const МИН_ОСНОВАНИЕ = 10;

export const РЕШЕНИЯ: readonly { code: DebtDecisionKind; button: string; explanation: string }[] = [
  {
    code: 'deduct_from_final',
    button: 'Удержать из расчёта',
    explanation: 'сумма уйдёт в удержания финального расчёта',
  },
  {
    code: 'write_off',
    button: 'Списать',
    explanation: 'деньги признаются потерянными и попадут в отчёт о невозвратных потерях',
  },
  {
    code: 'keep_active',
    button: 'Оставить долг',
    explanation: 'долг остаётся действующим: человек может вернуться на вахту',
  },
  {
    code: 'external_collection',
    button: 'Передать на взыскание',
    explanation: 'дальше долгом занимаются юристы',
  },
];

/** The one line under the buttons that says what each decision means. */
export const ПОЯСНЕНИЕ_РЕШЕНИЙ = РЕШЕНИЯ.map((r) => `${r.button} — ${r.explanation}`).join('; ');

export const ТЕКСТЫ_РЕШЕНИЯ = {
  безПрава:
    'Решение по долгу принимает руководство. Попросите его закрыть этот долг — до этого расчёт останется заблокированным.',
  ждём: 'Решение уже записывается, ждём ответ сервера. Второй запрос не отправляем.',
  основание:
    'Напишите основание: через полгода по этим деньгам будут спрашивать, а «списать» не объясняет ничего.',
  безНомера:
    'У этой строки нет номера долга: решение по ней здесь не принять. Откройте вкладку «Долги» и решите по каждому долгу отдельно.',
} as const;

export function взвестиСписание(amount: number): string {
  return `Списание вернуть нельзя: ${formatRubles(amount)} будут признаны потерянными и попадут в отчёт о невозвратных потерях. Нажмите «Списать» ещё раз, если это верно.`;
}

/** "2 долга ждут решения; решено уже 1". */
export function строкаОжидания(ждут: number, решено: number): string {
  const формы = pluralRu(ждут, ['долг ждёт', 'долга ждут', 'долгов ждут']);
  const хвост = решено > 0 ? `; решено уже ${решено}` : '';
  return `${ждут} ${формы} решения${хвост}`;
}

export interface Нажатие {
  можно: boolean;
  /** A decision of this block is on its way. */
  идёт: boolean;
  основание: string;
  решение: DebtDecisionKind;
  долг: Pick<LossType, 'amount'> & { debt_id: string };
  /** The debts whose write-off was armed by a first press. */
  взведено: ReadonlySet<string>;
}

export type Исход =
  | { вид: 'отказ'; текст: string }
  | { вид: 'взвести'; текст: string }
  | { вид: 'отправить'; decision: DebtDecisionKind; basis: string };

export function нажатьРешение(н: Нажатие): Исход {
  if (!н.можно) return { вид: 'отказ', текст: ТЕКСТЫ_РЕШЕНИЯ.безПрава };
  if (н.идёт) return { вид: 'отказ', текст: ТЕКСТЫ_РЕШЕНИЯ.ждём };
  const basis = н.основание.trim();
  if (basis.length < МИН_ОСНОВАНИЕ) return { вид: 'отказ', текст: ТЕКСТЫ_РЕШЕНИЯ.основание };
  if (н.решение === 'write_off' && !н.взведено.has(н.долг.debt_id))
    return { вид: 'взвести', текст: взвестиСписание(н.долг.amount) };
  return { вид: 'отправить', decision: н.решение, basis };
}
