// The panel "Перевод на другой объект" (`asgn-transfer:<assignment id>`): one server operation
// closes the old assignment on the day before the new first day and opens the new one, so the
// person never drops out of the timesheet for a day in between.
// Decisions:
// - The server carries the tariff over: no tariff fields here; a different tariff is set afterwards
//   by "Изменить тариф" with its own date and basis.
// - The legal entity is optional: the empty choice keeps the old one and goes out as null.
// - One idempotency key per filled form, renewed after a success; the result view stays with the
//   server's warnings and the new site's staffing until "Готово".
// - The basis is trimmed; blank goes out as null.
import { RiCheckboxCircleFill } from '@remixicon/react';
import { useRef, useState } from 'react';
import type { AssignmentOut } from '@/shared/api/endpoints/people';
import type { PanelContentProps } from '@/layout/panel-registry';
import { newIdempotencyKey } from '@/shared/api/idempotency';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { formatDateOnly } from '@/shared/time/format';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { NO_VALUE } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { StaffingNotice, WarningsNotice } from '../components/AssignmentResult';
import { ФормаПанели } from '../components/ФормаПанели';
import { ПРАВО_ПРАВКИ } from '../dictionaries';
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

type Ошибки = Partial<Record<'site' | 'post' | 'from', string>>;

export function TransferPanel({ id, onClose }: PanelContentProps) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const [ключ, setКлюч] = useState(newIdempotencyKey);
  const перевести = useTransferMutation(id, ключ);
  const [siteId, setSite] = useState(NO_VALUE);
  const [postId, setPost] = useState(NO_VALUE);
  const [legalId, setLegal] = useState(NO_VALUE);
  const [from, setFrom] = useState(todayIso);
  const [основание, setОснование] = useState('');
  const [ошибки, setОшибки] = useState<Ошибки>({});
  const [отказ, setОтказ] = useState<string | null>(null);
  const [итог, setИтог] = useState<AssignmentOut | null>(null);
  const идёт = useRef(false);
  const снять = (k: keyof Ошибки) => setОшибки(({ [k]: _, ...rest }) => rest);

  const отправить = () => {
    if (!можно) return setОтказ(ТЕКСТЫ_ПЕРЕВОДА.отказБезПрава);
    if (идёт.current) return setОтказ(ТЕКСТЫ_ПЕРЕВОДА.ждём);
    setОтказ(null);
    const найдено: Ошибки = {};
    if (siteId === NO_VALUE) найдено.site = ТЕКСТЫ_ПЕРЕВОДА.объект;
    if (postId === NO_VALUE) найдено.post = ТЕКСТЫ_ПЕРЕВОДА.пост;
    if (!from) найдено.from = ТЕКСТЫ_ПЕРЕВОДА.день;
    setОшибки(найдено);
    if (Object.keys(найдено).length > 0) return;
    идёт.current = true;
    перевести.mutate(
      {
        post_id: postId,
        date_from: from,
        legal_entity_id: выбрано(legalId),
        basis: основание.trim() || null,
      },
      {
        onSuccess: (a) => {
          setКлюч(newIdempotencyKey());
          setИтог(a);
        },
        onSettled: () => {
          идёт.current = false;
        },
      },
    );
  };

  if (итог) {
    return (
      <div className="flex flex-col gap-4">
        <Alert.Root variant="lighter" status="success" size="small">
          <Alert.Icon as={RiCheckboxCircleFill} />
          Человек переведён на «{итог.site_name} · {итог.post_name}» с {formatDateOnly(итог.date_from)}:{' '}
          {итог.employee_name}. Прежнее назначение закрыто предыдущим днём.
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
    <ФормаПанели
      onSubmit={отправить}
      onCancel={onClose}
      безПрава={можно ? null : ТЕКСТЫ_ПЕРЕВОДА.безПрава}
      ошибка={перевести.error}
      отказ={отказ}
      кнопка="Перевести"
      ждём="Переводим…"
      pending={перевести.isPending}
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
        error={ошибки.post}
        emptyNote="У объекта нет ни одного поста: заведите пост в карточке объекта."
        разряд={false}
      />
      <LegalEntityField
        id={`перевод-юрлицо-${id}`}
        required={false}
        value={legalId}
        onChange={setLegal}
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
        error={ошибки.from}
        hint="Прежнее назначение закроется предыдущим днём — дырки в табеле не будет."
      />
      <TextField
        id={`перевод-основание-${id}`}
        label="Основание"
        placeholder="Приказ, просьба заказчика"
        value={основание}
        onChange={setОснование}
        hint="Необязательно, но объясняет через полгода, почему человек сменил объект."
      />
    </ФормаПанели>
  );
}
