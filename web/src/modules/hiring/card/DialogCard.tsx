// The detail column of the view «Переписка»: one conversation with an applicant as its whole log and,
// in a fixed strip at the bottom, the assistant's proposed answers, why it is silent, and the reply.
// What each line says is decided in dialog-rules.ts; this file draws it.
// Decisions:
// - A proposed answer is not part of the log: it stands in its own strip with two buttons and the
//   consequence of each, so nothing looks sent that has not been.
// - What an applicant, the job board or an employee wrote is plain text with its line breaks; an
//   erased text says so and keeps author and time (an empty message and an erased one differ).
// - The body is keyed by the conversation, so a half-typed reply never goes to the wrong person.
// - Every press goes through the action layer with its own key; while any decision is pending a
//   second one is refused for any message (two proposals never go out on one double press).
// - A conversation one server version off fails piece by piece: each message, found value and
//   hand-over stands in its own boundary with the marker.
import { UnreadableField } from '@/shared/api/types';
import { RiArrowGoBackLine, RiChat3Line, RiRobot2Line, RiSettings3Line, RiUserLine } from '@remixicon/react';
import { useEffect, useRef, useState, type FormEvent } from 'react';
import {
  fieldError,
  NOT_SENT,
  RefusalLine,
  RightWarning,
  ServerRefusal,
  useOneAction,
  useOneActionPerItem,
} from '@/shared/forms';
import { Link } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import { DASH } from '@/shared/money/decimal';
import { isolate } from '@/shared/text/isolate';
import { formatDateDMY, formatTimeHM } from '@/shared/time/format';
import * as Alert from '@/shared/ui/alert';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { Hint } from '@/shared/ui/hint';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { TextArea } from '@/shared/ui/text-area';
import { cnExt } from '@/utils/cn';
import type { DialogField, DialogHandoff, DialogLog, DialogMessage } from '../api/dialogs';
import { безПрава, useCan } from '../components/gate';
import { моментИз, непусто } from '../components/когда';
import {
  drawField,
  optionalText,
  RecordBlock,
  recordId,
  requiredText,
  ServerText,
  serviceCode,
  textOrMarker,
} from '../components/read-fields';
import type { BadgeColor } from '../dictionaries';
import {
  useApproveMessageMutation,
  useAssistantSettingsQuery,
  useDialogQuery,
  useDialogsQuery,
  useDiscardMessageMutation,
  useResumeAssistantMutation,
  useScriptQuery,
  useSendMessageMutation,
} from '../queries';
import { candidateHref, openPanelHref, PANEL_ASSISTANT_SETTINGS, type HiringRoute } from '../route';
import { dialogsQueryFromRoute, DialogStatusBadge } from '../views/DialogsList';
import {
  OPERATE,
  CONFIGURE,
  ТЕКСТ_СТЁРТ,
  СТОРОЖ_ПРОШЛО,
  НЕТ_ПРАВА_РЕШАТЬ,
  РЕШЕНИЕ_УХОДИТ,
  НЕТ_ПРАВА_ВЕРНУТЬ,
  УЖЕ_ВОЗВРАЩАЕТСЯ,
  НЕТ_ПРАВА_ПИСАТЬ,
  УЖЕ_УХОДИТ,
  ПУСТОЕ_СООБЩЕНИЕ,
  ПРЕДЕЛ_ОТВЕТА,
  СЛУЖЕБНЫЕ,
  messageStateColor,
  ПОЯСНЕНИЯ,
  нашеСообщение,
  вердиктСторожа,
  строкаСторожа,
  источникЗначения,
  строкаПередачи,
  причинаМолчания,
  type ПричинаМолчания,
} from './dialog-rules';

