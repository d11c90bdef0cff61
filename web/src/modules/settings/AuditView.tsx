// The audit log, the view `audit` of the settings: who changed what and when, in words, newest
// first, filtered by group and person from the address, read a hundred records at a time.
// Decisions:
// - Sign-ins are out of the default view (`f.what` absent or «дела»): almost every record is one,
//   and the change someone came for would sit pages down. The default is a named choice of the
//   filter, removable in one choice.
// - Pages follow the record number, not an offset (`./audit/отбор`); the pages already shown stay
//   when «Показать ещё» fails, and the failure is said under them.
// - A record shown as proof names the exact moment: the date with the year and, under it, the time
//   with seconds, never joined in one line; two reversals in one minute differ in their seconds.
//   Who did it wraps under the same rule rather than being cut («Прохоров Николай И…»).
// - «Отмены и списания» and «Кто» exist only with the whole log (`core.audit.view`); with one's own
//   log the people filter gives way to a sentence, since silence would read as "nothing happened".
// - The people for «Кто» are their own query (`['audit', 'люди']`), asked only with the whole log.
// - A basis is text a person typed: shown as plain text, marked as theirs.
// - Each record fails its own line with the marker, and a value that cannot be read marks only
//   itself. A page without its slice time shows no time mark: it once read "данные на" the moment
//   of drawing, a freshness the server never claimed. A total that is no count marks the count.
import { useInfiniteQuery, useQuery } from '@tanstack/react-query';
import { useLocation, useNavigate } from 'react-router';
import { fetchAudit, type AuditEntry, type AuditPage } from '@/shared/api/endpoints/audit';
import { listUsers } from '@/shared/api/endpoints/users';
import { isCount, readCount, readList, readOptionalText, readText } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { can } from '@/shared/rbac/permissions';
import type { SearchState } from '@/shared/routing/search';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { DASH } from '@/shared/money/decimal';
import { formatDataAsOf, parseMoment } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import {
  FILTER_GROUP,
  FILTER_WHO,
  запросЖурнала,
  найтиГруппу,
  отборИзАдреса,
  следующаяСтраница,
  сменитьОтбор,
  type ОтборЖурнала,
} from './audit/отбор';
import { БЕЗ_ВХОДОВ, ГРУППА_ОТМЕНЫ, ГРУППЫ } from './audit/словарь';
import { названиеПоля, значениеПоЧеловечески, чтоПроизошло } from './audit/значения';
import { recordId, recordKey, ServerText } from '@/layout/server-record';

export const ПРАВО_ЖУРНАЛА = 'core.audit.view';
const ЗАПИСИ: PluralForms = ['запись', 'записи', 'записей'];
export const ТОЛЬКО_СВОИ =
  'Здесь ваши собственные действия. Журнал целиком открыт администратору и руководству.';

const два = (n: number) => String(n).padStart(2, '0');

/** "15.12.2026" and "09:05:07" of a moment, in local time. */
export function моментЗаписи(at: unknown): { дата: string; время: string } {
  const м = typeof at === 'string' ? parseMoment(at) : null;
  if (!м) return { дата: DASH, время: '' };
  return {
    дата: `${два(м.getDate())}.${два(м.getMonth() + 1)}.${м.getFullYear()}`,
    время: `${два(м.getHours())}:${два(м.getMinutes())}:${два(м.getSeconds())}`,
  };
}

/** The empty state's words for the filter and the right. */
export function пустоЖурнала(отбор: ОтборЖурнала, весь: boolean): { title: string; text: string } {
  if (отбор.группа !== ГРУППА_ОТМЕНЫ.код)
    return {
      title: 'За этим отбором записей нет',
      text: 'Журнал пишется самими действиями и не правится ничем. Пусто — значит таких действий не было: смените отбор.',
    };
  if (!весь)
    return {
      title: 'В вашем журнале отмен и списаний нет',
      text: 'Здесь ваши собственные действия. Отмены и списания делают руководство и администратор.',
    };
  if (отбор.кто)
    return {
      title: 'У этого человека отмен и списаний не было',
      text: 'Выберите другого человека или снимите отбор «Кто»: у остальных они могли быть.',
    };
  return {
    title: 'Отмен и списаний не было',
    text: 'Пока никто не отменял проведённое и не списывал долги. Когда это случится, здесь будет видно, кто, когда, что и на какую сумму.',
  };
}

