// The view «Воронка» (full width): how many stand on each hiring stage, how many reach the next,
// who is stuck, and who leads them.
// Decisions:
// - Stuck candidates come by name, each a link to the card, since a bare count can be neither
//   called nor closed.
// - Measures are named once in the head; numbers are tabular; "Сейчас" has a bar against the
//   fullest stage, conversion stays a number with its two counts.
// - Days and percents are rounded on the decimal text (`funnel-numbers`), never float products; a
//   dash marks nothing to count, explained once under the table.
// - Filter changes replace the history entry; earlier numbers stay while new ones load.
// - The recruiters' answer has its own states (skeleton, inline error), never a silent gap; a user
//   id is never shown: a name from service, session or directory, else "Другой рекрутёр".
// - Each stage, conversion, stuck candidate and recruiter row stands in its own boundary; a wrong
//   count or share shows the marker; a missing slice time is no time, a missing threshold the dash.
import { UnreadableField } from '@/shared/api/types';
import { RiBarChartHorizontalLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link, useNavigate } from 'react-router';
import { EMPTY_SEARCH } from '@/shared/routing/search';
import { formatDataAsOf } from '@/shared/time/format';
import { Block } from '@/shared/ui/block';
import { DateField } from '@/shared/ui/date-field';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as ProgressBar from '@/shared/ui/progress-bar';
import { EmptyState, GridSkeleton, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { SelectField } from '@/shared/ui/select-field';
import { Toolbar, ToolbarField } from '@/shared/ui/toolbar';
import { cn } from '@/utils/cn';
import type { FunnelOut, RecruiterLoadOut, StuckCandidateOut } from '../api/candidates';
import { непусто } from '../components/когда';
import { useUserNames } from '../components/useUserNames';
import { useFunnelQuery, useRecruiterLoadQuery } from '../queries';
import {
  candidateHref,
  filterValue,
  FILTER_SINCE,
  FILTER_STATUS,
  FILTER_STUCK,
  hiringHref,
  setFilter,
  type HiringRoute,
} from '../route';
import { formatDays, formatShare, formatThreshold, ПОРОГИ, stuckDaysFromFilter } from './funnel-numbers';
import {
  drawField,
  isCount,
  RecordBlock,
  recordId,
  requiredText,
  sliceTime,
  wholeCount,
} from '../components/read-fields';
import { DASH } from '@/shared/money/decimal';
import { isolate } from '@/shared/text/isolate';

const ДАТА = /^\d{4}-\d{2}-\d{2}$/;

/** Every stage empty and never reached: there is nothing to count. */
export function воронкаПуста(f: FunnelOut): boolean {
  return f.stages.every((s) => s?.count === 0 && s?.reached === 0);
}

/** A count in its cell; one that is no whole number is the marker. */
const счёт = (value: unknown, field: string) => drawField(() => wholeCount(value, field), undefined);

/** A number the service may leave out, written by `format`; one of another kind is the marker. */
function число(value: unknown, field: string, format: (n: number | null) => string) {
  return drawField(() => {
    if (value != null && typeof value !== 'number') throw new UnreadableField(field, value);
    return format(value ?? null);
  }, undefined);
}

/** The stuck threshold in words; the dash when the answer has none. */
const порогДней = (value: unknown): string => formatThreshold(value) ?? DASH;

/** The stuck candidate's name: surname and first name, or the words for none. */
export function имяЗастрявшего(c: Pick<StuckCandidateOut, 'last_name' | 'first_name'>): string {
  const части = [c.last_name, c.first_name].filter(непусто).map((ч) => isolate(ч.trim()));
  return части.length > 0 ? части.join(' ') : 'Имя не заполнено';
}

const шапка = 'px-3 py-2 text-left text-paragraph-xs font-normal text-text-soft-400';
const ячейка = 'px-3 py-2 text-right tabular-nums text-paragraph-sm text-text-strong-950';

function Таблица({ head, children }: { head: string[]; children: ReactNode }) {
  return (
    <div className="overflow-x-auto">
      <table className="w-full border-collapse">
        <thead>
          <tr className="border-b border-stroke-soft-200">
            {head.map((h, i) => (
              <th key={h} scope="col" className={cn(шапка, i > 0 && 'text-right')}>
                {h}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>{children}</tbody>
      </table>
    </div>
  );
}

/** One stage of the funnel: its title, its counts and its days. */
function StageRow({ s, fullest }: { s: FunnelOut['stages'][number]; fullest: number }) {
  return (
    <tr className="border-b border-stroke-soft-200 last:border-b-0" data-этап={s.status}>
      <th scope="row" className="px-3 py-2 text-left text-label-sm font-normal">
        <Link
          to={hiringHref('candidates', setFilter(EMPTY_SEARCH, FILTER_STATUS, s.status))}
          className="text-text-strong-950 underline decoration-stroke-soft-200 underline-offset-2 hover:decoration-current"
        >
          {isolate(requiredText(s.status_title, 'status_title'))}
        </Link>
      </th>
      <td className={ячейка}>
        <span className="flex items-center justify-end gap-3">
          <span className="w-10 text-right">{счёт(s.count, 'count')}</span>
          <ProgressBar.Root
            value={isCount(s.count) ? s.count : 0}
            max={fullest}
            aria-hidden
            className="w-24"
          />
        </span>
      </td>
      <td className={ячейка}>{счёт(s.reached, 'reached')}</td>
      <td className={cn(ячейка, isCount(s.stuck) && s.stuck > 0 ? 'text-error-base' : 'text-text-soft-400')}>
        {счёт(s.stuck, 'stuck')}
      </td>
      <td className={ячейка}>{число(s.avg_days, 'avg_days', formatDays)}</td>
      <td className={ячейка}>{число(s.max_days, 'max_days', formatDays)}</td>
    </tr>
  );
}

function Этапы({ funnel }: { funnel: FunnelOut }) {
  const полнейший = Math.max(1, ...funnel.stages.map((s) => (isCount(s?.count) ? s.count : 0)));
  const естьПрочерк = funnel.stages.some((s) => s?.avg_days == null);
  const d = порогДней(funnel.stuck_days);
  return (
    <Block
      title="Этапы воронки"
      note={`«Сейчас» — сколько людей стоит на этапе. «Побывало» — сколько прошло через него за период. «Застряло» — сколько висит дольше ${d} дней.`}
      flush
    >
      <Таблица
        head={[
          'Этап',
          'Сейчас',
          'Побывало за период',
          `Застряло дольше ${d} дней`,
          'Среднее время на этапе',
          'Дольше всех',
        ]}
      >
        {funnel.stages.map((s, i) => (
          <RecordBlock key={recordId(s, 'status') ?? i} record={s} id={recordId(s, 'status')} as="tr">
            <StageRow s={s} fullest={полнейший} />
          </RecordBlock>
        ))}
      </Таблица>
      {естьПрочерк && (
        <p className="border-t border-stroke-soft-200 px-5 py-3 text-paragraph-xs text-text-sub-600">
          Прочерк во времени стоит там, где этап ещё никто не проходил: считать не по чему. Это не ноль — ноль
          означал бы, что этап проходят мгновенно.
        </p>
      )}
    </Block>
  );
}

/** One conversion between neighbouring stages: its titles, its share and the counts behind it. */
function ConversionRow({ c }: { c: FunnelOut['conversions'][number] }) {
  return (
    <li className="flex items-baseline justify-between gap-4 border-b border-stroke-soft-200 py-2 last:border-b-0">
      <span className="min-w-0 text-paragraph-sm text-text-strong-950">
        {isolate(requiredText(c.from_title, 'from_title'))} → {isolate(requiredText(c.to_title, 'to_title'))}
      </span>
      <span className="shrink-0 tabular-nums">
        {c.rate == null ? (
          <span className="text-paragraph-sm text-text-strong-950">—</span>
        ) : (
          <>
            <span className="text-label-sm text-text-strong-950">{число(c.rate, 'rate', formatShare)}</span>{' '}
            <span className="text-paragraph-xs text-text-soft-400">
              {счёт(c.reached_to, 'reached_to')} из {счёт(c.reached_from, 'reached_from')}
            </span>
          </>
        )}
      </span>
    </li>
  );
}

function Конверсия({ funnel }: { funnel: FunnelOut }) {
  const строки = funnel.conversions;
  return (
    <Block
      title="Конверсия между соседними этапами"
      note="Доля тех, кто дошёл до следующего этапа. Считается по людям, побывавшим на исходном, а не по тем, кто стоит там сейчас."
    >
      {строки.length === 0 ? (
        <p className="text-paragraph-sm text-text-sub-600">
          Переходов между этапами за период не было: людей ещё никуда не двигали.
        </p>
      ) : (
        <>
          <ul className="flex flex-col">
            {строки.map((c, i) => (
              <RecordBlock key={i} record={c} id={undefined} as="li" className="py-2">
                <ConversionRow c={c} />
              </RecordBlock>
            ))}
          </ul>
          {строки.some((c) => c?.rate == null) && (
            <p className="pt-3 text-paragraph-xs text-text-sub-600">
              Прочерк стоит там, где на исходном этапе за период никого не было: доли от нуля не бывает. Это
              не ноль — считать было не по чему.
            </p>
          )}
        </>
      )}
    </Block>
  );
}

function StuckBlock({ funnel }: { funnel: FunnelOut }) {
  const { имя } = useUserNames();
  const люди = funnel.stuck_candidates;
  return (
    <Block
      title="Кто застрял"
      note={`Кандидаты, висящие на своём этапе дольше ${порогДней(funnel.stuck_days)} дней. Каждый — ссылкой в карточку: число без имён закрыть нельзя.`}
    >
      {люди.length === 0 ? (
        <p className="text-paragraph-sm text-text-sub-600">
          Никто не висит дольше порога. Это не «данных нет», а ответ: воронка движется.
        </p>
      ) : (
        <ul className="flex flex-col">
          {люди.map((c, i) => (
            <RecordBlock
              key={recordId(c, 'candidate_id') ?? i}
              record={c}
              id={recordId(c, 'candidate_id')}
              as="li"
              className="py-2"
            >
              <Застрявший c={c} имя={имя} />
            </RecordBlock>
          ))}
        </ul>
      )}
    </Block>
  );
}

function Застрявший({ c, имя }: { c: StuckCandidateOut; имя: ReturnType<typeof useUserNames>['имя'] }) {
  const ведёт = имя(c.owner_user_id, c.owner_name);
  return (
    <li className="flex items-baseline justify-between gap-4 border-b border-stroke-soft-200 py-2 last:border-b-0">
      <Link
        to={candidateHref(c.candidate_id)}
        className="min-w-0 truncate text-label-sm text-text-strong-950 underline decoration-stroke-soft-200 underline-offset-2 hover:decoration-current"
      >
        {имяЗастрявшего(c)}
      </Link>
      <span className="shrink-0 text-paragraph-sm text-text-sub-600">
        {isolate(requiredText(c.status_title, 'status_title'))} · {число(c.days, 'days', formatDays)}
        {ведёт ? ` · ведёт ${isolate(ведёт)}` : ''}
      </span>
    </li>
  );
}

function RecruiterRow({ row }: { row: RecruiterLoadOut }) {
  const { имя } = useUserNames();
  const кто =
    row.user_id == null ? 'Без ответственного' : (имя(row.user_id, row.user_name) ?? 'Другой рекрутёр');
  return (
    <tr className="border-b border-stroke-soft-200 last:border-b-0">
      <th scope="row" className="px-3 py-2 text-left text-label-sm font-normal text-text-strong-950">
        {кто}
      </th>
      <td className={ячейка}>{счёт(row.total, 'total')}</td>
      <td className={ячейка}>{счёт(row.in_work, 'in_work')}</td>
      <td className={ячейка}>{счёт(row.hired, 'hired')}</td>
      <td className={ячейка}>{счёт(row.rejected, 'rejected')}</td>
      <td className={ячейка}>
        {число(row.avg_days_to_hire, 'avg_days_to_hire', formatDays)}
        {row.avg_days_to_hire != null && row.hired_share != null && (
          <span className="block text-paragraph-xs text-text-soft-400">
            доводит до оформления {число(row.hired_share, 'hired_share', formatShare)}
          </span>
        )}
      </td>
    </tr>
  );
}

function RecruitersBlock({ since }: { since: string | undefined }) {
  const { справочникДоступен } = useUserNames();
  const нагрузка = useRecruiterLoadQuery(since);
  const data = нагрузка.data;
  return (
    <Block
      title="Нагрузка по рекрутёрам"
      note={
        справочникДоступен
          ? 'Сколько кандидатов ведёт каждый, сколько довёл до оформления и за сколько дней.'
          : 'Имена остальных рекрутёров показывает справочник людей, а он открыт администратору и руководству. Ваши кандидаты видны всегда.'
      }
      flush
    >
      {!data ? (
        нагрузка.error ? (
          <div className="p-5">
            <ErrorAlert error={нагрузка.error} />
          </div>
        ) : (
          <div className="flex flex-col gap-2 p-5" data-скелет="рекрутёры">
            <Skeleton className="h-5 w-full" />
            <Skeleton className="h-5 w-full" />
            <Skeleton className="h-5 w-2/3" />
          </div>
        )
      ) : data.items.length === 0 ? (
        <p className="p-5 text-paragraph-sm text-text-sub-600">
          Ни за кем из кандидатов ответственный не закреплён.
        </p>
      ) : (
        <>
          <Таблица
            head={[
              'Рекрутёр',
              'Всего вёл',
              'В работе',
              'Оформлено',
              'Отказов',
              'Среднее время до оформления',
            ]}
          >
            {data.items.map((row, i) => (
              <RecordBlock
                key={recordId(row, 'user_id') ?? `без-${i}`}
                record={row}
                id={recordId(row, 'user_id')}
                as="tr"
              >
                <RecruiterRow row={row} />
              </RecordBlock>
            ))}
          </Таблица>
          {data.items.some((r) => r?.avg_days_to_hire == null) && (
            <p className="border-t border-stroke-soft-200 px-5 py-3 text-paragraph-xs text-text-sub-600">
              Прочерк — рекрутёр ещё никого не довёл до оформления: среднее считать не по чему.
            </p>
          )}
          {нагрузка.error && (
            <div className="border-t border-stroke-soft-200 p-5">
              <ErrorAlert error={нагрузка.error} />
            </div>
          )}
        </>
      )}
    </Block>
  );
}

export function FunnelView({ route }: { route: HiringRoute }) {
  const navigate = useNavigate();
  const текстС = filterValue(route.search, FILTER_SINCE);
  const since = текстС && ДАТА.test(текстС) ? текстС : undefined;
  const порог = stuckDaysFromFilter(filterValue(route.search, FILTER_STUCK));
  const воронка = useFunnelQuery(since, порог);
  const data = воронка.data;
  const срез = sliceTime(data);

  const поставить = (key: string, value: string | undefined) => {
    if ((filterValue(route.search, key) ?? undefined) === (value || undefined)) return;
    navigate(hiringHref(route.view, setFilter(route.search, key, value), route.rowId), { replace: true });
  };

  const пороги: number[] = (ПОРОГИ as readonly number[]).includes(порог)
    ? [...ПОРОГИ]
    : [...ПОРОГИ, порог].sort((a, b) => a - b);

  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <Toolbar
        actions={срез ? <ToolbarField label="Срез данных">{formatDataAsOf(срез)}</ToolbarField> : undefined}
      >
        <div className="flex flex-wrap items-start gap-x-5 gap-y-3">
          <div className="w-48">
            <DateField
              id="funnel-since"
              label="Считать с"
              value={since ?? ''}
              onChange={(iso) => поставить(FILTER_SINCE, iso === '' ? undefined : iso)}
              hint="Пусто — по всем кандидатам, сколько их есть."
            />
          </div>
          <div className="w-56">
            <SelectField
              id="funnel-stuck"
              label="Считать застрявшим после"
              value={String(порог)}
              onChange={(value) => поставить(FILTER_STUCK, value)}
              options={пороги.map((n) => ({ value: String(n), label: `${formatThreshold(n) ?? n} дней` }))}
              placeholder="7 дней"
            />
          </div>
        </div>
      </Toolbar>
      <div className="min-h-0 flex-1 overflow-y-auto bg-bg-weak-50 p-5 узко:p-4">
        <ScreenState
          data={data}
          error={воронка.error}
          subject="воронку найма"
          isEmpty={воронкаПуста}
          onRetry={() => void воронка.refetch()}
          loading={<GridSkeleton rows={6} />}
          empty={
            <EmptyState
              illustration="период"
              title="Считать пока нечего"
              description="За выбранный период в воронку не попал ни один кандидат. Снимите отбор по дате либо дождитесь первых откликов: воронка считается по тому, что уже произошло."
            />
          }
        >
          {(funnel) => (
            <div className="flex flex-col gap-4">
              <Этапы funnel={funnel} />
              <Конверсия funnel={funnel} />
              <StuckBlock funnel={funnel} />
              <RecruitersBlock since={since} />
              {непусто(funnel.note) && (
                <p className="flex items-start gap-2 text-paragraph-xs text-text-soft-400">
                  <RiBarChartHorizontalLine className="mt-px size-4 shrink-0" aria-hidden />
                  {funnel.note}
                </p>
              )}
            </div>
          )}
        </ScreenState>
      </div>
    </div>
  );
}
