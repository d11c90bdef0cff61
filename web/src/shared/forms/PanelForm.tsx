// The frame of every form in a panel: the warning above it for a person without the right, the
// fields, the server's refusal with the field texts no field shows, the note of an earlier press,
// the line that says why a press did nothing, and the two buttons.
// Decisions:
// - The gates live here once, so no form can forget them: without the right a press is refused in
//   words and sends nothing; while the write travels (or, after a success, until the changed data
//   is read again) the press is refused by the action layer in words and sends nothing. Only a
//   press that passes both reaches the form's own checks (`onSubmit`, which calls `action.run`).
// - The submit button is never disabled, neither for a missing right nor while pending: a disabled
//   button swallows the press and looks broken. While busy it says what it does.
// - The warning about the right stands from the start (the form can still be filled in); the
//   refusal of a press stands under the fields, where the eye is.
import { useState, type FormEvent, type ReactNode } from 'react';
import * as Button from '@/shared/ui/button';
import { RefusalLine } from './RefusalLine';
import { EarlierPress, ServerRefusal } from './ServerRefusal';
import type { ActionState } from './one-action';
import { RiLockLine } from '@remixicon/react';
import * as Alert from '@/shared/ui/alert';

/** Without the right: the warning above the form and the refusal of a press. */
export interface NoRight {
  warning: ReactNode;
  refusal: string;
}

export interface PanelFormProps {
  /** The form's accessible name. */
  label: string;
  /** The action's state (`useOneAction`). */
  action: ActionState & { busy: boolean; refusal: string | null };
  /** A press that passed the right's gate. */
  onSubmit: () => void;
  onCancel: () => void;
  submitText: string;
  /** The submit button's words while the write travels. */
  busyText: string;
  cancelText?: string;
  /** Null or absent: the person holds the right. */
  noRight?: NoRight | null;
  /** The body's field names whose server texts the form shows under its own fields. */
  fields?: readonly string[];
  /** What stands above the warning ("Объект: …"). */
  above?: ReactNode;
  /** A button inside the server's refusal, when the refusal offers a next step. */
  errorAction?: ReactNode;
  /** What stands above the buttons, under the refusals (an outcome, a note). */
  beforeButtons?: ReactNode;
  /** The submit button in the error colour: for a change that ends something. */
  danger?: boolean;
  children: ReactNode;
}

export function PanelForm({
  label,
  action,
  onSubmit,
  onCancel,
  submitText,
  busyText,
  cancelText = 'Отмена',
  noRight,
  fields,
  above,
  errorAction,
  beforeButtons,
  danger = false,
  children,
}: PanelFormProps) {
  const [rightRefusal, setRightRefusal] = useState<string | null>(null);
  const submit = (e: FormEvent) => {
    e.preventDefault();
    if (noRight) return setRightRefusal(noRight.refusal);
    setRightRefusal(null);
    onSubmit();
  };
  return (
    <form className="flex flex-col gap-4" onSubmit={submit} noValidate aria-label={label}>
      {above}
      {noRight && <RightWarning>{noRight.warning}</RightWarning>}
      <EarlierPress state={action} />
      {children}
      <div className="flex flex-col gap-3">
        <ServerRefusal error={action.error} placed={fields} action={errorAction} />
        {beforeButtons}
        <RefusalLine text={rightRefusal ?? action.refusal} />
        <div className="flex flex-wrap items-center gap-2">
          <Button.Root
            variant={danger ? 'error' : 'primary'}
            mode={danger ? 'stroke' : 'filled'}
            size="small"
            type="submit"
            aria-busy={action.busy || undefined}
          >
            {action.busy ? busyText : submitText}
          </Button.Root>
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={onCancel}>
            {cancelText}
          </Button.Root>
        </div>
      </div>
    </form>
  );
}

/** The warning above a form the person may fill but not save. */
export function RightWarning({ children }: { children: ReactNode }) {
  return (
    <Alert.Root variant="lighter" status="warning" size="small" role="status">
      <Alert.Icon as={RiLockLine} />
      <div>{children}</div>
    </Alert.Root>
  );
}
