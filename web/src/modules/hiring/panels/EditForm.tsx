// The form of every panel of the section that changes a record: the note above it for a person
// without the right, the two refusals of a press, the server's refusal and the buttons.
// Decisions:
// - The gates live here once, so no panel can forget them: without the right a press is refused
//   in words and sends nothing; while the change is pending a second press is refused in words and
//   sends nothing. Only a press that passes both reaches the panel's own checks (`onSubmit`).
// - The submit button is never disabled, neither for a missing right nor while pending: a
//   disabled button swallows the press and looks broken. While pending it says what it does.
// - The server's refusal shows its envelope; the form keeps its input and its idempotency key, so
//   the next press repeats the same request.
// - The right is by default the one that opens the candidate card to changes
//   (`hiring.candidate.edit`, held by recruiters and HR); the blacklist panels name their own
//   (`hiring.blacklist.edit`, `hiring.blacklist.manage`) with whom to ask. The note above the form
//   says where to get it.
// - What the panel says beside the buttons (an outcome, a warning after a half-done step) stands
//   above them, under the server's refusal; the second button may read «Закрыть» once there is
//   nothing left to cancel.
import { useState, type FormEvent, type ReactNode } from 'react';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { GateNote, NoPermissionNote, useCan } from '../components/gate';

export const ПРАВО_ПРАВКИ = 'hiring.candidate.edit';
const КТО = 'Попросите администратора выдать право на правку карточек.';

export interface EditFormProps {
  /** The form's accessible name. */
  название: string;
  /** The right the action needs; `hiring.candidate.edit` when not given. */
  право?: string;
  /** To whom the action is entrusted, for the note above the form. */
  кто?: string;
  /** The second button's label ("Отмена" when not given). */
  отмена?: string;
  /** Shown under the server's refusal, above the buttons. */
  послеОшибки?: ReactNode;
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
  право = ПРАВО_ПРАВКИ,
  кто = КТО,
  отмена = 'Отмена',
  послеОшибки,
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
  const можноПравить = useCan(право);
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
      {!можноПравить && <NoPermissionNote что={что} кто={кто} />}
      {children}
      <div className="flex flex-col gap-3">
        {изменение.error != null && <ErrorAlert error={изменение.error} />}
        {послеОшибки}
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
            {отмена}
          </Button.Root>
        </div>
      </div>
    </form>
  );
}