function useAuditLog(отбор: ОтборЖурнала) {
  return useInfiniteQuery<AuditPage, ApiError>({
    queryKey: ['audit', отбор.группа, отбор.кто],
    queryFn: ({ pageParam }) => fetchAudit(запросЖурнала(отбор, pageParam as number | undefined)),
    initialPageParam: undefined,
    getNextPageParam: следующаяСтраница,
  });
}

export function AuditView({ search }: { search: SearchState }) {
  const permissions = useAuthStore((s) => s.permissions);
  const весь = can(permissions, ПРАВО_ЖУРНАЛА);
  const отбор = отборИзАдреса(search);
  const журнал = useAuditLog(отбор);
  const записи = журнал.data?.pages.flatMap((p) => readList(p?.items));
  const первая = журнал.data?.pages[0];
  const срез = typeof первая?.generated_at === 'string' ? parseMoment(первая.generated_at) : null;
  const пусто = пустоЖурнала(отбор, весь);
  return (
    <div className="flex min-h-0 flex-1 flex-col overflow-y-auto" data-вид-настроек="audit">
      <div className="mx-auto flex w-full max-w-5xl flex-col gap-4 p-5 узко:p-4">
        <AuditFilters search={search} отбор={отбор} весь={весь} />
        <ScreenState
          data={журнал.data ? записи : undefined}
          error={журнал.error}
          subject="журнал действий"
          isEmpty={(d) => d.length === 0}
          loading={
            <div className="flex flex-col gap-2" data-скелет="журнал">
              {[0, 1, 2].map((i) => (
                <Skeleton key={i} className="h-12 w-full" />
              ))}
            </div>
          }
          empty={<EmptyState illustration="заметки" title={пусто.title} description={пусто.text} />}
          onRetry={() => void журнал.refetch()}
        >
          {(строки) => (
            <section className="flex flex-col gap-3" aria-label="Журнал действий">
              <div className="flex flex-wrap items-baseline justify-between gap-2 text-paragraph-sm">
                <p className="text-text-strong-950" data-счёт-журнала>
                  {drawOr(() => countLabel(readCount(первая?.total, 'total'), ЗАПИСИ), 'total')}
                  {isCount(первая?.total) && строки.length < первая.total ? ` · показано ${строки.length}` : ''}
                </p>
                {срез && <p className="text-paragraph-xs text-text-sub-600">{formatDataAsOf(срез)}</p>}
              </div>
              <ol className="flex flex-col divide-y divide-stroke-soft-200 rounded-2xl border border-stroke-soft-200 bg-bg-white-0">
                {строки.map((з, i) => (
                  <li key={recordKey(з, i)} className="px-4 py-3" data-запись={recordId(з)}>
                    <RecordBoundary record={recordId(з)} resetKey={з}>
                      <Запись запись={з} />
                    </RecordBoundary>
                  </li>
                ))}
              </ol>
              {журнал.isFetchNextPageError && <ErrorAlert error={журнал.error} />}
              {журнал.hasNextPage && (
                <Button.Root
                  type="button"
                  variant="neutral"
                  mode="stroke"
                  size="small"
                  className="self-center"
                  disabled={журнал.isFetchingNextPage}
                  onClick={() => void журнал.fetchNextPage()}
                >
                  {журнал.isFetchingNextPage ? 'Читаем журнал…' : 'Показать ещё'}
                </Button.Root>
              )}
            </section>
          )}
        </ScreenState>
      </div>
    </div>
  );
}

function AuditFilters({ search, отбор, весь }: { search: SearchState; отбор: ОтборЖурнала; весь: boolean }) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const сменить = (ключ: string, значение: string | null) =>
    navigate(`${pathname}${сменитьОтбор(search, ключ, значение)}`, { replace: true });
  const группы = ГРУППЫ.filter((г) => весь || г.код !== ГРУППА_ОТМЕНЫ.код);
  const выбрана = найтиГруппу(отбор.группа) ? отбор.группа : БЕЗ_ВХОДОВ;
  return (
    <div className="flex flex-wrap items-start gap-4" role="toolbar" aria-label="Отбор журнала">
      <div className="w-72 max-w-full">
        <SelectField
          id="audit-what"
          label="Что показывать"
          value={выбрана}
          onChange={(v) => сменить(FILTER_GROUP, v)}
          options={[
            { value: БЕЗ_ВХОДОВ, label: 'все действия, кроме входов' },
            ...группы.map((г) => ({ value: г.код, label: г.название })),
          ]}
          placeholder="все действия, кроме входов"
        />
      </div>
      {весь ? (
        <PersonFilter кто={отбор.кто} выбрать={(id) => сменить(FILTER_WHO, id)} />
      ) : (
        <p className="max-w-md self-center text-paragraph-sm text-text-sub-600">{ТОЛЬКО_СВОИ}</p>
      )}
    </div>
  );
}

