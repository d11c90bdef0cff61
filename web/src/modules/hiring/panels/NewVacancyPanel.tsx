// The panel «Черновик вакансии» (id = account id): a new draft ad of a job-board account.
// Decisions:
// - The job board refuses the same text twice in one city, even from a second account, and
//   blocks the account for it; in different cities the same text passes only with a place of
//   work. The panel says so before anything is typed, and the place of work is its own field.
//   Duplicates are caught by the server alone: there is no pre-check, since a colleague may place
//   the twin in another window a second later; the server's refusal is shown as it comes.
// - The key is preset to the employee key, which holds the placement package; the choice is
//   usable at once, labelled with the account's own set names when the account is at hand.
// - One idempotency key for the panel's whole life, kept by the action layer: a double press or a
//   repeat after a broken connection returns the same draft.
// - The order of a press: the right (`hiring.avito.publish`, the recruiter), a creation already
//   pending, then every field error at once (blank after trimming). The texts are sent trimmed,
//   the optional ones as null when blank; the panel never sends a site.
import { useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import * as Alert from '@/shared/ui/alert';
import { SelectField } from '@/shared/ui/select-field';
import { TextArea } from '@/shared/ui/text-area';
import { TextField } from '@/shared/ui/text-field';
import type { KeyKind, VacancyIn } from '../api/platform';
import { useNoRight } from '../components/gate';
import { названиеНабора } from '../components/площадка';
import { useAccountsQuery, useCreateVacancyMutation } from '../queries';

const PUBLISH_OWNER = 'Вакансии на площадке ведёт рекрутёр — попросите его завести объявление.';

export const НЕТ_ПРАВА = `Права заводить вакансии у вас нет. ${PUBLISH_OWNER}`;
export const УЖЕ_СОЗДАЁТСЯ = 'Черновик уже создаётся, ждём ответ сервера. Второй запрос не отправляем.';
export const НУЖНО_НАЗВАНИЕ = 'Введите название: его человек видит на площадке первым.';
export const НУЖЕН_ТЕКСТ = 'Введите текст объявления — без него размещать нечего.';
export const НУЖЕН_ГОРОД = 'Укажите город: площадка размещает объявление в конкретном городе.';

export const ПОДСКАЗКА_КЛЮЧА: Readonly<Record<KeyKind, string>> = {
  employee:
    'Пакет размещения на площадке привязан к сотруднику, а не к компании: обычно вакансии ведут именно этим ключом.',
  company:
    'Ключом компании объявление тоже разместится, но пакет размещения не у него — платные места кончатся быстрее.',
};

export interface ПоляВакансии {
  title: string;
  body: string;
  city: string;
  region: string;
  workplace: string;
  key_kind: string;
}

/** The draft's body: trimmed texts, blank optional ones as null, the employee key by default. */
export function телоВакансии(accountId: string, п: ПоляВакансии): VacancyIn {
  const илиNull = (t: string) => (t.trim() === '' ? null : t.trim());
  return {
    account_id: accountId,
    title: п.title.trim(),
    body: п.body.trim(),
    city: п.city.trim(),
    region: илиNull(п.region),
    workplace: илиNull(п.workplace),
    key_kind: п.key_kind === 'company' ? 'company' : 'employee',
  };
}

export function NewVacancyPanel({ accountId, onClose }: { accountId: string; onClose: () => void }) {
  const нетПрава = useNoRight('hiring.avito.publish', {
    что: 'заводить вакансии на площадке',
    кто: PUBLISH_OWNER,
    отказ: НЕТ_ПРАВА,
  });
  const создание = useOneAction(useCreateVacancyMutation(), { pendingText: УЖЕ_СОЗДАЁТСЯ });
  const account = useAccountsQuery().data?.items.find((a) => a.id === accountId);
  const [п, setП] = useState<ПоляВакансии>({
    title: '',
    body: '',
    city: '',
    region: '',
    workplace: '',
    key_kind: 'employee',
  });
  const [ошибки, setОшибки] = useState<{ title?: string; body?: string; city?: string }>({});
  const поставить = (k: keyof ПоляВакансии) => (v: string) => setП((was) => ({ ...was, [k]: v }));

  const отправить = () =>
    создание.run(
      (key) => {
        const нашли = {
          ...(п.title.trim() === '' ? { title: НУЖНО_НАЗВАНИЕ } : {}),
          ...(п.body.trim() === '' ? { body: НУЖЕН_ТЕКСТ } : {}),
          ...(п.city.trim() === '' ? { city: НУЖЕН_ГОРОД } : {}),
        };
        setОшибки(нашли);
        return Object.keys(нашли).length > 0 ? NOT_SENT : { body: телоВакансии(accountId, п), key };
      },
      { onSuccess: onClose },
    );
  const сервер = (имя: keyof ПоляВакансии) => fieldError(создание.error, имя);

  const выбран: KeyKind = п.key_kind === 'company' ? 'company' : 'employee';
  return (
    <PanelForm
      label="Черновик вакансии"
      action={создание}
      noRight={нетПрава}
      fields={['title', 'body', 'city', 'region', 'workplace', 'key_kind']}
      submitText="Сохранить черновик"
      busyText="Сохраняем черновик…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      <Alert.Root variant="lighter" status="warning" size="small" role="note">
        <p>
          Одинаковый текст в одном городе площадка не примет — даже со второй учётной записи, и блокирует за
          это. В разных городах тот же текст допускается, но только если у каждого объявления указано место
          работы.
        </p>
      </Alert.Root>
      <TextField
        id="vacancy-title"
        label="Название вакансии"
        required
        maxLength={255}
        value={п.title}
        onChange={поставить('title')}
        placeholder="Например: охранник на объект, вахта"
        error={ошибки.title ?? сервер('title')}
      />
      <TextArea
        id="vacancy-body"
        label="Текст объявления"
        required
        rows={8}
        value={п.body}
        onChange={поставить('body')}
        placeholder="Условия, график, требования, что предоставляем"
        error={ошибки.body ?? сервер('body')}
        hint="Именно по этому тексту площадка узнаёт повтор объявления, а не по названию."
      />
      <TextField
        id="vacancy-city"
        label="Город"
        required
        maxLength={255}
        value={п.city}
        onChange={поставить('city')}
        placeholder="Например: Примерск"
        error={ошибки.city ?? сервер('city')}
      />
      <TextField
        id="vacancy-region"
        label="Регион"
        maxLength={255}
        value={п.region}
        onChange={поставить('region')}
        error={сервер('region')}
        placeholder="Например: Примерский автономный округ"
        hint="Нужен там, где город с таким названием на площадке не один."
      />
      <TextField
        id="vacancy-workplace"
        label="Место работы"
        maxLength={255}
        value={п.workplace}
        onChange={поставить('workplace')}
        error={сервер('workplace')}
        placeholder="Например: база на Объездном шоссе"
        hint="Без места работы площадка не пропустит такой же текст во втором городе: она сочтёт объявления повтором. Если этот текст стоит только в одном городе, поле можно оставить пустым."
      />
      <SelectField
        id="vacancy-key"
        label="Каким ключом вести"
        required
        value={п.key_kind}
        onChange={поставить('key_kind')}
        options={(['employee', 'company'] as const).map((kind) => ({
          value: kind,
          label: названиеНабора(account, kind),
        }))}
        placeholder="Выберите набор доступов"
        error={сервер('key_kind')}
        hint={ПОДСКАЗКА_КЛЮЧА[выбран]}
      />
    </PanelForm>
  );
}
