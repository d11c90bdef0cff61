// Erasing a blacklist entry: a modal beside the entry, since erasure has no way back; the data and
// the entry go, only the service's erasure journal keeps a trail.
// Decisions:
// - The trigger stands on every entry; without the right the dialog says who erases and to lift
//   the entry instead, never a greyed-out button.
// - Consequences are listed before any press; the entry's title is a sentence of its own, so no
//   name is declined inside the question.
// - The basis is required (3 characters at least), since it is all that remains. A press while
//   pending is refused in words (the action layer, the form's key and the entry's identity).
// - On success the hook purges the entry from memory and stored cache, the dialog closes and the
//   screen replaces the entry with the list (search, filters, panels kept, no open row).
// - Closing clears the validation message and failed request; the typed basis stays.
import { RiDeleteBinLine } from '@remixicon/react';
import { useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { путьСписка } from '@/layout/DetailPane';
import { ConfirmAction, fieldError, NOT_SENT, useOneAction } from '@/shared/forms';
import * as Button from '@/shared/ui/button';
import { TextArea } from '@/shared/ui/text-area';
import type { BlacklistEntryOut } from '../api/blacklist';
import { entryTitle } from '../components/blacklist-entry';
import { useCan } from '../components/gate';
import { useEraseEntryMutation } from '../queries';

export const ОСНОВАНИЕ_ОБЯЗАТЕЛЬНО =
  'Основание обязательно: стирание необратимо, и повод к нему остаётся в журнале навсегда.';
export const ОСНОВАНИЕ_КОРОТКОЕ =
  'Основание короче трёх знаков не сохранится. Напишите фразой, а не одной буквой.';
export const УЖЕ_УНИЧТОЖАЕТСЯ = 'Запись уже уничтожается, ждём ответ сервера. Второй раз не отправляем.';

/** The refusal of an erasure basis, or null when it may be sent. */
export function ошибкаОснования(текст: string): string | null {
  const t = текст.trim();
  if (t === '') return ОСНОВАНИЕ_ОБЯЗАТЕЛЬНО;
  if (t.length < 3) return ОСНОВАНИЕ_КОРОТКОЕ;
  return null;
}

export function EraseDialog({ entry }: { entry: BlacklistEntryOut }) {
  const navigate = useNavigate();
  const location = useLocation();
  const можно = useCan('hiring.blacklist.manage');
  const стирание = useOneAction(useEraseEntryMutation(entry.id), {
    pendingText: УЖЕ_УНИЧТОЖАЕТСЯ,
    remember: `hiring.erase:${entry.id}`,
  });
  const [основание, setОснование] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);

  const уничтожить = (close: () => void) =>
    стирание.run(
      (key) => {
        const нельзя = ошибкаОснования(основание);
        setОшибка(нельзя);
        return нельзя ? NOT_SENT : { reason: основание.trim(), key };
      },
      {
        onSuccess: () => {
          close();
          navigate({ pathname: путьСписка(location.pathname), search: location.search }, { replace: true });
        },
      },
    );

  return (
    <ConfirmAction
      trigger={
        <Button.Root variant="error" mode="stroke" size="small" type="button">
          <Button.Icon as={RiDeleteBinLine} />
          Уничтожить
        </Button.Root>
      }
      icon={RiDeleteBinLine}
      title="Уничтожить запись?"
      description={`${entryTitle(entry)}. Действие необратимо: обратной кнопки у стирания нет.`}
      consequences={
        <>
          <ul className="flex list-disc flex-col gap-1.5 pl-5 text-paragraph-sm text-text-sub-600">
            <li>
              Исчезнут фамилия, имя и отчество, дата рождения, телефон, серия и номер паспорта, номер
              удостоверения охранника.
            </li>
            <li>
              Исчезнет и сама запись вместе с причиной, правовым основанием и сроком хранения: в чёрном списке
              её больше не будет.
            </li>
            <li>
              Останется след в журнале стираний: что уничтожено, когда, кем и на каком основании. Он не
              стирается никогда.
            </li>
            <li>
              Сверка перестанет находить этого человека. Придёт наниматься снова — совпадения не будет, и его
              пропустят как незнакомого.
            </li>
          </ul>
          <p className="text-paragraph-sm text-text-strong-950">
            Если человека просто надо вернуть к найму, запись не уничтожают, а снимают: тогда причина и
            история остаются на месте.
          </p>
        </>
      }
      action={стирание}
      onConfirm={уничтожить}
      confirmText="Уничтожить"
      busyText="Уничтожаем…"
      fields={['reason']}
      onOpenChange={(open) => {
        if (!open) setОшибка(null);
      }}
      noRight={
        можно
          ? null
          : {
              title: 'Уничтожить запись нельзя',
              description:
                'Стирание персональных данных выполняет администратор системы — право на него есть только у него.',
              text: 'У вашей учётной записи нет права на стирание персональных данных, поэтому кнопка ничего не изменит. Попросите администратора выполнить это — либо, если человека надо просто вернуть к найму, попросите его снять запись: снятие оставляет причину и историю на месте.',
            }
      }
    >
      <TextArea
        id="erase-reason"
        label="Основание уничтожения"
        required
        value={основание}
        onChange={setОснование}
        placeholder="Например: заявление человека об удалении персональных данных"
        error={ошибка ?? fieldError(стирание.error, 'reason')}
        hint="Останется в журнале стираний навсегда — это единственное, что от записи уцелеет."
      />
    </ConfirmAction>
  );
}