/** A message's text; one that came as another kind than text is the marker, never "erased". */
function Текст({ текст, id }: { текст: unknown; id: string | undefined }) {
  if (текст != null && typeof текст !== 'string') {
    return drawField(() => {
      throw new UnreadableField('текст', текст);
    }, id);
  }
  return непусто(текст) ? (
    <p
      className="whitespace-pre-wrap text-paragraph-sm text-text-strong-950 [overflow-wrap:anywhere] [unicode-bidi:isolate]"
      data-текст=""
    >
      {текст}
    </p>
  ) : (
    <p className="text-paragraph-sm italic text-text-soft-400" data-текст="стёрт">
      {ТЕКСТ_СТЁРТ}
    </p>
  );
}

/** The badge of a message's state: the service's title, else the state's code as it came. */
function СостояниеСообщения({ m, color }: { m: DialogMessage; color?: BadgeColor }) {
  return drawField(() => {
    const state = serviceCode(m.state, 'state');
    return (
      <Badge.Root
        variant="lighter"
        size="medium"
        color={color ?? messageStateColor(state)}
        data-состояние={state}
      >
        {optionalText(m.state_title, 'state_title') ?? state}
      </Badge.Root>
    );
  }, recordId(m));
}

/** Who wrote a message: the author's title, with the employee's name for an operator. */
function автор(m: DialogMessage): string {
  const title = isolate(requiredText(m.author_title, 'author_title'));
  const name = m.author_kind === 'operator' ? optionalText(m.author_name, 'author_name') : null;
  return name ? `${title} · ${isolate(name)}` : title;
}

function Сообщение({ m }: { m: DialogMessage }) {
  const момент = моментИз(m.created_at);
  const время = момент ? formatTimeHM(момент) : null;
  const id = recordId(m);
  if (m.служебное_площадки === true) {
    return (
      <li
        className="flex flex-col items-center gap-1 px-6 text-center"
        data-сообщение={m.id}
        data-служебное=""
      >
        <span className="text-paragraph-xs text-text-soft-400 [overflow-wrap:anywhere]">
          {drawField(() => [автор(m), ...(время ? [время] : []), 'служебное'].join(' · '), id)}
        </span>
        <Текст текст={m.текст} id={id} />
      </li>
    );
  }
  const наше = нашеСообщение(m);
  const сторож = строкаСторожа(m.сторож);
  const пояснение = Object.prototype.hasOwnProperty.call(ПОЯСНЕНИЯ, m.state) ? ПОЯСНЕНИЯ[m.state] : undefined;
  return (
    <li className={cnExt('flex', наше ? 'justify-end' : 'justify-start')} data-сообщение={m.id}>
      <div
        className={cnExt(
          'flex min-w-0 max-w-[85%] flex-col gap-1 rounded-xl px-3 py-2 ring-1 ring-inset',
          наше ? 'bg-primary-alpha-10 ring-primary-alpha-16' : 'bg-bg-white-0 ring-stroke-soft-200',
        )}
      >
        <div className="flex flex-wrap items-center gap-x-2 gap-y-1 text-paragraph-xs text-text-sub-600">
          <span className="min-w-0 text-label-xs text-text-strong-950 [overflow-wrap:anywhere]">
            {drawField(() => автор(m), id)}
          </span>
          {время && <span>{время}</span>}
          {наше && <СостояниеСообщения m={m} />}
        </div>
        <Текст текст={m.текст} id={id} />
        {пояснение && <p className="text-paragraph-xs text-text-sub-600">{пояснение}</p>}
        {сторож && <p className="text-paragraph-xs text-text-sub-600">{сторож}</p>}
      </div>
    </li>
  );
}

