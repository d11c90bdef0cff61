// The labelled one-line input of every form.
// Decisions:
// - `onChange` gets every change at once, with no pause; checks that must not run on every letter
//   (the live duplicate check) hang on `onBlur`.
// - Size `small` (36 tall), like every single-line field of a form.
// - It hands out no element reference: a caller focuses it by its element id.
import type { ComponentType, HTMLAttributes, InputHTMLAttributes, ReactNode } from 'react';
import { FieldShell, описаниеПоля, полеОписано } from '../field-shell';
import * as Input from '../input';

export interface TextFieldProps {
  id: string;
  label: ReactNode;
  required?: boolean;
  value: string;
  onChange: (value: string) => void;
  onBlur?: () => void;
  placeholder?: string;
  icon?: ComponentType<{ className?: string }>;
  type?: InputHTMLAttributes<HTMLInputElement>['type'];
  inputMode?: HTMLAttributes<HTMLInputElement>['inputMode'];
  autoComplete?: string;
  maxLength?: number;
  /** The bounds and step of a number field (`type` "number"). */
  min?: number;
  step?: number;
  spellCheck?: boolean;
  disabled?: boolean;
  error?: string | null;
  hint?: ReactNode;
}

export function TextField({
  id,
  label,
  required,
  value,
  onChange,
  onBlur,
  placeholder,
  icon,
  type = 'text',
  inputMode,
  autoComplete,
  maxLength,
  min,
  step,
  spellCheck,
  disabled,
  error,
  hint,
}: TextFieldProps) {
  const described = полеОписано({ error, hint });
  return (
    <FieldShell id={id} label={label} required={required} disabled={disabled} error={error} hint={hint}>
      <Input.Root size="small" hasError={Boolean(error)}>
        <Input.Wrapper>
          {icon && <Input.Icon as={icon} />}
          <Input.Input
            id={id}
            type={type}
            value={value}
            onChange={(e) => onChange(e.target.value)}
            onBlur={onBlur}
            placeholder={placeholder}
            inputMode={inputMode}
            autoComplete={autoComplete}
            maxLength={maxLength}
            min={min}
            step={step}
            spellCheck={spellCheck}
            disabled={disabled}
            required={required}
            aria-invalid={error ? true : undefined}
            aria-describedby={described ? описаниеПоля(id) : undefined}
          />
        </Input.Wrapper>
      </Input.Root>
    </FieldShell>
  );
}
