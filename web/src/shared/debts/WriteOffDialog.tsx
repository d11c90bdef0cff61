// The write-off of one debt: its own small "Списать" trigger and the confirmation that names the
// sum before the press. Writing off admits the money is lost and cannot be undone, so the dialog
// says what leaves pay, where the money goes and that nothing already deducted comes back.
// Used by the employee card's debts tab and by the payroll section's debts register.
// Decisions:
// - The caller decides the right (`можно`) and shows the trigger only for an active debt with a
//   remainder. Without the right the trigger still opens a dialog, one that says who writes debts
//   off and offers "Понятно": nothing is greyed out.
// - A basis shorter than ten characters after trimming is refused in the field and nothing is
//   sent.
// - The press goes through the action layer: a second press while the write-off is on its way is
//   refused with words and sends nothing; one idempotency key per filled form, so a repeat after a
//   lost answer cannot write off twice; the press outlives the dialog
//   (`debts.write-off:<debt id>`), so a dialog closed while it travelled says, opened again, what
//   became of it.
// - Closing the dialog clears the request's error and the field error; the typed basis stays while
//   the row stays on screen.
// - The type and the remainder in the words are read on their own: one the server sent in another
//   form is the marker in the sentence, never "null" and never the whole row's failure.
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