function Лента({ сообщения }: { сообщения: DialogMessage[] }) {
  if (сообщения.length === 0) {
    return (
      <p className="text-paragraph-sm text-text-sub-600">
        Сообщений пока нет: диалог создан откликом, но ни одной реплики в нём ещё не было.
      </p>
    );
  }
  let прежнийДень: string | null = null;
  const строки = сообщения.flatMap((m, i) => {
    const момент = моментИз(m?.created_at);
    const день = момент ? formatDateDMY(момент) : null;
    const линия = день !== null && день !== прежнийДень;
    if (день !== null) прежнийДень = день;
    const id = recordId(m);
    return [
      ...(линия
        ? [
            <li
              key={`день-${id ?? i}`}
              className="text-center text-paragraph-xs text-text-soft-400"
              data-день=""
            >
              {день}
            </li>,
          ]
        : []),
      <RecordBlock key={id ?? i} record={m} id={id} as="li" className="px-3">
        <Сообщение m={m} />
      </RecordBlock>,
    ];
  });
  return (
    <>
      {сообщения.some((m) => m?.служебное_площадки === true) && (
        <Hint.Root className="items-start">{СЛУЖЕБНЫЕ}</Hint.Root>
      )}
      <ol className="flex flex-col gap-3" aria-label="Лента переписки">
        {строки}
      </ol>
    </>
  );
}

/** One found value: the question's title, the value and where it came from. */
function FoundValue({ f, title }: { f: DialogField; title: (code: string) => string }) {
  const id = recordId(f);
  const value = () => {
    const text = optionalText(f.value_text, 'value_text');
    return text === null ? null : <ServerText className="whitespace-pre-wrap">{text}</ServerText>;
  };
  return (
    <FieldRow
      label={title(serviceCode(f.field_code, 'field_code'))}
      value={drawField(value, id)}
      missing="ответа нет: вопрос задан, но значение не разобрано"
      note={drawField(() => источникЗначения(f), id)}
    />
  );
}

function FoundFields({ поля }: { поля: DialogField[] }) {
  const сценарий = useScriptQuery(undefined);
  const шаги = сценарий.data?.items ?? [];
  const название = (code: string) => шаги.find((s) => s?.slot_code === code)?.title ?? code;
  return (
    <Block title="Что выяснено">
      {поля.length === 0 ? (
        <p className="text-paragraph-sm text-text-sub-600">
          Пока ничего: ни один вопрос сценария ещё не получил ответа. Значения появятся здесь по ходу
          разговора, и у каждого будет видно, кем оно проставлено.
        </p>
      ) : (
        <FieldList>
          {поля.map((f, i) => (
            <RecordBlock key={recordId(f) ?? i} record={f} id={recordId(f)} className="py-2">
              <FoundValue f={f} title={название} />
            </RecordBlock>
          ))}
        </FieldList>
      )}
    </Block>
  );
}

function Передачи({ передачи }: { передачи: DialogHandoff[] }) {
  const открытые = передачи.filter((h) => h?.resolved_at == null);
  const порядок = [...открытые, ...передачи.filter((h) => h?.resolved_at != null)];
  return (
    <Block title="Передано человеку">
      <div className="flex flex-col gap-3">
        {открытые.length > 0 && (
          <Hint.Root className="items-start">
            Передача ждёт вас: помощник по этой переписке остановился сам. Ответьте соискателю — передача
            закроется вашим сообщением.
          </Hint.Root>
        )}
        <ul className="flex flex-col gap-3">
          {порядок.map((h, i) => (
            <RecordBlock key={recordId(h) ?? i} record={h} id={recordId(h)} as="li" className="">
              <Передача h={h} />
            </RecordBlock>
          ))}
        </ul>
      </div>
    </Block>
  );
}

function Передача({ h }: { h: DialogHandoff }) {
  const detail = optionalText(h.detail, 'detail');
  return (
    <li className="flex min-w-0 flex-col gap-0.5" data-передача={h.id}>
      <span className="flex flex-wrap items-center gap-2 text-label-sm text-text-strong-950">
        <ServerText>{requiredText(h.reason_title, 'reason_title')}</ServerText>
        <Badge.Root variant="lighter" size="medium" color={h.resolved_at == null ? 'orange' : 'gray'}>
          {h.resolved_at == null ? 'Не закрыта' : 'Закрыта'}
        </Badge.Root>
      </span>
      {detail && (
        <ServerText className="whitespace-pre-wrap text-paragraph-sm text-text-sub-600">{detail}</ServerText>
      )}
      <span className="text-paragraph-xs text-text-soft-400">{строкаПередачи(h)}</span>
    </li>
  );
}

