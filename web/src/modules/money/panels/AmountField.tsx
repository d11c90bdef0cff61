// What the money forms share beyond the action layer: reading a typed amount, the check of a
// partly typed date, the amount and date fields, the line naming whom the form acts on, the
// result line, a field's error line, and a press whose checks may refuse in words.
// Decisions:
// - A zero amount is refused in words before sending, since "0,40" rounds to 0 ₽ and the server's
//   refusal would arrive as a bare field error far from the eye.
// - The empty amount says "Укажите сумму выдачи." (the shared parser speaks of a tariff), and the
//   subject of "пишется цифрами" is given in the nominative.
// - A partly typed or impossible date refuses the press: empty means "now", and a money record
//   dated today by a missing digit can only be reversed.
// - The fields clear their error as soon as the person types again.
// - A check refusing on the refusal line sets its words after the press is told not to send
//   (`pressRefusing`), since the layer clears the line on NOT_SENT.
import { RiErrorWarningFill } from '@remixicon/react';
import type { ReactNode } from 'react';
import type { Kopecks } from '@/shared/api/types';
import { NOT_SENT, type OneAction, type RunHandlers } from '@/shared/forms';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';
import * as Alert from '@/shared/ui/alert';
import { DateField } from '@/shared/ui/date-field';
import { описаниеПоля } from '@/shared/ui/field-shell';
import * as Hint from '@/shared/ui/hint';
import { TextField } from '@/shared/ui/text-field';

export const ДАТА_НЕ_ДОПИСАНА = 'Дата не дописана: допишите её или сотрите — тогда операция пройдёт сейчас';

/** A date field that shows something typed but hands out no whole date. */
export const dateTypedInPart = (iso: string, typed: string) => iso === '' && typed.trim() !== '';

/** The two cases of a money field's subject: "сумма выдачи" and "сумму выдачи". */
export interface AmountSubject {
  nominative: string;
  accusative: string;
}

export type ReadAmount = { ok: true; value: Kopecks } | { ok: false; text: string };

const capitalised = (s: string) => `${s.charAt(0).toLocaleUpperCase('ru')}${s.slice(1)}`;

/** A typed amount read as whole roubles in kopecks, or the words under the field. */
export function readAmount(text: string, subject: AmountSubject): ReadAmount {
  const r = parseRublesToKopecks(text);
  if (!r.ok) {
    if (r.reason === 'empty') return { ok: false, text: `Укажите ${subject.accusative}.` };
    return { ok: false, text: moneyErrorText(r.reason, subject.nominative) };
  }
  if (r.value <= 0)
    return {
      ok: false,
      text: `${capitalised(subject.nominative)} должна быть больше нуля. Копейки округляются до рубля: меньше 50 копеек — это ноль.`,
    };
  return r;
}

/**
 * Presses the action; the build may refuse on the refusal line with `refuse(words)`, which answers
 * NOT_SENT, and those words stand once the layer has settled the press.
 */
export function pressRefusing<I, R>(
  action: Pick<OneAction<I, R>, 'run' | 'refuse'>,
  build: (key: string, refuse: (words: string) => typeof NOT_SENT) => I | typeof NOT_SENT,
  on?: RunHandlers<I, R>,
): boolean {
  let words: string | null = null;
  const refuse = (text: string): typeof NOT_SENT => {
    words = text;
    return NOT_SENT;
  };
  const sent = action.run((key) => build(key, refuse), on);
  if (!sent && words !== null) action.refuse(words);
  return sent;
}

/** The result of a recorded operation, in the tone the person must read it in. */
export interface FormResult {
  text: string;
  tone: 'success' | 'warning';
}

export function ResultLine({ result }: { result: FormResult | null }) {
  if (!result) return null;
  return (
    <Alert.Root variant="lighter" status={result.tone} size="small" role="status" data-итог={result.tone}>
      <Alert.Icon />
      {result.text}
    </Alert.Root>
  );
}

/** The line at the top: a label and the person's name, "загружаем…" until the card arrives. */
export function PersonLine({ children }: { children: ReactNode }) {
  return (
    <p className="text-paragraph-sm text-text-sub-600" data-шапка="">
      {children}
    </p>
  );
}

/** The error under a field the kit draws without one (a file, a switch), under the field's own id. */
export function FieldErrorLine({ id, error }: { id: string; error: string | null | undefined }) {
  if (!error) return null;
  return (
    <Hint.Root hasError id={описаниеПоля(id)}>
      <Hint.Icon as={RiErrorWarningFill} />
      {error}
    </Hint.Root>
  );
}

/** The amount of a money form: rubles with kopecks after a comma, its error cleared on typing. */
export function AmountField({
  id,
  value,
  setValue,
  error,
  setError,
  placeholder = '30 000',
  hint,
}: {
  id: string;
  value: string;
  setValue: (v: string) => void;
  error: string | null | undefined;
  setError: (e: string | null) => void;
  placeholder?: string;
  hint?: string;
}) {
  return (
    <TextField
      id={id}
      label="Сумма"
      required
      inputMode="decimal"
      autoComplete="off"
      placeholder={placeholder}
      value={value}
      onChange={(v) => {
        setValue(v);
        setError(null);
      }}
      error={error ?? null}
      hint={hint}
    />
  );
}

/** What a date field hands out: the whole date (or '') and the text as typed. */
export interface DateValue {
  iso: string;
  typed: string;
}

export const NO_DATE: DateValue = { iso: '', typed: '' };

/** The day of a money operation: empty means now; the server's refusal stands under it too. */
export function OperationDateField({
  id,
  label,
  value,
  setValue,
  error,
  setError,
  hint,
}: {
  id: string;
  label: string;
  value: DateValue;
  setValue: (v: DateValue) => void;
  /** The form's own error, else the server's words for the date. */
  error: string | null | undefined;
  setError: (e: string | null) => void;
  hint: string;
}) {
  return (
    <DateField
      id={id}
      label={label}
      value={value.iso}
      onChange={(iso, typed) => {
        setValue({ iso, typed });
        setError(null);
      }}
      error={error ?? null}
      hint={hint}
    />
  );
}
