// The labelled select of a form, over a dictionary that may be loading, failed or empty.
// Decisions:
// - Pending, failed and empty are three different facts and say so: "Загружаем справочник…",
//   "Справочник не приехал" with the reason by status, and the caller's `emptyNote`. An empty
//   dictionary after a failed request must not send the person to create what exists.
// - A 403 is told apart: the role may not read this dictionary, and advising a refresh would send
//   the person round in circles.
// - Auto-pick: a required field without a no-choice item, still at `NO_VALUE`, with exactly one
//   option once loaded, takes that option by itself; the person sees what was put in instead of
//   paying two presses for a formality. An optional field, or one with `noneLabel`, is never filled
//   for the person.
// - `NO_VALUE` ("none") is the value of the no-choice item because the select primitive reserves
//   the empty string; without `noneLabel` the select shows its placeholder for it, not an empty frame.
import { RiErrorWarningFill } from '@remixicon/react';
import { useEffect, type ReactNode } from 'react';
import { FieldShell, описаниеПоля, полеОписано } from '../field-shell';
import * as Hint from '../hint';
import * as Select from '../select';

export const NO_VALUE = 'none';

export interface SelectOption {
  value: string;
  label: string;
}

export interface SelectFieldProps {
  id: string;
  label: ReactNode;
  required?: boolean;
  value: string;
  onChange: (value: string) => void;
  options: readonly SelectOption[];
  noneLabel?: string;
  placeholder: string;
  pending?: boolean;
  failed?: boolean;
  failedError?: { status?: number | null } | null;
  emptyNote?: ReactNode;
  error?: string | null;
  hint?: ReactNode;
}

const ТЕКСТ_НЕТ_ПРАВА =
  'Этот отбор вашей роли не открыт: справочник ведут те, кто отвечает за него. Обновление экрана здесь не поможет.';
const ТЕКСТ_НЕ_ПРИЕХАЛ = 'Справочник не приехал: связь с сервером прервалась. Обновите экран.';

export function SelectField({
  id,
  label,
  required,
  value,
  onChange,
  options,
  noneLabel,
  placeholder,
  pending = false,
  failed = false,
  failedError = null,
  emptyNote,
  error,
  hint,
}: SelectFieldProps) {
  const isEmpty = !pending && !failed && options.length === 0;
  const only = options.length === 1 ? options[0] : undefined;

  useEffect(() => {
    if (required && !noneLabel && !pending && value === NO_VALUE && only) onChange(only.value);
  }, [required, noneLabel, pending, value, only, onChange]);

  const shown = value === NO_VALUE && !noneLabel ? '' : value;
  const placeholderText = pending ? 'Загружаем справочник…' : failed ? 'Справочник не приехал' : placeholder;

  const notes = (
    <>
      {failed && (
        <Hint.Root hasError>
          <Hint.Icon as={RiErrorWarningFill} />
          {failedError?.status === 403 ? ТЕКСТ_НЕТ_ПРАВА : ТЕКСТ_НЕ_ПРИЕХАЛ}
        </Hint.Root>
      )}
      {isEmpty && emptyNote && (
        <Hint.Root>
          <Hint.Icon as={RiErrorWarningFill} />
          {emptyNote}
        </Hint.Root>
      )}
    </>
  );
  const hasNotes = failed || (isEmpty && Boolean(emptyNote));
  const shellNotes = hasNotes ? notes : undefined;

  return (
    <FieldShell id={id} label={label} required={required} error={error} hint={hint} notes={shellNotes}>
      <Select.Root
        size="small"
        hasError={Boolean(error)}
        value={shown}
        onValueChange={onChange}
        disabled={pending || failed || isEmpty}
      >
        <Select.Trigger
          id={id}
          aria-invalid={error ? true : undefined}
          aria-describedby={полеОписано({ error, hint, notes: shellNotes }) ? описаниеПоля(id) : undefined}
        >
          <Select.Value placeholder={placeholderText} />
        </Select.Trigger>
        <Select.Content>
          {noneLabel && <Select.Item value={NO_VALUE}>{noneLabel}</Select.Item>}
          {options.map((o) => (
            <Select.Item key={o.value} value={o.value}>
              {o.label}
            </Select.Item>
          ))}
        </Select.Content>
      </Select.Root>
    </FieldShell>
  );
}
