// The detail column of the candidates view: with no row, the invitation to pick or take in a
// candidate; with a row, the candidate's card. This is the card's first part: its header (name,
// stage, last blacklist check, the stage action) and the overview blocks that act on the card
// (the duplicate warning from the wizard, the check against the blacklist, tags and notes).
// Decisions:
// - The check result stands in the header and not only in the overview: it changes the decision
//   on the person as a whole.
// - A check is run by hand with stage `manual`; its answer's words (what was found, what to do,
//   the reason of the matching entry) replace the fallback texts until another card is opened.
//   Without `hiring.blacklist.check` the press sends nothing and says why; a second press while a
//   check runs is refused in words too, since every check writes a journal row.
// - The stage cannot be changed by hand for a hired candidate: «Оформлен» is left only by firing.
// - Notes, tags and names are the applicants' and recruiters' own text and are shown as text.
import { RiUserSearchLine } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import { EMPTY_SEARCH } from '@/shared/routing/search';
import { formatDateDMY, formatTimeHM, parseMoment } from '@/shared/time/format';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import type { BlacklistCheckOut } from '../api/blacklist';
import type { CandidateOut } from '../api/candidates';
import { BlacklistBadge, BlacklistResultCard } from '../components/BlacklistResult';
import { DuplicateNotice } from '../components/DuplicateNotice';
import { GateNote, useCan } from '../components/gate';
import { StageBadge } from '../components/StageBadge';
import { TagBadge } from '../components/TagBadge';
import { useCandidateQuery, useCheckCandidateMutation, useDuplicateWarning } from '../queries';
import {
  BLANK,
  FILTER_CANDIDATE,
  hiringHref,
  openPanelHref,
  PANEL_CANDIDATE_NOTE,
  PANEL_CANDIDATE_STATUS,
  PANEL_CANDIDATE_TAGS,
  PANEL_NEW_CANDIDATE,
  setFilter,
  type HiringRoute,
} from '../route';

export const ЗАМЕТКА_ДУБЛЯ_В_КАРТОЧКЕ =
  'Карточка уже создана. Если это тот же человек — склейте карточки: отклики, заметки и метки переедут на оставленную.';
export const СВЕРКА_ИДЁТ =
  'Сверка уже идёт, ждём ответ сервера. Второй раз не сверяем: каждая сверка ложится в журнал.';
export const НЕТ_ПРАВА_СВЕРКИ =
  'Сверку по списку выполняют рекрутёр, кадры и финансовый отдел — у вашей учётной записи этого права нет. Результат прошлой сверки виден выше и без него.';

export function CandidateDetail({ route }: { route: HiringRoute }) {
  if (!route.rowId) return <EmptyCandidateDetail route={route} />;
  return <CandidateCard key={route.rowId} route={route} candidateId={route.rowId} />;
}

