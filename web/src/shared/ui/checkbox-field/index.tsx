// A checkbox with a caption that is itself the press target: people aim at the words more than at
// the small square.
// Decisions:
// - The box sits in a 20-tall box so it lines up with the first line of text.
// - `onCheckedChange` receives true only for a real check, never the indeterminate state.
import type { ReactNode } from 'react';
import * as Checkbox from '../checkbox';

export interface CheckboxFieldProps {
  id: string;
  label: ReactNode;
  checked: boolean | 'indeterminate';
  onCheckedChange: (checked: boolean) => void;
  hint?: ReactNode;
  disabled?: boolean;
}

export function CheckboxField({ id, label, checked, onCheckedChange, hint, disabled }: CheckboxFieldProps) {
  return (
    <div className="flex items-start gap-2">
      <div className="flex h-5 shrink-0 items-center">
        <Checkbox.Root
          id={id}
          checked={checked}
          disabled={disabled}
          onCheckedChange={(v) => onCheckedChange(v === true)}
        />
      </div>
      <label htmlFor={id} className="flex min-w-0 cursor-pointer flex-col gap-0.5">
        <span className="text-paragraph-sm text-text-strong-950">{label}</span>
        {hint && <span className="text-paragraph-xs text-text-soft-400">{hint}</span>}
      </label>
    </div>
  );
}
