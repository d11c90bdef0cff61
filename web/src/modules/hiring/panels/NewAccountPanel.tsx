// The panel «Новая учётная запись площадки»: the first of two steps of connecting an account —
// the account itself, with a name and a note; its credentials are stored next, from its card.
// Decisions:
// - The account is created empty and says so before the press: without credentials it can
//   neither place vacancies nor carry on correspondence.
// - One idempotency key for the panel's whole life, kept by the action layer: a double press or a
//   repeat after a broken connection returns the same account instead of a second one.
// - The order of a press: the right (`hiring.avito.manage_accounts`, the administrator), a
//   creation already pending, then the name (required after trimming). The note is sent trimmed,
//   or null when blank. Success closes the panel; the accounts and the assistant settings are
//   fetched again, since the service creates the account's assistant settings with it.
import { useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { TextArea } from '@/shared/ui/text-area';
import { TextField } from '@/shared/ui/text-field';
import { useNoRight } from '../components/gate';
import { useCreateAccountMutation } from '../queries';
import { MANAGE_OWNER, MANAGE_PERMISSION } from '../views/AccountsList';

export const НЕТ_ПРАВА = `Подключить запись не выйдет: права на это у вас нет. ${MANAGE_OWNER}`;
export const УЖЕ_СОЗДАЁТСЯ = 'Запись уже создаётся, ждём ответ сервера. Второй запрос не отправляем.';
export const НУЖНО_НАЗВАНИЕ =
  'Введите название: записей у нас три, и различать их в списке человек будет по нему.';

export function телоЗаписи(название: string, примечание: string): { title: string; note: string | null } {
  const note = примечание.trim();
  return { title: название.trim(), note: note === '' ? null : note };
}

export function NewAccountPanel({ onClose }: { onClose: () => void }) {
  const нетПрава = useNoRight(MANAGE_PERMISSION, {
    что: 'подключать учётные записи площадки',
    кто: MANAGE_OWNER,
    отказ: НЕТ_ПРАВА,
  });
  const создание = useOneAction(useCreateAccountMutation(), { pendingText: УЖЕ_СОЗДАЁТСЯ });
  const [название, setНазвание] = useState('');
  const [примечание, setПримечание] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);

  const отправить = () =>
    создание.run(
      (key) => {
        const body = телоЗаписи(название, примечание);
        setОшибка(body.title === '' ? НУЖНО_НАЗВАНИЕ : null);
        return body.title === '' ? NOT_SENT : { body, key };
      },
      { onSuccess: onClose },
    );

  return (
    <PanelForm
      label="Новая учётная запись площадки"
      action={создание}
      noRight={нетПрава}
      fields={['title', 'note']}
      submitText="Подключить запись"
      busyText="Подключаем запись…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      <TextField
        id="account-title"
        label="Название"
        required
        maxLength={255}
        value={название}
        onChange={setНазвание}
        placeholder="Например: основная запись"
        error={ошибка ?? fieldError(создание.error, 'title')}
        hint="Как называем эту запись между собой. На площадке это название не видно."
      />
      <TextArea
        id="account-note"
        label="Примечание"
        rows={3}
        maxLength={2000}
        value={примечание}
        onChange={setПримечание}
        error={fieldError(создание.error, 'note')}
        placeholder="Чья запись и для чего её держим"
        hint="Через полгода три записи выглядят одинаково; примечание отвечает, зачем нужна каждая."
      />
      <p className="text-paragraph-sm text-text-sub-600">
        Запись заводится пустой: пока в ней нет доступов, она не умеет ни размещать вакансии, ни вести
        переписку. Доступы кладутся следующим шагом, в карточке записи, и их два — ключ компании для переписки
        и ключ сотрудника для вакансий.
      </p>
    </PanelForm>
  );
}
