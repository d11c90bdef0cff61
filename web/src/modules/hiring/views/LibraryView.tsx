// The view «Ответы помощника»: the library of approved phrases, the only source of the assistant's
// outgoing words, grouped by the step of the conversation on which each phrase lives. Full width:
// all of a phrase fits in its row.
// Decisions:
// - Groups follow the script's order. A step the script no longer has keeps its phrases visible in
//   a group after every known step ("Шаг вне сценария: …"), since the log still refers to them; it
//   offers no new phrase, because nothing can be created on a step that does not exist.
// - The frequent action (edit) stands in the row; the rare ones sit under the shared "Ещё" menu,
//   each present for the states where it applies whatever the person's rights: a missing right is
//   explained on pressing. A retired phrase keeps only «Убрать».
// - The in-row editor refuses a blank text and holds at most 2000 characters, the service's limit,
//   so a change that cannot pass is never sent; on an approved phrase it says that the change goes
//   out without a second approval (editing keeps the status: a step usually has one approved
//   phrase, and resetting it would leave the assistant without words mid-conversation).
// - One editor, one delete question and one refusal note at a time, local to the view and lost when
//   it is left. Every action goes through the action layer, one row per phrase (an approval or a
//   retirement with its own key): while any approval or retirement is pending, another is refused
//   in words; the row itself says «Утверждаем…» or «Выводим…», since the pressed menu item
//   vanished with the menu.
// - A phrase's text is the company's own words and is shown exactly as written, line breaks kept,
//   as plain text.
// - The new-phrase action is offered once per screen: on the toolbar while there are rows, in the
//   empty state otherwise.
// - Each phrase stands in its own boundary; a phrase without a readable step goes to a group of
//   its own titled with the marker's words, so the other groups keep their order.
import { RiAddLine, RiBookOpenLine, RiFilterOffLine } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import { fieldError, NOT_SENT, RefusalLine, ServerRefusal, useOneActionPerItem } from '@/shared/forms';
import { countLabel, pluralRu } from '@/shared/text/plural';
import { formatDateDMY, parseMoment } from '@/shared/time/format';
import { МенюДействий, type ПунктДействия } from '@/shared/ui/action-menu';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { Hint } from '@/shared/ui/hint';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextArea } from '@/shared/ui/text-area';
import { Toolbar } from '@/shared/ui/toolbar';
import type { LibraryEntry, LibraryStatus, ScriptStep } from '../api/dialogs';
import { useCan } from '../components/gate';
import { непусто } from '../components/когда';
import { LIBRARY_STATUS_TITLES, PHRASE_FORMS, type BadgeColor } from '../dictionaries';
import { НАПИШИТЕ_ТЕКСТ, phraseKindTitle, ПРЕДЕЛ_ТЕКСТА } from '../panels/NewPhrasePanel';
import {
  useAccountsQuery,
  useApprovePhraseMutation,
  useDeletePhraseMutation,
  useEditPhraseMutation,
  useLibraryQuery,
  useRetirePhraseMutation,
  useScriptQuery,
  type LibraryParams,
} from '../queries';
import {
  BLANK,
  FILTER_ACCOUNT,
  FILTER_STATUS,
  FILTER_STEP,
  filterValue,
  openPanelHref,
  PANEL_NEW_PHRASE,
  type HiringRoute,
} from '../route';
import type { SearchState } from '@/shared/routing/search';
import { useSetFilter } from '../components/RecordList';
import { listCaption, RecordBlock, recordId } from '../components/read-fields';
import { isolate } from '@/shared/text/isolate';
import { UNREADABLE } from '@/shared/ui/unreadable';

export const CONFIGURE = 'hiring.assistant.configure';
/** How many characters of a phrase head its menu. */
export const ШАПКА_МЕНЮ = 48;

export const РЕШЕНИЕ_УХОДИТ =
  'Решение по формулировке уже уходит на сервер, ждём ответ. Второй раз не отправляем.';
export const ПРАВКА_УХОДИТ = 'Изменение уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const УДАЛЕНИЕ_УХОДИТ = 'Формулировка уже убирается, ждём ответ сервера. Второй запрос не отправляем.';
export const БЕЗ_ВТОРОГО_УТВЕРЖДЕНИЯ =
  'Формулировка утверждена: изменение уйдёт без второго утверждения — помощник начнёт говорить новый текст сразу после сохранения.';

