// The foot of every form panel of the section: the server's refusal, the reason a press was
// refused, and the two buttons.
// Decisions:
// - The submit button is never disabled, neither for a missing right nor while a request is
//   pending: the press is answered in words (`GateNote`), because a disabled button swallows the
//   press and looks broken. While pending it says what it is doing.
// - The server's refusal shows its envelope (message, reason, next step); the form keeps its input
//   and its idempotency key, so the next press repeats the same request.
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { GateNote } from '../components/gate';

export interface ПодвалФормыProps {
  ошибка: unknown;
  отказ: string | null;
  идёт: boolean;
  кнопка: string;
  кнопкаИдёт: string;
  onCancel: () => void;
}

export function ПодвалФормы({ ошибка, отказ, идёт, кнопка, кнопкаИдёт, onCancel }: ПодвалФормыProps) {
  return (
    <div className="flex flex-col gap-3">
      {ошибка != null && <ErrorAlert error={ошибка} />}
      {отказ && <GateNote>{отказ}</GateNote>}
      <div className="flex flex-wrap items-center gap-2">
        <Button.Root variant="primary" mode="filled" size="small" type="submit" aria-busy={идёт || undefined}>
          {идёт ? кнопкаИдёт : кнопка}
        </Button.Root>
        <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={onCancel}>
          Отмена
        </Button.Root>
      </div>
    </div>
  );
}
