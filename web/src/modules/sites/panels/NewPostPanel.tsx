// The panel «Новый пост» of a site (its id is the site): a panel, since a post is made inactive,
// never deleted, and creating one can be undone.
// Decisions:
// - One idempotency key for the filled form (the action layer's): a double press or a repeat after
//   a broken connection returns the same post instead of a second one that the norm would sum
//   twice. A second press while the create travels is refused in words.
// - On success the panel gives way to the site's card on its posts tab (the search as it was, less
//   this panel), where the person sees the new post next to the sum of hours.
// - The warning about hours beyond what the guards can stand is said while typing and never stops
//   the creation: the decision is the customer's.
import { useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { useCreatePostMutation } from '@/shared/org/queries';
import { parseSearch, popPanel } from '@/shared/routing/search';
import { NO_VALUE } from '@/shared/ui/select-field';
import { useNoDictionaryRight } from '../components/права';
import { siteCardHref } from '../route';
import {
  ПОЛЯ_ПОСТА,
  НЕТ_НАЗВАНИЯ_ПОСТА,
  SiteAboveForm,
  PostFields,
  проверитьПост,
  разрядИлиНичего,
  режимИлиНичего,
  type ОшибкиПоста,
  type ПоляПоста,
} from './PostFields';

export const ПРЕДУПРЕЖДЕНИЕ_ПОСТА =
  'Права на правку справочников у вас нет: форму можно заполнить, но сохранить пост не выйдет. Право выдаёт администратор.';
export const НЕТ_ПРАВА =
  'Заводить посты может тот, у кого есть право на правку справочников. Попросите администратора выдать это право.';
export const УЖЕ_ИДЁТ = 'Пост уже создаётся, ждём ответ сервера. Второй запрос не отправляем.';

const НАЧАЛО: ПоляПоста = { name: '', hours: '24', schedule: NO_VALUE, category: NO_VALUE, guards: '1' };

export function NewPostPanel({ id: siteId, onClose }: { id: string; onClose: () => void }) {
  const navigate = useNavigate();
  const { search } = useLocation();
  const создание = useOneAction(useCreatePostMutation(siteId), { pendingText: УЖЕ_ИДЁТ });
  const нетПрава = useNoDictionaryRight(ПРЕДУПРЕЖДЕНИЕ_ПОСТА, НЕТ_ПРАВА);
  const [поля, setПоля] = useState<ПоляПоста>(НАЧАЛО);
  const [ошибки, setОшибки] = useState<ОшибкиПоста>({});
  const наПоле = (имя: keyof ПоляПоста) => (value: string) => setПоля((п) => ({ ...п, [имя]: value }));

  const отправить = () =>
    создание.run(
      (key) => {
        const проверка = проверитьПост(поля, НЕТ_НАЗВАНИЯ_ПОСТА);
        setОшибки(проверка.ошибки);
        if (!проверка.часы || проверка.охранников === undefined || проверка.ошибки.name) return NOT_SENT;
        return {
          body: {
            name: поля.name.trim(),
            hours_per_day: проверка.часы,
            required_guard_category: разрядИлиНичего(поля.category),
            schedule_type: режимИлиНичего(поля.schedule),
            simultaneous_guards: проверка.охранников,
          },
          key,
        };
      },
      { onSuccess: () => navigate(siteCardHref(popPanel(parseSearch(search)), siteId, 'posts')) },
    );

  return (
    <PanelForm
      label="Новый пост"
      action={создание}
      noRight={нетПрава}
      fields={ПОЛЯ_ПОСТА}
      submitText="Создать пост"
      busyText="Создаём пост…"
      onCancel={onClose}
      onSubmit={отправить}
      above={<SiteAboveForm siteId={siteId} />}
    >
      <PostFields
        префикс="new-post"
        поля={поля}
        ошибки={ошибки}
        наПоле={наПоле}
        подсказкаЧасов="Круглосуточный пост — 24, дневной — 12. Встречается и 63.5."
        подсказкаРежима="По режиму строится график смен в табеле. Не задан или «свой график» — смены заполняются вручную либо итогом за месяц."
        охранникиЧислом
        приписка="Создать пост это не мешает: решать вам."
        сервер={создание.error}
      />
    </PanelForm>
  );
}
