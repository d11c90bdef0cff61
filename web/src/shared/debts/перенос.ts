// Whether the debts from before the program were transferred, and the sentences that five screens
// say about an empty debt list (the card's tab, the debts registry, the payroll summary, the desk
// tile and the accountable person's card).
// Decisions:
// - An empty list used to claim that nobody owed anything when old debts had simply not been
//   transferred. So every empty list says which of three things holds: transferred, not
//   transferred, or not known (the flag has not arrived, or never will: then neither is claimed).
// - The flag is fresh for five minutes: the transfer happens once in the program's life.
// - A person who is not shown debts does not ask (`включено` false): the server would refuse.
// - The wording lives here once and is imported, never reworded per screen.
// - The transfer panel lives in the payroll section's debts view and is opened from anywhere by
//   its address.
import { useQuery } from '@tanstack/react-query';
import { fetchOpeningBalances, type OpeningBalancesOut } from '@/shared/api/endpoints/losses';

export type СостояниеПереноса = 'перенесены' | 'не перенесены' | 'неизвестно';

export const ключПереноса = ['debts', 'opening-balances'] as const;
export const СВЕЖЕСТЬ_ПЕРЕНОСА_МС = 5 * 60_000;

export const PANEL_DEBTS_TRANSFER = 'debts-transfer';
export const DEBTS_TRANSFER_ID = 'sheet';
export const АДРЕС_ПЕРЕНОСА = `/payroll/debts?p=${PANEL_DEBTS_TRANSFER}:${DEBTS_TRANSFER_ID}`;

/** The transfer flag; nothing is asked when the person is not shown debts. */
export function useПереносДолгов(включено = true) {
  return useQuery({
    queryKey: ключПереноса,
    queryFn: () => fetchOpeningBalances(),
    staleTime: СВЕЖЕСТЬ_ПЕРЕНОСА_МС,
    enabled: включено,
  });
}

/** What the flag says; "неизвестно" whenever there is no answer, failed or not yet. */
export function состояниеПереноса(запрос: { data?: OpeningBalancesOut | undefined }): СостояниеПереноса {
  if (!запрос.data) return 'неизвестно';
  return запрос.data.migrated ? 'перенесены' : 'не перенесены';
}

export const ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ =
  'Долги, которые были до начала работы в программе, — за форму, билеты, обучение, — сюда ещё не перенесены.';
export const КАК_ПЕРЕНЕСТИ_ЗДЕСЬ = 'Перенести их можно сразу у всех — одним листом из Excel.';
const КАК_ПЕРЕНЕСТИ =
  'Перенести их можно сразу у всех — одним листом из Excel: «Расчёт» → «Долги» → «Перенести остатки».';
const ПОЯВЯТСЯ_САМИ = 'Новые появятся сами: при выдаче формы и приёмке чека с признаком долга.';

export interface ПустойСписок {
  title: string;
  description: string;
}

/** The empty debts list of one person. */
export function пустоУЧеловека(состояние: СостояниеПереноса): ПустойСписок {
  switch (состояние) {
    case 'перенесены':
      return {
        title: 'Долгов нет',
        description:
          'За человеком не числится ни формы, ни билета, ни обучения. Долг появится здесь, как только его заведут или выдадут форму.',
      };
    case 'не перенесены':
      return {
        title: 'В программе долгов по нему нет',
        description: `${ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ} ${КАК_ПЕРЕНЕСТИ_ЗДЕСЬ} Один старый долг — кнопкой «Завести долг» здесь.`,
      };
    case 'неизвестно':
      return {
        title: 'В программе долгов по нему нет',
        description: 'Долг появится здесь, как только его заведут или выдадут форму.',
      };
  }
}

/** The empty debts list of everybody; `кнопкаРядом` when the screen carries the transfer button. */
export function пустоУВсех(состояние: СостояниеПереноса, кнопкаРядом = false): ПустойСписок {
  switch (состояние) {
    case 'перенесены':
      return {
        title: 'Долгов нет ни за кем',
        description: 'Долг появится здесь, как только его заведут в карточке человека или выдадут форму.',
      };
    case 'не перенесены':
      return {
        title: 'В программе долгов пока нет',
        description: `${ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ.replace('сюда ещё', 'ещё')} ${кнопкаРядом ? КАК_ПЕРЕНЕСТИ_ЗДЕСЬ : КАК_ПЕРЕНЕСТИ} ${ПОЯВЯТСЯ_САМИ}`,
      };
    case 'неизвестно':
      return {
        title: 'В программе долгов пока нет',
        description: 'Долг появится здесь, как только его заведут в карточке человека или выдадут форму.',
      };
  }
}
