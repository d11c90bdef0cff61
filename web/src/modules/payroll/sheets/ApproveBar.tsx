// The life-cycle bar of the open pay sheet: the state in words, the one step that makes sense now
// (send, second approval, approval, marking the payout, marking the rest), the return to work with
// its written basis, and the two exports. It stands above the grid, so no press of the month's
// close needs a scroll past several hundred rows.
// Decisions:
// - It reads the header and the people of the grid answer the work area already holds and sends
//   no request of its own to show itself.
// - No button is disabled and no confirmation window stands in the chain: the totals and review
//   bars above are the confirming surface. A press is answered in words, in this order: the sheet
//   on screen is not the one in the address yet (the previous sheet's step must not be taken on
//   its id), no right (who does it), no complete day of transfer where one is asked (the server
//   would read an empty day as today and stamp every mark with it), an edit of the pay sheets
//   still travelling (approving figures the server does not hold yet), and only then the request.
// - Every press goes through the action layer under the sheet's identity: a second press while the
//   step's request runs, or after its success until the sheet is read again (the old step's
//   button still stands until then), is refused in words and sends nothing; so is the return.
//   The bar remounted for the same sheet finds its press again.
// - The bar's own refusals are plain words in an error hint; the server's refusal goes through the
//   error alert with its envelope. They are kept apart and the server's stays until the next press.
// - The return basis is counted after trimming: ten spaces and a letter are no reason.
// - The bulk marking's line is drawn from its answer, each figure on its own: a figure the bar
//   cannot read stands as the marker and the line still says the marks were made (an answer with
//   `total_amount` 4500000.5 once threw in the success handler and left «Записываем…» for good).
// - Everything here lives as long as the bar: the screen mounts the area afresh per sheet.
// - The state words and their explanation keep at least 20 rem (or the whole width, when less):
//   where the buttons do not fit beside them, the buttons wrap below. Left free to shrink, the
//   words of a sheet under review narrowed to some 70 points at 1280×800 and ran under
//   «Выгрузить в Excel».
import { useQueryClient } from '@tanstack/react-query';
import { Fragment, useState, type ReactNode } from 'react';
import type { BulkFactIn, BulkFactOut } from '@/shared/api/endpoints/payouts';
import {
  exportPayroll,
  type LifecycleIn,
  type PayrollEmployeeOut,
  type PayrollOut,
} from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { ExportButton } from '@/shared/reports/ExportButton';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { TextField } from '@/shared/ui/text-field';
import { useMarkPaidBulk } from '../queries';
import {
  payrollKeys,
  useApprovePayroll,
  useMarkPayrollPaid,
  useReturnPayrollToWork,
  useSecondApprovePayroll,
  useSubmitPayroll,
} from './queries';
import {
  ОСНОВАНИЕ_МИНИМУМ,
  ПРАВО_ВЕРНУТЬ,
  безОтметкиВыплаты,
  безПраваНаШаг,
  выбратьШаг,
  итогПачки,
  состояниеСловами,
  суммаБезОтметкиВыплаты,
  type ВидШага,
  type Обработчики,
} from './шаги';
import { показать } from './чтение';

export * from './шаги';

/** A line of words and drawn figures, each part under its own key. */
function частиСтроки(line: string | readonly ReactNode[]): ReactNode {
  return typeof line === 'string' ? line : line.map((часть, i) => <Fragment key={i}>{часть}</Fragment>);
}

export const НЕТ_ДНЯ = 'Поставьте день перевода: дд.мм.гггг.';
export const ПРАВКА_В_ПУТИ = 'Одна правка ещё не записана. Подождите пару секунд и повторите.';
export const КОРОТКАЯ_ПРИЧИНА = 'Напишите причину словами: не меньше десяти знаков.';
export const БАР_ЕЩЁ_ЕДЕТ =
  'Ведомость ещё едет: на экране пока состояние предыдущей. Нажмите снова, как только приедет новая — обычно это доля секунды.';

export interface ApproveBarProps {
  payroll: PayrollOut;
  employees?: readonly PayrollEmployeeOut[];
  /** The answer on screen is the sheet in the address; false while the previous one is shown. */
  текущая?: boolean;
  /** Typed cells still wait to be sent (no mutation counts them yet). */
  правкиЖдут?: boolean;
}

