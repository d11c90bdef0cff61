// The post-staffing wizard "Поставить людей на пост" (`site-staff`): several people on one post
// with one tariff, opened from the register's selection (id "выбор") or from a site (its id).
// Decisions:
// - One tariff for the batch: it belongs to the post; individual rates come later by a change.
// - The register's selection comes through its one-shot hand-over, read once on opening, so no
//   second wizard inherits it; a reload loses it.
// - Candidates: three queries of at most 200 (reserve, between shifts, everybody); switched off,
//   the first two are joined, on, the third. Fired people are never offered. The search waits
//   250 ms after the last letter; lists stay until new answers; a cut at 200 says so.
// - Ticked people stay ticked when hidden, count in "выбрано" and are all sent.
// - Grade and city stand in the row, not as filters, which would hide higher grades that qualify;
//   a busy person may be placed (the server warns).
// - Success shows the result; "Поставить ещё" clears the selection only. From a site the press
//   outlives the wizard (`people.staff:<site id>`). Each name or answer line fails on its own.
import { RiCheckboxCircleFill, RiErrorWarningFill } from '@remixicon/react';
import { useEffect, useState } from 'react';
import type { BulkAssignmentOut, EmployeeOut, EmployeesQuery } from '@/shared/api/endpoints/people';
import type { PanelContentProps } from '@/layout/panel-registry';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { useSiteQuery } from '@/shared/org/queries';
import { датаПоНедописана, ДАТА_ПО_НЕДОПИСАНА, последствиеДатыПо } from '@/shared/people/последний-день';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { RowCheckbox } from '@/shared/ui/row-checkbox';
import { Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE } from '@/shared/ui/select-field';
import * as Switch from '@/shared/ui/switch';
import { TextField } from '@/shared/ui/text-field';
import { итогПостановки, кнопкаПостановки, укомплектованностьПоста } from '../components/assignment-words';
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
import { имяЧеловека } from '@/shared/people/имя';
import { drawOr } from '@/shared/ui/unreadable';
import { DASH } from '@/shared/money/decimal';
import { statusTitle, ПРАВО_ПРАВКИ } from '../dictionaries';
import { текст, текстОбязателен, ТекстСервера, целое } from '../показ';
import { useCreateAssignmentsBulkMutation, useEmployeesQuery } from '../queries';
import { STAFF_FROM_REGISTRY } from '../route';
import { LegalEntityField, PostField, SiteField, ПОЛЯ_МЕСТА } from './place-fields';
import { взятьВыбор } from './staff-selection';

export const ТЕКСТЫ_МАСТЕРА = {
  безПрава:
    'Права на правку карточек у вас нет: форму можно заполнить, но назначения не сохранятся. Право выдаёт администратор.',
  отказБезПрава:
    'Ставить людей на объект может тот, у кого есть право на правку карточек. Попросите администратора выдать его.',
  ждём: 'Назначения уже создаются, ждём ответ сервера. Второй раз не отправляем.',
  объект: 'Выберите объект: пост принадлежит объекту, без него список постов пуст.',
  пост: 'Выберите пост: от него зависят часы, разряд и норматив.',
  юрлицо: 'Выберите юрлицо: от него зависит, в чью ведомость попадут люди.',
  первыйДень: 'Укажите, с какого дня люди заступают.',
  порядокДат: 'Последний день раньше первого: проверьте даты.',
  никого: 'Отметьте хотя бы одного человека: ставить пока некого.',
  обрезано: 'Показаны первые 200 — уточните поиск',
} as const;

export const ПОТОЛОК_КАНДИДАТОВ = 200;
export const ПАУЗА_ПОИСКА_МС = 250;

/** The three register queries of the candidates for a trimmed search text. */
export function запросыКандидатов(q: string): [EmployeesQuery, EmployeesQuery, EmployeesQuery] {
  const текст = q ? { q } : {};
  return [
    { status: 'reserve', ...текст, limit: ПОТОЛОК_КАНДИДАТОВ },
    { status: 'between_shifts', ...текст, limit: ПОТОЛОК_КАНДИДАТОВ },
    { ...текст, limit: ПОТОЛОК_КАНДИДАТОВ },
  ];
}

/** The candidates shown: never the fired, sorted by surname in Russian order. */
export function кандидаты(списки: readonly (readonly EmployeeOut[])[]): EmployeeOut[] {
  return списки
    .flat()
    .filter((e) => e?.status !== 'fired')
    .sort((a, b) => порядок(a?.last_name, b?.last_name) || порядок(a?.display_name, b?.display_name));
}

/** Russian order of two texts from the server; one that is not text goes last, never throws. */
function порядок(а: unknown, б: unknown): number {
  if (typeof а !== 'string' || typeof б !== 'string')
    return Number(typeof а !== 'string') - Number(typeof б !== 'string');
  return а.localeCompare(б, 'ru');
}

