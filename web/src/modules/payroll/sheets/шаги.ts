// The life cycle of one pay sheet as a rule: which single step makes sense now, who may take it,
// what its button says and what a press starts; who still has no payout mark; the state in words.
// Pure functions of the sheet header and its people, so the rule of one button per state is
// checked as a table.
// Decisions:
// - One step at a time, chosen by the state alone (the second approval splits `review` in two by
//   `second_approved_at`, absent counting as not given). A state with nothing left to do has no
//   step at all rather than a greyed button.
// - People with nothing to pay are never counted as unmarked: a mark of zero would record money
//   that was never transferred, and the server's bulk marking leaves them out too, so the number
//   on the button is the number of marks the server will put.
// - An approved sheet whose every person with money is already marked one by one gets a step of
//   its own ("Отметить ведомость выплаченной") instead of "Отметить выплату: 0"; the other
//   approved form names the sum that will really be recorded (existing marks are left alone).
// - A state the interface does not know is named by its code and offers no step: a new state of
//   the server is seen, and never read as a draft to be sent again.
// - A step's action does nothing while the step's own request runs: approving a big sheet takes
//   seconds, and a second request would be refused in red right after the first one succeeded.
import type { PayrollEmployeeOut, PayrollOut } from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import { formatKopecks } from '@/shared/money/format';
import { isolate } from '@/shared/text/isolate';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { счёт, текст } from './чтение';

export const ПРАВО_ПОДГОТОВИТЬ = 'core.payroll.submit';
export const ПРАВО_СОГЛАСОВАТЬ = 'core.payroll.second_approve';
export const ПРАВО_УТВЕРДИТЬ = 'core.payroll.approve';
export const ПРАВО_ВЫПЛАТА = 'core.payroll.mark_paid';
export const ПРАВО_ВЕРНУТЬ = 'core.payroll.reverse_approval';
export const ПРАВО_ОТМЕТИТЬ = 'core.payout.mark_fact';

/** The minimum basis of a return to work, the same the server demands. */
export const ОСНОВАНИЕ_МИНИМУМ = 10;

export const ЛЮДИ: PluralForms = ['человек', 'человека', 'человек'];

export const СНАЧАЛА_ЧАСТИЧНЫЕ =
  'Кому перевели не всё, сначала отметьте его выплату в панели человека (нажмите на фамилию, блок «Выплата»), потом нажмите эту кнопку.';

export type ВидШага = 'отправка' | 'согласование' | 'утверждение' | 'выплата' | 'пачка';

export interface Шаг {
  вид: ВидШага;
  подпись: string;
  пояснение: string;
  право: string;
  ккому: string;
  безПрава?: string;
  сДнёмПеревода: boolean;
  действие: () => void;
  идёт: boolean;
}

export type Обработчики = Record<ВидШага, () => void> & { идёт: Record<ВидШага, boolean> };

type Люди = readonly Pick<PayrollEmployeeOut, 'total_payout' | 'paid_at'>[] | undefined;

const естьЧтоПлатить = (p: Pick<PayrollEmployeeOut, 'total_payout'>) => p.total_payout > 0;

/** People with something to pay and no valid payout mark yet. */
export function безОтметкиВыплаты(люди: Люди): number {
  return (люди ?? []).filter((p) => естьЧтоПлатить(p) && !p.paid_at).length;
}

/** What the unmarked people are to be paid; null while nobody of the sheet is marked. */
export function суммаБезОтметкиВыплаты(люди: Люди): Kopecks | null {
  const все = люди ?? [];
  if (!все.some((p) => p.paid_at)) return null;
  let сумма = 0;
  for (const p of все) if (естьЧтоПлатить(p) && !p.paid_at) сумма += p.total_payout;
  return сумма as Kopecks;
}

type Ведомость = Pick<PayrollOut, 'status' | 'second_approved_at' | 'totals'>;

