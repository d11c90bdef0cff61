// The block "Долги" of the debts tab: the person's debts in the server's order with their state,
// remainder and write-off, and the manual debt form behind the block's action.
// Decisions:
// - Without the right to create debts the action opens nothing and the block says at its top who
//   creates debts: nothing is greyed out.
// - An empty list says whether the old debts were transferred (the flag is asked for every user),
//   and offers the transfer sheet while they are not.
// - Remainders are whole roubles without the sign: the block's note names the unit.
// - Each debt is a row of its own and each of its values is read on its own: a sum, state or
//   moment the server sent in another form is the marker in its place, and the other debts stay.
import { RiHandCoinLine } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import type { DebtOut } from '@/shared/api/endpoints/losses';
import { useAuthStore } from '@/shared/auth/store';
import { useEmployeeDebts } from '@/shared/debts/queries';
import { WriteOffDialog } from '@/shared/debts/WriteOffDialog';
import { пустоУЧеловека, состояниеПереноса, useПереносДолгов, АДРЕС_ПЕРЕНОСА } from '@/shared/debts/перенос';
import type { ApiError } from '@/shared/errors/api-error';
import { RefusalLine } from '@/shared/forms';
import { formatKopecks } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';

import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { drawOr, RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { необязательное, текст, текстОбязателен } from '../../показ';
import { ПРАВО_ПРАВКИ_ДОЛГОВ, ПРАВО_СПИСАНИЯ } from './права';
import { датаМомента, можноСписать, состояниеДолга, ТЕКСТЫ_ДОЛГОВ } from './правила';
import { ManualDebtForm } from './ManualDebtForm';

export function DebtsBlock({ employeeId }: { employeeId: string }) {
  const permissions = useAuthStore((s) => s.permissions);
  const можноЗаводить = can(permissions, ПРАВО_ПРАВКИ_ДОЛГОВ);
  const можноСписывать = can(permissions, ПРАВО_СПИСАНИЯ);
  const [открыта, setОткрыта] = useState(false);
  const [безПрава, setБезПрава] = useState(false);
  const долги = useEmployeeDebts(employeeId);
  const перенос = useПереносДолгов();
  const состояние = состояниеПереноса(перенос);
  const пусто = пустоУЧеловека(состояние);

  return (
    <Block
      title="Долги"
      icon={RiHandCoinLine}
      note="остаток, ₽"
      action={
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="xsmall"
          onClick={() => {
            if (!можноЗаводить) return setБезПрава(true);
            setОткрыта((было) => !было);
          }}
        >
          {открыта ? 'Не заводить' : 'Завести долг'}
        </Button.Root>
      }
    >
      <div className="flex flex-col gap-4">
        {безПрава && <RefusalLine text={ТЕКСТЫ_ДОЛГОВ.безПраваДолга} />}
        {открыта && <ManualDebtForm employeeId={employeeId} onClose={() => setОткрыта(false)} />}
        <ScreenState
          data={долги.data}
          error={долги.error as ApiError | null}
          subject="долги человека"
          isEmpty={(список) => список.length === 0}
          loading={
            <div aria-hidden className="flex flex-col gap-2">
              <Skeleton className="h-12 w-full" />
              <Skeleton className="h-12 w-full" />
            </div>
          }
          empty={
            <EmptyState
              icon={RiHandCoinLine}
              title={пусто.title}
              description={пусто.description}
              action={
                состояние === 'не перенесены' ? (
                  <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
                    <Link to={АДРЕС_ПЕРЕНОСА}>Перенести остатки листом</Link>
                  </Button.Root>
                ) : undefined
              }
            />
          }
          onRetry={() => void долги.refetch()}
        >
          {(список) => (
            <ul aria-label="Долги человека" className="flex flex-col divide-y divide-stroke-soft-200">
              {список.map((долг, i) => (
                <RecordBoundary
                  key={долг?.id ?? i}
                  resetKey={долг}
                  fallback={(error) => (
                    <li className="py-3">
                      <Unreadable record={долг?.id} error={error} />
                    </li>
                  )}
                >
                  <СтрокаДолга долг={долг} employeeId={employeeId} можно={можноСписывать} />
                </RecordBoundary>
              ))}
            </ul>
          )}
        </ScreenState>
      </div>
    </Block>
  );
}

function СтрокаДолга({ долг, employeeId, можно }: { долг: DebtOut; employeeId: string; можно: boolean }) {
  const id = долг.id;
  return (
    <li className="flex items-start justify-between gap-4 py-3" data-долг={id}>
      <div className="flex min-w-0 flex-col gap-0.5">
        <span className="text-label-sm text-text-strong-950 [overflow-wrap:anywhere]">
          {drawOr(
            () => необязательное(долг, 'description', текст) ?? текстОбязателен(долг.debt_type_title),
            'description',
            id,
          )}
        </span>
        <span className="text-paragraph-xs text-text-sub-600 [overflow-wrap:anywhere]">
          Заведён {drawOr(() => датаМомента(долг.created_at), 'created_at', id)} ·{' '}
          {drawOr(() => текстОбязателен(долг.schedule_note), 'schedule_note', id)}
        </span>
      </div>
      <div className="flex shrink-0 items-start gap-3">
        <Badge.Root color={долг.is_blocking === true ? 'orange' : 'gray'} variant="lighter" size="medium">
          {drawOr(() => состояниеДолга(долг.status), 'status', id)}
        </Badge.Root>
        {можноСписать(долг) && <WriteOffDialog долг={долг} employeeId={employeeId} можно={можно} />}
        <div className="flex flex-col items-end">
          <span className="text-label-sm tabular-nums text-text-strong-950">
            {drawOr(() => formatKopecks(долг.outstanding), 'outstanding', id)}
          </span>
          <span className="text-paragraph-xs tabular-nums text-text-sub-600">
            из {drawOr(() => formatKopecks(долг.initial_amount), 'initial_amount', id)}
          </span>
        </div>
      </div>
    </li>
  );
}
