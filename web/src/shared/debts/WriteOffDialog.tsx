// The write-off of one debt: its own "Списать" trigger and a confirmation that names the sum and
// says what leaves pay, where the money goes and that nothing already deducted comes back, since
// a write-off admits the money is lost and cannot be undone.
// Decisions:
// - The caller decides the right (`можно`) and shows the trigger only for an active debt with a
//   remainder; without the right the dialog says who writes debts off and offers "Понятно".
// - A basis under ten characters after trimming is refused in the field; nothing is sent.
// - The press goes through the action layer: one key per filled form, so a repeat after a lost
//   answer cannot write off twice; it outlives the dialog (`debts.write-off:<debt id>`).
// - Closing clears the request's and the field's error; the typed basis stays with the row.
// - The type and remainder in the words are read alone: a malformed one is the marker in the
//   sentence, never "null" and never the whole row's failure.
import { RiDeleteBinLine } from '@remixicon/react';
import { useState } from 'react';
import type { DebtOut } from '@/shared/api/endpoints/losses';
import { ConfirmAction, fieldError, NOT_SENT, useOneAction } from '@/shared/forms';
import { formatRubles } from '@/shared/money/format';
import { isolate } from '@/shared/text/isolate';
import * as Button from '@/shared/ui/button';
import { TextField } from '@/shared/ui/text-field';
import { drawOr } from '@/shared/ui/unreadable';
import { основаниеГодится, useСписаниеДолга } from './списание';

export const ТЕКСТЫ_СПИСАНИЯ = {
  основание:
    'Основание обязательно и одним словом не годится: списанные деньги попадают в отчёт о невозвратных потерях, и по ним спрашивают.',
  ждём: 'Списание уже отправлено, ждём ответ сервера. Второй запрос не отправляем.',
} as const;

/** The server's title of a debt type, isolated; throws when it is not text. */
function строкой(значение: unknown): string {
  if (typeof значение !== 'string' || значение === '') throw new Error('тип долга пришёл не текстом');
  return isolate(значение);
}

export interface WriteOffDialogProps {
  долг: DebtOut;
  /** Whose caches to refresh. */
  employeeId: string;
  /** Whether the user holds the write-off right, decided by the caller. */
  можно: boolean;
}

export function WriteOffDialog({ долг, employeeId, можно }: WriteOffDialogProps) {
  const [основание, setОснование] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);
  const action = useOneAction(useСписаниеДолга(employeeId), {
    pendingText: ТЕКСТЫ_СПИСАНИЯ.ждём,
    remember: `debts.write-off:${долг.id}`,
  });
  const остаток = drawOr(() => formatRubles(долг.outstanding), 'outstanding', долг.id);
  const тип = drawOr(() => строкой(долг.debt_type_title), 'debt_type_title', долг.id);

  return (
    <ConfirmAction
      trigger={
        <Button.Root type="button" variant="neutral" mode="ghost" size="xxsmall">
          Списать
        </Button.Root>
      }
      icon={RiDeleteBinLine}
      title="Списать долг?"
      description={
        <span className="[overflow-wrap:anywhere]">
          {тип}, остаток {остаток}. Действие необратимо: отменить списание нечем, можно только завести долг
          заново.
        </span>
      }
      consequences={
        <ul className="flex list-disc flex-col gap-1.5 pl-5 text-paragraph-sm text-text-strong-950">
          <li>Остаток {остаток} перестанет удерживаться из зарплаты.</li>
          <li>
            Эти деньги попадут в невозвратные потери за текущий месяц — с типом, суммой и вашим основанием.
          </li>
          <li>Уже удержанное не возвращается: списывается только остаток.</li>
        </ul>
      }
      action={action}
      onOpenChange={(open) => {
        if (!open) setОшибка(null);
      }}
      onConfirm={(close) =>
        action.run(
          (key) => {
            const годится = основаниеГодится(основание);
            setОшибка(годится ? null : ТЕКСТЫ_СПИСАНИЯ.основание);
            return годится ? { debtId: долг.id, basis: основание.trim(), ключ: key } : NOT_SENT;
          },
          { onSuccess: close },
        )
      }
      confirmText="Списать"
      busyText="Списываем…"
      fields={['basis']}
      noRight={
        можно
          ? null
          : {
              title: 'Списать нельзя',
              description:
                'Списание — исключительное право руководства и администратора: это признание потери денег.',
              text: 'У вашей учётной записи нет права на списание, поэтому кнопка ничего не изменит. Списывают долги руководство и администратор: подготовьте основание и попросите их.',
            }
      }
    >
      <TextField
        id={`списание-основание-${долг.id}`}
        label="Основание списания"
        required
        placeholder="например: человек уволен, взыскание признано невозможным"
        value={основание}
        onChange={setОснование}
        error={ошибка ?? fieldError(action.error, 'basis')}
        hint="Останется в отчёте о потерях навсегда. Одного слова недостаточно."
      />
    </ConfirmAction>
  );
}
