// The detail column of the candidates view with no candidate chosen: the queue of disputed
// duplicate pairs, or the invitation to pick a candidate.
// Decisions:
// - An exact phone match is merged by the service itself; pairs alike by surname and first name
//   wait here, because the machine may not decide whether they are one person or two. The queue
//   is no view of its own: a pair has no card and no filters and is decided with two presses.
// - While the queue loads, and when it failed with nothing cached, the plain invitation stands:
//   a spinner or an error in a column the person did not ask for would only be noise. A failed
//   re-read over pairs already shown keeps them and says so above them.
// - «Это один человек» keeps the upper (left) card. Each pair has its own decision, through the
//   action layer with its own key: a pending one refuses a second press (of either button) in
//   words and sends nothing, also two presses in one frame, and a refusal stands in its own block.
// - A pair without signals says that the service named none, instead of an empty "Совпало:".
// - Each pair stands in its own boundary; the names are isolated word by word for direction.
import { RiUserSearchLine } from '@remixicon/react';
import { Link } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState } from '@/shared/ui/screen-state';
import type { CandidateBrief, DuplicateReviewOut } from '../api/candidates';
import { useCan } from '../components/gate';
import { candidateStatusTitle } from '../dictionaries';
import { useDecideDuplicateMutation, useDuplicateReviewsQuery } from '../queries';
import {
  BLANK,
  candidateHref,
  hiringHref,
  openPanelHref,
  PANEL_NEW_CANDIDATE,
  type HiringRoute,
} from '../route';
import { displayName } from '../components/candidate-name';
import { RecordBlock, recordId } from '../components/read-fields';

export const РЕШЕНИЕ_ИДЁТ =
  'Решение по этой паре уже отправлено, ждём ответ сервера. Второй раз не отправляем.';
export const НЕТ_ПРИЗНАКА = 'Признак совпадения сервер не назвал — сравните карточки сами.';

/** "Совпало: фамилия, имя", or the sentence for a pair without signals. */
export function чтоСовпало(signals: readonly string[] | undefined): string {
  const названы = (signals ?? []).filter((s) => s.trim() !== '');
  return названы.length > 0 ? `Совпало: ${названы.join(', ')}` : НЕТ_ПРИЗНАКА;
}

function КарточкаПары({ кандидат }: { кандидат: CandidateBrief }) {
  return (
    <span className="flex min-w-0 items-center justify-between gap-3">
      <LinkButton.Root variant="black" size="medium" underline asChild>
        <Link to={candidateHref(кандидат.id)} className="min-w-0 truncate">
          {displayName(кандидат.display_name)}
        </Link>
      </LinkButton.Root>
      <Badge.Root variant="lighter" size="medium" color="gray" className="shrink-0">
        {candidateStatusTitle(кандидат.status)}
      </Badge.Root>
    </span>
  );
}

function DuplicatePair({ пара }: { пара: DuplicateReviewOut }) {
  const можноРешать = useCan('hiring.candidate.manage');
  const решение = useOneAction(useDecideDuplicateMutation(), {
    pendingText: РЕШЕНИЕ_ИДЁТ,
    remember: `hiring.duplicate:${пара.id}`,
  });

  const решить = (decision: 'merge' | 'separate') =>
    решение.run((key) => ({
      reviewId: пара.id,
      decision,
      keepId: decision === 'merge' ? пара.left.id : null,
      key,
    }));

  return (
    <li
      className="flex flex-col gap-3 rounded-xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200"
      data-пара={пара.id}
    >
      <div className="flex flex-col gap-2">
        <КарточкаПары кандидат={пара.left} />
        <КарточкаПары кандидат={пара.right} />
      </div>
      <p className="text-paragraph-sm text-text-sub-600">{чтоСовпало(пара.signals)}</p>
      <ServerRefusal error={решение.error} />
      {можноРешать ? (
        <div className="flex flex-col gap-2">
          <div className="flex flex-wrap items-center gap-2">
            <Button.Root
              variant="primary"
              mode="filled"
              size="small"
              type="button"
              onClick={() => решить('merge')}
            >
              {решение.busy ? 'Решаем…' : 'Это один человек'}
            </Button.Root>
            <Button.Root
              variant="neutral"
              mode="stroke"
              size="small"
              type="button"
              onClick={() => решить('separate')}
            >
              Это разные люди
            </Button.Root>
          </div>
          <RefusalLine text={решение.refusal} />
          <p className="text-paragraph-xs text-text-sub-600">
            «Один человек» оставит верхнюю карточку: отклики, заметки, метки и квалификация переедут на неё,
            вторая станет ссылкой на первую.
          </p>
        </div>
      ) : (
        <p className="text-paragraph-xs text-text-sub-600">
          Склейка карточек — право старшего рекрутёра: она переносит отклики, заметки и метки на оставленную
          карточку и отменяется только заведением человека заново.
        </p>
      )}
    </li>
  );
}

export function EmptyCandidateDetail({ route }: { route: HiringRoute }) {
  const можноПравить = useCan('hiring.candidate.edit');
  const пары = useDuplicateReviewsQuery('pending');
  const список = пары.data?.items ?? [];

  if (список.length === 0) {
    return (
      <DetailPane>
        <div className="flex h-full items-center justify-center">
          <EmptyState
            icon={RiUserSearchLine}
            title="Кандидат не выбран"
            description="Выберите человека в списке слева — здесь откроется его карточка: контакты и квалификация, отклики с площадки, история этапов и оформление."
            action={
              можноПравить ? (
                <LinkButton.Root variant="primary" size="medium" underline asChild>
                  <Link to={openPanelHref(route, PANEL_NEW_CANDIDATE, BLANK)}>Завести кандидата вручную</Link>
                </LinkButton.Root>
              ) : undefined
            }
          />
        </div>
      </DetailPane>
    );
  }

  return (
    <DetailPane>
      <section aria-labelledby="спорные-пары" className="flex flex-col gap-4 p-5 узко:p-4">
        <div className="flex flex-col gap-1">
          <h2 id="спорные-пары" className="text-label-md text-text-strong-950">
            Спорные совпадения ждут решения
          </h2>
          <p className="text-paragraph-sm text-text-sub-600">
            Совпадение по телефону система склеивает сама. Эти пары похожи фамилией и именем — решить, один
            это человек или два, машина не вправе. Пока решения нет, обе карточки живут отдельно и в воронке
            считаются как двое.
          </p>
        </div>
        {пары.error && <ErrorAlert error={пары.error} />}
        <ul className="flex flex-col gap-3">
          {список.map((пара, i) => (
            <RecordBlock key={recordId(пара) ?? i} record={пара} id={recordId(пара)} as="li" className="py-2">
              <DuplicatePair пара={пара} />
            </RecordBlock>
          ))}
        </ul>
        <div>
          <Button.Root variant="neutral" mode="ghost" size="small" asChild>
            <Link to={hiringHref(route.view, route.search)}>Выбрать кандидата в списке слева</Link>
          </Button.Root>
        </div>
      </section>
    </DetailPane>
  );
}
