// The button that sends a settings form: its own words while the press travels, and busy for the
// screen reader then.
// Decisions:
// - Never disabled while the press travels: a second press must reach the action layer, which
//   answers it in words ("already sent, waiting for the server"); a greyed button says nothing.
// - Three looks only, the ones the settings use: a form's main send, a quiet save beside a field,
//   and a removal.
import type { ReactNode } from 'react';
import * as Button from '@/shared/ui/button';

const LOOKS = {
  main: { variant: 'primary' },
  quiet: { variant: 'neutral', mode: 'stroke' },
  removal: { variant: 'error' },
} as const;

export function SendButton({
  pending,
  pendingText,
  look = 'main',
  className,
  disabled,
  children,
}: {
  pending: boolean;
  /** What the button says while the press travels ("Сохраняем…"). */
  pendingText: string;
  look?: keyof typeof LOOKS;
  className?: string;
  /** Only for a form that has nothing to send yet. */
  disabled?: boolean;
  children: ReactNode;
}) {
  return (
    <Button.Root
      type="submit"
      size="small"
      {...LOOKS[look]}
      className={className}
      disabled={disabled}
      aria-busy={pending || undefined}
    >
      {pending ? pendingText : children}
    </Button.Root>
  );
}