export function нетПраваРешать(что: 'Утверждать формулировки' | 'Выводить формулировки из обращения') {
  return `${что} может тот, кто настраивает помощника, — обычно администратор. Это отдельное право, оно не совпадает с правом заводить формулировки.`;
}

const ЦВЕТА: Readonly<Record<LibraryStatus, BadgeColor>> = {
  draft: 'orange',
  approved: 'green',
  retired: 'gray',
};

export function phraseStatusColor(status: string): BadgeColor {
  return Object.prototype.hasOwnProperty.call(ЦВЕТА, status) ? ЦВЕТА[status as LibraryStatus] : 'gray';
}

/** The address as the library query: the step, the state and the account. */
export function libraryQueryFromRoute(search: SearchState): LibraryParams {
  const params: LibraryParams = {};
  const step = filterValue(search, FILTER_STEP);
  const status = filterValue(search, FILTER_STATUS);
  const account = filterValue(search, FILTER_ACCOUNT);
  if (step) params.step_code = step;
  if (status) params.status = status;
  if (account) params.account_id = account;
  return params;
}

export interface Группа {
  code: string;
  title: string;
  order: number;
  /** The script has this step. */
  known: boolean;
  items: LibraryEntry[];
}

const ruCollator = new Intl.Collator('ru');

/** Phrases by step, in the script's order; steps outside the script after every known one. */
export function погруппам(items: readonly LibraryEntry[], steps: readonly ScriptStep[]): Группа[] {
  const groups = new Map<string, Группа>();
  for (const e of items) {
    const code = typeof e?.step_code === 'string' ? e.step_code : '';
    let g = groups.get(code);
    if (!g) {
      const step = steps.find((s) => s?.code === code);
      g = step
        ? { code, title: step.title, order: step.order_no, known: true, items: [] }
        : {
            code,
            title: `Шаг вне сценария: ${code === '' ? UNREADABLE : isolate(code)}`,
            order: Number.POSITIVE_INFINITY,
            known: false,
            items: [],
          };
      groups.set(code, g);
    }
    g.items.push(e);
  }
  return [...groups.values()].sort((a, b) =>
    a.order !== b.order ? (a.order < b.order ? -1 : 1) : ruCollator.compare(a.code, b.code),
  );
}

/** The start of a phrase for its menu's heading: whole up to 48 characters, else cut at a space. */
export function началоФразы(text: string): string {
  const flat = text.replace(/\s+/g, ' ').trim();
  if (flat.length <= ШАПКА_МЕНЮ) return flat;
  const cut = flat.slice(0, ШАПКА_МЕНЮ);
  const space = cut.lastIndexOf(' ');
  return `${space > 0 ? cut.slice(0, space) : cut}…`;
}

const РАЗ = ['раз', 'раза', 'раз'] as const;

/** Who made a phrase, who approved it, how often it went out and where it may be said. */
export function происхождение(e: LibraryEntry): string {
  const части = [phraseKindTitle(e.kind)];
  части.push(непусто(e.author_name) ? `завёл ${e.author_name}` : 'кто завёл — не записано');
  if (непусто(e.approved_by_name)) {
    const когда = parseMoment(e.approved_at);
    части.push(`утвердил ${e.approved_by_name}${когда ? `, ${formatDateDMY(когда)}` : ''}`);
  } else if (e.status === 'draft') {
    части.push('ещё не утверждена');
  }
  части.push(
    e.usage_count === 0
      ? 'ни разу не отправлялась'
      : `отправлена ${e.usage_count} ${pluralRu(e.usage_count, РАЗ)}`,
  );
  if (e.account_id === null) части.push('общая для всех записей');
  return части.join(' · ');
}

type Действие = 'approve' | 'retire';

interface Отказ {
  entryId: string;
  text: string;
}

const СОСТОЯНИЯ = (Object.keys(LIBRARY_STATUS_TITLES) as LibraryStatus[]).map((s) => ({
  value: s,
  label: LIBRARY_STATUS_TITLES[s],
}));

