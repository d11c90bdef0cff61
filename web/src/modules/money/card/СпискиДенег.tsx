// The four money lists of the person card: issues, claims, transfers and returns. Each row shows
// its text, amount and, where offered, the reversal window's «Отменить»; a cancelled record and
// its counter-record are struck through.
// Decisions:
// - Issues and claims hide reversed records behind the tab's own switch "С учётом сторно" (off
//   each time the tab opens; it asks the server again). Returns always come with reversed ones,
//   since a cancelled return is the only explanation of a balance that does not add up.
// - With the switch on, an empty list shows its head with a zero count, not the empty picture.
// - Each record's window holds its own press, remembered under the record: one cancellation of a
//   record at a time, its failure in that window only; a claim's shares the claim's latch with the
//   claim panel.
// - Each row stands in its own boundary; an unshowable sum marks its own cell.
import type { UseQueryResult } from '@tanstack/react-query';
import { useState, type ReactNode } from 'react';
import type { ClaimOut, IssueOut, ReturnOut, TransferOut } from '@/shared/api/endpoints/accountable';
import type { ListResponse } from '@/shared/api/types';
import type { ApiError } from '@/shared/errors/api-error';
import type { MutationLike } from '@/shared/forms';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import type { ИмяКартинки } from '@/shared/ui/illustration';
import * as LinkButton from '@/shared/ui/link-button';
import { ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import { cnExt } from '@/utils/cn';
import { CLAIM_FORMS } from '../dictionaries';
import { ВНЕШНИЙ_ТЕКСТ, ЗаписьСписка, ключЗаписи, сумма } from '../показ';
import {
  decisionAlreadyDone,
  reversalAlreadyDone,
  type ReversalInput,
  useClaims,
  useDecideClaim,
  useIssues,
  useReturns,
  useReverseIssue,
  useReverseReturn,
  useTransfers,
  claimRecord,
} from '../queries';
import { ReversalDialog } from './ReversalDialog';
import {
  возвратМожноОтменить,
  выдачуМожноОтменить,
  заявкуМожноОтменить,
  записьЗачёркнута,
  передачаЗачёркнута,
  текстВозврата,
  текстВыдачи,
  текстЗаявки,
  текстПередачи,
} from './правила';

interface Строка {
  id: string;
  текст: string;
  сумма: unknown;
  зачёркнута: boolean;
  /** The record's cancellation window, where one is offered. */
  отмена?: ReactNode;
}

interface Пусто {
  картинка: ИмяКартинки;
  заголовок: string;
  описание: string;
}

interface СписокProps<T> {
  запрос: UseQueryResult<ListResponse<T>>;
  предмет: string;
  формы: PluralForms;
  /** The switch of reversed records; none: the tab has no switch. */
  сторно?: { включено: boolean; переключить: () => void };
  пусто: Пусто;
  строка: (item: T) => Строка;
}

function MoneyList<T>({ запрос, предмет, формы, сторно, пусто, строка }: СписокProps<T>) {
  return (
    <ScreenState
      data={запрос.data}
      error={запрос.error as ApiError | null}
      subject={предмет}
      isEmpty={(d) => d.items.length === 0 && !сторно?.включено}
      loading={<ListSkeleton rows={4} />}
      onRetry={() => void запрос.refetch()}
      empty={
        <EmptyState illustration={пусто.картинка} title={пусто.заголовок} description={пусто.описание} />
      }
    >
      {(d) => (
        <section
          className="overflow-hidden rounded-2xl border border-stroke-soft-200 bg-bg-white-0"
          aria-label={предмет}
        >
          <header className="flex items-center justify-between gap-3 border-b border-stroke-soft-200 px-4 py-3">
            <h3 className="text-label-sm text-text-strong-950">{countLabel(d.items.length, формы)}</h3>
            {сторно && (
              <LinkButton.Root variant="primary" size="small" type="button" onClick={сторно.переключить}>
                {сторно.включено ? 'Только действующие' : 'С учётом сторно'}
              </LinkButton.Root>
            )}
          </header>
          <ul>
            {d.items.map((item, i) => (
              <ЗаписьСписка key={ключЗаписи(item, i)} запись={item}>
                <СтрокаДенег запись={item} строка={строка} />
              </ЗаписьСписка>
            ))}
          </ul>
        </section>
      )}
    </ScreenState>
  );
}

/** One record of a money list, built inside its row's boundary. */
function СтрокаДенег<T>({ запись, строка }: { запись: T; строка: (item: T) => Строка }) {
  const r = строка(запись);
  return (
    <li
      data-зачёркнута={r.зачёркнута ? '' : undefined}
      className="flex items-center gap-3 border-b border-stroke-soft-200 px-4 py-2 last:border-b-0"
    >
      <span
        className={cnExt(
          'min-w-0 flex-1 text-paragraph-sm text-text-strong-950',
          ВНЕШНИЙ_ТЕКСТ,
          r.зачёркнута && 'text-text-soft-400 line-through',
        )}
      >
        {r.текст}
      </span>
      <span
        className={cnExt(
          'shrink-0 text-label-sm tabular-nums text-text-strong-950',
          r.зачёркнута && 'text-text-soft-400 line-through',
        )}
      >
        {сумма(r.сумма, 'amount', r.id)}
      </span>
      {r.отмена}
    </li>
  );
}

interface ВкладкаProps {
  personId: string;
  /** Holds `core.accountable.reverse`. */
  можноОтменять: boolean;
}

/** The cancellation window of an issue or a return: both are cancelled by the record and a basis. */
function RecordReversal({
  предмет,
  вид,
  запись,
  mutation,
}: {
  предмет: string;
  вид: 'issue' | 'return';
  запись: { id: string; amount: number };
  mutation: MutationLike<ReversalInput, unknown>;
}) {
  return (
    <ReversalDialog
      предмет={предмет}
      сумма={запись.amount}
      remember={`money.reverse-${вид}:${запись.id}`}
      mutation={mutation}
      input={(basis, idempotencyKey) => ({ recordId: запись.id, basis, idempotencyKey })}
      alreadyDone={reversalAlreadyDone}
    />
  );
}

export function ВкладкаВыдач({ personId, можноОтменять }: ВкладкаProps) {
  const [сторно, setСторно] = useState(false);
  const запрос = useIssues({ person_id: personId, with_reversed: сторно });
  const отмена = useReverseIssue();
  return (
    <MoneyList<IssueOut>
      запрос={запрос as UseQueryResult<ListResponse<IssueOut>>}
      предмет="выдачи под отчёт"
      формы={['выдача', 'выдачи', 'выдач']}
      сторно={{ включено: сторно, переключить: () => setСторно((x) => !x) }}
      пусто={{
        картинка: 'деньги',
        заголовок: 'Выдач не было',
        описание: 'Деньги под отчёт этому человеку ещё не выдавали.',
      }}
      строка={(i) => ({
        id: i.id,
        текст: текстВыдачи(i),
        сумма: i.amount,
        зачёркнута: записьЗачёркнута(i),
        ...(выдачуМожноОтменить(i, можноОтменять)
          ? {
              отмена: <RecordReversal предмет="выдачу" вид="issue" запись={i} mutation={отмена} />,
            }
          : {}),
      })}
    />
  );
}

export function ВкладкаЗаявок({ personId, можноОтменять }: ВкладкаProps) {
  const [сторно, setСторно] = useState(false);
  const запрос = useClaims({ person_id: personId, with_reversed: сторно });
  const отмена = useDecideClaim();
  return (
    <MoneyList<ClaimOut>
      запрос={запрос}
      предмет="заявки подотчётного лица"
      формы={CLAIM_FORMS}
      сторно={{ включено: сторно, переключить: () => setСторно((x) => !x) }}
      пусто={{
        картинка: 'заявки',
        заголовок: 'Заявок нет',
        описание: 'Человек ещё не отчитывался за полученные деньги.',
      }}
      строка={(c) => ({
        id: c.id,
        текст: текстЗаявки(c),
        сумма: c.amount,
        зачёркнута: записьЗачёркнута(c),
        ...(заявкуМожноОтменить(c, можноОтменять)
          ? {
              отмена: (
                <ReversalDialog
                  предмет="заявку"
                  сумма={c.amount}
                  remember={`money.reverse-claim:${c.id}`}
                  record={claimRecord(c.id)}
                  mutation={отмена}
                  input={(reason, idempotencyKey) => ({
                    claimId: c.id,
                    decision: 'reverse' as const,
                    reason,
                    idempotencyKey,
                  })}
                  alreadyDone={decisionAlreadyDone}
                />
              ),
            }
          : {}),
      })}
    />
  );
}

export function ВкладкаПередач({ personId }: { personId: string }) {
  const запрос = useTransfers({ person_id: personId });
  return (
    <MoneyList<TransferOut>
      запрос={запрос}
      предмет="передачи остатка"
      формы={['передача', 'передачи', 'передач']}
      пусто={{
        картинка: 'обмен',
        заголовок: 'Передач не было',
        описание: 'Остаток никому не передавали и от других не принимали.',
      }}
      строка={(t) => ({
        id: t.id,
        текст: текстПередачи(t),
        сумма: t.amount,
        зачёркнута: передачаЗачёркнута(t),
      })}
    />
  );
}

export function ВкладкаВозвратов({ personId, можноОтменять }: ВкладкаProps) {
  const запрос = useReturns({ person_id: personId, with_reversed: true });
  const отмена = useReverseReturn();
  return (
    <MoneyList<ReturnOut>
      запрос={запрос}
      предмет="возвраты подотчётных средств"
      формы={['возврат', 'возврата', 'возвратов']}
      пусто={{
        картинка: 'обмен',
        заголовок: 'Возвратов не было',
        описание: 'Остаток в кассу не возвращали.',
      }}
      строка={(r) => ({
        id: r.id,
        текст: текстВозврата(r),
        сумма: r.amount,
        зачёркнута: записьЗачёркнута(r),
        ...(возвратМожноОтменить(r, можноОтменять)
          ? {
              отмена: <RecordReversal предмет="возврат" вид="return" запись={r} mutation={отмена} />,
            }
          : {}),
      })}
    />
  );
}
