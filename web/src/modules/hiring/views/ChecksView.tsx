// The journal of blacklist checks: why a person was or was not let through, read top to bottom.
// Full width: a row has no card, the whole event fits in it.
// Decisions:
// - The one filter is the candidate (`f.candidate`), and while it is set the toolbar names it in
//   words: a short journal of one person must never be read as a sign of few checks overall.
// - An empty journal means nobody has been checked yet, never that everybody is clean, and says so.
// - A row without a sign says which of two things it is: a clear check has nowhere for a sign to
//   come from ("совпадений не нашлось"); a match without one says the sign was not recorded.
// - An unknown result code keeps the service's title on a grey badge.
// - Each row stands in its own boundary: a check whose fields came as other kinds shows the marker
//   in its place, and the page hint is said only when the total is a count.
// - Removing the filter replaces the history entry. Without the filter the toolbar has nothing to
//   hold and is not drawn: an empty band above the journal reads as something that failed to load.
import { RiFileList3Line } from '@remixicon/react';
import { Link, useNavigate } from 'react-router';
import { formatDateDMY, formatTimeHM } from '@/shared/time/format';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { Hint } from '@/shared/ui/hint';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, GridSkeleton, ScreenState } from '@/shared/ui/screen-state';
import { Toolbar, ToolbarField } from '@/shared/ui/toolbar';
import type { BlacklistCheckLogOut } from '../api/blacklist';
import { CHECK_FORMS, checkResultColor } from '../dictionaries';
import { useChecksQuery } from '../queries';
import {
  candidateHref,
  FILTER_CANDIDATE,
  filterValue,
  hiringHref,
  setFilter,
  type HiringRoute,
} from '../route';
import { моментИз } from '../components/когда';
import {
  listCaption,
  optionalText,
  pageIsPartial,
  RecordBlock,
  recordId,
  requiredText,
} from '../components/read-fields';
import { isolate } from '@/shared/text/isolate';

/** "14.08.2026 в 10:05", or the words for a missing moment. */
export function когдаСверка(createdAt: unknown): string {
  const момент = моментИз(createdAt);
  return момент ? `${formatDateDMY(момент)} в ${formatTimeHM(момент)}` : 'дата сверки не записана';
}

/** The second line's sign part. */
export function признакСверки(row: Pick<BlacklistCheckLogOut, 'result' | 'signal_title'>): string {
  const признак = optionalText(row.signal_title, 'signal_title')?.trim() ?? '';
  if (признак !== '') return `сработало по признаку «${признак}»`;
  return row.result === 'clear' ? 'совпадений не нашлось' : 'признак совпадения не записан';
}

function СтрокаСверки({ row }: { row: BlacklistCheckLogOut }) {
  return (
    <li
      className="flex items-start justify-between gap-4 border-b border-stroke-soft-200 px-5 py-3 last:border-b-0"
      data-сверка-строка={row.id}
    >
      <div className="flex min-w-0 flex-col gap-0.5">
        <span className="text-label-sm text-text-strong-950">{когдаСверка(row.created_at)}</span>
        <span className="text-paragraph-sm text-text-sub-600">
          {isolate(requiredText(row.stage_title, 'stage_title'))} · {признакСверки(row)}
        </span>
        {(row.candidate_id || row.entry_id) && (
          <span className="flex flex-wrap gap-x-4 gap-y-1 pt-0.5">
            {row.candidate_id && (
              <LinkButton.Root variant="gray" size="small" underline asChild>
                <Link to={candidateHref(row.candidate_id)}>Кандидат</Link>
              </LinkButton.Root>
            )}
            {row.entry_id && (
              <LinkButton.Root variant="gray" size="small" underline asChild>
                <Link to={hiringHref('blacklist', undefined, row.entry_id)}>Запись чёрного списка</Link>
              </LinkButton.Root>
            )}
          </span>
        )}
      </div>
      <Badge.Root variant="lighter" size="medium" color={checkResultColor(row.result)} className="shrink-0">
        {row.result_title}
      </Badge.Root>
    </li>
  );
}

export function ChecksView({ route }: { route: HiringRoute }) {
  const navigate = useNavigate();
  const кандидат = filterValue(route.search, FILTER_CANDIDATE) || undefined;
  const журнал = useChecksQuery(кандидат);
  const data = журнал.data;
  const всеСверки = hiringHref(route.view, setFilter(route.search, FILTER_CANDIDATE, undefined));

  return (
    <div className="flex min-h-0 flex-1 flex-col">
      {кандидат && (
        <Toolbar
          actions={
            <Button.Root
              variant="neutral"
              mode="stroke"
              size="small"
              type="button"
              onClick={() => navigate(всеСверки, { replace: true })}
            >
              Показать все сверки
            </Button.Root>
          }
        >
          <ToolbarField label="Отбор">Сверки одного кандидата</ToolbarField>
        </Toolbar>
      )}
      <div className="min-h-0 flex-1 overflow-y-auto bg-bg-weak-50 p-5 узко:p-4">
        <Block
          title={listCaption(data, CHECK_FORMS, 'Журнал сверок')}
          icon={RiFileList3Line}
          note="Сверка идёт сама при приёме отклика и при оформлении. Здесь видно, почему человека не пустили."
          flush
        >
          <ScreenState
            data={data}
            error={журнал.error}
            subject="журнал сверок по чёрному списку"
            isEmpty={(d) => d.items.length === 0}
            onRetry={() => void журнал.refetch()}
            loading={
              <div className="p-5">
                <GridSkeleton rows={8} band={false} />
              </div>
            }
            empty={
              кандидат ? (
                <EmptyState
                  icon={RiFileList3Line}
                  title="По этому кандидату сверок ещё не было"
                  description="Этого человека по чёрному списку ещё не сверяли. Сверка пройдёт сама, когда его поведут на оформление; запустить её раньше можно из его карточки."
                  action={
                    <LinkButton.Root variant="primary" size="medium" underline asChild>
                      <Link to={всеСверки}>Показать все сверки</Link>
                    </LinkButton.Root>
                  }
                />
              ) : (
                <EmptyState
                  icon={RiFileList3Line}
                  title="Сверок ещё не было"
                  description="Ни одного человека по чёрному списку ещё не сверяли. Это не значит, что все чисты: сверка запускается сама при приёме отклика с площадки и при оформлении, а до тех пор о людях просто ничего не известно."
                />
              )
            }
          >
            {(d) => (
              <>
                <ul>
                  {d.items.map((row, i) => (
                    <RecordBlock
                      key={recordId(row) ?? i}
                      record={row}
                      id={recordId(row)}
                      as="li"
                      className="border-b border-stroke-soft-200 px-5 py-3 last:border-b-0"
                    >
                      <СтрокаСверки row={row} />
                    </RecordBlock>
                  ))}
                </ul>
                {pageIsPartial(d) && (
                  <Hint.Root className="border-t border-stroke-soft-200 px-5 py-3">
                    Показаны последние {d.items.length} сверок из {d.total}. Чтобы увидеть более ранние по
                    конкретному человеку, откройте журнал из его карточки.
                  </Hint.Root>
                )}
              </>
            )}
          </ScreenState>
        </Block>
      </div>
    </div>
  );
}
