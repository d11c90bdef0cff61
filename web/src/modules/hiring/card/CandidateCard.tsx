// The detail column of the candidates view: with no row, the work that belongs to no single
// candidate (`EmptyCandidateDetail`); with a row, the candidate's card with its four tabs:
// «Обзор», «Отклики», «История этапов» and «Оформление».
// Decisions:
// - The tab is the address's `tab`; choosing one is a new history entry with the rest of the
//   search kept, and switching candidates in the list keeps the tab (the list row carries the
//   search). An unknown tab reads as «Обзор».
// - The check result stands in the header and not only in the overview: it changes the decision
//   on the person as a whole.
// - A check is run by hand with stage `manual`; its answer's words (what was found, what to do,
//   the reason of the matching entry) replace the fallback texts until another card is opened.
//   Without `hiring.blacklist.check` the press sends nothing and says why; a second press while a
//   check runs is refused in words too (the action layer, with the check's own key), since every
//   check writes a journal row.
// - The stage cannot be changed by hand for a hired candidate: «Оформлен» is left only by firing.
// - The overview's blocks stand in the order of a recruiter's questions. In the qualification
//   "нет" and "не спрашивали" are two facts: by the first a person is screened out, by the second
//   somebody calls and asks; so an absent value is never shown as "нет".
// - Applications show a repeated application as such: one person who applied three times and
//   three people must look different.
// - The stage history has its own request (not the list inside the card), so a stage change shows
//   at once; a change without words says so rather than leaving an empty line.
// - The card, keyed by the candidate, holds what was typed into the promotion dialog: the dialog
//   lives in a tab, and a tab switch once dropped the confirmation HR had written.
// - Notes, tags, names and everything the job board sent are the applicants' and recruiters' own
//   text and are shown as text, each in its own box: isolated for direction, long words wrapped
//   (`ServerText`); the name is put together from its parts, each isolated (`candidateName`).
// - A card one version off fails field by field: every field is read where it is drawn
//   (`../components/read-fields`), a field that came as another kind shows the marker in its row, a
//   note, an application or a history entry that cannot be drawn shows the marker in its place,
//   and a tab that cannot be drawn at all shows the marker instead of taking the card down.
import { RiUserSearchLine } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import { RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { formatRubles } from '@/shared/money/format';
import { EMPTY_SEARCH } from '@/shared/routing/search';
import { formatPhone } from '@/shared/text/phone';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import type { BlacklistCheckOut } from '../api/blacklist';
import type { Kopecks } from '@/shared/api/types';
import type { CandidateApplicationOut, CandidateOut, CandidateStatusHistoryOut } from '../api/candidates';
import { BlacklistBadge, BlacklistResultCard } from '../components/BlacklistResult';
import { CardTabs, CardTitle } from '../components/CardHeader';
import { DuplicateNotice } from '../components/DuplicateNotice';
import { useCan } from '../components/gate';
import { датаИлиНет, моментПолностью, непусто } from '../components/когда';
import { candidateName } from '../components/candidate-name';
import {
  recordId,
  ServerText,
  serviceCode,
  drawField,
  RecordBlock,
  wholeCount,
  requiredText,
  optionalText,
  textOrMarker,
  requiredFlag,
  optionalFlag,
} from '../components/read-fields';
import { StageBadge } from '../components/StageBadge';
import { TagBadge } from '../components/TagBadge';
import { candidateStatusTitle } from '../dictionaries';
import {
  useCandidateQuery,
  useCheckCandidateMutation,
  useDuplicateWarning,
  useStatusHistoryQuery,
} from '../queries';
import {
  CANDIDATE_TABS,
  candidateTab,
  FILTER_CANDIDATE,
  hiringHref,
  openPanelHref,
  PANEL_CANDIDATE_NOTE,
  PANEL_CANDIDATE_STATUS,
  PANEL_CANDIDATE_TAGS,
  PANEL_NEW_ENTRY,
  setFilter,
  type CandidateTab,
  type HiringRoute,
} from '../route';
import { EmptyCandidateDetail } from './EmptyCandidateDetail';
import { HiringTab } from './HiringTab';
import { новоеОформление } from './PromoteDialog';

export { EmptyCandidateDetail };

export const CANDIDATE_TAB_TITLES: Readonly<Record<CandidateTab, string>> = {
  overview: 'Обзор',
  applications: 'Отклики',
  history: 'История этапов',
  hiring: 'Оформление',
};

export const ЗАМЕТКА_ДУБЛЯ_В_КАРТОЧКЕ =
  'Карточка уже создана. Если это тот же человек — склейте карточки: отклики, заметки и метки переедут на оставленную.';
export const СВЕРКА_ИДЁТ =
  'Сверка уже идёт, ждём ответ сервера. Второй раз не сверяем: каждая сверка ложится в журнал.';
export const НЕТ_ПРАВА_СВЕРКИ =
  'Сверку по списку выполняют рекрутёр, кадры и финансовый отдел — у вашей учётной записи этого права нет. Результат прошлой сверки виден выше и без него.';
export const НЕ_СПРАШИВАЛИ = 'не спрашивали';

export function CandidateDetail({ route }: { route: HiringRoute }) {
  if (!route.rowId) return <EmptyCandidateDetail route={route} />;
  return <CandidateCard key={route.rowId} route={route} candidateId={route.rowId} />;
}

function CandidateCard({ route, candidateId }: { route: HiringRoute; candidateId: string }) {
  const карточка = useCandidateQuery(candidateId);
  // The promotion form's values live here, above the tabs: a tab switch must not lose them.
  const [поляОформления, setПоляОформления] = useState(новоеОформление);
  const можноПравить = useCan('hiring.candidate.edit');
  const вкладка = candidateTab(route.search.tab);
  const data = карточка.data;
  return (
    <DetailPane
      title={
        <CardTitle
          icon={RiUserSearchLine}
          name={data ? drawField(() => candidateName(data), data.id) : 'Кандидат'}
        >
          {data && <StageBadge status={data.status} />}
          {data && <BlacklistBadge result={data.blacklist_result} />}
        </CardTitle>
      }
      actions={
        data && можноПравить && data.status !== 'hired' ? (
          <Button.Root variant="neutral" mode="stroke" size="small" asChild>
            <Link to={openPanelHref(route, PANEL_CANDIDATE_STATUS, candidateId)}>Сменить этап</Link>
          </Button.Root>
        ) : undefined
      }
      tabs={
        <CardTabs
          route={route}
          tabs={CANDIDATE_TABS}
          titles={CANDIDATE_TAB_TITLES}
          value={вкладка}
          parse={candidateTab}
          подпись="Вкладки карточки кандидата"
        />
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
        {(candidate) => (
          <RecordBlock record={candidate} id={candidateId} className="p-5">
            {вкладка === 'applications' ? (
              <ApplicationsTab candidate={candidate} />
            ) : вкладка === 'history' ? (
              <HistoryTab candidate={candidate} />
            ) : вкладка === 'hiring' ? (
              <HiringTab
                candidate={candidate}
                оформление={{ поля: поляОформления, onПоля: setПоляОформления }}
              />
            ) : (
              <OverviewTab candidate={candidate} route={route} />
            )}
          </RecordBlock>
        )}
      </ScreenState>
    </DetailPane>
  );
}

/** "да", "нет", or null for a value not asked; a flag of another kind throws. */
const даНет = (value: unknown, field: string): string | null => {
  const да = optionalFlag(value, field);
  return да === true ? 'да' : да === false ? 'нет' : null;
};

/** The row value of a count the service may leave out ("не спрашивали"); another kind throws. */
const сЕдиницей = (value: unknown, field: string, единица: string): string | null =>
  value == null ? null : `${wholeCount(value, field)} ${единица}`;

/** A record's optional text field as a row shows it: in its own box, null when missing. */
function fieldText(
  value: unknown,
  field: string,
  record: string | undefined,
  show: (text: string) => string | null = (text) => text,
) {
  return drawField(() => {
    const text = optionalText(value, field);
    const shown = text === null ? null : show(text);
    return shown === null ? null : <ServerText>{shown}</ServerText>;
  }, record);
}

/** A moment field as a row shows it: null when absent, the marker when it is no text. */
const momentField = (value: unknown, field: string, record: string | undefined) =>
  drawField(() => моментПолностью(optionalText(value, field)), record);

/** The qualification as a record, null when not asked; another kind throws. */
function readQualification(value: unknown): Record<string, unknown> | null {
  if (value === undefined || value === null) return null;
  if (typeof value === 'object' && !Array.isArray(value)) return value as Record<string, unknown>;
  throw new Error('квалификация пришла не записью');
}

export function OverviewTab({ candidate, route }: { candidate: CandidateOut; route: HiringRoute }) {
  const предупреждение = useDuplicateWarning(candidate.id);
  const можноСверять = useCan('hiring.blacklist.check');
  const видноСписок = useCan('hiring.blacklist.view');
  const можноВносить = useCan('hiring.blacklist.edit');
  const можноПравить = useCan('hiring.candidate.edit');
  const сверка = useOneAction(useCheckCandidateMutation(candidate.id), { pendingText: СВЕРКА_ИДЁТ });
  const [ответ, setОтвет] = useState<BlacklistCheckOut | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const метки = candidate.tags ?? [];
  const заметки = candidate.notes ?? [];
  const id = candidate.id;

  const сверить = () => {
    if (!можноСверять) return setОтказ(НЕТ_ПРАВА_СВЕРКИ);
    setОтказ(null);
    сверка.run((key) => ({ stage: 'manual', key }), { onSuccess: (r) => r && setОтвет(r) });
  };

  const пришёлТелефон =
    непусто(candidate.phone_raw) && candidate.phone_raw !== candidate.phone_normalized
      ? `как пришло с площадки: ${candidate.phone_raw}`
      : undefined;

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
            {сверка.pending ? 'Сверяем…' : 'Сверить по чёрному списку'}
          </Button.Root>
          {можноВносить && (
            <Button.Root variant="neutral" mode="ghost" size="small" asChild>
              <Link to={openPanelHref(route, PANEL_NEW_ENTRY, candidate.id)}>Внести в чёрный список</Link>
            </Button.Root>
          )}
          {видноСписок && (
            <LinkButton.Root variant="gray" size="medium" underline asChild>
              <Link to={hiringHref('checks', setFilter(EMPTY_SEARCH, FILTER_CANDIDATE, candidate.id))}>
                Все сверки по этому человеку
              </Link>
            </LinkButton.Root>
          )}
        </div>
        <RefusalLine text={отказ ?? сверка.refusal} />
        <ServerRefusal error={сверка.error} />
      </div>
      <Block title="Кто он" flush>
        <FieldList className="rounded-none px-5 ring-0">
          <FieldRow
            label="Фамилия, имя, отчество"
            value={drawField(
              () => (
                <ServerText>{candidateName(candidate)}</ServerText>
              ),
              id,
            )}
          />
          <FieldRow
            label="Телефон"
            value={fieldText(candidate.phone_normalized, 'phone_normalized', id, formatPhone)}
            missing="телефон не оставил"
            note={пришёлТелефон && <ServerText>{пришёлТелефон}</ServerText>}
          />
          <FieldRow
            label="Дата рождения"
            value={fieldText(candidate.birth_date, 'birth_date', id, датаИлиНет)}
            missing={НЕ_СПРАШИВАЛИ}
          />
          <FieldRow label="Город" value={fieldText(candidate.city, 'city', id)} missing="город не назван" />
          <FieldRow
            label="Регион"
            value={fieldText(candidate.region, 'region', id)}
            missing="регион не назван"
          />
          <FieldRow
            label="Удостоверение охранника"
            value={fieldText(candidate.guard_license_no, 'guard_license_no', id)}
            missing="номер не назван"
          />
          {(candidate.extra_contacts ?? []).map((contact, i) => (
            <FieldRow
              key={i}
              label={`Ещё связь: ${textOrMarker(() => requiredText(contact?.kind, 'kind'))}`}
              value={fieldText(contact?.value, 'value', id)}
            />
          ))}
          <FieldRow
            label="Первый отклик"
            value={momentField(candidate.first_seen_at, 'first_seen_at', id)}
            missing="карточка заведена руками, отклика не было"
          />
        </FieldList>
      </Block>
      <Block title="Квалификация" flush>
        <RecordBlock record={candidate.qualification} id={candidate.id} className="px-5 py-3">
          <Qualification candidate={candidate} />
        </RecordBlock>
      </Block>
      <Block title="Метки" flush>
        <div className="flex flex-col gap-2 px-5 py-3">
          <FieldList className="ring-0 px-0">
            <FieldRow
              label="Метки на карточке"
              missing="меток нет"
              value={
                метки.length > 0 ? (
                  <span className="flex flex-wrap gap-1.5 pt-0.5">
                    {метки.map((метка, i) => (
                      <TagOf key={i} tag={метка} />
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
            заметки.map((n, i) => (
              <RecordBlock key={recordId(n) ?? i} record={n} id={recordId(n)} className="py-2">
                <NoteRow note={n} />
              </RecordBlock>
            ))
          )}
        </FieldList>
      </Block>
    </div>
  );
}

/** One note: its moment and its words; words that are no text fail the note. */
function NoteRow({ note }: { note: { created_at?: unknown; body?: unknown } }) {
  return (
    <FieldRow
      label={моментПолностью(note.created_at) ?? 'без даты'}
      value={<ServerText className="whitespace-pre-line">{requiredText(note.body, 'body')}</ServerText>}
    />
  );
}

/** A tag; one that is no text shows the marker. */
function TagOf({ tag }: { tag: unknown }) {
  return drawField(() => <TagBadge tag={requiredText(tag, 'tags')} />, undefined);
}

function Qualification({ candidate }: { candidate: CandidateOut }) {
  const id = candidate.id;
  const к = readQualification(candidate.qualification);
  const row = (label: string, field: string, draw: () => string | null) => (
    <FieldRow label={label} value={drawField(draw, id, field)} missing={НЕ_СПРАШИВАЛИ} />
  );
  return (
    <FieldList className="rounded-none px-5 ring-0">
      {!к ? (
        <FieldRow
          label="Про работу ещё не спрашивали"
          value="Помощник заполняет эти поля по ходу переписки, рекрутёр — руками в карточке. Пустая квалификация означает, что разговора ещё не было, а не что человек не подходит."
        />
      ) : (
        <>
          {row('Готов на вахту', 'vahta_ready', () => даНет(к.vahta_ready, 'vahta_ready'))}
          {row('Длительность вахты', 'vahta_length_days', () =>
            сЕдиницей(к.vahta_length_days, 'vahta_length_days', 'дней'),
          )}
          {row('Удостоверение охранника есть', 'license_present', () =>
            даНет(к.license_present, 'license_present'),
          )}
          <FieldRow
            label="Разряд"
            value={fieldText(к.license_grade, 'license_grade', id, (grade) => `${grade} разряд`)}
            missing={НЕ_СПРАШИВАЛИ}
          />
          <FieldRow
            label="Куда готов ехать"
            value={fieldText(к.region_ready, 'region_ready', id)}
            missing={НЕ_СПРАШИВАЛИ}
          />
          <FieldRow
            label="Какой объект хочет"
            value={fieldText(к.site_wanted, 'site_wanted', id)}
            missing={НЕ_СПРАШИВАЛИ}
          />
          <FieldRow
            label="Какой график хочет"
            value={fieldText(к.schedule_wanted, 'schedule_wanted', id)}
            missing={НЕ_СПРАШИВАЛИ}
          />
          {row('Ожидания по оплате', 'pay_expectation_kopecks', () =>
            к.pay_expectation_kopecks == null ? null : formatRubles(к.pay_expectation_kopecks as Kopecks),
          )}
        </>
      )}
    </FieldList>
  );
}

function БлокОтклика({ отклик }: { отклик: CandidateApplicationOut }) {
  const id = recordId(отклик);
  return (
    <Block title={requiredFlag(отклик.is_repeat, 'is_repeat') ? 'Повторный отклик' : 'Первый отклик'} flush>
      <FieldList className="rounded-none px-5 ring-0">
        <FieldRow
          label="Когда пришёл"
          value={momentField(отклик.received_at, 'received_at', id)}
          missing="площадка времени не прислала, взяли время приёма"
          missingNote={моментПолностью(отклик.created_at) ?? undefined}
        />
        <FieldRow
          label="Что сделал соискатель"
          value={fieldText(отклик.kind, 'kind', id)}
          missing="площадка не уточнила: написал он или посмотрел номер"
        />
        <FieldRow
          label="По какой вакансии"
          value={fieldText(отклик.vacancy_external_id, 'vacancy_external_id', id)}
          missing="вакансия не названа"
        />
        <FieldRow
          label="Чат площадки"
          value={fieldText(отклик.external_chat_id, 'external_chat_id', id)}
          missing="чата нет: соискатель не писал"
        />
      </FieldList>
    </Block>
  );
}

export function ApplicationsTab({ candidate }: { candidate: CandidateOut }) {
  const отклики = candidate.applications ?? [];
  if (отклики.length === 0) {
    return (
      <EmptyState
        icon={RiUserSearchLine}
        title="Откликов с площадки не было"
        description="Карточка заведена руками либо человек пришёл другим путём. Отклики появляются здесь сами, как только площадка пришлёт уведомление либо рекрутёр заберёт их вручную из карточки учётной записи."
      />
    );
  }
  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      <p className="text-paragraph-sm text-text-sub-600">
        Откликов: {отклики.length}. Повторный отклик не заводит второй карточки — он прикрепляется сюда, и по
        этому списку видно, сколько раз человек к нам возвращался.
      </p>
      {отклики.map((отклик, i) => (
        <RecordBlock key={recordId(отклик) ?? i} record={отклик} id={recordId(отклик)} className="p-2">
          <БлокОтклика отклик={отклик} />
        </RecordBlock>
      ))}
    </div>
  );
}

/** The first line of a history entry. */
export function переходЭтапа(запись: Pick<CandidateStatusHistoryOut, 'status_from' | 'status_to'>): string {
  const в = candidateStatusTitle(serviceCode(запись.status_to, 'status_to'));
  return запись.status_from == null
    ? `Заведён: ${в}`
    : `${candidateStatusTitle(serviceCode(запись.status_from, 'status_from'))} → ${в}`;
}

/** One stage change: its stages, its moment and its reason. */
function HistoryEntry({ entry }: { entry: CandidateStatusHistoryOut }) {
  const id = recordId(entry);
  return (
    <li
      className="flex flex-col gap-0.5 border-b border-stroke-soft-200 px-4 py-3 last:border-b-0"
      data-этап-истории={id}
    >
      <span className="text-label-sm text-text-strong-950">{переходЭтапа(entry)}</span>
      <span className="text-paragraph-xs text-text-soft-400">
        {drawField(() => моментПолностью(optionalText(entry.created_at, 'created_at')), id) ??
          'дата не пришла'}
      </span>
      <ServerText className="whitespace-pre-line text-paragraph-sm text-text-sub-600">
        {optionalText(entry.reason, 'reason') ?? 'Причина не записана — этап сменили без пояснения.'}
      </ServerText>
    </li>
  );
}

export function HistoryTab({ candidate }: { candidate: CandidateOut }) {
  const история = useStatusHistoryQuery(candidate.id);
  return (
    <div className="p-5 узко:p-4">
      <ScreenState
        data={история.data}
        error={история.error}
        subject="историю этапов"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void история.refetch()}
        loading={
          <div className="flex flex-col gap-3">
            <Skeleton className="h-12 w-full" />
            <Skeleton className="h-12 w-full" />
          </div>
        }
        empty={
          <EmptyState
            icon={RiUserSearchLine}
            title="Этап ещё ни разу не менялся"
            description={`Кандидат стоит там, где появился: «${textOrMarker(() => candidateStatusTitle(serviceCode(candidate.status, 'status')))}». Первая запись появится здесь, как только его сдвинут по воронке.`}
          />
        }
      >
        {(d) => (
          <ol className="flex flex-col rounded-xl bg-bg-white-0 ring-1 ring-inset ring-stroke-soft-200">
            {d.items.map((запись, i) => (
              <RecordBlock
                key={recordId(запись) ?? i}
                record={запись}
                id={recordId(запись)}
                as="li"
                className="border-b border-stroke-soft-200 px-4 py-3 last:border-b-0"
              >
                <HistoryEntry entry={запись} />
              </RecordBlock>
            ))}
          </ol>
        )}
      </ScreenState>
    </div>
  );
}