export function выбратьШаг(
  payroll: Ведомость,
  обработчики: Обработчики,
  безОтметки: number,
  суммаКОтметке: Kopecks | null = null,
): Шаг | null {
  const итог = formatKopecks(payroll.totals.total_payout);
  const шаг = (вид: ВидШага, поля: Omit<Шаг, 'вид' | 'действие' | 'идёт'>): Шаг => ({
    вид,
    ...поля,
    идёт: обработчики.идёт[вид],
    действие: () => {
      if (!обработчики.идёт[вид]) обработчики[вид]();
    },
  });
  switch (payroll.status) {
    case 'draft':
      return шаг('отправка', {
        подпись: 'Отправить на согласование',
        пояснение: 'Пересчитаем и проверим перед отправкой.',
        право: ПРАВО_ПОДГОТОВИТЬ,
        ккому: 'финансовый отдел',
        сДнёмПеревода: false,
      });
    case 'review':
      if (!payroll.second_approved_at)
        return шаг('согласование', {
          подпись: 'Согласовать',
          пояснение: 'Второй уровень: премии и изменения тарифов.',
          право: ПРАВО_СОГЛАСОВАТЬ,
          ккому: 'операционное руководство',
          сДнёмПеревода: false,
        });
      return шаг('утверждение', {
        подпись: `Утвердить: ${счёт(payroll.totals.employees_count, 'totals.employees_count')} чел., ${итог}`,
        пояснение: 'Суммы зафиксируются, долги спишутся на удержанное.',
        право: ПРАВО_УТВЕРДИТЬ,
        ккому: 'руководство',
        сДнёмПеревода: false,
      });
    case 'approved':
      if (суммаКОтметке !== null && безОтметки === 0)
        return шаг('выплата', {
          подпись: 'Отметить ведомость выплаченной',
          пояснение: 'Выплата отмечена у всех: новых отметок не будет, ведомость перейдёт в «выплачена».',
          право: ПРАВО_ВЫПЛАТА,
          ккому: 'финансовый отдел',
          сДнёмПеревода: false,
        });
      return шаг('выплата', {
        подпись: `Отметить выплату: ${суммаКОтметке === null ? итог : formatKopecks(суммаКОтметке)}`,
        пояснение:
          суммаКОтметке === null
            ? `Кому выплата ещё не отмечена, встанет отметка на весь итог днём перевода. ${СНАЧАЛА_ЧАСТИЧНЫЕ}`
            : `Отметки, уже поставленные построчно, не тронем. Без отметки ${countLabel(безОтметки, ЛЮДИ)}: им встанет отметка на весь итог днём перевода. ${СНАЧАЛА_ЧАСТИЧНЫЕ}`,
        право: ПРАВО_ВЫПЛАТА,
        ккому: 'финансовый отдел',
        сДнёмПеревода: true,
      });
    case 'paid':
      if (безОтметки <= 0) return null;
      return шаг('пачка', {
        подпись: `Отметить выплаченными остальных (${безОтметки})`,
        пояснение: `Отметки о выплате есть не у всех: остальным встанет отметка на весь итог днём перевода. ${СНАЧАЛА_ЧАСТИЧНЫЕ}`,
        право: ПРАВО_ОТМЕТИТЬ,
        ккому: 'финансовый отдел или администратор',
        безПрава:
          'Отмечает выплату финансовый отдел или администратор. Скопируйте ссылку на эту ведомость и передайте им.',
        сДнёмПеревода: true,
      });
    default:
      return null;
  }
}

/** The sheet's state in words, on the left of the bar. */
export function состояниеСловами(
  payroll: Pick<PayrollOut, 'status' | 'number' | 'second_approved_at'>,
): string {
  const номер = typeof payroll.number === 'string' && payroll.number ? `, № ${isolate(payroll.number)}` : '';
  switch (payroll.status) {
    case 'paid':
      return `Выплачена${номер}`;
    case 'approved':
      return `Утверждена${номер}`;
    case 'review':
      return payroll.second_approved_at ? 'Согласована, ждёт утверждения' : 'На согласовании';
    case 'closed':
      return 'Закрыта';
    case 'draft':
      return 'Черновик';
    default:
      // A state the interface does not know is told by its code as it came, never as a draft.
      return текст(payroll.status, 'status');
  }
}

/** The refusal of a press without the step's right. */
export function безПраваНаШаг(шаг: Pick<Шаг, 'безПрава' | 'ккому'>): string {
  return шаг.безПрава ?? `Нет права на это действие: его выполняет ${шаг.ккому}.`;
}

/** The line after a bulk marking that marked nobody: zero marks must not read as a success. */
export const ПАЧКА_ПУСТА = 'Отмечать было нечего: у всех строк выплата уже отмечена либо к выплате ноль.';

/**
 * The line after a bulk marking, its two figures drawn by `figure` (the bar puts the marker where
 * one cannot be read, and the rest of the line still says the marks were made).
 */
export function итогПачки<T>(
  created: unknown,
  total: unknown,
  figure: (draw: () => string, field: string) => T,
): (string | T)[] | string {
  if (typeof created === 'number' && Number.isSafeInteger(created) && created <= 0) return ПАЧКА_ПУСТА;
  return [
    'Отмечено выплаченными ',
    figure(() => countLabel(счёт(created, 'created'), ЛЮДИ), 'created'),
    ' на ',
    figure(() => formatKopecks(total as Kopecks), 'total_amount'),
    '. Кому перевели не всё — поправьте построчно, в панели человека.',
  ];
}
