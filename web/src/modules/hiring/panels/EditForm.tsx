// The form of every panel that changes a candidate card: the note above it for a person without
// the right, the two refusals of a press, the server's refusal and the buttons.
// Decisions:
// - The gates live here once, so no panel can forget them: without the right a press is refused
//   in words and sends nothing; while the change is pending a second press is refused in words and
//   sends nothing. Only a press that passes both reaches the panel's own checks (`onSubmit`).
// - The submit button is never disabled, neither for a missing right nor while pending: a
//   disabled button swallows the press and looks broken. While pending it says what it does.
// - The server's refusal shows its envelope; the form keeps its input and its idempotency key, so
//   the next press repeats the same request.
// - The right is the one that opens the candidate card to changes (`hiring.candidate.edit`, held
//   by recruiters and HR); the note above the form says where to get it.
import { useState, type FormEvent, type ReactNode } from 'react';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { GateNote, NoPermissionNote, useCan } from '../components/gate';

export const ПРАВО_ПРАВКИ = 'hiring.candidate.edit';
const КТО = 'Попросите администратора выдать право на правку карточек.';

export interface EditFormProps {
  /** The form's accessible name. */
  название: string;
  /** The action for the note above the form ("менять этап воронки"). */
  что: string;
  /** The refusal of a press without the right. */
  нетПрава: string;
  /** The refusal of a press while the change is pending. */
  ужеИдёт: string;
  изменение: { isPending: boolean; error: unknown };
  кнопка: string;
  кнопкаИдёт: string;
  onCancel: () => void;
  /** A press that passed the gates. */
  onSubmit: () => void;
  children: ReactNode;
}

export function EditForm({
  название,
  что,
  нетПрава,
  ужеИдёт,
  изменение,
  кнопка,
  кнопкаИдёт,
  onCancel,
  onSubmit,
  children,
}: EditFormProps) {
  const можноПравить = useCan(ПРАВО_ПРАВКИ);
  const [отказ, setОтказ] = useState<string | null>(null);
  const отправить = (e: FormEvent) => {
    e.preventDefault();
    if (!можноПравить) return setОтказ(нетПрава);
    if (изменение.isPending) return setОтказ(ужеИдёт);
    setОтказ(null);
    onSubmit();
  };
  return (
    <form className="flex flex-col gap-4" onSubmit={отправить} noValidate aria-label={название}>
      {!можноПравить && <NoPermissionNote что={что} кто={КТО} />}
      {children}
      <div className="flex flex-col gap-3">
        {изменение.error != null && <ErrorAlert error={изменение.error} />}
        {отказ && <GateNote>{отказ}</GateNote>}
        <div className="flex flex-wrap items-center gap-2">
          <Button.Root
            variant="primary"
            mode="filled"
            size="small"
            type="submit"
            aria-busy={изменение.isPending || undefined}
          >
            {изменение.isPending ? кнопкаИдёт : кнопка}
          </Button.Root>
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={onCancel}>
            Отмена
          </Button.Root>
        </div>
      </div>
    </form>
  );
}
