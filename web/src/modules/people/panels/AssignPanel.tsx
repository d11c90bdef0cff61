// The panel "Постановка на объект" (`emp-assign:<employee id>`): one person on one post of one
// site, for a legal entity, from a first day to an optional last day, with a tariff.
// Decisions:
// - One key per filled form, renewed after a success, so the next assignment from the result view
//   is a new form; the press outlives the panel (`people.assign:<id>`).
// - Success keeps the panel open with the server's warnings and the site's staffing; "Поставить
//   ещё на один пост" brings the form back with its values and the new key.
// - "По" is tracked as typed, since the date field gives "" for both empty and half-typed and empty
//   means no end: "30.09.20" is refused, never sent as open-ended.
// - All field errors show at once and block sending; a last day before the first is said on the
//   first day's field; equal days are a one-day assignment.
// - Missing rights never grey the form out: a warning stands and the press explains.
// - Names, site, post and day are each read on their own; names are isolated and wrap.
import { RiCheckboxCircleFill, RiErrorWarningFill } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import type { AssignmentOut } from '@/shared/api/endpoints/people';
import type { PanelContentProps } from '@/layout/panel-registry';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { датаПоНедописана, ДАТА_ПО_НЕДОПИСАНА, последствиеДатыПо } from '@/shared/people/последний-день';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE } from '@/shared/ui/select-field';
import { StaffingNotice, WarningsNotice } from '../components/AssignmentResult';
import {
  buildRateValues,
  EMPTY_RATE_FORM,
  RateFields,
  rateServerErrors,
  безОшибки,
  type RateErrors,
  type RateFormState,
} from '../components/RateFields';
import { ПОЛЯ_РЕЖИМА } from '../components/rate-values';
import { ПРАВО_ПРАВКИ } from '../dictionaries';
import { useCreateAssignmentMutation, useEmployeeQuery } from '../queries';
import { LegalEntityField, PostField, SiteField, ПОЛЯ_МЕСТА } from './place-fields';
import { имяЧеловека } from '@/shared/people/имя';
import { drawOr } from '@/shared/ui/unreadable';
import { дата, текстОбязателен, ТекстСервера } from '../показ';
import { DASH } from '@/shared/money/decimal';

export const ТЕКСТЫ_ПОСТАНОВКИ = {
  безПрава:
    'Права на правку карточек у вас нет: форму можно заполнить, но назначение не сохранится. Право выдаёт администратор.',
  долг: 'На человеке есть непогашенный долг. Постановке это не мешает, но сервер вернёт предупреждение — решать вам.',
  отказБезПрава:
    'Ставить людей на объект может тот, у кого есть право на правку карточек. Попросите администратора выдать его.',
  ждём: 'Назначение уже создаётся, ждём ответ сервера. Второй запрос не отправляем.',
  объект: 'Выберите объект: пост принадлежит объекту, без него список постов пуст.',
  пост: 'Выберите пост: от него зависят часы, разряд и норматив.',
  юрлицо: 'Выберите юрлицо: от него зависит, в чью ведомость попадёт человек.',
  первыйДень: 'Укажите, с какого дня человек заступает.',
  порядокДат: 'Последний день раньше первого: проверьте даты.',
} as const;

export interface ПоляПостановки {
  siteId: string;
  postId: string;
  legalId: string;
  from: string;
  to: string;
  /** "По" as typed: tells a half-typed date from an empty field. */
  toTyped: string;
  rate: RateFormState;
}

type Ошибки = Partial<Record<'site' | 'post' | 'legal' | 'from' | 'to', string>>;

/** Every error of the placing's own fields at once (the tariff is checked by its builder). */
export function ошибкиМеста(
  п: ПоляПостановки,
  т: {
    объект: string;
    пост: string;
    юрлицо: string;
    первыйДень: string;
  },
): Ошибки {
  const e: Ошибки = {};
  if (п.siteId === NO_VALUE) e.site = т.объект;
  if (п.postId === NO_VALUE) e.post = т.пост;
  if (п.legalId === NO_VALUE) e.legal = т.юрлицо;
  if (!п.from) e.from = т.первыйДень;
  else if (п.to && п.to < п.from) e.from = ТЕКСТЫ_ПОСТАНОВКИ.порядокДат;
  if (датаПоНедописана(п.to, п.toTyped)) e.to = ДАТА_ПО_НЕДОПИСАНА;
  return e;
}

export const новыеПоля = (): ПоляПостановки => ({
  siteId: NO_VALUE,
  postId: NO_VALUE,
  legalId: NO_VALUE,
  from: todayIso(),
  to: '',
  toTyped: '',
  rate: EMPTY_RATE_FORM,
});

