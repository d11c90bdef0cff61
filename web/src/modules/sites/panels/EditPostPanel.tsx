// The panel «Правка поста»: a post's name, hours a day, schedule, category, simultaneous guards
// and whether it is active, edited under its site (the panel id holds both ids).
// Decisions:
// - An id that does not hold both the site and the post says what the link lacks instead of an
//   empty form over a post that does not exist.
// - The hours start exactly as the server gave them, so an untouched value goes back unchanged.
// - The form shows the record until the first change and holds the edits from then on.
// - Every field is sent; the empty category and schedule choices send null (a post open to any
//   category is a legal answer, not an unfilled field). Removing a post is its active flag.
// - The save is remembered under the post: a panel closed while it travelled, opened again, says
//   that the press was sent and what became of it.
import { RiLinkUnlink, RiShieldLine, RiTimeLine } from '@remixicon/react';
import { useState } from 'react';
import type { PostOut } from '@/shared/api/endpoints/org';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { usePostsQuery } from '@/shared/org/queries';
import { EmptyState } from '@/shared/ui/screen-state';
import { NO_VALUE } from '@/shared/ui/select-field';
import { FlagField } from '../components/FieldErrorLine';
import { useNoDictionaryRight } from '../components/права';
import { usePatchPostMutation } from '../queries';
import { PANEL_EDIT_POST, разобратьПост } from '../route';
import { ПРЕДУПРЕЖДЕНИЕ_ПОСТА } from './NewPostPanel';
import { ЗаписьСписка } from './поля';
import {
  ПОЛЯ_ПОСТА,
  SiteAboveForm,
  PostFields,
  проверитьПост,
  разрядИлиНичего,
  режимИлиНичего,
  type ОшибкиПоста,
  type ПоляПоста,
} from './PostFields';

export const НЕТ_ПРАВА =
  'Править посты может тот, у кого есть право на справочники. Попросите администратора выдать его — набранное никуда не денется.';
export const УЖЕ_ИДЁТ = 'Пост уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const НЕЛЬЗЯ_СТЕРЕТЬ = 'Название стереть нельзя: по нему пост выбирают при постановке людей.';

export function EditPostPanel({ id, onClose }: { id: string; onClose: () => void }) {
  const ids = разобратьПост(id);
  if (!ids) {
    return (
      <EmptyState
        icon={RiLinkUnlink}
        title="Ссылка на правку поста неполная"
        description="В адресе должны быть и объект, и пост. Откройте пост из карточки объекта — оттуда правка открывается с обоими."
      />
    );
  }
  return <PostEdit siteId={ids.siteId} postId={ids.postId} onClose={onClose} />;
}

function PostEdit({ siteId, postId, onClose }: { siteId: string; postId: string; onClose: () => void }) {
  const посты = usePostsQuery(siteId);
  return (
    <ЗаписьСписка
      список={посты.data}
      id={postId}
      нет={{
        title: 'Этого поста нет у выбранного объекта',
        description:
          'Ссылка ведёт на пост другого объекта либо на пост, которого уже нет. Откройте карточку объекта — его посты перечислены на вкладке «Посты».',
      }}
    >
      {(запись) => <PostForm siteId={siteId} запись={запись} onClose={onClose} />}
    </ЗаписьСписка>
  );
}

interface Поля extends ПоляПоста {
  is_active: boolean;
}

const изЗаписи = (p: PostOut): Поля => ({
  name: p.name,
  hours: p.hours_per_day,
  schedule: p.schedule_type ?? NO_VALUE,
  category: p.required_guard_category != null ? String(p.required_guard_category) : NO_VALUE,
  guards: String(p.simultaneous_guards),
  is_active: p.is_active,
});

function PostForm({ siteId, запись, onClose }: { siteId: string; запись: PostOut; onClose: () => void }) {
  const сохранение = useOneAction(usePatchPostMutation(siteId, запись.id), {
    pendingText: УЖЕ_ИДЁТ,
    remember: `sites.${PANEL_EDIT_POST}:${siteId}/${запись.id}`,
  });
  const нетПрава = useNoDictionaryRight(ПРЕДУПРЕЖДЕНИЕ_ПОСТА, НЕТ_ПРАВА);
  const [правки, setПравки] = useState<Поля | null>(null);
  const [ошибки, setОшибки] = useState<ОшибкиПоста>({});
  const поля = правки ?? изЗаписи(запись);
  const наПоле = (имя: keyof ПоляПоста) => (value: string) => setПравки({ ...поля, [имя]: value });

  const отправить = () =>
    сохранение.run(
      () => {
        const проверка = проверитьПост(поля, НЕЛЬЗЯ_СТЕРЕТЬ);
        setОшибки(проверка.ошибки);
        if (!проверка.часы || проверка.охранников === undefined || проверка.ошибки.name) return NOT_SENT;
        return {
          name: поля.name.trim(),
          hours_per_day: проверка.часы,
          required_guard_category: разрядИлиНичего(поля.category),
          schedule_type: режимИлиНичего(поля.schedule),
          simultaneous_guards: проверка.охранников,
          is_active: поля.is_active,
        };
      },
      { onSuccess: onClose },
    );

  return (
    <PanelForm
      label="Правка поста"
      action={сохранение}
      noRight={нетПрава}
      fields={[...ПОЛЯ_ПОСТА, 'is_active']}
      submitText="Сохранить"
      busyText="Сохраняем…"
      onCancel={onClose}
      onSubmit={отправить}
      above={<SiteAboveForm siteId={siteId} />}
    >
      <PostFields
        префикс="post-edit"
        поля={поля}
        ошибки={ошибки}
        наПоле={наПоле}
        названиеЗначок={RiShieldLine}
        часыЗначок={RiTimeLine}
        подсказкаЧасов="Из этого числа складывается расчётный норматив объекта за месяц, а из норматива — ставка человека."
        подсказкаРежима="По режиму строится график смен в табеле. Не задан — смены заполняются вручную либо итогом за месяц."
        охранникиЧислом={false}
        приписка="Сохранению это не мешает: решать вам."
        сервер={сохранение.error}
      />
      <FlagField
        id="post-edit-active"
        label="Пост действует"
        checked={поля.is_active}
        onCheckedChange={(on) => setПравки({ ...поля, is_active: on })}
        hint="Снимите отметку, если пост сняли: он перестанет считаться в нормативе объекта и в укомплектованности, а отмеченные по нему смены останутся в табеле."
        error={fieldError(сохранение.error, 'is_active')}
      />
    </PanelForm>
  );
}
