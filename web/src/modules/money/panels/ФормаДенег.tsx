// What every form that records money shares: the frame (the line about whom the form acts on, the
// fields, the refusal line, the server's refusal, the result line and the two buttons), the form's
// idempotency key, the reading of a typed amount and the check of a date typed only in part.
// Decisions:
// - A money form does not close after a success: the answer (the new balance, a warning) stays in
//   the form, its second button turns from "Отмена" into "Готово", and the next operation can be
//   entered at once. The finance department came for that answer; a closing panel would hide it.
// - The key lives as long as the form. It is kept after a failure without an answer (the server may
//   have recorded the operation, and only the same key returns that record instead of a second
//   one) and renewed after an answered refusal and after a success: a refusal recorded nothing,
//   and a corrected body under the old key would be refused for good by a server that remembers
//   the key with its first body.
// - An amount of zero is refused with words before anything is sent: "0,40" rounds to 0 ₽, and
//   the server's refusal of a zero would arrive as a bare field error far from the person's eye.
// - The empty amount says "Укажите сумму выдачи." instead of the shared parser's text, which
//   speaks of a tariff; and the subject of "пишется цифрами" stays in the nominative ("Сумма
//   выдачи пишется цифрами"), since the shared text takes the phrase as it is given.
// - A date typed only in part (or impossible) hands the form an empty value, and empty means
//   "now". An issue dated three weeks ago with one digit missing would then be recorded as made
//   today, which nothing can correct later (a money record is only reversed). Such a date refuses
//   the press instead.
// - The refusal of a future date stands under the date field only; the error box is not shown
//   then: one phrase in two places reads as two errors.
// - The amount and date fields clear their own error as soon as the person types again: the error
//   spoke of the old text, and left standing it would read as a verdict on the new one.
import { RiErrorWarningFill } from '@remixicon/react';
import { useCallback, useState, type ReactNode } from 'react';
import { keyRenewsAfter, newIdempotencyKey } from '@/shared/api/idempotency';
import type { Kopecks } from '@/shared/api/types';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as Hint from '@/shared/ui/hint';
import { DateField } from '@/shared/ui/date-field';
import { TextField } from '@/shared/ui/text-field';

export const ДАТА_НЕ_ДОПИСАНА = 'Дата не дописана: допишите её или сотрите — тогда операция пройдёт сейчас';

/** A date field that shows something typed but hands out no whole date. */
export const датаНедописана = (iso: string, набрано: string) => iso === '' && набрано.trim() !== '';

/** The two cases of a money field's subject: "сумма выдачи" and "сумму выдачи". */
export interface ПредметСуммы {
  им: string;
  вин: string;
}

export type ПрочтённаяСумма = { ok: true; value: Kopecks } | { ok: false; текст: string };

const сБольшой = (s: string) => `${s.charAt(0).toLocaleUpperCase('ru')}${s.slice(1)}`;

/** A typed amount read as whole roubles in kopecks, or the words under the field. */
export function прочестьСумму(текст: string, предмет: ПредметСуммы): ПрочтённаяСумма {
  const r = parseRublesToKopecks(текст);
  if (!r.ok) {
    if (r.reason === 'empty') return { ok: false, текст: `Укажите ${предмет.вин}.` };
    return { ok: false, текст: moneyErrorText(r.reason, предмет.им) };
  }
  if (r.value <= 0)
    return {
      ok: false,
      текст: `${сБольшой(предмет.им)} должна быть больше нуля. Копейки округляются до рубля: меньше 50 копеек — это ноль.`,
    };
  return r;
}

/** The form's idempotency key: renewed after a success and after an answered refusal only. */
export function useFormKey(): { ключ: string; обновить: () => void; послеСбоя: (error: unknown) => void } {
  const [ключ, setКлюч] = useState(newIdempotencyKey);
  const обновить = useCallback(() => setКлюч(newIdempotencyKey()), []);
  const послеСбоя = useCallback((error: unknown) => {
    if (keyRenewsAfter(error)) setКлюч(newIdempotencyKey());
  }, []);
  return { ключ, обновить, послеСбоя };
}