function useAfterPause(значение: string, мс: number): string {
  const [готово, setГотово] = useState(значение);
  useEffect(() => {
    const t = setTimeout(() => setГотово(значение), мс);
    return () => clearTimeout(t);
  }, [значение, мс]);
  return готово;
}

type Ошибки = Partial<Record<'site' | 'post' | 'legal' | 'from' | 'to' | 'people', string>>;

function Кандидат({
  человек,
  отмечен,
  onChange,
}: {
  человек: EmployeeOut;
  отмечен: boolean;
  onChange: (v: boolean) => void;
}) {
  return (
    <li className="flex items-start gap-2 py-1" data-кандидат={человек.id}>
      <RowCheckbox
        id={`кандидат-${человек.id}`}
        label={`Выбрать: ${typeof человек.display_name === 'string' ? человек.display_name : человек.id}`}
        checked={отмечен}
        onCheckedChange={onChange}
      />
      <div className="flex min-w-0 flex-col pt-1.5">
        <ТекстСервера className="text-paragraph-sm text-text-strong-950">
          {drawOr(() => имяЧеловека(человек.display_name), 'display_name', человек.id)}
        </ТекстСервера>
        <ТекстСервера className="text-paragraph-xs text-text-sub-600">
          {drawOr(() => statusTitle(человек.status), 'status', человек.id)}
          {drawOr(
            () => {
              const город = текст(человек.city);
              return город ? ` · ${город}` : '';
            },
            'city',
            человек.id,
          )}
          {человек.guard_category !== null && человек.guard_category !== undefined
            ? drawOr(() => ` · ${целое(человек.guard_category)} разряд`, 'guard_category', человек.id)
            : ''}
          {человек.has_debt === true && <span className="text-warning-base"> · долг</span>}
        </ТекстСервера>
      </div>
    </li>
  );
}

