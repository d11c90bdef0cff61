// The assistant's body: the question field, the examples of what may be asked, and the answer with
// the figures it was made of.
// Decisions:
// - A question handed over from the palette is asked at once, once, with an empty history: the
//   person already typed it and pressed Enter, and a second "Спросить" would confirm a harmless
//   action twice. The request is put off to the next tick and the deferral cancelled when the bar
//   is torn down, so the development double mount sends it exactly once and its answer is seen.
// - A second send while an answer is awaited sends nothing and says so: the question goes through
//   the action layer, whose latch holds two presses within one frame to one request. It carries no
//   idempotency key: a repeated question must get a fresh answer, never a replay of the first. The
//   button is marked busy, never disabled.
// - The history (newest first, at most five) goes with every question: the server completes a
//   month or a surname from what was asked before ("а за июнь?" after a question about a person),
//   but only if the client sends it.
// - Who composed the sentence is always said (numbers are computed by code, the wording may be a
//   machine's): the note when there is one, else the model's line with the source, else the source.
// - The answer's link is followed only when it is a path inside the program; any other value gives
//   no "Открыть экран" (server text is text, never an address to another site).
// - An answer one version off fails its own part, never the dialog: its lists come read by their
//   shapes (an absent list of figures is an empty one), a figure whose title or value is no text
//   shows the marker in its row, a phrase that is no text shows the marker in its place, and a
//   note or source that is no text is left out of the signature. The server's words stand in
//   their own boxes: isolated for direction, long words wrapped.
import { RiArrowRightSLine, RiSparkling2Line } from '@remixicon/react';
import { useEffect, useRef, useState, type FormEvent } from 'react';
import type { AssistantAnswer } from '@/shared/api/endpoints/assistant';
import { ASK_HISTORY_LIMIT } from '@/shared/api/endpoints/assistant';
import { fieldError, NOT_SENT, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { этоПутьПрограммы } from '@/shared/routing/paths';
import { NAME_BOX } from '@/shared/org/names';
import * as Button from '@/shared/ui/button';
import * as Input from '@/shared/ui/input';
import * as LinkButton from '@/shared/ui/link-button';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { примерыКаталога, useAsk, useAssistantQueries } from './queries';

export const ЗАМЕТКА_ПУСТО = 'напишите вопрос: например, «сколько денег в полях»';
export const ЗАМЕТКА_ЖДЁМ = 'уже считаю, ответ вот-вот придёт';

export interface AssistantBarProps {
  /** The question from the palette; empty: nothing is asked by itself. */
  initialQuestion: string;
  /** Follows an answer's in-app link (the dialog closes and navigates). */
  onFollowLink: (path: string) => void;
}

/** Text of the answer that must be there: it throws for anything else (the marker takes it). */
function нужныйТекст(value: unknown, field: string): string {
  if (typeof value === 'string' && value.trim() !== '') return value;
  throw Object.assign(new Error(`поле «${field}» пришло не текстом`), { field });
}

/** Who composed the answer's sentence, as shown under it. */
export function подписьОтвета(ответ: Pick<AssistantAnswer, 'note' | 'by_model' | 'source'>): string {
  const текст = (value: unknown) => (typeof value === 'string' ? value.trim() : '');
  const заметка = текст(ответ.note);
  if (заметка) return заметка;
  const источник = текст(ответ.source);
  const модель = 'Фразу составила модель по данным системы';
  if (ответ.by_model === true) return источник ? `${модель} · ${источник}` : модель;
  return источник;
}

export function AssistantBar({ initialQuestion, onFollowLink }: AssistantBarProps) {
  const [поле, setПоле] = useState(initialQuestion);
  const [заметка, setЗаметка] = useState<string | null>(null);
  const [ответ, setОтвет] = useState<AssistantAnswer | null>(null);
  const история = useRef<string[]>([]);
  const спросить = useOneAction(useAsk(), { pendingText: ЗАМЕТКА_ЖДЁМ, readingText: ЗАМЕТКА_ЖДЁМ });
  const каталог = useAssistantQueries();
  const примеры = каталог.data ? примерыКаталога(каталог.data.items) : [];

  const отправить = (текст: string) => {
    const ушёл = спросить.run(
      () => {
        const вопрос = текст.trim();
        setЗаметка(вопрос === '' ? ЗАМЕТКА_ПУСТО : null);
        return вопрос === '' ? NOT_SENT : { question: вопрос, history: история.current };
      },
      { onSuccess: (r) => setОтвет(r ?? null) },
    );
    if (ушёл) история.current = [текст.trim(), ...история.current].slice(0, ASK_HISTORY_LIMIT);
  };

  // The palette's question, once, on the next tick (see the decisions above).
  const первый = useRef(initialQuestion);
  const отправитьСсылка = useRef(отправить);
  отправитьСсылка.current = отправить;
  useEffect(() => {
    if (первый.current.trim() === '') return;
    const таймер = setTimeout(() => отправитьСсылка.current(первый.current));
    return () => clearTimeout(таймер);
  }, []);

  const поОтправке = (e: FormEvent) => {
    e.preventDefault();
    отправить(поле);
  };

  const ожидание = спросить.pending;
  const ошибка = ожидание ? null : спросить.error;
  const показан = ожидание || ошибка != null ? null : ответ;
  const ссылка = показан?.link && этоПутьПрограммы(показан.link) ? показан.link : null;
  const словаПоля = fieldError(спросить.error, 'question');

  return (
    <div className="flex flex-col gap-4">
      <form className="flex items-center gap-2" onSubmit={поОтправке}>
        <Input.Root size="small" className="min-w-0 flex-1">
          <Input.Wrapper>
            <Input.Icon as={RiSparkling2Line} />
            <Input.Input
              aria-label="Вопрос про деньги"
              value={поле}
              onChange={(e) => {
                setПоле(e.target.value);
                setЗаметка(null);
                спросить.refuse(null);
              }}
              placeholder={
                примеры[0] ? `Спросите про деньги: ${примеры[0]}` : 'Спросите про деньги своими словами'
              }
              autoComplete="off"
              autoFocus
            />
          </Input.Wrapper>
        </Input.Root>
        <Button.Root type="submit" size="small" aria-busy={ожидание || undefined}>
          {ожидание ? 'Считаю…' : 'Спросить'}
        </Button.Root>
      </form>
      {заметка && (
        <p role="status" className="text-paragraph-xs text-text-sub-600">
          {заметка}
        </p>
      )}
      <RefusalLine text={спросить.refusal ?? словаПоля} />

      {ожидание ? (
        <p role="status" className="text-paragraph-sm text-text-sub-600">
          Считаю по данным системы…
        </p>
      ) : ошибка ? (
        <ServerRefusal
          error={ошибка}
          placed={['question']}
          action={
            <Button.Root
              variant="neutral"
              mode="stroke"
              size="xxsmall"
              type="button"
              onClick={() => отправить(поле)}
            >
              Повторить
            </Button.Root>
          }
        />
      ) : показан ? (
        <section
          aria-label="Ответ"
          className="flex flex-col gap-3 rounded-xl bg-bg-weak-50 p-4 ring-1 ring-inset ring-stroke-soft-200"
        >
          <p className={`whitespace-pre-line text-paragraph-sm text-text-strong-950 ${NAME_BOX}`}>
            {drawOr(() => нужныйТекст(показан.answer, 'answer'), 'answer')}
          </p>
          {показан.facts.length > 0 && (
            <dl className="flex flex-col gap-1">
              {показан.facts.map((факт, i) => (
                <Факт key={i} факт={факт} />
              ))}
            </dl>
          )}
          <div className="flex min-w-0 items-end justify-between gap-3">
            <p className={`min-w-0 text-paragraph-xs text-text-sub-600 ${NAME_BOX}`}>
              {подписьОтвета(показан)}
            </p>
            {ссылка && (
              <LinkButton.Root
                variant="primary"
                size="small"
                type="button"
                className="shrink-0"
                onClick={() => onFollowLink(ссылка)}
              >
                Открыть экран
                <LinkButton.Icon as={RiArrowRightSLine} />
              </LinkButton.Root>
            )}
          </div>
        </section>
      ) : (
        <Каталог
          загрузка={каталог.isPending}
          сбой={каталог.isError}
          пусто={каталог.data?.items.length === 0}
          примеры={примеры}
          onПример={(пример) => {
            setПоле(пример);
            отправить(пример);
          }}
        />
      )}
    </div>
  );
}

/** One figure of an answer; a title or value that is no text shows the marker in its place. */
function Факт({ факт }: { факт: unknown }) {
  const поле = (field: 'title' | 'value') =>
    drawOr(() => нужныйТекст((факт as Record<string, unknown> | null)?.[field], field), field);
  return (
    <RecordBoundary resetKey={факт}>
      <div className="flex min-w-0 items-baseline justify-between gap-4 text-paragraph-sm">
        <dt className={`min-w-0 text-text-sub-600 ${NAME_BOX}`}>{поле('title')}</dt>
        <dd className={`min-w-0 text-right tabular-nums text-text-strong-950 ${NAME_BOX}`}>
          {поле('value')}
        </dd>
      </div>
    </RecordBoundary>
  );
}

function Каталог({
  загрузка,
  сбой,
  пусто,
  примеры,
  onПример,
}: {
  загрузка: boolean;
  сбой: boolean;
  пусто: boolean;
  примеры: string[];
  onПример: (пример: string) => void;
}) {
  const текст = (слова: string) => <p className="text-paragraph-sm text-text-sub-600">{слова}</p>;
  if (загрузка) return текст('Смотрим, о чём вы можете спросить…');
  if (сбой) return текст('Список вопросов не приехал. Спросить всё равно можно — напишите словами.');
  if (пусто)
    return текст('По вашим правам помощник не отвечает ни на один вопрос. Права выдаёт администратор.');
  return (
    <div className="flex flex-col gap-2">
      {текст('Нажмите пример или спросите своими словами:')}
      <div className="flex flex-wrap gap-2">
        {примеры.map((пример) => (
          <button
            key={пример}
            type="button"
            onClick={() => onПример(пример)}
            className="цель-тача rounded-full px-3 py-1 text-paragraph-xs text-text-sub-600 ring-1 ring-inset ring-stroke-soft-200 transition hover:bg-bg-weak-50 hover:text-text-strong-950 focus:outline-none focus-visible:ring-2 focus-visible:ring-primary-base"
          >
            {пример}
          </button>
        ))}
      </div>
    </div>
  );
}
