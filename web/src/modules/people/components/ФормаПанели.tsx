// The frame of every form in a people panel: the warning about a missing right at the top, the
// fields, then the server's refusal, the line that says why a press did nothing, and the save and
// cancel buttons. One frame, so every panel of the section says these things in the same place.
// Decisions:
// - The warning about a missing right stands from the start (the form can still be filled in);
//   the refusal on pressing save is the caller's line, under the fields, where the eye is.
// - The save button names the pending request instead of greying out: a second press is refused
//   with words by the caller, never silently swallowed.
import { RiErrorWarningFill } from '@remixicon/react';
import type { ReactNode } from 'react';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { Отказ } from './Отказ';

export interface ФормаПанелиProps {
  onSubmit: () => void;
  onCancel: () => void;
  /** The warning shown from the start when the person lacks the right; null with the right. */
  безПрава: string | null;
  /** The failure of the last save, shown with the server's envelope. */
  ошибка: unknown;
  /** A button inside the failure, when the refusal itself offers a next step. */
  действиеОшибки?: ReactNode;
  отказ: string | null;
  кнопка: string;
  /** The button's words while the save is pending. */
  ждём: string;
  pending: boolean;
  /** A line under the refusal, above the buttons (where a missing choice is made elsewhere). */
  примечание?: ReactNode;
  /** The save button in the error colour, outlined: for a change that ends something. */
  опасно?: boolean;
  children: ReactNode;
}

export function ФормаПанели({
  onSubmit,
  onCancel,
  безПрава,
  ошибка,
  действиеОшибки,
  отказ,
  кнопка,
  ждём,
  pending,
  примечание,
  опасно = false,
  children,
}: ФормаПанелиProps) {
  return (
    <form
      noValidate
      className="flex flex-col gap-4"
      onSubmit={(e) => {
        e.preventDefault();
        onSubmit();
      }}
    >
      {безПрава && (
        <Alert.Root variant="lighter" status="warning" size="small">
          <Alert.Icon as={RiErrorWarningFill} />
          {безПрава}
        </Alert.Root>
      )}
      {children}
      {ошибка != null && <ErrorAlert error={ошибка} action={действиеОшибки} />}
      <Отказ текст={отказ} />
      {примечание}
      <div className="flex flex-wrap items-center gap-2">
        <Button.Root
          type="submit"
          variant={опасно ? 'error' : 'primary'}
          mode={опасно ? 'stroke' : 'filled'}
          size="small"
        >
          {pending ? ждём : кнопка}
        </Button.Root>
        <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={onCancel}>
          Отмена
        </Button.Root>
      </div>
    </form>
  );
}
