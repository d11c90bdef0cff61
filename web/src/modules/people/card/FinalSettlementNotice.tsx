// The block of a blocked final settlement at the top of a fired person's overview: why it is
// blocked, how many debts wait for a decision, and per debt the form that records one.
// Decisions:
// - Shown only for a fired person with a blocked settlement (for the working a debt is a
//   schedule); a failed read shows nothing.
// - One decision form at a time; the basis is one text for the block and survives switching rows,
//   so one ground is typed once; opening another row clears the remark.
// - A pending row without a debt number (a total by loss type) says so instead of a button.
// - Buttons never grey out: without the right a press says whose decision it is
//   (./решение-по-долгу).
// - A refusal goes into the block's remark and the form stays open with its basis.
// - Decisions go through the action layer with the block's key; the press outlives the card
//   (`people.final-settlement:<id>`). Each debt's title and sum are drawn on their own.
import { RiLockLine } from '@remixicon/react';
import { useState } from 'react';
import type { DebtDecisionKind } from '@/shared/api/endpoints/losses';
import type { Kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { EarlierPress, fieldError, NOT_SENT, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import * as Button from '@/shared/ui/button';
import { TextArea } from '@/shared/ui/text-area';
import { drawOr } from '@/shared/ui/unreadable';
import { runChecked } from '../components/checked-run';
import { необязательное, сумма, текст, текстОбязателен } from '../показ';
import { useDecideDebt, useFinalSettlement } from '../queries';
import { ServerRemark } from './ServerRemark';
import {
  нажатьРешение,
  ПОЯСНЕНИЕ_РЕШЕНИЙ,
  ПРАВО_РЕШЕНИЯ,
  РЕШЕНИЯ,
  строкаОжидания,
  ТЕКСТЫ_РЕШЕНИЯ,
  type Исход,
} from './решение-по-долгу';

export function FinalSettlementNotice({ employeeId }: { employeeId: string }) {
  const расчёт = useFinalSettlement(employeeId);
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_РЕШЕНИЯ,
  );
  const action = useOneAction(useDecideDebt(employeeId), {
    pendingText: ТЕКСТЫ_РЕШЕНИЯ.ждём,
    remember: `people.final-settlement:${employeeId}`,
  });
  const [открыт, setОткрыт] = useState<string | null>(null);
  const [основание, setОснование] = useState('');
  const [взведено, setВзведено] = useState<ReadonlySet<string>>(new Set());

  const data = расчёт.data;
  if (!data || !data.blocked || !data.is_fired) return null;

  const нажать = (debtId: string, amount: Kopecks, решение: DebtDecisionKind) => {
    // The right first, before a decision on its way: whose decision it is matters more.
    if (!можно) return action.refuse(ТЕКСТЫ_РЕШЕНИЯ.безПрава);
    const исход: { в?: Исход } = {};
    runChecked(
      action,
      () => {
        const и = нажатьРешение({
          можно,
          идёт: action.busy,
          основание,
          решение,
          долг: { debt_id: debtId, amount },
          взведено,
        });
        исход.в = и;
        if (и.вид === 'взвести') setВзведено((было) => new Set([...было, debtId]));
        return и.вид === 'отправить' ? null : и.текст;
      },
      (key) =>
        исход.в?.вид === 'отправить'
          ? { debtId, decision: исход.в.decision, basis: исход.в.basis, ключПовтора: key }
          : NOT_SENT,
      {
        onSuccess: () => {
          setВзведено(new Set());
          setОткрыт(null);
          setОснование('');
        },
      },
    );
  };

  return (
    <section
      aria-labelledby="финальный-расчёт"
      className="flex flex-col gap-3 rounded-2xl bg-error-lighter p-4 ring-1 ring-inset ring-error-light"
    >
      <div className="flex items-start gap-3">
        <RiLockLine className="mt-0.5 size-5 shrink-0 text-error-base" aria-hidden />
        <div className="flex min-w-0 flex-col gap-0.5">
          <h3 id="финальный-расчёт" className="text-label-md text-text-strong-950">
            Финальный расчёт заблокирован
          </h3>
          <p className="text-paragraph-sm text-text-sub-600 [overflow-wrap:anywhere]">
            {drawOr(
              () => необязательное(data, 'reason', текст) ?? 'по каждому долгу нужно решение',
              'reason',
              employeeId,
            )}
          </p>
          <p className="text-paragraph-sm text-text-strong-950">
            {строкаОжидания(data.pending.length, data.decided)}
          </p>
        </div>
      </div>
      <EarlierPress state={action} />
      <ul className="flex flex-col gap-2">
        {data.pending.map((долг, i) => {
          const debtId = typeof долг?.debt_id === 'string' ? долг.debt_id : null;
          const раскрыт = debtId !== null && открыт === debtId;
          return (
            <li
              key={debtId ?? `без-номера-${i}`}
              data-долг={debtId ?? ''}
              className="flex flex-col gap-3 rounded-xl bg-bg-white-0 p-3 ring-1 ring-inset ring-stroke-soft-200"
            >
              <div className="flex flex-wrap items-center justify-between gap-2">
                <span className="min-w-0 text-label-sm text-text-strong-950 [overflow-wrap:anywhere]">
                  {drawOr(() => текстОбязателен(долг?.title), 'title', debtId ?? undefined)}
                </span>
                <span className="flex items-center gap-3">
                  <span className="text-label-sm tabular-nums text-text-strong-950">
                    {drawOr(() => сумма(долг?.amount), 'amount', debtId ?? undefined)}
                  </span>
                  {debtId !== null && !раскрыт && (
                    <Button.Root
                      type="button"
                      variant="neutral"
                      mode="stroke"
                      size="xxsmall"
                      onClick={() => {
                        setОткрыт(debtId);
                        action.clear();
                      }}
                    >
                      Принять решение
                    </Button.Root>
                  )}
                </span>
              </div>
              {debtId === null && (
                <p className="text-paragraph-xs text-text-sub-600">{ТЕКСТЫ_РЕШЕНИЯ.безНомера}</p>
              )}
              {раскрыт && (
                <div className="flex flex-col gap-3">
                  <TextArea
                    id={`основание-решения-${debtId}`}
                    label="Основание решения"
                    rows={2}
                    placeholder="Что именно произошло и на чём решение держится"
                    value={основание}
                    onChange={setОснование}
                    error={fieldError(action.error, 'basis')}
                  />
                  <div className="flex flex-wrap gap-2">
                    {РЕШЕНИЯ.map((р) => (
                      <Button.Root
                        key={р.code}
                        type="button"
                        variant={р.code === 'write_off' ? 'error' : 'neutral'}
                        mode="stroke"
                        size="xsmall"
                        onClick={() => нажать(debtId, долг.amount, р.code)}
                      >
                        {р.button}
                      </Button.Root>
                    ))}
                  </div>
                  <p className="text-paragraph-xs text-text-sub-600">{ПОЯСНЕНИЕ_РЕШЕНИЙ}</p>
                </div>
              )}
            </li>
          );
        })}
      </ul>
      <ServerRemark state={action} prefix="Решение не сохранено" placed={открыт ? ['basis'] : []} />
    </section>
  );
}