export interface ИтогФормы {
  текст: string;
  тон: 'success' | 'warning';
}

/** The line that says why a press did nothing; it appears on the press and is read out. */
export function СтрокаОтказа({ текст }: { текст: string | null }) {
  if (!текст) return null;
  return (
    <Alert.Root variant="lighter" status="warning" size="small" role="status" data-отказ="">
      <Alert.Icon as={RiErrorWarningFill} />
      {текст}
    </Alert.Root>
  );
}

export function СтрокаИтога({ итог }: { итог: ИтогФормы | null }) {
  if (!итог) return null;
  return (
    <Alert.Root variant="lighter" status={итог.тон} size="small" role="status" data-итог={итог.тон}>
      <Alert.Icon />
      {итог.текст}
    </Alert.Root>
  );
}

export interface ФормаДенегProps {
  /** The line above the fields: whom the form acts on. */
  шапка?: ReactNode;
  children: ReactNode;
  onSubmit: () => void;
  onClose: () => void;
  отказ: string | null;
  /** The last refusal of the server; not shown while the date refusal stands under its field. */
  ошибка: unknown;
  скрытьОшибку?: boolean;
  итог: ИтогФормы | null;
  кнопка: string;
  ждём: string;
  pending: boolean;
  /** A success happened: the second button says "Готово" (or `закрыть`). */
  готово: boolean;
  закрыть?: string;
  /** A hint that stands while the request is in flight. */
  вПути?: string;
}

export function ФормаДенег({
  шапка,
  children,
  onSubmit,
  onClose,
  отказ,
  ошибка,
  скрытьОшибку = false,
  итог,
  кнопка,
  ждём,
  pending,
  готово,
  закрыть = 'Готово',
  вПути,
}: ФормаДенегProps) {
  return (
    <form
      noValidate
      className="flex flex-col gap-4"
      onSubmit={(e) => {
        e.preventDefault();
        onSubmit();
      }}
    >
      {шапка}
      {children}
      <СтрокаОтказа текст={отказ} />
      {ошибка != null && !скрытьОшибку && <ErrorAlert error={ошибка} />}
      <СтрокаИтога итог={итог} />
      {pending && вПути && (
        <Hint.Root>
          <Hint.Icon as={RiErrorWarningFill} />
          {вПути}
        </Hint.Root>
      )}
      <div className="flex flex-wrap items-center gap-2">
        <Button.Root type="submit" variant="primary" mode="filled" size="small">
          {pending ? ждём : кнопка}
        </Button.Root>
        <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={onClose}>
          {готово ? закрыть : 'Отмена'}
        </Button.Root>
      </div>
    </form>
  );
}

/** The line at the top: a label and the person's name, "загружаем…" until the card arrives. */
export function ШапкаЧеловека({ children }: { children: ReactNode }) {
  return (
    <p className="text-paragraph-sm text-text-sub-600" data-шапка="">
      {children}
    </p>
  );
}

/** The amount of a money form: rubles with kopecks after a comma, its error cleared on typing. */
export function ПолеСуммы({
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
  error: string | null;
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
      error={error}
      hint={hint}
    />
  );
}

/** What a date field hands out: the whole date (or '') and the text as typed. */
export interface ДатаПоля {
  iso: string;
  набрано: string;
}

/** The day of a money operation: empty means now; the form's own refusal stands under it too. */
export function ПолеДатыОперации({
  id,
  label,
  value,
  setValue,
  error,
  setError,
  отказ,
  hint,
}: {
  id: string;
  label: string;
  value: ДатаПоля;
  setValue: (v: ДатаПоля) => void;
  error: string | null;
  setError: (e: string | null) => void;
  отказ: string | undefined;
  hint: string;
}) {
  return (
    <DateField
      id={id}
      label={label}
      value={value.iso}
      onChange={(iso, набрано) => {
        setValue({ iso, набрано });
        setError(null);
      }}
      error={error ?? отказ}
      hint={hint}
    />
  );
}
