// The panel "Перевод на другой объект" (`asgn-transfer:<assignment id>`): one server operation
// closes the old assignment on the day before the new first day and opens the new one, so the
// person never drops out of the timesheet for a day in between.
// Decisions:
// - The server carries the tariff over: no tariff fields here; a different tariff is set afterwards
//   by "Изменить тариф" with its own date and basis.
// - The legal entity is optional: the empty choice keeps the old one and goes out as null.
// - One idempotency key per filled form (the action's), renewed after a success; the result view
//   stays with the server's warnings and the new site's staffing until "Готово". The press outlives
//   the panel (`people.transfer:<assignment id>`).
// - The basis is trimmed; blank goes out as null.
// - The result line reads the answer's site, post, day and name each on its own: one of another
//   form is the marker in the sentence, and the names are isolated and wrap.
import { RiCheckboxCircleFill } from '@remixicon/react';
import { useState } from 'react';
import type { AssignmentOut } from '@/shared/api/endpoints/people';
import type { PanelContentProps } from '@/layout/panel-registry';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { DASH } from '@/shared/money/decimal';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { NO_VALUE } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { имяЧеловека } from '@/shared/people/имя';
import { drawOr } from '@/shared/ui/unreadable';
import { StaffingNotice, WarningsNotice } from '../components/AssignmentResult';
import { ПРАВО_ПРАВКИ } from '../dictionaries';
import { дата, текстОбязателен, ТекстСервера } from '../показ';
import { useTransferMutation } from '../queries';
import { LegalEntityField, PostField, SiteField, выбрано } from './place-fields';

export const ТЕКСТЫ_ПЕРЕВОДА = {
  безПрава: 'Права на правку карточек у вас нет: перевод не сохранится. Право выдаёт администратор.',
  отказБезПрава:
    'Переводить между объектами может тот, у кого есть право на правку карточек. Попросите администратора выдать его.',
  ждём: 'Перевод уже выполняется, ждём ответ сервера. Второй запрос не отправляем.',
  объект: 'Выберите объект, на который переводим.',
  пост: 'Выберите пост нового объекта.',
  день: 'Укажите день, с которого действует новое назначение.',
} as const;

/** The body's fields, each shown with the server's text under it. */
export const ПОЛЯ_ПЕРЕВОДА = ['post_id', 'date_from', 'legal_entity_id', 'basis'] as const;

type Ошибки = Partial<Record<'site' | 'post' | 'from', string>>;

export function TransferPanel({ id, onClose }: PanelContentProps) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const перевести = useTransferMutation(id);
  const action = useOneAction(перевести, {
    pendingText: ТЕКСТЫ_ПЕРЕВОДА.ждём,
    remember: `people.transfer:${id}`,
  });
  const сервер = (name: string) => fieldError(action.error, name);
  const [siteId, setSite] = useState(NO_VALUE);
  const [postId, setPost] = useState(NO_VALUE);
  const [legalId, setLegal] = useState(NO_VALUE);
  const [from, setFrom] = useState(todayIso);
  const [основание, setОснование] = useState('');
  const [ошибки, setОшибки] = useState<Ошибки>({});
  const [итог, setИтог] = useState<AssignmentOut | null>(null);
  const снять = (k: keyof Ошибки) => setОшибки(({ [k]: _, ...rest }) => rest);

  const отправить = () =>
    action.run(
      (key) => {
        const найдено: Ошибки = {};
        if (siteId === NO_VALUE) найдено.site = ТЕКСТЫ_ПЕРЕВОДА.объект;
        if (postId === NO_VALUE) найдено.post = ТЕКСТЫ_ПЕРЕВОДА.пост;
        if (!from) найдено.from = ТЕКСТЫ_ПЕРЕВОДА.день;
        setОшибки(найдено);
        if (Object.keys(найдено).length > 0) return NOT_SENT;
        return {
          тело: {
            post_id: postId,
            date_from: from,
            legal_entity_id: выбрано(legalId),
            basis: основание.trim() || null,
          },
          ключПовтора: key,
        };
      },
      { onSuccess: (a) => setИтог(a ?? null) },
    );

  if (итог) {
    return (
      <div className="flex flex-col gap-4">
        <Alert.Root variant="lighter" status="success" size="small">
          <Alert.Icon as={RiCheckboxCircleFill} />
          <ТекстСервера className="min-w-0">
            Человек переведён на «{drawOr(() => текстОбязателен(итог.site_name), 'site_name', итог.id)} ·{' '}
            {drawOr(() => текстОбязателен(итог.post_name), 'post_name', итог.id)}» с{' '}
            {drawOr(() => дата(итог.date_from) ?? DASH, 'date_from', итог.id)}:{' '}
            {drawOr(() => имяЧеловека(итог.employee_name), 'employee_name', итог.id)}. Прежнее назначение
            закрыто предыдущим днём.
          </ТекстСервера>
        </Alert.Root>
        <WarningsNotice warnings={итог.warnings} />
        <StaffingNotice staffing={итог.staffing} siteName={итог.site_name} />
        <div>
          <Button.Root type="button" variant="primary" mode="filled" size="small" onClick={onClose}>
            Готово
          </Button.Root>
        </div>
      </div>
    );
  }

  return (
    <PanelForm
      label="Перевод на другой объект"
      action={action}
      onSubmit={отправить}
      onCancel={onClose}
      noRight={можно ? null : { warning: ТЕКСТЫ_ПЕРЕВОДА.безПрава, refusal: ТЕКСТЫ_ПЕРЕВОДА.отказБезПрава }}
      fields={ПОЛЯ_ПЕРЕВОДА}
      submitText="Перевести"
      busyText="Переводим…"
    >
      <SiteField
        id={`перевод-объект-${id}`}
        label="Новый объект"
        value={siteId}
        onChange={(v) => {
          if (v === siteId) return;
          setSite(v);
          setPost(NO_VALUE);
          снять('site');
        }}
        error={ошибки.site}
        emptyNote="Действующих объектов нет: переводить некуда."
      />
      <PostField
        id={`перевод-пост-${id}`}
        siteId={siteId}
        value={postId}
        onChange={(v) => {
          setPost(v);
          снять('post');
        }}
        error={ошибки.post ?? сервер('post_id')}
        emptyNote="У объекта нет ни одного поста: заведите пост в карточке объекта."
        разряд={false}
      />
      <LegalEntityField
        id={`перевод-юрлицо-${id}`}
        required={false}
        value={legalId}
        onChange={setLegal}
        error={сервер('legal_entity_id')}
        emptyNote="Юридических лиц в справочнике нет. Их заводит администратор в настройках — юрлицо останется прежним."
        hint="Меняйте, только если объект относится к другому юрлицу: от него зависит ведомость."
      />
      <DateField
        id={`перевод-с-${id}`}
        label="Действует с"
        required
        value={from}
        onChange={(v) => {
          setFrom(v);
          снять('from');
        }}
        error={ошибки.from ?? сервер('date_from')}
        hint="Прежнее назначение закроется предыдущим днём — дырки в табеле не будет."
      />
      <TextField
        id={`перевод-основание-${id}`}
        label="Основание"
        placeholder="Приказ, просьба заказчика"
        value={основание}
        onChange={setОснование}
        error={сервер('basis')}
        hint="Необязательно, но объясняет через полгода, почему человек сменил объект."
      />
    </PanelForm>
  );
}
