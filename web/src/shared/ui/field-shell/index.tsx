// The common order of a labelled field, shared by the field twins (text, text area, select, date):
// the label linked to the control, the control, then either the error or the hint.
// Decisions:
// - The error is a `Hint` with the warning icon, so a red frame never stands without words; it
//   wins over the hint.
// - The line under the control has an id the control names in `aria-describedby`, so a screen
//   reader reads the error together with the field.
// - Whether that line is drawn is decided in one place (`полеОписано`), read by the shell and by
//   every twin for its `aria-describedby`, so a control never names a line that is not there.
import { RiErrorWarningFill } from '@remixicon/react';
import type { ReactNode } from 'react';
import * as Hint from '../hint';
import * as Label from '../label';

export interface FieldShellProps {
  id: string;
  label: ReactNode;
  required?: boolean;
  disabled?: boolean;
  error?: string | null;
  hint?: ReactNode;
  /** Extra lines above the error, in this order (a select's dictionary notes). */
  notes?: ReactNode;
  children: ReactNode;
}

/** The id of the line under a field's control. */
export const описаниеПоля = (id: string) => `${id}-описание`;

export function FieldShell({ id, label, required, disabled, error, hint, notes, children }: FieldShellProps) {
  const hasLine = полеОписано({ error, hint, notes });
  return (
    <div className="flex flex-col gap-1">
      <Label.Root htmlFor={id} disabled={disabled}>
        {label}
        {required && <Label.Asterisk />}
      </Label.Root>
      {children}
      {hasLine && (
        <div id={описаниеПоля(id)} className="flex flex-col gap-1">
          {notes}
          {error ? (
            <Hint.Root hasError>
              <Hint.Icon as={RiErrorWarningFill} />
              {error}
            </Hint.Root>
          ) : (
            естьПодсказка(hint) && <Hint.Root>{hint}</Hint.Root>
          )}
        </div>
      )}
    </div>
  );
}

function естьПодсказка(hint: ReactNode): boolean {
  return hint !== undefined && hint !== null && hint !== '';
}

/** Whether the shell draws the line under the control, so the control may name it. */
export function полеОписано(props: Pick<FieldShellProps, 'error' | 'hint' | 'notes'>): boolean {
  return Boolean(props.notes) || Boolean(props.error) || естьПодсказка(props.hint);
}
