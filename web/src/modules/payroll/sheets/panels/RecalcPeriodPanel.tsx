// «Пересчёт периода» (panel `sheet-recalc`, id the month): every editable pay sheet of the month
// recalculated with one press, and a report of what is still missing for money to appear.
// Decisions:
// - The panel promises only what will be recalculated: all sheets of the month and, of them, those
//   that can still be edited; approved, paid and closed sheets keep their fixed sums.
// - While the month's registry is loading or has failed, the panel shows that state (with
//   «Повторить» after a failure) and never says the month has no sheets: an unknown count is not
//   zero. A press then is answered in words and sends nothing, as the creation panel refuses to act
//   on a registry it cannot see.
// - The request carries no idempotency key: a recalculation creates no money records and
//   repeating it after filling a tariff is the point; a key would replay the first report and hide
//   the person's correction. The press goes through the action layer under the month's identity:
//   one while the recalculation travels (the second answer would only repeat the first), or after
//   it until the month is read again, is refused in words; the panel closed and opened again
//   meanwhile says what became of it.
// - A failed press keeps the previous report on screen under the error.
import { RiRefreshLine } from '@remixicon/react';
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { RecalcPeriodOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { EarlierPress, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { formatPeriodTitle } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import { ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { useRecalcPeriod, useRegistry } from '../queries';
import { месяцИОбъект } from './ид-панели';
import { Отчёт } from './Отчёт';
import { строкаСчёта } from './пересчёт-периода';

export const EDIT_PERMISSION = 'core.payroll.edit';

export const ОТКАЗЫ_ПЕРЕСЧЁТА = {
  право: 'Пересчёт делает финансовый отдел или администратор.',
  пусто: 'За этот месяц ведомостей нет. Сначала создайте их на период.',
  неВидно:
    'Список ведомостей за месяц ещё не приехал, поэтому не видно, что пересчитается. Дождитесь его или нажмите «Повторить».',
  идёт: 'Пересчёт уже идёт, ждём ответ сервера. Второй раз не отправляем.',
} as const;

export function RecalcPeriodPanel({ id }: Pick<PanelContentProps, 'id'>) {
  const { месяц } = месяцИОбъект(id);
  const реестр = useRegistry(месяц, {});
  const пересчёт = useOneAction(useRecalcPeriod(), {
    remember: `payroll.recalc-period:${id}`,
    pendingText: ОТКАЗЫ_ПЕРЕСЧЁТА.идёт,
  });
  const права = useAuthStore((s) => s.permissions);
  const [отчёт, setОтчёт] = useState<RecalcPeriodOut | null>(null);

  const ведомости = реестр.data && !реестр.isPlaceholderData ? реестр.data.items : undefined;

  const нажать = () => {
    if (!can(права, EDIT_PERMISSION)) return пересчёт.refuse(ОТКАЗЫ_ПЕРЕСЧЁТА.право);
    if (!пересчёт.busy) {
      if (!ведомости) return пересчёт.refuse(ОТКАЗЫ_ПЕРЕСЧЁТА.неВидно);
      if (ведомости.length === 0) return пересчёт.refuse(ОТКАЗЫ_ПЕРЕСЧЁТА.пусто);
    }
    // No key: a repeat after a fix must recalculate, not replay the first report.
    пересчёт.run(() => ({ year: месяц.year, month: месяц.month }), {
      onSuccess: (ответ) => ответ && setОтчёт(ответ),
    });
  };

  const правятся = ведомости?.filter((в) => в.can_edit).length ?? 0;

  return (
    <div className="flex flex-col gap-4" data-пересчёт-периода={id}>
      <p className="text-paragraph-sm text-text-sub-600">
        Деньги в ведомости появляются не от её создания, а от пересчёта: часы приходят из табеля объекта.
        Здесь пересчитываются все ведомости {formatPeriodTitle(месяц)} сразу, и внизу написано, чего не
        хватило.
      </p>
      {ведомости ? (
        <div className="flex flex-col gap-1" data-счёт-ведомостей="">
          <p className="text-label-sm text-text-strong-950">{строкаСчёта(ведомости.length, правятся)}</p>
          {ведомости.length > правятся && (
            <p className="text-paragraph-xs text-text-sub-600">
              Остальные утверждены, выплачены или закрыты: их суммы зафиксированы, и пересчёт их не трогает.
            </p>
          )}
        </div>
      ) : реестр.error ? (
        <ErrorState subject="ведомости месяца" error={реестр.error} onRetry={() => void реестр.refetch()} />
      ) : (
        <Skeleton className="h-5 w-64" />
      )}
      <div>
        <Button.Root type="button" size="small" onClick={нажать}>
          <Button.Icon as={RiRefreshLine} />
          {пересчёт.busy ? 'Считаем…' : 'Пересчитать весь период'}
        </Button.Root>
      </div>
      <EarlierPress state={пересчёт} />
      <RefusalLine text={пересчёт.refusal} />
      <ServerRefusal error={пересчёт.error} />
      {отчёт && <Отчёт итог={отчёт} весьМесяц />}
    </div>
  );
}
