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
//   text and are shown as text.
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
import type { CandidateApplicationOut, CandidateOut, CandidateStatusHistoryOut } from '../api/candidates';
import { BlacklistBadge, BlacklistResultCard } from '../components/BlacklistResult';
import { CardTabs, CardTitle } from '../components/CardHeader';
import { DuplicateNotice } from '../components/DuplicateNotice';
import { useCan } from '../components/gate';
import { датаИлиНет, моментПолностью, непусто } from '../components/когда';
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
        <CardTitle icon={RiUserSearchLine} name={data?.display_name ?? 'Кандидат'}>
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
        {(candidate) =>
          вкладка === 'applications' ? (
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
          )
        }
      </ScreenState>
    </DetailPane>
  );
}

const даНет = (value: boolean | null | undefined): string | null =>
  value === true ? 'да' : value === false ? 'нет' : null;

const текстИлиНет = (value: string | null | undefined): string | null => (непусто(value) ? value : null);

/** The row value of a number the service may leave out ("не спрашивали"). */
const сЕдиницей = (value: number | null | undefined, единица: string): string | null =>
  value == null ? null : `${value} ${единица}`;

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
  const к = candidate.qualification;

  const сверить = () => {
    if (!можноСверять) return setОтказ(НЕТ_ПРАВА_СВЕРКИ);
    setОтказ(null);
    сверка.run((key) => ({ stage: 'manual', key }), { onSuccess: (r) => r && setОтвет(r) });
  };

  const телефон = formatPhone(candidate.phone_normalized);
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
          <FieldRow label="Фамилия, имя, отчество" value={текстИлиНет(candidate.display_name)} />
          <FieldRow label="Телефон" value={телефон} missing="телефон не оставил" note={пришёлТелефон} />
          <FieldRow label="Дата рождения" value={датаИлиНет(candidate.birth_date)} missing={НЕ_СПРАШИВАЛИ} />
          <FieldRow label="Город" value={текстИлиНет(candidate.city)} missing="город не назван" />
          <FieldRow label="Регион" value={текстИлиНет(candidate.region)} missing="регион не назван" />
          <FieldRow
            label="Удостоверение охранника"
            value={текстИлиНет(candidate.guard_license_no)}
            missing="номер не назван"
          />
          {(candidate.extra_contacts ?? []).map((contact, i) => (
            <FieldRow
              key={`${contact.kind}-${i}`}
              label={`Ещё связь: ${contact.kind}`}
              value={contact.value}
            />
          ))}
          <FieldRow
            label="Первый отклик"
            value={моментПолностью(candidate.first_seen_at)}
            missing="карточка заведена руками, отклика не было"
          />
        </FieldList>
      </Block>
      <Block title="Квалификация" flush>
        <FieldList className="rounded-none px-5 ring-0">
          {!к ? (
            <FieldRow
              label="Про работу ещё не спрашивали"
              value="Помощник заполняет эти поля по ходу переписки, рекрутёр — руками в карточке. Пустая квалификация означает, что разговора ещё не было, а не что человек не подходит."
            />
          ) : (
            <>
              <FieldRow label="Готов на вахту" value={даНет(к.vahta_ready)} missing={НЕ_СПРАШИВАЛИ} />
              <FieldRow
                label="Длительность вахты"
                value={сЕдиницей(к.vahta_length_days, 'дней')}
                missing={НЕ_СПРАШИВАЛИ}
              />
              <FieldRow
                label="Удостоверение охранника есть"
                value={даНет(к.license_present)}
                missing={НЕ_СПРАШИВАЛИ}
              />
              <FieldRow
                label="Разряд"
                value={непусто(к.license_grade) ? `${к.license_grade} разряд` : null}
                missing={НЕ_СПРАШИВАЛИ}
              />
              <FieldRow
                label="Куда готов ехать"
                value={текстИлиНет(к.region_ready)}
                missing={НЕ_СПРАШИВАЛИ}
              />
              <FieldRow
                label="Какой объект хочет"
                value={текстИлиНет(к.site_wanted)}
                missing={НЕ_СПРАШИВАЛИ}
              />
              <FieldRow
                label="Какой график хочет"
                value={текстИлиНет(к.schedule_wanted)}
                missing={НЕ_СПРАШИВАЛИ}
              />
              <FieldRow
                label="Ожидания по оплате"
                value={к.pay_expectation_kopecks == null ? null : formatRubles(к.pay_expectation_kopecks)}
                missing={НЕ_СПРАШИВАЛИ}
              />
            </>
          )}
        </FieldList>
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
                label={моментПолностью(n.created_at) ?? 'без даты'}
                value={<span className="whitespace-pre-line">{n.body}</span>}
              />
            ))
          )}
        </FieldList>
      </Block>
    </div>
  );
}

function БлокОтклика({ отклик }: { отклик: CandidateApplicationOut }) {
  const пришёл = моментПолностью(отклик.received_at);
  return (
    <Block title={отклик.is_repeat ? 'Повторный отклик' : 'Первый отклик'} flush>
      <FieldList className="rounded-none px-5 ring-0">
        <FieldRow
          label="Когда пришёл"
          value={пришёл}
          missing="площадка времени не прислала, взяли время приёма"
          missingNote={моментПолностью(отклик.created_at) ?? undefined}
        />
        <FieldRow
          label="Что сделал соискатель"
          value={текстИлиНет(отклик.kind)}
          missing="площадка не уточнила: написал он или посмотрел номер"
        />
        <FieldRow
          label="По какой вакансии"
          value={текстИлиНет(отклик.vacancy_external_id)}
          missing="вакансия не названа"
        />
        <FieldRow
          label="Чат площадки"
          value={текстИлиНет(отклик.external_chat_id)}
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
      {отклики.map((отклик) => (
        <БлокОтклика key={отклик.id} отклик={отклик} />
      ))}
    </div>
  );
}

/** The first line of a history entry. */
export function переходЭтапа(запись: Pick<CandidateStatusHistoryOut, 'status_from' | 'status_to'>): string {
  return запись.status_from == null
    ? `Заведён: ${candidateStatusTitle(запись.status_to)}`
    : `${candidateStatusTitle(запись.status_from)} → ${candidateStatusTitle(запись.status_to)}`;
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
            description={`Кандидат стоит там, где появился: «${candidateStatusTitle(candidate.status)}». Первая запись появится здесь, как только его сдвинут по воронке.`}
          />
        }
      >
        {(d) => (
          <ol className="flex flex-col rounded-xl bg-bg-white-0 ring-1 ring-inset ring-stroke-soft-200">
            {d.items.map((запись) => (
              <li
                key={запись.id}
                className="flex flex-col gap-0.5 border-b border-stroke-soft-200 px-4 py-3 last:border-b-0"
              >
                <span className="text-label-sm text-text-strong-950">{переходЭтапа(запись)}</span>
                <span className="text-paragraph-xs text-text-soft-400">
                  {моментПолностью(запись.created_at) ?? 'дата не пришла'}
                </span>
                <span className="whitespace-pre-line text-paragraph-sm text-text-sub-600">
                  {непусто(запись.reason)
                    ? запись.reason
                    : 'Причина не записана — этап сменили без пояснения.'}
                </span>
              </li>
            ))}
          </ol>
        )}
      </ScreenState>
    </div>
  );
}
