// The cancellation of one money record: the row's quiet «Отменить» opens a window that names what
// is cancelled and for how much before the press, asks for a written basis, and sends it.
// Decisions:
// - The sum is named in the title: a cancellation cannot itself be cancelled, so the person sees
//   the number before pressing, never a bare question.
// - The basis needs at least ten characters after trimming (the server's minimum): one word is not
//   a basis, and it stays in the history for good. The press stays inactive until then.
// - A second press while the request is pending is refused: the button reads "Отменяю…" and is
//   inactive, and a press that lands before the re-render is dropped by a guard, so one press
//   sends one request.
// - On success the window closes and its field is cleared (lists and balance fetch again through
//   the section's reset); on failure it stays open with the server's words and the typed basis,
//   and nothing is struck through until the server has answered.
// - The field's id is `reversal-basis`: only one window is open at a time, so the id is unique.
import { RiArrowGoBackLine } from '@remixicon/react';
import { useRef, useState } from 'react';
import { formatRubles } from '@/shared/money/format';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as Modal from '@/shared/ui/modal';
import { TextField } from '@/shared/ui/text-field';
import { основаниеГодится } from './правила';

export interface ReversalDialogProps {
  /** What is cancelled, in the accusative: "выдачу", "возврат", "заявку". */
  предмет: string;
  /** Kopecks. */
  сумма: number;
  /** Sends the trimmed basis; settles with the request. */
  отменить: (basis: string) => Promise<unknown>;
  ошибка: unknown;
  идёт: boolean;
}

export function ReversalDialog({ предмет, сумма, отменить, ошибка, идёт }: ReversalDialogProps) {
  const [открыт, setОткрыт] = useState(false);
  const [основание, setОснование] = useState('');
  const отправлено = useRef(false);
  const можно = основаниеГодится(основание) && !идёт;

  const нажать = async () => {
    if (!можно || отправлено.current) return;
    отправлено.current = true;
    try {
      await отменить(основание.trim());
      setОткрыт(false);
      setОснование('');
    } catch {
      // The window stays open with the server's words and the typed basis.
    } finally {
      отправлено.current = false;
    }
  };

  return (
    <Modal.Root open={открыт} onOpenChange={setОткрыт}>
      <Modal.Trigger asChild>
        <Button.Root variant="neutral" mode="ghost" size="xxsmall" type="button">
          Отменить
        </Button.Root>
      </Modal.Trigger>
      <Modal.Content>
        <Modal.Header
          icon={RiArrowGoBackLine}
          title={`Отменить ${предмет} на ${formatRubles(сумма)}?`}
          description="Появится обратная запись со ссылкой на эту и вашим именем. Сама запись останется видимой, перечёркнутой: денежную историю в системе не стирают. Отменить отмену нечем."
        />
        <Modal.Body className="flex flex-col gap-3">
          <TextField
            id="reversal-basis"
            label="Почему отменяете"
            required
            value={основание}
            onChange={setОснование}
            placeholder="например: занесли не тому человеку"
            hint="Останется в истории навсегда. Одного слова недостаточно."
          />
          {ошибка != null && <ErrorAlert error={ошибка} />}
        </Modal.Body>
        <Modal.Footer>
          <Modal.Close asChild>
            <Button.Root variant="neutral" mode="stroke" size="small" type="button">
              Не отменять
            </Button.Root>
          </Modal.Close>
          <Button.Root
            variant="error"
            size="small"
            type="button"
            disabled={!можно}
            onClick={() => void нажать()}
          >
            {идёт ? 'Отменяю…' : 'Отменить запись'}
          </Button.Root>
        </Modal.Footer>
      </Modal.Content>
    </Modal.Root>
  );
}
