// The frame of every panel form of the sites section: the warning above it for a person without
// the right, the refusals of a press in the fixed order, the server's refusal and the buttons.
// Decisions:
// - The gates live here once, so no panel can forget them: without the right a press is refused in
//   words and sends nothing; while the change is pending a second press is refused in words and
//   sends nothing. Only a press that passes both reaches the panel's own field checks.
// - The submit button is never disabled, neither for a missing right nor while pending: while
//   pending it says what it does.
// - The server's refusal shows its envelope under the form, with the words the server wrote for
//   each field (an unreadable point on the map, a contract's performer): the envelope's own message
//   only says that fields were refused. The form keeps what was typed and its idempotency key, so
//   the next press repeats the same request.
import { useState, type FormEvent, type ReactNode } from 'react';
import * as Button from '@/shared/ui/button';
import { ErrorAlert, ошибкаКакКонверт } from '@/shared/ui/error-alert';
import { Отказ, ПредупреждениеПрава, ПРАВО_СПРАВОЧНИКОВ, useCan } from './права';

export interface PanelFormProps {
  /** The form's accessible name. */
  название: string;
  /** The warning above the form without the right. */
  предупреждение: string;
  /** The refusal of a press without the right. */
  нетПрава: string;
  /** The refusal of a press while the change is pending. */
  ужеИдёт: string;
  идёт: boolean;
  ошибка: unknown;
  кнопка: string;
  кнопкаИдёт: string;
  onCancel: () => void;
  /** A press that passed the gates. */
  onSubmit: () => void;
  /** What stands above the warning ("Объект: …"). */
  над?: ReactNode;
  children: ReactNode;
}

export function PanelForm({
  название,
  предупреждение,
  нетПрава,
  ужеИдёт,
  идёт,
  ошибка,
  кнопка,
  кнопкаИдёт,
  onCancel,
  onSubmit,
  над,
  children,
}: PanelFormProps) {
  const можно = useCan(ПРАВО_СПРАВОЧНИКОВ);
  const [отказ, setОтказ] = useState<string | null>(null);
  const отправить = (e: FormEvent) => {
    e.preventDefault();
    if (!можно) return setОтказ(нетПрава);
    if (идёт) return setОтказ(ужеИдёт);
    setОтказ(null);
    onSubmit();
  };
  return (
    <form className="flex flex-col gap-4" onSubmit={отправить} noValidate aria-label={название}>
      {над}
      {!можно && <ПредупреждениеПрава>{предупреждение}</ПредупреждениеПрава>}
      {children}
      <div className="flex flex-col gap-3">
        {ошибка != null && <ОтказСервера ошибка={ошибка} />}
        {отказ && <Отказ>{отказ}</Отказ>}
        <div className="flex flex-wrap items-center gap-2">
          <Button.Root
            variant="primary"
            mode="filled"
            size="small"
            type="submit"
            aria-busy={идёт || undefined}
          >
            {идёт ? кнопкаИдёт : кнопка}
          </Button.Root>
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={onCancel}>
            Отмена
          </Button.Root>
        </div>
      </div>
    </form>
  );
}

/** The server's refusal with the words it wrote for each field. */
export function ОтказСервера({ ошибка }: { ошибка: unknown }) {
  const поля = Object.values(ошибкаКакКонверт(ошибка).fields ?? {}).filter(
    (t) => typeof t === 'string' && t !== '',
  );
  return (
    <ErrorAlert
      error={ошибка}
      action={
        поля.length > 0 ? (
          <ul className="flex list-disc flex-col gap-0.5 pl-4 text-paragraph-xs">
            {поля.map((t) => (
              <li key={t}>{t}</li>
            ))}
          </ul>
        ) : undefined
      }
    />
  );
}
