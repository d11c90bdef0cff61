// The labelled date field, typed as DD.MM.YYYY and handed out as an ISO date.
// Decisions:
// - No calendar drop-down: the finance staff type eight digits faster. The input is a text input
//   with the numeric keyboard, no autocomplete, placeholder "дд.мм.гггг", at most 10 characters.
// - The value given out is "" while the date is incomplete or impossible; the field keeps its own
//   display string and remembers what it gave out, so a parent echoing "" back does not reset the
//   digits typed so far. A value changed from outside replaces the display, and only when `value`
//   itself changes: a parent that keeps its value until a whole date arrives (or does not take
//   the change at all) re-rendered with the same value, and the field wiped each digit typed.
// - `onChange` also receives the display string as typed: a form must tell an unfinished date
//   ("30.09.20") from an empty field and refuse it, which the ISO value alone ("" for both) cannot.
// - A complete date that does not exist says "Такой даты нет — проверьте день и месяц"; the
//   caller's `error` wins.
import { useState, type ReactNode } from 'react';
import { FieldShell, описаниеПоля, полеОписано } from '../field-shell';
import * as Input from '../input';
import { датыНет, isoВПоказ, показВIso, показПоВводу } from './даты';

export { todayIso, isoВПоказ, показВIso, показПоВводу, датыНет } from './даты';

const ТЕКСТ_ДАТЫ_НЕТ = 'Такой даты нет — проверьте день и месяц';

export interface DateFieldProps {
  id: string;
  label: ReactNode;
  required?: boolean;
  /** ISO date or "". */
  value: string;
  /** The ISO date or "" (incomplete, impossible), and the display string as typed. */
  onChange: (iso: string, набрано: string) => void;
  disabled?: boolean;
  error?: string | null;
  hint?: ReactNode;
}

export function DateField({ id, label, required, value, onChange, disabled, error, hint }: DateFieldProps) {
  const [показ, setПоказ] = useState(() => isoВПоказ(value));
  const [выдано, setВыдано] = useState(value);
  const [прежнее, setПрежнее] = useState(value);
  if (value !== прежнее) {
    setПрежнее(value);
    if (value !== выдано) {
      // A change from outside (a form reset, a value loaded from the server).
      setВыдано(value);
      setПоказ(isoВПоказ(value));
    }
  }

  const message = error || (датыНет(показ) ? ТЕКСТ_ДАТЫ_НЕТ : null);

  return (
    <FieldShell id={id} label={label} required={required} disabled={disabled} error={message} hint={hint}>
      <Input.Root size="small" hasError={Boolean(message)}>
        <Input.Wrapper>
          <Input.Input
            id={id}
            type="text"
            inputMode="numeric"
            autoComplete="off"
            placeholder="дд.мм.гггг"
            maxLength={10}
            value={показ}
            disabled={disabled}
            required={required}
            aria-invalid={message ? true : undefined}
            aria-describedby={полеОписано({ error: message, hint }) ? описаниеПоля(id) : undefined}
            onChange={(e) => {
              const next = показПоВводу(e.target.value);
              const iso = показВIso(next);
              setПоказ(next);
              setВыдано(iso);
              onChange(iso, next);
            }}
          />
        </Input.Wrapper>
      </Input.Root>
    </FieldShell>
  );
}