function Предложение({
  m,
  отправляем,
  отклоняем,
  onApprove,
  onDiscard,
}: {
  m: DialogMessage;
  отправляем: boolean;
  отклоняем: boolean;
  onApprove: () => void;
  onDiscard: () => void;
}) {
  const вердикт = вердиктСторожа(m.сторож);
  return (
    <section
      className="flex flex-col gap-2 rounded-xl bg-warning-lighter px-3 py-2 ring-1 ring-inset ring-warning-light"
      aria-label="Помощник предлагает ответ"
      data-предложение={m.id}
    >
      <div className="flex flex-wrap items-center gap-2">
        <span className="text-label-sm text-text-strong-950">Помощник предлагает ответ</span>
        <СостояниеСообщения m={m} color="orange" />
      </div>
      <Текст текст={m.текст} id={recordId(m)} />
      {вердикт?.прошло && <p className="text-paragraph-xs text-text-sub-600">{СТОРОЖ_ПРОШЛО}</p>}
      <div className="flex flex-wrap items-center gap-2">
        <Button.Root variant="primary" mode="filled" size="xsmall" type="button" onClick={onApprove}>
          {отправляем ? 'Отправляем…' : 'Отправить'}
        </Button.Root>
        <Button.Root variant="neutral" mode="stroke" size="xsmall" type="button" onClick={onDiscard}>
          {отклоняем ? 'Отклоняем…' : 'Отклонить'}
        </Button.Root>
      </div>
      <p className="text-paragraph-xs text-text-sub-600">
        Отклонённое наружу не уходит вовсе: соискатель этого текста не увидит, а переписка перейдёт к вам —
        отвечать придётся самому.
      </p>
    </section>
  );
}

function Молчание({
  причина,
  route,
  accountId,
  можноНастраивать,
  можноВести,
  возвращаем,
  onResume,
}: {
  причина: ПричинаМолчания;
  route: HiringRoute;
  accountId: string;
  можноНастраивать: boolean;
  можноВести: boolean;
  возвращаем: boolean;
  onResume: () => void;
}) {
  switch (причина.вид) {
    case 'ждём':
      return <Skeleton className="h-5 w-2/3" />;
    case 'не приехал':
      return (
        <Alert.Root variant="lighter" status="error" size="small" role="status" data-молчание="не приехал">
          <Alert.Icon as={RiRobot2Line} />
          <p>
            Режим помощника по этой учётной записи не приехал: связь с сервером прервалась. Пока неизвестно,
            ответит он сам или нет. Обновите экран.
          </p>
        </Alert.Root>
      );
    case 'нет настроек':
      return (
        <Alert.Root variant="lighter" status="error" size="small" role="status" data-молчание="нет настроек">
          <Alert.Icon as={RiRobot2Line} />
          <p>
            Настройки помощника по этой учётной записи не нашлись, хотя переписка по ней идёт. Откройте раздел
            «Площадка» и проверьте, на месте ли запись.
          </p>
        </Alert.Root>
      );
    case 'выключен':
      return (
        <Alert.Root variant="lighter" status="warning" size="small" role="status" data-молчание="выключен">
          <Alert.Icon as={RiRobot2Line} />
          <div className="flex flex-col gap-2">
            <p>
              Помощник выключен на учётной записи «{причина.account_title}». Он не ответит ни в этой
              переписке, ни в остальных по этой записи: вся она ведётся руками.
            </p>
            {можноНастраивать && (
              <div>
                <Button.Root variant="neutral" mode="stroke" size="xxsmall" asChild>
                  <Link to={openPanelHref(route, PANEL_ASSISTANT_SETTINGS, accountId)}>
                    Открыть режим помощника
                  </Link>
                </Button.Root>
              </div>
            )}
          </div>
        </Alert.Root>
      );
    case 'пауза':
      return (
        <Alert.Root variant="lighter" status="information" size="small" role="status" data-молчание="пауза">
          <Alert.Icon as={RiUserLine} />
          <div className="flex flex-col gap-2">
            <p>
              В эту переписку написал человек, и помощник молчит по ней до явного возврата. Сам он не
              заговорит, даже когда соискатель ответит.
            </p>
            {можноВести && (
              <div>
                <Button.Root variant="neutral" mode="stroke" size="xxsmall" type="button" onClick={onResume}>
                  <Button.Icon as={RiArrowGoBackLine} />
                  {возвращаем ? 'Возвращаем…' : 'Вернуть помощника'}
                </Button.Root>
              </div>
            )}
          </div>
        </Alert.Root>
      );
    case 'сам':
      return (
        <Hint.Root className="items-start" data-молчание="сам">
          Предложенных ответов сейчас нет, и в этом режиме их и не бывает: помощник отвечает сам. Сюда
          попадает только то, что он передал человеку.
        </Hint.Root>
      );
    case 'ждёт соискателя':
      return (
        <Hint.Root className="items-start" data-молчание="ждём">
          Предложенных ответов сейчас нет. Помощник готовит ответ после каждого сообщения соискателя — он
          появится здесь, и наружу уйдёт только после вашего подтверждения.
        </Hint.Root>
      );
  }
}

