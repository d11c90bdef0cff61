// Confirming an action that cannot be taken back (firing, a write-off, closing a site, an erasure,
// a promotion, a reversal, removing an account): a trigger, a dialog naming the consequences
// instead of "are you sure", the action's fields and the destructive submit with pending words;
// without the right the same dialog says who does it and offers only «Понятно».
// Decisions:
// - The trigger is pressable by everyone; a missing right is explained inside, never dimmed.
// - The submit goes through the action layer: a second press while travelling is refused in words;
//   a failure stands inside the dialog with the field texts.
// - Closing clears refusal and failure; the fields keep their typing (they are the caller's).
//   Reopened while or after travelling, it tells that press's fate (`remember`).
// - The caller closes it on success with the `close` it is handed: the answer decides.
import { RiLockLine, type RemixiconComponentType } from '@remixicon/react';
import { useState, type ReactNode } from 'react';
import * as Button from '@/shared/ui/button';
import * as Modal from '@/shared/ui/modal';
import { RefusalLine } from './RefusalLine';
import { EarlierPress, ServerRefusal } from './ServerRefusal';
import type { ActionState } from './one-action';

export interface ConfirmActionProps {
  /** The element that opens the dialog (a button). */
  trigger: ReactNode;
  icon?: RemixiconComponentType;
  title: string;
  description?: ReactNode;
  /** What the action does, named plainly (a list). */
  consequences?: ReactNode;
  /** The fields the action needs. */
  children?: ReactNode;
  action: ActionState & { busy: boolean; clear: () => void };
  /** The submit pressed: builds and runs the action; `close` ends the dialog. */
  onConfirm: (close: () => void) => void;
  confirmText: string;
  /** The button that closes the dialog without acting; «Отмена» unless told. */
  cancelText?: string;
  /** The submit's words while the request travels. */
  busyText: string;
  /** The submit in the error colour (default) or the primary one. */
  danger?: boolean;
  /** The body's field names whose server texts stand under the dialog's own fields. */
  fields?: readonly string[];
  /** Null or absent: the person holds the right. */
  noRight?: { title: string; description?: ReactNode; text: ReactNode } | null;
  /** Controlled opening; uncontrolled when absent. */
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
  /** Left of the buttons in the footer. */
  footerNote?: ReactNode;
}

export function ConfirmAction({
  trigger,
  icon,
  title,
  description,
  consequences,
  children,
  action,
  onConfirm,
  confirmText,
  cancelText = 'Отмена',
  busyText,
  danger = true,
  fields,
  noRight,
  open: openProp,
  onOpenChange,
  footerNote,
}: ConfirmActionProps) {
  const [openOwn, setOpenOwn] = useState(false);
  const open = openProp ?? openOwn;
  const change = (next: boolean) => {
    if (openProp === undefined) setOpenOwn(next);
    onOpenChange?.(next);
    if (!next) action.clear();
  };
  const close = () => change(false);
  return (
    <Modal.Root open={open} onOpenChange={change}>
      <Modal.Trigger asChild>{trigger}</Modal.Trigger>
      <Modal.Content>
        {noRight ? (
          <>
            <Modal.Header icon={RiLockLine} title={noRight.title} description={noRight.description} />
            <Modal.Body>
              <div className="text-paragraph-sm text-text-strong-950">{noRight.text}</div>
            </Modal.Body>
            <Modal.Footer className="justify-end">
              <Modal.Close asChild>
                <Button.Root variant="primary" mode="filled" size="small" type="button">
                  Понятно
                </Button.Root>
              </Modal.Close>
            </Modal.Footer>
          </>
        ) : (
          <form
            noValidate
            onSubmit={(e) => {
              e.preventDefault();
              onConfirm(close);
            }}
          >
            <Modal.Header icon={icon} title={title} description={description} />
            <Modal.Body className="flex flex-col gap-3">
              <EarlierPress state={action} />
              {consequences}
              {children}
              <ServerRefusal error={action.error} placed={fields} />
              <RefusalLine text={action.refusal} />
            </Modal.Body>
            <Modal.Footer className={footerNote ? undefined : 'justify-end'}>
              {footerNote}
              <div className="flex items-center gap-3">
                <Modal.Close asChild>
                  <Button.Root variant="neutral" mode="stroke" size="small" type="button">
                    {cancelText}
                  </Button.Root>
                </Modal.Close>
                <Button.Root
                  variant={danger ? 'error' : 'primary'}
                  mode="filled"
                  size="small"
                  type="submit"
                  aria-busy={action.busy || undefined}
                >
                  {action.busy ? busyText : confirmText}
                </Button.Root>
              </div>
            </Modal.Footer>
          </form>
        )}
      </Modal.Content>
    </Modal.Root>
  );
}