export function StaffPostPanel({ id, onClose }: PanelContentProps) {
  const изРеестра = id === STAFF_FROM_REGISTRY;
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const поставить = useCreateAssignmentsBulkMutation();
  const action = useOneAction(поставить, {
    pendingText: ТЕКСТЫ_МАСТЕРА.ждём,
    remember: изРеестра ? null : `people.staff:${id}`,
  });
  const сервер = (name: string) => fieldError(action.error, name);
  const [выбраны, setВыбраны] = useState<ReadonlySet<string>>(() => new Set(изРеестра ? взятьВыбор() : []));
  const [siteId, setSite] = useState(изРеестра ? NO_VALUE : id);
  const [postId, setPost] = useState(NO_VALUE);
  const [legalId, setLegal] = useState(NO_VALUE);
  const [from, setFrom] = useState(todayIso);
  const [to, setTo] = useState('');
  const [toTyped, setToTyped] = useState('');
  const [тариф, setТариф] = useState<RateFormState>(EMPTY_RATE_FORM);
  const [поиск, setПоиск] = useState('');
  const [все, setВсе] = useState(false);
  const [ошибки, setОшибки] = useState<Ошибки>({});
  const [ошибкиТарифа, setОшибкиТарифа] = useState<RateErrors>({});
  const [итог, setИтог] = useState<BulkAssignmentOut | null>(null);
  const снять = (k: keyof Ошибки) => setОшибки(({ [k]: _, ...rest }) => rest);

  const сайтВыбран = siteId !== NO_VALUE;
  const объект = useSiteQuery(siteId, сайтВыбран);
  const q = useAfterPause(поиск.trim(), ПАУЗА_ПОИСКА_МС);
  const [зРезерв, зМежвахта, зВсе] = запросыКандидатов(q);
  const резерв = useEmployeesQuery(зРезерв);
  const межвахта = useEmployeesQuery(зМежвахта);
  const всеЛюди = useEmployeesQuery(зВсе);
  const вИспользовании = все ? [всеЛюди] : [резерв, межвахта];
  const пришло = вИспользовании.every((r) => r.data !== undefined);
  const список = пришло ? кандидаты(вИспользовании.map((r) => r.data!.items)) : [];
  const обрезано = вИспользовании.some((r) => r.data && r.data.total > r.data.items.length);

  const отметить = (personId: string, v: boolean) =>
    setВыбраны((s) => {
      const next = new Set(s);
      if (v) next.add(personId);
      else next.delete(personId);
      return next;
    });

  const отправить = () =>
    action.run(
      (key) => {
        const найдено: Ошибки = {};
        if (!сайтВыбран) найдено.site = ТЕКСТЫ_МАСТЕРА.объект;
        if (postId === NO_VALUE) найдено.post = ТЕКСТЫ_МАСТЕРА.пост;
        if (legalId === NO_VALUE) найдено.legal = ТЕКСТЫ_МАСТЕРА.юрлицо;
        if (!from) найдено.from = ТЕКСТЫ_МАСТЕРА.первыйДень;
        else if (to && to < from) найдено.from = ТЕКСТЫ_МАСТЕРА.порядокДат;
        if (датаПоНедописана(to, toTyped)) найдено.to = ДАТА_ПО_НЕДОПИСАНА;
        if (выбраны.size === 0) найдено.people = ТЕКСТЫ_МАСТЕРА.никого;
        const значения = buildRateValues(тариф);
        setОшибки(найдено);
        setОшибкиТарифа(значения.ok ? {} : значения.errors);
        if (Object.keys(найдено).length > 0 || !значения.ok) return NOT_SENT;
        return {
          тело: {
            employee_ids: [...выбраны],
            post_id: postId,
            legal_entity_id: legalId,
            date_from: from,
            date_to: to || null,
            ...значения.values,
          },
          ключПовтора: key,
        };
      },
      { onSuccess: (r) => setИтог(r ?? null) },
    );

  const шапка = сайтВыбран && (
    <p className="text-label-sm text-text-strong-950">
      {объект.data ? (
        <ТекстСервера>{drawOr(() => текстОбязателен(объект.data.name), 'name', объект.data.id)}</ТекстСервера>
      ) : объект.isPending ? (
        'загружаем объект…'
      ) : null}
    </p>
  );

  if (итог) {
    const строки = Array.isArray(итог.rows) ? итог.rows : [];
    const невстали = строки.filter((r) => r?.assignment_id === null);
    const сЗамечаниями = строки.filter(
      (r) => r?.assignment_id !== null && (!Array.isArray(r?.warnings) || r.warnings.length > 0),
    );
    return (
      <div className="flex flex-col gap-4">
        {шапка}
        <Alert.Root variant="lighter" status={итог.skipped === 0 ? 'success' : 'warning'} size="small">
          <Alert.Icon as={итог.skipped === 0 ? RiCheckboxCircleFill : RiErrorWarningFill} />
          {drawOr(() => итогПостановки(итог), 'created')}
        </Alert.Root>
        <p className="text-paragraph-sm text-text-strong-950" data-укомплектованность="">
          {drawOr(() => укомплектованностьПоста(итог.staffing), 'staffing')}
        </p>
        {невстали.length > 0 && (
          <section className="flex flex-col gap-1">
            <h3 className="text-label-sm text-text-strong-950">Не встали</h3>
            <ul className="flex flex-col gap-0.5 text-paragraph-sm">
              {невстали.map((r, i) => (
                <li key={r.employee_id ?? i} className="min-w-0">
                  <ТекстСервера>
                    {drawOr(() => имяЧеловека(r.employee_name), 'employee_name', r.employee_id)} —{' '}
                    {drawOr(() => текст(r.skipped_reason) ?? DASH, 'skipped_reason', r.employee_id)}
                  </ТекстСервера>
                </li>
              ))}
            </ul>
          </section>
        )}
        {сЗамечаниями.length > 0 && (
          <section className="flex flex-col gap-1">
            <h3 className="text-label-sm text-text-strong-950">Встали, но есть на что посмотреть</h3>
            <ul className="flex flex-col gap-0.5 text-paragraph-sm">
              {сЗамечаниями.map((r, i) => (
                <li key={r?.employee_id ?? i} className="min-w-0">
                  <ТекстСервера>
                    {drawOr(() => имяЧеловека(r.employee_name), 'employee_name', r?.employee_id)} —{' '}
                    {drawOr(
                      () => r.warnings.map((w) => текстОбязателен(w.message)).join('; '),
                      'warnings',
                      r?.employee_id,
                    )}
                  </ТекстСервера>
                </li>
              ))}
            </ul>
          </section>
        )}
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
              setВыбраны(new Set());
              setИтог(null);
            }}
          >
            Поставить ещё
          </Button.Root>
        </div>
      </div>
    );
  }

  const последствие = последствиеДатыПо(to, 'люди поста');
  return (
    <div className="flex flex-col gap-4">
      {шапка}
      <PanelForm
        label="Поставить людей на пост"
        action={action}
        onSubmit={отправить}
        onCancel={onClose}
        noRight={можно ? null : { warning: ТЕКСТЫ_МАСТЕРА.безПрава, refusal: ТЕКСТЫ_МАСТЕРА.отказБезПрава }}
        fields={['employee_ids', ...ПОЛЯ_МЕСТА, ...ПОЛЯ_РЕЖИМА[тариф.mode]]}
        submitText={кнопкаПостановки(выбраны.size)}
        busyText="Ставим на пост…"
      >
        {изРеестра && (
          <SiteField
            id="мастер-объект"
            label="Объект"
            value={siteId}
            onChange={(v) => {
              if (v === siteId) return;
              setSite(v);
              setPost(NO_VALUE);
              снять('site');
            }}
            error={ошибки.site}
            emptyNote="Действующих объектов нет: ставить людей некуда. Заведите объект в разделе «Объекты»."
          />
        )}
        <PostField
          id={`мастер-пост-${id}`}
          siteId={siteId}
          value={postId}
          onChange={(v) => {
            setPost(v);
            снять('post');
          }}
          error={ошибки.post ?? сервер('post_id')}
          emptyNote="У объекта нет ни одного поста: ставить не на что. Заведите пост на вкладке «Посты»."
        />
        <fieldset className="flex flex-col gap-2" aria-label="Кого ставим">
          <div className="flex items-center justify-between gap-2">
            <span className="text-label-sm text-text-strong-950">Кого ставим</span>
            <span className="text-paragraph-xs text-text-sub-600">выбрано {выбраны.size}</span>
          </div>
          <TextField
            id={`мастер-поиск-${id}`}
            label="Поиск по фамилии"
            type="search"
            placeholder="Тетеревин"
            value={поиск}
            onChange={setПоиск}
          />
          <label className="flex items-center gap-2 text-paragraph-sm text-text-strong-950">
            <Switch.Root
              checked={все}
              onCheckedChange={setВсе}
              aria-label="Показать всех, не только свободных"
            />
            Показать всех, не только свободных
          </label>
          <div
            className="max-h-64 overflow-y-auto rounded-lg px-2 ring-1 ring-inset ring-stroke-soft-200"
            data-кандидаты=""
          >
            {!пришло ? (
              <div aria-hidden className="flex flex-col gap-2 py-2">
                <Skeleton className="h-8 w-full" />
                <Skeleton className="h-8 w-full" />
                <Skeleton className="h-8 w-full" />
              </div>
            ) : список.length === 0 ? (
              <div className="flex flex-col gap-0.5 py-3">
                <p className="text-label-sm text-text-strong-950">
                  {все ? 'Никого не нашлось' : 'Свободных нет'}
                </p>
                <p className="text-paragraph-xs text-text-sub-600">
                  {все
                    ? 'По этой фамилии в реестре никого нет. Проверьте написание.'
                    : 'Ни в резерве, ни на межвахте сейчас никого. Включите «показать всех»: занятого человека поставить можно, мастер про это предупредит.'}
                </p>
              </div>
            ) : (
              <ul className="flex flex-col">
                {список.map((ч) => (
                  <Кандидат
                    key={ч.id}
                    человек={ч}
                    отмечен={выбраны.has(ч.id)}
                    onChange={(v) => {
                      отметить(ч.id, v);
                      снять('people');
                    }}
                  />
                ))}
              </ul>
            )}
          </div>
          {пришло && обрезано && (
            <p className="text-paragraph-xs text-text-sub-600">{ТЕКСТЫ_МАСТЕРА.обрезано}</p>
          )}
          {(ошибки.people ?? сервер('employee_ids')) && (
            <p role="status" className="text-paragraph-xs text-error-base">
              {ошибки.people ?? сервер('employee_ids')}
            </p>
          )}
        </fieldset>
        <LegalEntityField
          id={`мастер-юрлицо-${id}`}
          value={legalId}
          onChange={(v) => {
            setLegal(v);
            снять('legal');
          }}
          error={ошибки.legal ?? сервер('legal_entity_id')}
          emptyNote="Юрлиц в справочнике нет. Их заводит администратор в настройках системы."
          hint="От юрлица зависит, в чью ведомость попадут люди."
        />
        <DateField
          id={`мастер-с-${id}`}
          label="Заступают с"
          required
          value={from}
          onChange={(v) => {
            setFrom(v);
            снять('from');
          }}
          error={ошибки.from ?? сервер('date_from')}
        />
        <DateField
          id={`мастер-по-${id}`}
          label="По"
          value={to}
          onChange={(v, typed) => {
            setTo(v);
            setToTyped(typed);
            снять('to');
          }}
          error={ошибки.to ?? сервер('date_to')}
          hint={
            последствие ?? 'Можно оставить пустым: назначения будут считаться живыми, пока их не закроют.'
          }
        />
        <RateFields
          idPrefix={`мастер-тариф-${id}`}
          value={тариф}
          onChange={(next, edited) => {
            setТариф(next);
            setОшибкиТарифа((e) => безОшибки(e, edited));
          }}
          errors={{ ...rateServerErrors(action.error, тариф.mode), ...ошибкиТарифа }}
        />
      </PanelForm>
    </div>
  );
}