type Решение = 'одобрить' | 'отклонить';
/** A decision pressed on one proposal. */
interface Нажатие {
  действие: Решение;
  messageId: string;
}

function DialogBody({ route, log }: { route: HiringRoute; log: DialogLog }) {
  const row = log.диалог;
  const можноВести = useCan(OPERATE);
  const можноНастраивать = useCan(CONFIGURE);
  const настройки = useAssistantSettingsQuery();
  // One row per message: its own key; a decision on any message is refused while another travels
  // (checked below, before the press reaches the row's latch).
  const одобрения = useOneActionPerItem(useApproveMessageMutation(row.id), { pendingText: РЕШЕНИЕ_УХОДИТ });
  const отклонения = useOneActionPerItem(useDiscardMessageMutation(row.id), { pendingText: РЕШЕНИЕ_УХОДИТ });
  const возврат = useOneAction(useResumeAssistantMutation(row.id), { pendingText: УЖЕ_ВОЗВРАЩАЕТСЯ });
  const отправка = useOneAction(useSendMessageMutation(row.id), { pendingText: УЖЕ_УХОДИТ });
  const [ответ, setОтвет] = useState('');
  const [ошибкаПоля, setОшибкаПоля] = useState<string | null>(null);
  // The words of the last press: a missing right or a refusal of the layer, by the action pressed.
  const [отказ, setОтказ] = useState<{ право: string } | Нажатие | 'возврат' | 'отправка' | null>(null);
  const [последнееРешение, setПоследнееРешение] = useState<Нажатие | null>(null);
  const решенияПо = (действие: Решение) => (действие === 'одобрить' ? одобрения : отклонения);

  const лента = log.сообщения.filter((m) => m?.state !== 'proposed');
  const предложения = log.сообщения.filter((m) => m?.state === 'proposed');

  const прокрутка = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const el = прокрутка.current;
    if (el) el.scrollTop = el.scrollHeight;
  }, [row.id, лента.length]);

  const решить = (действие: Решение, messageId: string) => {
    if (!можноВести) return setОтказ({ право: НЕТ_ПРАВА_РЕШАТЬ });
    const решения = действие === 'одобрить' ? одобрения : отклонения;
    setОтказ({ действие, messageId });
    if (одобрения.anyPending || отклонения.anyPending) return решения.refuse(messageId, РЕШЕНИЕ_УХОДИТ);
    решения.run(messageId, (key) => {
      setПоследнееРешение({ действие, messageId });
      return { messageId, key };
    });
  };

  const вернуть = () => {
    if (!можноВести) return setОтказ({ право: НЕТ_ПРАВА_ВЕРНУТЬ });
    setОтказ('возврат');
    возврат.run((key) => ({ key }));
  };

  const написать = (e: FormEvent) => {
    e.preventDefault();
    if (!можноВести) return setОтказ({ право: НЕТ_ПРАВА_ПИСАТЬ });
    setОтказ('отправка');
    отправка.run(
      (key) => {
        const чисто = ответ.trim();
        setОшибкаПоля(чисто === '' ? ПУСТОЕ_СООБЩЕНИЕ : null);
        return чисто === '' ? NOT_SENT : { текст: чисто, key };
      },
      { onSuccess: () => setОтвет('') },
    );
  };

  const словаОтказа =
    отказ === null
      ? null
      : отказ === 'возврат'
        ? возврат.refusal
        : отказ === 'отправка'
          ? отправка.refusal
          : 'право' in отказ
            ? отказ.право
            : решенияПо(отказ.действие).of(отказ.messageId).refusal;
  const ошибкаРешения = последнееРешение
    ? решенияПо(последнееРешение.действие).of(последнееРешение.messageId).error
    : null;
  const идёт = (действие: Решение, messageId: string) => решенияПо(действие).of(messageId).pending;

  const причина = причинаМолчания(row, {
    data: настройки.data?.items,
    failed: настройки.isError,
  });

  return (
    <div className="flex h-full min-h-0 flex-col">
      <div
        ref={прокрутка}
        className="flex min-h-0 flex-1 flex-col gap-4 overflow-y-auto p-5 узко:p-4"
        data-лента=""
      >
        {log.передачи.length > 0 && <Передачи передачи={log.передачи} />}
        <FoundFields поля={log.поля} />
        <h3 className="text-label-sm text-text-strong-950">Переписка</h3>
        <Лента сообщения={лента} />
      </div>
      <div
        className="flex shrink-0 flex-col gap-3 border-t border-stroke-soft-200 bg-bg-white-0 p-4"
        data-полоса=""
      >
        {!можноВести && (
          <RightWarning>
            {безПрава(
              'вести эту переписку',
              'Переписку ведут рекрутёр и старший рекрутёр — попросите администратора выдать право.',
            )}
          </RightWarning>
        )}
        {предложения.length > 0 ? (
          предложения.map((m, i) => (
            <RecordBlock key={recordId(m) ?? i} record={m} id={recordId(m)} className="py-2">
              <Предложение
                m={m}
                отправляем={идёт('одобрить', m.id)}
                отклоняем={идёт('отклонить', m.id)}
                onApprove={() => решить('одобрить', serviceCode(m.id, 'id'))}
                onDiscard={() => решить('отклонить', serviceCode(m.id, 'id'))}
              />
            </RecordBlock>
          ))
        ) : (
          <Молчание
            причина={причина}
            route={route}
            accountId={row.account_id}
            можноНастраивать={можноНастраивать}
            можноВести={можноВести}
            возвращаем={возврат.pending}
            onResume={вернуть}
          />
        )}
        <ServerRefusal error={ошибкаРешения} />
        <ServerRefusal error={возврат.error} />
        <form className="flex flex-col gap-2" onSubmit={написать} noValidate aria-label="Ответ соискателю">
          <TextArea
            id={`dialog-reply-${row.id}`}
            label="Написать соискателю"
            rows={3}
            maxLength={ПРЕДЕЛ_ОТВЕТА}
            value={ответ}
            onChange={setОтвет}
            error={ошибкаПоля ?? fieldError(отправка.error, 'текст')}
            placeholder="Ответ соискателю. Уйдёт на площадку от имени компании."
            hint="После вашего сообщения помощник встаёт на паузу по этой переписке и молчит, пока вы не нажмёте «Вернуть помощника»."
          />
          <ServerRefusal error={отправка.error} placed={['текст']} />
          <RefusalLine text={словаОтказа} />
          <div>
            <Button.Root
              variant="primary"
              mode="filled"
              size="small"
              type="submit"
              aria-busy={отправка.pending || undefined}
            >
              {отправка.pending ? 'Отправляем…' : 'Написать соискателю'}
            </Button.Root>
          </div>
        </form>
      </div>
    </div>
  );
}

