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
import { RiChatOffLine } from '@remixicon/react';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { ScreenState } from '@/shared/ui/screen-state';
import { formatDateOnly } from '@/shared/time/format';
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

export function ComplaintsBlock() {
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
    <Block title="Жалобы на переписку" icon={RiChatOffLine} note={заметкаЖалоб(жалобы.data?.items.length)}>
      <ScreenState
        data={жалобы.data}
        error={жалобы.error}
        subject="список жалоб на переписку"
        isEmpty={(d) => d.items.length === 0}
        loading={<p className="text-paragraph-sm text-text-sub-600">Смотрим жалобы…</p>}
        empty={<p className="text-paragraph-sm text-text-sub-600">{ПУСТО}</p>}
        onRetry={() => void жалобы.refetch()}
      >
        {(d) => (
          <ul className="flex flex-col gap-3" aria-label="Неразобранные жалобы">
            {d.items.map((ж) => {
              const с = решения.of(ж.id);
              return (
                <li key={ж.id} data-жалоба={ж.id}>
                  <ComplaintCard
                    жалоба={ж}
                    занята={с.pending}
                    решить={(r) => решить(ж, r)}
                    отказ={с.refusal}
                    сбой={с.error}
                  />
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
  const строка = [
    `· ${formatDateOnly(ж.created_at)}`,
    ж.source === 'filter' ? '· поймал отсев' : null,
    ж.author_name ? `· автор: ${ж.author_name}` : null,
    ж.reported_by_name ? `· пожаловался: ${ж.reported_by_name}` : null,
  ].filter((ч): ч is string => ч !== null);
  return (
    <article
      className="flex flex-col gap-2 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200"
      aria-label={`Жалоба: ${названиеПовода(ж.reason)}`}
      aria-busy={занята || undefined}
    >
      <p className="text-paragraph-sm text-text-sub-600">
        <strong className="text-label-sm text-text-strong-950">{названиеПовода(ж.reason)}</strong>{' '}
        {строка.join(' ')}
      </p>
      {ж.snapshot && (
        <p className="whitespace-pre-wrap break-words rounded-lg bg-bg-weak-50 px-3 py-2 text-paragraph-sm text-text-strong-950">
          {ж.snapshot}
        </p>
      )}
      {ж.note && <p className="text-paragraph-sm text-text-sub-600">Пояснение: {ж.note}</p>}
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

export { ComplaintsBlock as ЖалобыНаПереписку };