/** What one press of the main button sends: the step and its body. */
type ВходШага = { вид: Exclude<ВидШага, 'пачка'>; body: LifecycleIn } | { вид: 'пачка'; body: BulkFactIn };

export function ApproveBar({ payroll, employees, текущая = true, правкиЖдут = false }: ApproveBarProps) {
  const права = useAuthStore((s) => s.permissions);
  const client = useQueryClient();
  const id = payroll.id;
  // One step at a time stands in the bar, so the five requests are one action of one button.
  const запросы = {
    отправка: useSubmitPayroll(id).mutateAsync,
    согласование: useSecondApprovePayroll(id).mutateAsync,
    утверждение: useApprovePayroll(id).mutateAsync,
    выплата: useMarkPayrollPaid(id).mutateAsync,
    пачка: useMarkPaidBulk().mutateAsync,
  };
  const шагДействие = useOneAction<ВходШага, unknown>(
    {
      mutateAsync: (вход) => (вход.вид === 'пачка' ? запросы.пачка(вход.body) : запросы[вход.вид](вход.body)),
    },
    { remember: `payroll.lifecycle:${id}` },
  );
  const возврат = useOneAction(useReturnPayrollToWork(id), { remember: `payroll.return:${id}` });

  const [свой, setСвой] = useState<string | null>(null);
  const [формаОткрыта, setФормаОткрыта] = useState(false);
  const [основание, setОснование] = useState('');
  const [день, setДень] = useState(() => todayIso());
  const [ошибкаДня, setОшибкаДня] = useState<string | null>(null);
  const [итог, setИтог] = useState<BulkFactOut | null>(null);

  const пуск = (вход: ВходШага) =>
    шагДействие.run(() => вход, {
      onSuccess: (ответ) => {
        if (вход.вид === 'пачка' && ответ) setИтог(ответ as BulkFactOut);
      },
    });

  const идёт = шагДействие.busy;
  const обработчики: Обработчики = {
    отправка: () => пуск({ вид: 'отправка', body: { version: payroll.version } }),
    согласование: () => пуск({ вид: 'согласование', body: { version: payroll.version } }),
    утверждение: () =>
      пуск({ вид: 'утверждение', body: { expected_total_payout: payroll.totals.total_payout } }),
    выплата: () => пуск({ вид: 'выплата', body: { version: payroll.version, paid_on: день } }),
    пачка: () => пуск({ вид: 'пачка', body: { payroll_id: id, paid_on: день } }),
    идёт: { отправка: идёт, согласование: идёт, утверждение: идёт, выплата: идёт, пачка: идёт },
  };
  const шаг = выбратьШаг(
    payroll,
    обработчики,
    безОтметкиВыплаты(employees),
    суммаБезОтметкиВыплаты(employees),
  );
  const естьПраво = шаг ? can(права, шаг.право) : false;
  const вернуть = payroll.status === 'approved' && can(права, ПРАВО_ВЕРНУТЬ);

  /** A press clears the server's refusal shown; the bar has one place for it. */
  const начатьНажатие = () => {
    шагДействие.clear();
    возврат.clear();
  };

  const нажать = () => {
    if (!шаг) return;
    начатьНажатие();
    if (!текущая) return setСвой(БАР_ЕЩЁ_ЕДЕТ);
    if (!естьПраво) return setСвой(безПраваНаШаг(шаг));
    if (шаг.сДнёмПеревода && день === '') {
      setСвой(null);
      setОшибкаДня(НЕТ_ДНЯ);
      return;
    }
    if (правкиЖдут || client.isMutating({ mutationKey: payrollKeys.все }) > 0) return setСвой(ПРАВКА_В_ПУТИ);
    setСвой(null);
    setОшибкаДня(null);
    // The handler itself, not the step's guarded action: a press while the step travels must
    // reach the layer, which refuses it in words.
    обработчики[шаг.вид]();
  };

  const отправитьВозврат = () => {
    начатьНажатие();
    if (!текущая) return setСвой(БАР_ЕЩЁ_ЕДЕТ);
    возврат.run(
      () => {
        const причина = основание.trim();
        if (причина.length < ОСНОВАНИЕ_МИНИМУМ) {
          setСвой(КОРОТКАЯ_ПРИЧИНА);
          return NOT_SENT;
        }
        setСвой(null);
        return { basis: причина };
      },
      {
        onSuccess: () => {
          setФормаОткрыта(false);
          setОснование('');
        },
      },
    );
  };

  return (
    <div
      role="group"
      aria-label="Действия с ведомостью"
      className="flex flex-col gap-2 border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-3"
      data-жизненный-цикл={payroll.status}
    >
      {итог && (
        <p className="text-paragraph-sm text-text-strong-950" data-итог-пачки="">
          {частиСтроки(итогПачки(итог.created, итог.total_amount, показать))}
        </p>
      )}
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div className="flex min-w-[min(100%,20rem)] flex-1 flex-col gap-0.5">
          <p className="text-label-md text-text-strong-950" data-состояние="">
            {состояниеСловами(payroll)}
          </p>
          {шаг && (
            <p className="max-w-2xl text-paragraph-xs text-text-sub-600" data-пояснение-шага="">
              {естьПраво ? шаг.пояснение : `Это делает ${шаг.ккому}.`}
            </p>
          )}
        </div>
        <div className="flex flex-wrap items-start gap-2">
          <ExportButton собрать={() => exportPayroll(id, 'sheet')} />
          <ExportButton собрать={() => exportPayroll(id, 'signing')} что="под подпись" />
          {шаг?.сДнёмПеревода && (
            <div className="w-40">
              <DateField
                id="payroll-paid-on"
                label="Когда перевели"
                value={день}
                error={ошибкаДня ?? fieldError(шагДействие.error, 'paid_on')}
                onChange={(iso) => {
                  setДень(iso);
                  setОшибкаДня(null);
                }}
              />
            </div>
          )}
          {шаг && (
            <Button.Root
              type="button"
              variant="primary"
              mode="filled"
              size="small"
              aria-busy={идёт || undefined}
              onClick={нажать}
              data-шаг={шаг.вид}
            >
              {идёт ? 'Записываем…' : шаг.подпись}
            </Button.Root>
          )}
          {вернуть && (
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="small"
              aria-expanded={формаОткрыта}
              onClick={() => setФормаОткрыта((открыта) => !открыта)}
            >
              Вернуть в работу
            </Button.Root>
          )}
        </div>
      </div>
      {вернуть && формаОткрыта && (
        <div
          className="flex max-w-2xl flex-col gap-2 rounded-lg border border-stroke-soft-200 p-3"
          data-возврат=""
        >
          <p className="text-label-sm text-text-strong-950">Что именно оказалось неверно?</p>
          <p className="text-paragraph-xs text-text-sub-600">
            Возврат отменит погашения долгов и перенос неудержанного аванса. Причина останется в журнале.
          </p>
          <TextField
            id="payroll-return-basis"
            label="Причина"
            value={основание}
            onChange={setОснование}
            placeholder="Например: часы пришли из табеля с опозданием"
            error={fieldError(возврат.error, 'basis')}
          />
          <div className="flex gap-2">
            <Button.Root
              type="button"
              variant="error"
              mode="filled"
              size="small"
              aria-busy={возврат.busy || undefined}
              onClick={отправитьВозврат}
            >
              {возврат.busy ? 'Возвращаем…' : 'Вернуть в работу'}
            </Button.Root>
            <Button.Root
              type="button"
              variant="neutral"
              mode="ghost"
              size="small"
              onClick={() => setФормаОткрыта(false)}
            >
              Отмена
            </Button.Root>
          </div>
        </div>
      )}
      <RefusalLine text={свой ?? шагДействие.refusal ?? возврат.refusal} />
      <ServerRefusal error={шагДействие.error} placed={шаг?.сДнёмПеревода ? ['paid_on'] : []} />
      <ServerRefusal error={возврат.error} placed={формаОткрыта ? ['basis'] : []} />
    </div>
  );
}
