// A failure of a write shown in place: the envelope, the field texts no field of the form shows,
// and, for a form opened again, what became of the press made before it was closed.
import { RiInformationLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import * as Alert from '@/shared/ui/alert';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { unplacedFields } from './field-errors';
import { EARLIER_TEXT, type ActionState } from './one-action';

export function ServerRefusal({
  error,
  placed = [],
  action,
}: {
  error: unknown;
  /** The fields the form shows the server's texts under. */
  placed?: readonly string[];
  action?: ReactNode;
}) {
  if (error == null) return null;
  const rest = unplacedFields(error, placed);
  return (
    <ErrorAlert
      error={error}
      action={
        rest.length > 0 || action ? (
          <>
            {rest.length > 0 && (
              <ul className="flex list-disc flex-col gap-0.5 pl-4 text-paragraph-xs">
                {rest.map((t) => (
                  <li key={t}>{t}</li>
                ))}
              </ul>
            )}
            {action}
          </>
        ) : undefined
      }
    />
  );
}

/** The note of a press made before the form was opened again; nothing when there was none. */
export function EarlierPress({ state }: { state: Pick<ActionState, 'earlier'> }) {
  if (!state.earlier) return null;
  return (
    <Alert.Root
      variant="lighter"
      status={state.earlier === 'failed' ? 'warning' : 'information'}
      size="small"
      role="status"
      data-earlier={state.earlier}
    >
      <Alert.Icon as={RiInformationLine} />
      {EARLIER_TEXT[state.earlier]}
    </Alert.Root>
  );
}