export function EmptyCandidateDetail({ route }: { route: HiringRoute }) {
  const можноПравить = useCan('hiring.candidate.edit');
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

function CandidateCard({ route, candidateId }: { route: HiringRoute; candidateId: string }) {
  const карточка = useCandidateQuery(candidateId);
  const можноПравить = useCan('hiring.candidate.edit');
  const data = карточка.data;
  return (
    <DetailPane
      title={
        <span className="flex min-w-0 items-center gap-2">
          <RiUserSearchLine className="size-5 shrink-0 text-text-sub-600" aria-hidden />
          <span className="truncate">{data?.display_name ?? 'Кандидат'}</span>
          {data && <StageBadge status={data.status} />}
          {data && <BlacklistBadge result={data.blacklist_result} />}
        </span>
      }
      actions={
        data && можноПравить && data.status !== 'hired' ? (
          <Button.Root variant="neutral" mode="stroke" size="small" asChild>
            <Link to={openPanelHref(route, PANEL_CANDIDATE_STATUS, candidateId)}>Сменить этап</Link>
          </Button.Root>
        ) : undefined
      }
    >
      <ScreenState
        data={data}
        error={карточка.error}
        subject="карточку кандидата"
        isEmpty={() => false}
        onRetry={() => void карточка.refetch()}
        loading={
          <div className="flex flex-col gap-4 p-5">
            <Skeleton className="h-32 w-full" />
            <Skeleton className="h-48 w-full" />
          </div>
        }
        empty={null}
      >
        {(candidate) => <OverviewTab candidate={candidate} route={route} />}
      </ScreenState>
    </DetailPane>
  );
}

export function OverviewTab({ candidate, route }: { candidate: CandidateOut; route: HiringRoute }) {
  const предупреждение = useDuplicateWarning(candidate.id);
  const можноСверять = useCan('hiring.blacklist.check');
  const видноСписок = useCan('hiring.blacklist.view');
  const можноПравить = useCan('hiring.candidate.edit');
  const сверка = useCheckCandidateMutation(candidate.id);
  const [ответ, setОтвет] = useState<BlacklistCheckOut | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const метки = candidate.tags ?? [];
  const заметки = candidate.notes ?? [];

  const сверить = () => {
    if (!можноСверять) return setОтказ(НЕТ_ПРАВА_СВЕРКИ);
    if (сверка.isPending) return setОтказ(СВЕРКА_ИДЁТ);
    setОтказ(null);
    сверка.mutate('manual', { onSuccess: setОтвет });
  };

  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      {предупреждение && <DuplicateNotice report={предупреждение} note={ЗАМЕТКА_ДУБЛЯ_В_КАРТОЧКЕ} />}
      <BlacklistResultCard
        result={candidate.blacklist_result}
        checkedAt={candidate.blacklist_checked_at}
        message={ответ?.message}
        nextAction={ответ?.next_action}
        reasonTitle={ответ?.reason_title}
      />
      <div className="flex flex-col gap-2">
        <div className="flex flex-wrap items-center gap-3">
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={сверить}>
            {сверка.isPending ? 'Сверяем…' : 'Сверить по чёрному списку'}
          </Button.Root>
          {видноСписок && (
            <LinkButton.Root variant="gray" size="medium" underline asChild>
              <Link to={hiringHref('checks', setFilter(EMPTY_SEARCH, FILTER_CANDIDATE, candidate.id))}>
                Все сверки по этому человеку
              </Link>
            </LinkButton.Root>
          )}
        </div>
        {отказ && <GateNote>{отказ}</GateNote>}
        {сверка.error && <ErrorAlert error={сверка.error} />}
      </div>
      <Block title="Метки" flush>
        <div className="flex flex-col gap-2 px-5 py-3">
          <FieldList className="ring-0 px-0">
            <FieldRow
              label="Метки на карточке"
              missing="меток нет"
              value={
                метки.length > 0 ? (
                  <span className="flex flex-wrap gap-1.5 pt-0.5">
                    {метки.map((метка) => (
                      <TagBadge key={метка} tag={метка} />
                    ))}
                  </span>
                ) : null
              }
            />
          </FieldList>
          {можноПравить && (
            <div>
              <Button.Root variant="neutral" mode="ghost" size="xsmall" asChild>
                <Link to={openPanelHref(route, PANEL_CANDIDATE_TAGS, candidate.id)}>Добавить метки</Link>
              </Button.Root>
            </div>
          )}
        </div>
      </Block>
      <Block
        title="Заметки рекрутёра"
        flush
        action={
          можноПравить ? (
            <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
              <Link to={openPanelHref(route, PANEL_CANDIDATE_NOTE, candidate.id)}>Добавить заметку</Link>
            </Button.Root>
          ) : undefined
        }
      >
        <FieldList className="rounded-none px-5 ring-0">
          {заметки.length === 0 ? (
            <FieldRow
              label="Заметок нет"
              value="Здесь остаётся то, что не влезает в поля: договорённости по телефону, обещания, странности. Через месяц это единственное, чем восстанавливается разговор."
            />
          ) : (
            заметки.map((n) => (
              <FieldRow
                key={n.id}
                label={когдаЗаметка(n.created_at)}
                value={<span className="whitespace-pre-line">{n.body}</span>}
              />
            ))
          )}
        </FieldList>
      </Block>
    </div>
  );
}

function когдаЗаметка(createdAt: string): string {
  const момент = parseMoment(createdAt);
  return момент ? `${formatDateDMY(момент)}, ${formatTimeHM(момент)}` : 'без даты';
}
