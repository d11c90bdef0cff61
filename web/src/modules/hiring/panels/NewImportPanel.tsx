// The panel «Выгрузка из мессенджера»: a chat export of «Нарушители» or «Кандидаты» pasted as text,
// accepted and parsed by the service's model into proposals.
// Decisions:
// - Text only (the file store takes images and PDF): the export is created without a file and the
//   text goes straight into parsing; it lives in this form alone (no address, cache or storage),
//   since it is correspondence about living people.
// - One button, two requests: the export is created once and its id kept; after a failed parse
//   the next press parses that export again with the current text and its original group, so
//   there is never a second export or lost text.
// - Both go through the action layer with their own keys, a press refused while either runs; the
//   right (`hiring.blacklist.edit`) comes first, then both validation messages at once.
// - After parsing the screen goes (new history entry) to this export's proposals: the drafts
//   view, the panel off the stack, `import` set, no open row.
import { useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { parseSearch, type SearchState } from '@/shared/routing/search';
import * as Alert from '@/shared/ui/alert';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextArea } from '@/shared/ui/text-area';
import type { MessengerGroup } from '../api/blacklist';
import { useNoRight } from '../components/gate';
import { MESSENGER_GROUP_TITLES } from '../dictionaries';
import { useCreateImportMutation, useParseImportMutation } from '../queries';
import { FILTER_IMPORT, FILTERS_BY_VIEW, filterValue, hiringHref, setFilter } from '../route';

export const НЕТ_ПРАВА =
  'Принимать выгрузки может рекрутёр или администратор. Попросите открыть это право — вставленный текст никуда не денется.';
export const УЖЕ_ИДЁТ = 'Выгрузка уже обрабатывается, ждём ответ сервера. Второй раз не отправляем.';
export const НУЖНА_ГРУППА = 'Выберите группу: от неё зависит, как модель читает переписку.';
export const НУЖЕН_ТЕКСТ = 'Вставьте текст выгрузки — разбирать пока нечего.';
export const РАЗБОР_НЕ_УДАЛСЯ =
  'Выгрузка уже принята, разобрать её не удалось. Второй раз принимать не надо — нажмите «Повторить разбор», текст для этого остался в поле выше.';

const ГРУППЫ = (Object.keys(MESSENGER_GROUP_TITLES) as MessengerGroup[]).map((g) => ({
  value: g,
  label: MESSENGER_GROUP_TITLES[g],
}));

export function NewImportPanel({ onClose }: { onClose: () => void }) {
  const navigate = useNavigate();
  const location = useLocation();
  const нетПрава = useNoRight('hiring.blacklist.edit', {
    что: 'принимать выгрузки из мессенджера',
    кто: 'Это делают рекрутёр и администратор системы.',
    отказ: НЕТ_ПРАВА,
  });
  const [группа, setГруппа] = useState(NO_VALUE);
  const [текст, setТекст] = useState('');
  const [выгрузка, setВыгрузка] = useState<string | null>(null);
  const [ошибкаГруппы, setОшибкаГруппы] = useState<string | null>(null);
  const [ошибкаТекста, setОшибкаТекста] = useState<string | null>(null);
  const создание = useOneAction(useCreateImportMutation(), { pendingText: УЖЕ_ИДЁТ });
  const разбор = useOneAction(useParseImportMutation(), { pendingText: УЖЕ_ИДЁТ });
  // The form's one press: the creation until the export exists, then its parse.
  const приём = {
    ...(выгрузка ? разбор : создание),
    busy: создание.pending || разбор.busy,
    refusal: разбор.refusal ?? создание.refusal,
    error: выгрузка ? разбор.error : создание.error,
    earlier: null,
  };
  const кДрафтам = (importId: string) => {
    const search = parseSearch(location.search);
    let next: SearchState = { filters: {}, panels: search.panels.slice(0, -1) };
    for (const key of FILTERS_BY_VIEW.drafts) next = setFilter(next, key, filterValue(search, key));
    navigate(hiringHref('drafts', setFilter(next, FILTER_IMPORT, importId)));
  };

  const разобрать = (importId: string, text: string) =>
    разбор.run((key) => ({ importId, text, key }), { onSuccess: () => кДрафтам(importId) });

  const отправить = () => {
    const код = ГРУППЫ.find((g) => g.value === группа)?.value ?? null;
    const чистый = текст.trim();
    const проверка = () => {
      setОшибкаГруппы(!выгрузка && !код ? НУЖНА_ГРУППА : null);
      setОшибкаТекста(чистый === '' ? НУЖЕН_ТЕКСТ : null);
      return (!выгрузка && !код) || чистый === '';
    };
    if (выгрузка)
      return разбор.run((key) => (проверка() ? NOT_SENT : { importId: выгрузка, text: чистый, key }), {
        onSuccess: () => кДрафтам(выгрузка),
      });
    создание.run((key) => (проверка() || !код ? NOT_SENT : { groupKind: код, fileId: null, key }), {
      onSuccess: (imp) => {
        if (!imp) return;
        setВыгрузка(imp.id);
        разобрать(imp.id, чистый);
      },
    });
  };

  return (
    <PanelForm
      label="Выгрузка из мессенджера"
      action={приём}
      noRight={нетПрава}
      fields={выгрузка ? ['text'] : ['group_kind', 'text']}
      submitText={выгрузка ? 'Повторить разбор' : 'Принять и разобрать'}
      busyText="Разбираем…"
      cancelText={выгрузка ? 'Закрыть' : 'Отмена'}
      onCancel={onClose}
      onSubmit={отправить}
      beforeButtons={
        выгрузка && приём.error != null ? (
          <Alert.Root variant="lighter" status="warning" size="small" role="status">
            <p>{РАЗБОР_НЕ_УДАЛСЯ}</p>
          </Alert.Root>
        ) : undefined
      }
    >
      <p className="text-paragraph-sm text-text-sub-600">
        Разбор даёт предложения, а не записи. В чёрный список отсюда не попадает никто: по каждой строке
        решение принимает человек.
      </p>
      <SelectField
        id="import-group"
        label="Группа мессенджера"
        required
        value={группа}
        onChange={setГруппа}
        options={ГРУППЫ}
        placeholder="Выберите группу"
        error={ошибкаГруппы ?? fieldError(приём.error, 'group_kind')}
        hint="«Нарушители» — переписка о тех, кого больше не берут. «Кандидаты» — обсуждение людей на найме."
      />
      <TextArea
        id="import-text"
        label="Текст выгрузки"
        required
        rows={12}
        value={текст}
        onChange={setТекст}
        placeholder="Вставьте сюда переписку целиком"
        error={ошибкаТекста ?? fieldError(приём.error, 'text')}
        hint="Файл выгрузки система пока не принимает — только текст. Скопируйте переписку из мессенджера и вставьте её сюда как есть, вместе с датами и именами."
      />
    </PanelForm>
  );
}
