// The cancellation of one money record: the row's quiet «Отменить» opens a window that names what
// is cancelled and for how much, asks for a written basis, and sends it.
// Decisions:
// - The sum is in the title, since a cancellation cannot itself be cancelled.
// - The basis needs ten characters after trimming (the server's minimum; it stays in the history
//   for good); a shorter one is refused under the field and the button stays pressable.
// - The window is the shared confirmation, remembered under the record; a refusal saying the
//   record is already cancelled is an earlier press's success. A claim's reversal shares the
//   claim's latch with the claim panel, so one decision on it travels at a time.
// - On success it closes and clears (the section's reset fetches lists and balance); on failure it
//   keeps the server's words and the basis, and nothing is struck through before the answer.
// - The field's id is `reversal-basis`: one window is open at a time.
import { RiArrowGoBackLine } from '@remixicon/react';
import { useState } from 'react';
import { ConfirmAction, fieldError, NOT_SENT, useOneAction, type MutationLike } from '@/shared/forms';
import { formatRubles } from '@/shared/money/format';
import * as Button from '@/shared/ui/button';
import { TextField } from '@/shared/ui/text-field';
import { МИНИМУМ_ОСНОВАНИЯ, основаниеГодится } from './правила';

export const КОРОТКОЕ_ОСНОВАНИЕ = `Основание — не короче ${МИНИМУМ_ОСНОВАНИЯ} знаков: одного слова недостаточно.`;

export interface ReversalDialogProps<I> {
  /** What is cancelled, in the accusative: "выдачу", "возврат", "заявку". */
  предмет: string;
  /** Kopecks. */
  сумма: number;
  /** The record's identity, under which the press is found again ("money.reverse-issue:iss-1"). */
  remember: string;
  /** The cancellation call of the record's kind. */
  mutation: MutationLike<I, unknown>;
  /** The call's input from the trimmed basis and the window's key. */
  input: (basis: string, idempotencyKey: string) => I;
  /** The words when the refusal says the record is already cancelled; null: a refusal it is. */
  alreadyDone: (error: unknown) => string | null;
  /** The record whose latch every control deciding it shares (a claim's), when there is one. */
  record?: string;
}

export function ReversalDialog<I>({
  предмет,
  сумма,
  remember,
  mutation,
  input,
  alreadyDone,
  record,
}: ReversalDialogProps<I>) {
  const action = useOneAction(mutation, { remember, alreadyDone });
  const [основание, setОснование] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);

  const отменить = (close: () => void) =>
    action.run(
      (key) => {
        const годится = основаниеГодится(основание);
        setОшибка(годится ? null : КОРОТКОЕ_ОСНОВАНИЕ);
        return годится ? input(основание.trim(), key) : NOT_SENT;
      },
      {
        ...(record ? { records: [record] } : {}),
        onSuccess: () => {
          close();
          setОснование('');
        },
      },
    );

  return (
    <ConfirmAction
      trigger={
        <Button.Root variant="neutral" mode="ghost" size="xxsmall" type="button">
          Отменить
        </Button.Root>
      }
      icon={RiArrowGoBackLine}
      title={`Отменить ${предмет} на ${formatRubles(сумма)}?`}
      description="Появится обратная запись со ссылкой на эту и вашим именем. Сама запись останется видимой, перечёркнутой: денежную историю в системе не стирают. Отменить отмену нечем."
      action={action}
      onConfirm={отменить}
      confirmText="Отменить запись"
      busyText="Отменяю…"
      cancelText="Не отменять"
      fields={['basis']}
    >
      <TextField
        id="reversal-basis"
        label="Почему отменяете"
        required
        value={основание}
        onChange={(v) => {
          setОснование(v);
          setОшибка(null);
        }}
        placeholder="например: занесли не тому человеку"
        error={ошибка ?? fieldError(action.error, 'basis') ?? null}
        hint="Останется в истории навсегда. Одного слова недостаточно."
      />
    </ConfirmAction>
  );
}