function PersonFilter({ кто, выбрать }: { кто: string | null; выбрать: (id: string | null) => void }) {
  const люди = useQuery({
    queryKey: ['audit', 'люди'],
    queryFn: ({ signal }) => listUsers({ active_only: false }, signal),
  });
  return (
    <div className="w-72 max-w-full">
      <SelectField
        id="audit-who"
        label="Кто"
        value={кто ?? NO_VALUE}
        onChange={(v) => выбрать(v === NO_VALUE ? null : v)}
        options={readList(люди.data?.items).flatMap((у) =>
          typeof у?.id === 'string' ? [{ value: у.id, label: имяУчётной(у) }] : [],
        )}
        noneLabel="все люди"
        placeholder="все люди"
        pending={люди.isPending}
        failed={люди.isError}
        failedError={люди.error as ApiError | null}
      />
    </div>
  );
}

/** The name of an account as a choice reads it: its name, else its sign-in name, else its id. */
function имяУчётной(у: { id: string; display_name?: unknown; login?: unknown }): string {
  for (const имя of [у.display_name, у.login]) if (typeof имя === 'string' && имя.trim() !== '') return имя;
  return у.id;
}

function Запись({ запись }: { запись: AuditEntry }) {
  const id = recordId(запись);
  const { дата, время } = моментЗаписи(запись.at);
  const фраза = drawOr(
    () => чтоПроизошло(readText(запись.action, 'action'), readOptionalText(запись.entity, 'entity')),
    undefined,
    id,
  );
  const кто = drawOr(() => <ServerText>{readOptionalText(запись.user_name, 'user_name') ?? 'система'}</ServerText>, undefined, id);
  const предмет = drawOr(() => {
    const текст = readOptionalText(запись.subject, 'subject');
    return текст && <ServerText className="text-paragraph-sm text-text-strong-950">{текст}</ServerText>;
  }, undefined, id);
  const основание = drawOr(() => readOptionalText(запись.basis, 'basis'), undefined, id);
  return (
    <div className="flex gap-4">
      <div className="flex w-24 shrink-0 flex-col text-paragraph-sm tabular-nums text-text-sub-600">
        <span>{дата}</span>
        <span>{время}</span>
      </div>
      <div className="w-40 min-w-0 shrink-0 break-words text-paragraph-sm text-text-strong-950">{кто}</div>
      <div className="flex min-w-0 flex-1 flex-col gap-0.5">
        {предмет ? (
          <>
            <span className="text-paragraph-xs text-text-soft-400">{фраза}</span>
            {предмет}
          </>
        ) : (
          <span className="text-paragraph-sm text-text-strong-950">{фраза}</span>
        )}
        <Изменение запись={запись} />
        {основание && (
          <p className="text-paragraph-xs text-text-sub-600" data-написано-человеком>
            Основание: {typeof основание === 'string' ? <ServerText>{основание}</ServerText> : основание}
          </p>
        )}
      </div>
    </div>
  );
}

export function Изменение({ запись }: { запись: AuditEntry }) {
  const id = recordId(запись);
  const было = запись.old_value;
  const стало = запись.new_value;
  if (было == null && стало == null) return null;
  const поле = drawOr(() => названиеПоля(readOptionalText(запись.field, 'field')), undefined, id);
  const вСловах = (v: unknown, имяПоля: string) =>
    drawOr(() => {
      const текст = readOptionalText(v, имяПоля);
      return текст === null ? 'пусто' : <ServerText>{значениеПоЧеловечески(текст, запись)}</ServerText>;
    }, undefined, id);
  return (
    <p className="text-paragraph-xs text-text-sub-600" data-изменение>
      {поле && (
        <>
          {поле}
          {': '}
        </>
      )}
      {было != null && было !== '' && (
        <>
          <s>{вСловах(было, 'old_value')}</s>
          {' → '}
        </>
      )}
      {стало != null ? вСловах(стало, 'new_value') : 'пусто'}
    </p>
  );
}
