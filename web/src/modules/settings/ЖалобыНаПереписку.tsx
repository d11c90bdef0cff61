// The block «Жалобы на переписку»: the open complaints from the mobile application and from the
// indecency filter, each decided with one of three buttons.
// Decisions:
// - The copy of the message taken when the complaint was made is shown, never the live message:
//   its author may delete it a minute later, and then there would be nothing to judge. It is
//   plain text with its line breaks kept.
// - One busy mark for the whole block: while a decision is on its way the three buttons of that
//   complaint wait, and another press anywhere in the block is refused in words, so two
//   decisions never race for one list. Each complaint keeps its own key through the action layer:
//   a retry after a lost answer meets the first answer; «уже решили» counts as done.
// - However a decision ends, the list is fetched again: a resolved complaint leaves it, an
//   unresolved one stays and can be decided again. A failed decision also shows its envelope
//   under that complaint until the next decision on it; without it the complaint would quietly
//   come back and the person would believe it handled.
// - No confirmation toast: the complaint leaving the list is the confirmation.
// - Each complaint is read where its card draws it and fails its own card with the marker; a name,
//   the copy of the message and the note stand in boxes isolated for direction, long words wrap.
import { RiChatOffLine } from '@remixicon/react';
import { readList, readOptionalText, readText } from '@/shared/api/types';
import { isolate } from '@/shared/text/isolate';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { ScreenState } from '@/shared/ui/screen-state';
import { formatDateOnly } from '@/shared/time/format';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { recordId, recordKey, ServerText } from '@/layout/server-record';
import { RefusalLine, ServerRefusal, useOneActionPerItem } from '@/shared/forms';
import { alreadyAs } from './press';
import { названиеПовода, РЕШЕНИЯ, type Жалоба, type Решение } from './complaints';
import { useComplaints, useResolveComplaint } from './queries';

export const ПУСТО =
  'Пусто — и это нормальное состояние. Жалобы приходят из приложения: человек выбирает сообщение и нажимает «Пожаловаться». Сюда же попадает то, что поймал отсев непристойного.';
export const ИДЁТ_РЕШЕНИЕ = 'Решение по жалобе уже отправлено, ждём ответ сервера. Второе не отправляем.';

export function заметкаЖалоб(n: number | undefined): string | undefined {
  if (n === undefined) return undefined;
  return n === 0 ? 'Неразобранных нет' : `Неразобранных: ${n}. Обещанный срок ответа — сутки`;
}

export function ЖалобыНаПереписку() {
  const жалобы = useComplaints();
  const решения = useOneActionPerItem(useResolveComplaint(), {
    pendingText: ИДЁТ_РЕШЕНИЕ,
    alreadyDone: alreadyAs({ already_resolved: 'Жалоба уже разобрана.' }),
  });

  const решить = (ж: Жалоба, resolution: Решение) => {
    if (решения.anyPending && !решения.of(ж.id).pending) return решения.refuse(ж.id, ИДЁТ_РЕШЕНИЕ);
    решения.run(ж.id, (key) => ({ id: ж.id, resolution, key }));
  };

  return (
    <Block
      title="Жалобы на переписку"
      icon={RiChatOffLine}
      note={заметкаЖалоб(жалобы.data ? readList(жалобы.data.items).length : undefined)}
    >
      <ScreenState
        data={жалобы.data}
        error={жалобы.error}
        subject="список жалоб на переписку"
        isEmpty={(d) => readList(d.items).length === 0}
        loading={<p className="text-paragraph-sm text-text-sub-600">Смотрим жалобы…</p>}
        empty={<p className="text-paragraph-sm text-text-sub-600">{ПУСТО}</p>}
        onRetry={() => void жалобы.refetch()}
      >
        {(d) => (
          <ul className="flex flex-col gap-3" aria-label="Неразобранные жалобы">
            {readList(d.items).map((ж, i) => {
              const id = recordId(ж);
              const с = решения.of(id ?? '');
              return (
                <li
                  key={recordKey(ж, i)}
                  className="rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200"
                  data-жалоба={id}
                >
                  <RecordBoundary record={id} resetKey={ж}>
                    <ComplaintCard
                      жалоба={ж}
                      занята={с.pending}
                      решить={(r) => решить(ж, r)}
                      отказ={с.refusal}
                      сбой={с.error}
                    />
                  </RecordBoundary>
                </li>
              );
            })}
          </ul>
        )}
      </ScreenState>
    </Block>
  );
}

function ComplaintCard({
  жалоба: ж,
  занята,
  решить,
  отказ,
  сбой,
}: {
  жалоба: Жалоба;
  занята: boolean;
  решить: (r: Решение) => void;
  отказ: string | null;
  сбой: unknown;
}) {
  readText(ж.id, 'id');
  const повод = названиеПовода(readText(ж.reason, 'reason'));
  const автор = readOptionalText(ж.author_name, 'author_name');
  const пожаловался = readOptionalText(ж.reported_by_name, 'reported_by_name');
  const копия = readOptionalText(ж.snapshot, 'snapshot');
  const пояснение = readOptionalText(ж.note, 'note');
  const строка = [
    `· ${formatDateOnly(readOptionalText(ж.created_at, 'created_at'))}`,
    ж.source === 'filter' ? '· поймал отсев' : null,
    автор ? `· автор: ${isolate(автор)}` : null,
    пожаловался ? `· пожаловался: ${isolate(пожаловался)}` : null,
  ].filter((ч): ч is string => ч !== null);
  return (
    <article
      className="flex min-w-0 flex-col gap-2"
      aria-label={`Жалоба: ${isolate(повод)}`}
      aria-busy={занята || undefined}
    >
      <p className="text-paragraph-sm text-text-sub-600 [overflow-wrap:anywhere]">
        <strong className="text-label-sm text-text-strong-950">
          <ServerText>{повод}</ServerText>
        </strong>{' '}
        {строка.join(' ')}
      </p>
      {копия && (
        <p className="whitespace-pre-wrap rounded-lg bg-bg-weak-50 px-3 py-2 text-paragraph-sm text-text-strong-950 [overflow-wrap:anywhere] [unicode-bidi:isolate]">
          {копия}
        </p>
      )}
      {пояснение && (
        <p className="text-paragraph-sm text-text-sub-600">
          Пояснение: <ServerText>{пояснение}</ServerText>
        </p>
      )}
      <div className="flex flex-wrap gap-2">
        {РЕШЕНИЯ.map((р) => (
          <Button.Root
            key={р.код}
            type="button"
            size="xsmall"
            variant={р.опасное ? 'error' : 'neutral'}
            mode="stroke"
            disabled={занята}
            onClick={() => решить(р.код)}
          >
            {р.кнопка}
          </Button.Root>
        ))}
      </div>
      <ServerRefusal error={сбой} />
      <RefusalLine text={отказ} />
    </article>
  );
}