/** A text of the header, isolated: the dash when missing, the marker's words when of another kind. */
const заголовочныйТекст = (value: unknown, field: string): string =>
  textOrMarker(() => isolate(optionalText(value, field) ?? DASH));

const Скелет = () => (
  <div className="flex flex-col gap-4 p-5">
    <Skeleton className="h-32 w-full" />
    <Skeleton className="h-48 w-full" />
  </div>
);

function DialogCard({ route, dialogId }: { route: HiringRoute; dialogId: string }) {
  const переписка = useDialogQuery(dialogId);
  const можноВидетьКандидата = useCan('hiring.candidate.view');
  const row = переписка.data?.диалог;
  return (
    <DetailPane
      title={
        <span className="flex min-w-0 items-center gap-2">
          <RiChat3Line className="size-5 shrink-0 text-text-sub-600" aria-hidden />
          <span className="shrink-0">Соискатель</span>
          {row && <DialogStatusBadge row={row} />}
          {row && (
            <span className="min-w-0 truncate text-paragraph-xs text-text-sub-600">
              {заголовочныйТекст(row.account_title, 'account_title')} · чат{' '}
              {заголовочныйТекст(row.external_chat_id, 'external_chat_id')}
            </span>
          )}
        </span>
      }
      actions={
        row ? (
          <>
            {row.candidate_id && можноВидетьКандидата && (
              <Button.Root variant="neutral" mode="stroke" size="small" asChild>
                <Link to={candidateHref(row.candidate_id)}>
                  <Button.Icon as={RiUserLine} />
                  Карточка кандидата
                </Link>
              </Button.Root>
            )}
            <Button.Root variant="neutral" mode="stroke" size="small" asChild>
              <Link to={openPanelHref(route, PANEL_ASSISTANT_SETTINGS, row.account_id)}>
                <Button.Icon as={RiSettings3Line} />
                Режим помощника
              </Link>
            </Button.Root>
          </>
        ) : undefined
      }
    >
      <ScreenState
        data={переписка.data}
        error={переписка.error}
        subject="переписка с соискателем"
        isEmpty={() => false}
        onRetry={() => void переписка.refetch()}
        loading={<Скелет />}
        empty={null}
      >
        {(d) => (
          <RecordBlock record={d} id={dialogId} className="p-5">
            <DialogBody route={route} log={d} />
          </RecordBlock>
        )}
      </ScreenState>
    </DetailPane>
  );
}

function NoDialogChosen({ route }: { route: HiringRoute }) {
  const список = useDialogsQuery(dialogsQueryFromRoute(route.search));
  const пусто = список.data !== undefined && список.data.items.length === 0;
  return (
    <DetailPane>
      <div className="flex h-full items-center justify-center">
        {пусто ? (
          <EmptyState
            icon={RiChat3Line}
            title="Здесь будет лента переписки"
            description="Кто и что писал, что помощник выяснил о соискателе, что передано человеку, и поле, чтобы ответить самому."
          />
        ) : (
          <EmptyState
            icon={RiChat3Line}
            title="Переписка не выбрана"
            description="Выберите переписку в списке слева — здесь откроется вся её лента: кто и что писал, что помощник уже выяснил о соискателе, что передано человеку, и поле, чтобы ответить самому."
          />
        )}
      </div>
    </DetailPane>
  );
}

export function DialogDetail({ route }: { route: HiringRoute }) {
  if (route.rowId) return <DialogCard key={route.rowId} route={route} dialogId={route.rowId} />;
  return <NoDialogChosen route={route} />;
}
