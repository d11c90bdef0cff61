// The labelled multi-line input: reasons, notes, a pasted column of amounts.
// Decisions:
// - Three rows by default: a reason is one or two sentences.
// - `monospace` sets monospaced tabular digits, so a pasted column of amounts lines up.
// - With an error the ring is `error-base`, also while focused: the error must not vanish the moment
//   the person returns to fix it.
import type { ReactNode } from 'react';
import { cnExt } from '@/utils/cn';
import { FieldShell, описаниеПоля, полеОписано } from '../field-shell';

export interface TextAreaProps {
  id: string;
  label: ReactNode;
  required?: boolean;
  value: string;
  onChange: (value: string) => void;
  onBlur?: () => void;
  placeholder?: string;
  rows?: number;
  maxLength?: number;
  disabled?: boolean;
  error?: string | null;
  hint?: ReactNode;
  monospace?: boolean;
}

export function TextArea({
  id,
  label,
  required,
  value,
  onChange,
  onBlur,
  placeholder,
  rows = 3,
  maxLength,
  disabled,
  error,
  hint,
  monospace,
}: TextAreaProps) {
  return (
    <FieldShell id={id} label={label} required={required} disabled={disabled} error={error} hint={hint}>
      <textarea
        id={id}
        value={value}
        rows={rows}
        maxLength={maxLength}
        placeholder={placeholder}
        disabled={disabled}
        required={required}
        onChange={(e) => onChange(e.target.value)}
        onBlur={onBlur}
        aria-invalid={error ? true : undefined}
        aria-describedby={полеОписано({ error, hint }) ? описаниеПоля(id) : undefined}
        className={cnExt(
          'block w-full resize-y rounded-lg bg-bg-white-0 px-2.5 py-2 text-paragraph-sm text-text-strong-950 ring-1 ring-inset ring-stroke-soft-200',
          'outline-none transition duration-200 ease-out placeholder:text-text-soft-400 focus:outline-none focus:ring-2 focus:ring-stroke-strong-950',
          'disabled:bg-bg-weak-50 disabled:text-text-disabled-300',
          monospace && 'font-mono tabular-nums',
          error && 'ring-error-base focus:ring-error-base',
        )}
      />
    </FieldShell>
  );
}