export function AssignPanel({ id, onClose }: PanelContentProps) {
  const card = useEmployeeQuery(id);
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const поставить = useCreateAssignmentMutation();
  const action = useOneAction(поставить, {
    pendingText: ТЕКСТЫ_ПОСТАНОВКИ.ждём,
    remember: `people.assign:${id}`,
  });
  const [поля, setПоля] = useState<ПоляПостановки>(новыеПоля);
  const [ошибки, setОшибки] = useState<Ошибки>({});
  const [ошибкиТарифа, setОшибкиТарифа] = useState<RateErrors>({});
  const [итог, setИтог] = useState<AssignmentOut | null>(null);
  const сервер = (name: string) => fieldError(action.error, name);
  const задать = (patch: Partial<ПоляПостановки>, снять: keyof Ошибки) => {
    setПоля((п) => ({ ...п, ...patch }));
    setОшибки(({ [снять]: _, ...rest }) => rest);
  };

  const отправить = () =>
    action.run(
      (key) => {
        const найдено = ошибкиМеста(поля, ТЕКСТЫ_ПОСТАНОВКИ);
        const тариф = buildRateValues(поля.rate);
        setОшибки(найдено);
        setОшибкиТарифа(тариф.ok ? {} : тариф.errors);
        if (Object.keys(найдено).length > 0 || !тариф.ok) return NOT_SENT;
        return {
          тело: {
            employee_id: id,
            post_id: поля.postId,
            legal_entity_id: поля.legalId,
            date_from: поля.from,
            date_to: поля.to || null,
            ...тариф.values,
          },
          ключПовтора: key,
        };
      },
      { onSuccess: (a) => setИтог(a ?? null) },
    );

  const шапка = (
    <>
      {card.data ? (
        <p className="text-paragraph-sm text-text-sub-600">
          <ТекстСервера>
            {drawOr(() => имяЧеловека(card.data.display_name), 'display_name', card.data.id)}
          </ТекстСервера>
        </p>
      ) : (
        card.isPending && <Skeleton className="h-4 w-2/3" />
      )}
    </>
  );

  if (итог) {
    return (
      <div className="flex flex-col gap-4">
        {шапка}
        <Alert.Root variant="lighter" status="success" size="small">
          <Alert.Icon as={RiCheckboxCircleFill} />
          <ТекстСервера className="min-w-0">
            Человек поставлен на «{drawOr(() => текстОбязателен(итог.site_name), 'site_name', итог.id)} ·{' '}
            {drawOr(() => текстОбязателен(итог.post_name), 'post_name', итог.id)}» с{' '}
            {drawOr(() => дата(итог.date_from) ?? DASH, 'date_from', итог.id)}:{' '}
            {drawOr(() => имяЧеловека(итог.employee_name), 'employee_name', итог.id)}.
          </ТекстСервера>
        </Alert.Root>
        <WarningsNotice warnings={итог.warnings} />
        <StaffingNotice staffing={итог.staffing} siteName={итог.site_name} />
        <div className="flex flex-wrap items-center gap-2">
          <Button.Root type="button" variant="primary" mode="filled" size="small" onClick={onClose}>
            Готово
          </Button.Root>
          <Button.Root
            type="button"
            variant="neutral"
            mode="stroke"
            size="small"
            onClick={() => {
              action.clear();
              setИтог(null);
            }}
          >
            Поставить ещё на один пост
          </Button.Root>
        </div>
      </div>
    );
  }

  const последствие = последствиеДатыПо(поля.to);
  return (
    <div className="flex flex-col gap-4">
      {шапка}
      {card.data?.has_debt && (
        <Alert.Root variant="lighter" status="warning" size="small">
          <Alert.Icon as={RiErrorWarningFill} />
          {ТЕКСТЫ_ПОСТАНОВКИ.долг}
        </Alert.Root>
      )}
      <PanelForm
        label="Постановка на объект"
        action={action}
        onSubmit={отправить}
        onCancel={onClose}
        noRight={
          можно ? null : { warning: ТЕКСТЫ_ПОСТАНОВКИ.безПрава, refusal: ТЕКСТЫ_ПОСТАНОВКИ.отказБезПрава }
        }
        fields={[...ПОЛЯ_МЕСТА, ...ПОЛЯ_РЕЖИМА[поля.rate.mode]]}
        submitText="Поставить на объект"
        busyText="Ставим на объект…"
        beforeButtons={
          <p className="text-paragraph-xs text-text-sub-600">
            Посты объекта берутся из{' '}
            <Link to="/sites/objects" className="underline">
              раздела «Объекты»
            </Link>
            : если нужного поста нет, его заводят там.
          </p>
        }
      >
        <SiteField
          id={`постановка-объект-${id}`}
          label="Объект"
          value={поля.siteId}
          onChange={(siteId) => {
            if (siteId === поля.siteId) return;
            задать({ siteId, postId: NO_VALUE }, 'site');
          }}
          error={ошибки.site}
          emptyNote="Действующих объектов нет: ставить человека некуда. Заведите объект в разделе «Объекты»."
        />
        <PostField
          id={`постановка-пост-${id}`}
          siteId={поля.siteId}
          value={поля.postId}
          onChange={(postId) => задать({ postId }, 'post')}
          error={ошибки.post ?? сервер('post_id')}
          emptyNote="У объекта нет ни одного поста: заведите пост в карточке объекта, иначе ставить человека не на что."
        />
        <LegalEntityField
          id={`постановка-юрлицо-${id}`}
          value={поля.legalId}
          onChange={(legalId) => задать({ legalId }, 'legal')}
          error={ошибки.legal ?? сервер('legal_entity_id')}
          emptyNote="Юрлиц в справочнике нет. Их заводит администратор в настройках системы."
          hint="От юрлица зависит, в чью ведомость попадёт человек."
        />
        <DateField
          id={`постановка-с-${id}`}
          label="Заступает с"
          required
          value={поля.from}
          onChange={(from) => задать({ from }, 'from')}
          error={ошибки.from ?? сервер('date_from')}
        />
        <DateField
          id={`постановка-по-${id}`}
          label="По"
          value={поля.to}
          onChange={(to, toTyped) => задать({ to, toTyped }, 'to')}
          error={ошибки.to ?? сервер('date_to')}
          hint={
            последствие ?? 'Можно оставить пустым: назначение будет считаться живым, пока его не закроют.'
          }
        />
        <RateFields
          idPrefix={`постановка-тариф-${id}`}
          value={поля.rate}
          onChange={(rate, edited) => {
            setПоля((п) => ({ ...п, rate }));
            setОшибкиТарифа((e) => безОшибки(e, edited));
          }}
          errors={{ ...rateServerErrors(action.error, поля.rate.mode), ...ошибкиТарифа }}
        />
      </PanelForm>
    </div>
  );
}