export function LibraryView({ route }: { route: HiringRoute }) {
  const params = libraryQueryFromRoute(route.search);
  const библиотека = useLibraryQuery(params);
  const сценарий = useScriptQuery(params.account_id);
  const записи = useAccountsQuery();
  const можноРешать = useCan(CONFIGURE);
  const правка = useOneActionPerItem(useEditPhraseMutation(), { pendingText: ПРАВКА_УХОДИТ });
  const удаление = useOneActionPerItem(useDeletePhraseMutation(), { pendingText: УДАЛЕНИЕ_УХОДИТ });
  const одобрение = useOneActionPerItem(useApprovePhraseMutation(), { pendingText: РЕШЕНИЕ_УХОДИТ });
  const вывод = useOneActionPerItem(useRetirePhraseMutation(), { pendingText: РЕШЕНИЕ_УХОДИТ });
  const словаСлоя = (entryId: string) =>
    одобрение.of(entryId).refusal ??
    вывод.of(entryId).refusal ??
    правка.of(entryId).refusal ??
    удаление.of(entryId).refusal;

  const [правим, setПравим] = useState<{ entryId: string; text: string; error: string | null } | null>(null);
  const [спросили, setСпросили] = useState<string | null>(null);
  const [отказ, setОтказ] = useState<Отказ | null>(null);
  // Errors shown under the row whose action failed: the mutations keep only the latest one.
  const [ошибкаСтроки, setОшибкаСтроки] = useState<{ entryId: string; error: unknown } | null>(null);

  const поставить = useSetFilter(route);

  const отобрано = Boolean(params.step_code || params.status || params.account_id);
  const новая = openPanelHref(route, PANEL_NEW_PHRASE, params.step_code ?? BLANK);
  const шаги = сценарий.data?.items ?? [];
  const data = библиотека.data;

  const сбой = (entryId: string) => (error: unknown) => setОшибкаСтроки({ entryId, error });
  const начать = (entryId: string) => {
    if (отказ?.entryId === entryId) setОтказ(null);
    if (ошибкаСтроки?.entryId === entryId) setОшибкаСтроки(null);
  };

  const решить = (действие: Действие, e: LibraryEntry) => {
    if (!можноРешать)
      return setОтказ({
        entryId: e.id,
        text: нетПраваРешать(
          действие === 'approve' ? 'Утверждать формулировки' : 'Выводить формулировки из обращения',
        ),
      });
    if (одобрение.anyPending || вывод.anyPending) return setОтказ({ entryId: e.id, text: РЕШЕНИЕ_УХОДИТ });
    setОтказ(null);
    начать(e.id);
    (действие === 'approve' ? одобрение : вывод).run(e.id, (key) => ({ entryId: e.id, key }), {
      onError: сбой(e.id),
    });
  };

  const изменить = (e: LibraryEntry) => {
    начать(e.id);
    setОтказ(null);
    setСпросили(null);
    setПравим({ entryId: e.id, text: e.text, error: null });
  };

  const сохранить = () => {
    if (!правим) return;
    const { entryId, text } = правим;
    setОтказ(null);
    правка.run(
      entryId,
      () => {
        if (text.trim() === '') {
          setПравим({ ...правим, error: НАПИШИТЕ_ТЕКСТ });
          return NOT_SENT;
        }
        начать(entryId);
        setПравим({ ...правим, error: null });
        return { entryId, text };
      },
      { onSuccess: () => setПравим((p) => (p?.entryId === entryId ? null : p)), onError: сбой(entryId) },
    );
  };

  const убрать = (entryId: string) => {
    setОтказ(null);
    удаление.run(
      entryId,
      () => {
        начать(entryId);
        return entryId;
      },
      {
        onSuccess: () => setСпросили((s) => (s === entryId ? null : s)),
        onError: сбой(entryId),
      },
    );
  };

  const строка = (e: LibraryEntry) => {
    const редактор = правим?.entryId === e.id ? правим : null;
    const пункты: ПунктДействия[] = [
      ...(e.status === 'draft' ? [{ подпись: 'Утвердить', выполнить: () => решить('approve', e) }] : []),
      ...(e.status === 'draft' || e.status === 'approved'
        ? [{ подпись: 'Вывести из обращения', выполнить: () => решить('retire', e) }]
        : []),
      {
        подпись: 'Убрать',
        опасное: true,
        выполнить: () => {
          начать(e.id);
          setОтказ(null);
          setСпросили(e.id);
        },
      },
    ];
    const идёт = одобрение.of(e.id).pending ? 'Утверждаем…' : вывод.of(e.id).pending ? 'Выводим…' : null;
    return (
      <li
        key={e.id}
        className="flex flex-col gap-2 border-b border-stroke-soft-200 py-3 last:border-b-0"
        data-формулировка={e.id}
      >
        <div className="flex items-start justify-between gap-4">
          <div className="flex min-w-0 flex-1 flex-col gap-1">
            {редактор ? (
              <div className="flex flex-col gap-2">
                <TextArea
                  id={`phrase-edit-${e.id}`}
                  label="Текст формулировки"
                  rows={3}
                  maxLength={ПРЕДЕЛ_ТЕКСТА}
                  value={редактор.text}
                  onChange={(text) => setПравим({ ...редактор, text })}
                  error={редактор.error ?? fieldError(правка.of(e.id).error, 'text')}
                  hint={
                    e.status === 'approved'
                      ? `Это слова, которые помощник отправит соискателю. ${БЕЗ_ВТОРОГО_УТВЕРЖДЕНИЯ}`
                      : 'Это слова, которые помощник отправит соискателю.'
                  }
                />
                <div className="flex flex-wrap items-center gap-2">
                  <Button.Root
                    variant="primary"
                    mode="filled"
                    size="xsmall"
                    type="button"
                    onClick={сохранить}
                  >
                    {правка.of(e.id).pending ? 'Сохраняем…' : 'Сохранить'}
                  </Button.Root>
                  <Button.Root
                    variant="neutral"
                    mode="stroke"
                    size="xsmall"
                    type="button"
                    onClick={() => setПравим(null)}
                  >
                    Отмена
                  </Button.Root>
                </div>
              </div>
            ) : (
              <p
                className="whitespace-pre-wrap break-words text-paragraph-sm text-text-strong-950"
                data-текст=""
              >
                {e.text}
              </p>
            )}
            <span className="text-paragraph-xs text-text-sub-600">{происхождение(e)}</span>
          </div>
          <div className="flex shrink-0 flex-col items-end gap-2">
            <Badge.Root
              variant="lighter"
              size="medium"
              color={phraseStatusColor(e.status)}
              data-состояние={e.status}
            >
              {e.status_title}
            </Badge.Root>
            {!редактор && (
              <div className="flex flex-wrap items-center justify-end gap-2">
                {идёт && <span className="text-paragraph-xs text-text-sub-600">{идёт}</span>}
                <Button.Root
                  variant="neutral"
                  mode="stroke"
                  size="xxsmall"
                  type="button"
                  onClick={() => изменить(e)}
                >
                  Изменить
                </Button.Root>
                {спросили === e.id ? (
                  <span
                    className="flex flex-wrap items-center gap-2"
                    role="group"
                    aria-label="Убрать формулировку насовсем?"
                  >
                    <span className="text-paragraph-xs text-text-strong-950">
                      Убрать формулировку насовсем?
                    </span>
                    <Button.Root
                      variant="error"
                      mode="filled"
                      size="xxsmall"
                      type="button"
                      onClick={() => убрать(e.id)}
                    >
                      {удаление.of(e.id).pending ? 'Убираем…' : 'Да, убрать'}
                    </Button.Root>
                    <Button.Root
                      variant="neutral"
                      mode="stroke"
                      size="xxsmall"
                      type="button"
                      onClick={() => setСпросили(null)}
                    >
                      Отмена
                    </Button.Root>
                  </span>
                ) : (
                  <МенюДействий пункты={пункты} подпись={началоФразы(e.text)} />
                )}
              </div>
            )}
          </div>
        </div>
        <RefusalLine text={отказ?.entryId === e.id ? отказ.text : словаСлоя(e.id)} />
        {ошибкаСтроки?.entryId === e.id && (
          <ServerRefusal error={ошибкаСтроки.error} placed={редактор ? ['text'] : []} />
        )}
      </li>
    );
  };

  return (
    <div className="flex min-h-0 min-w-0 flex-1 flex-col">
      <Toolbar
        actions={
          data && data.items.length > 0 ? (
            <Button.Root variant="primary" mode="filled" size="small" asChild>
              <Link to={новая}>
                <Button.Icon as={RiAddLine} />
                Новая формулировка
              </Link>
            </Button.Root>
          ) : undefined
        }
      >
        <div className="w-60">
          <SelectField
            id="library-step"
            label="Шаг разговора"
            value={params.step_code ?? NO_VALUE}
            onChange={(v) => поставить(FILTER_STEP, v === NO_VALUE ? undefined : v)}
            options={шаги.map((s) => ({ value: s.code, label: s.title }))}
            noneLabel="Все шаги"
            placeholder="Все шаги"
            pending={сценарий.isPending}
            failed={сценарий.isError && !сценарий.data}
            failedError={сценарий.error}
            emptyNote="Сценарий разговора пуст: шагов нет, а формулировка живёт на шаге."
          />
        </div>
        <div className="w-56">
          <SelectField
            id="library-status"
            label="Состояние"
            value={params.status ?? NO_VALUE}
            onChange={(v) => поставить(FILTER_STATUS, v === NO_VALUE ? undefined : v)}
            options={СОСТОЯНИЯ}
            noneLabel="Любое состояние"
            placeholder="Любое состояние"
          />
        </div>
        <div className="w-56">
          <SelectField
            id="library-account"
            label="Учётная запись площадки"
            value={params.account_id ?? NO_VALUE}
            onChange={(v) => поставить(FILTER_ACCOUNT, v === NO_VALUE ? undefined : v)}
            options={(записи.data?.items ?? []).map((a) => ({ value: a.id, label: a.title }))}
            noneLabel="Все записи"
            placeholder="Все записи"
            pending={записи.isPending}
            failed={записи.isError && !записи.data}
            failedError={записи.error}
            emptyNote="Учётных записей площадки нет: все формулировки общие."
          />
        </div>
      </Toolbar>
      <div className="flex min-h-0 flex-1 flex-col gap-4 overflow-y-auto p-5 узко:p-4">
        <div className="flex flex-col gap-1">
          <h2 className="text-label-lg text-text-strong-950">
            {listCaption(data, PHRASE_FORMS, 'Ответы помощника')}
          </h2>
          <p className="text-paragraph-sm text-text-sub-600">
            Помощник не сочиняет текст: соискателю уходит только утверждённая формулировка отсюда, выбранная
            по шагу разговора. Ничего сверх библиотеки он сказать не может.
          </p>
          <p className="text-paragraph-sm text-text-sub-600">
            Заводит формулировку рекрутёр и всегда черновиком, утверждает её другой человек — свой черновик
            утвердить нельзя. Вывод из обращения запись не удаляет: она остаётся, на неё ссылается журнал
            переписки, просто помощник её больше не отправляет.
          </p>
        </div>
        <ScreenState
          data={data}
          error={библиотека.error}
          subject="библиотека ответов помощника"
          isEmpty={(d) => d.items.length === 0}
          onRetry={() => void библиотека.refetch()}
          loading={
            <div className="flex flex-col gap-4">
              <Skeleton className="h-32 w-full" />
              <Skeleton className="h-32 w-full" />
            </div>
          }
          empty={
            отобрано ? (
              <EmptyState
                icon={RiFilterOffLine}
                title="Под этот отбор формулировок нет"
                description="Список пуст из-за наложенного отбора, а не потому, что библиотека пуста. Снимите шаг, состояние и учётную запись — и увидите всё, что заведено."
              />
            ) : (
              <EmptyState
                illustration="заметки"
                title="Библиотека ответов пуста"
                description="Пока в библиотеке нет ни одной формулировки, помощник в режиме «отвечает сам» не отправит соискателю ничего: текст он берёт только отсюда. Заведите первую — утвердит её другой человек."
                action={
                  <Button.Root variant="primary" mode="filled" size="small" asChild>
                    <Link to={новая}>
                      <Button.Icon as={RiAddLine} />
                      Новая формулировка
                    </Link>
                  </Button.Root>
                }
              />
            )
          }
        >
          {(d) => (
            <>
              {!params.status && !d.items.some((e) => e?.status === 'approved') && (
                <Hint.Root className="items-start">
                  Утверждённых формулировок нет ни одной: всё, что заведено, ждёт второго человека. Пока их не
                  утвердят, помощник не отправит соискателю ничего.
                </Hint.Root>
              )}
              {погруппам(d.items, шаги).map((g) => (
                <Block
                  key={g.code}
                  title={g.title}
                  icon={RiBookOpenLine}
                  note={countLabel(g.items.length, PHRASE_FORMS)}
                  action={
                    g.known ? (
                      <Button.Root variant="neutral" mode="stroke" size="xxsmall" asChild>
                        <Link to={openPanelHref(route, PANEL_NEW_PHRASE, g.code)}>
                          <Button.Icon as={RiAddLine} />
                          Формулировка
                        </Link>
                      </Button.Root>
                    ) : undefined
                  }
                >
                  <ul className="flex flex-col" aria-label={g.title}>
                    {g.items.map((e, i) => (
                      <RecordBlock
                        key={recordId(e) ?? i}
                        record={e}
                        id={recordId(e)}
                        as="li"
                        className="border-b border-stroke-soft-200 py-3 last:border-b-0"
                      >
                        {() => строка(e)}
                      </RecordBlock>
                    ))}
                  </ul>
                </Block>
              ))}
            </>
          )}
        </ScreenState>
      </div>
    </div>
  );
}
