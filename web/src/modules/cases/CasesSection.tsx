// The section «Дела»: the queue of what waits for a decision today, as cards ordered by weight,
// each one link into the list behind it with its number, its noun and its sum.
// Decisions:
// - The header is first and independent of the data (where am I, what is here); the count of cases
//   and the slice time join it once data exists, so a loading queue never reads "0 дел".
// - Cards, not full-width lines: three to five cases fill the screen, and a line would leave a
//   metre of empty space between a title and its sum. The sum sits under a rule at the card's foot,
//   so sums in one row of cards line up.
// - While a refresh runs, or after a failed refresh with data cached, the cached cases stay; the
//   error state shows only with nothing to show (the screen-state block's rule).
// - The empty state names what was looked at for THIS person: one text for everyone would tell a
//   time-keeper, who sees no claims, that the claims are accepted.
// - Each card stands in its own boundary: a count that is no count or a sum that cannot be shown
//   marks itself and the card still leads to its list; a card that cannot be drawn at all (a
//   queue restored from another version's storage) shows the marker in its place.
// - The queue's first-time hint opens from the first free cell after the cards (an empty,
//   zero-height item at the top of that cell), so it lies beside the cards, not over one; under the
//   header it covered the first card's figure. It is announced once the cases are drawn; with none,
//   it opens under the header.
import { RiArrowRightSLine, RiCheckLine } from '@remixicon/react';
import { useMemo, useRef } from 'react';
import { Link } from 'react-router';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { Подсказка } from '@/shared/hints/Подсказка';
import { isCount, readCount, readList } from '@/shared/api/types';
import { formatRubles } from '@/shared/money/format';
import { countLabel, pluralRu, type PluralForms } from '@/shared/text/plural';
import { formatDataAsOf, parseMoment } from '@/shared/time/format';
import { ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import { SectionHeader } from '@/shared/ui/section-header';
import { drawOr, RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { recordKey } from '@/layout/server-record';
import {
  useCases,
  источникиПоПравам,
  нечитаемаСумма,
  чтоПроверено,
  type Дело,
  type ДелаСводка,
} from './queries';

const ЖДУТ: PluralForms = ['дело ждёт', 'дела ждут', 'дел ждут'];

/** "3 дела ждут решения". */
export function подписьОчереди(сколько: number): string {
  return `${countLabel(сколько, ЖДУТ)} решения`;
}

function КарточкаДела({ дело }: { дело: Дело }) {
  const сумма = дело.сумма;
  return (
    <Link
      to={дело.адрес}
      data-дело={дело.код}
      className="flex flex-1 flex-col gap-3 rounded-xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200 transition duration-200 ease-out hover:bg-bg-weak-50 focus:outline-none focus-visible:shadow-button-important-focus"
    >
      <span className="flex items-center justify-between gap-2 text-label-md text-text-strong-950">
        {дело.заголовок}
        <RiArrowRightSLine className="size-5 shrink-0 text-text-soft-400" aria-hidden="true" />
      </span>
      <span className="flex items-baseline gap-1.5">
        <span className="text-title-h4 tabular-nums text-text-strong-950">
          {drawOr(() => readCount(дело.сколько, дело.поля.сколько), undefined, дело.код)}
        </span>
        {isCount(дело.сколько) && (
          <span className="text-paragraph-sm text-text-sub-600">{pluralRu(дело.сколько, дело.единица)}</span>
        )}
      </span>
      <span className="text-paragraph-sm text-text-sub-600 [overflow-wrap:anywhere]">{дело.пояснение}</span>
      {сумма !== null && (
        <span className="mt-auto border-t border-stroke-soft-200 pt-3 text-label-md tabular-nums text-text-strong-950">
          {нечитаемаСумма(сумма) ? (
            <Unreadable field={дело.поля.сумма} record={дело.код} error={сумма.нечитаемо} />
          ) : (
            drawOr(() => formatRubles(сумма), дело.поля.сумма, дело.код)
          )}
        </span>
      )}
    </Link>
  );
}

export function CasesSection() {
  const права = useAuthStore((s) => s.permissions);
  const источники = источникиПоПравам(права);
  const очередь = useCases(источники);
  const шапка = useRef<HTMLDivElement>(null);
  const freeCell = useRef<HTMLLIElement>(null);
  const hintAnchor = useMemo(
    () => ({
      get current(): HTMLElement | null {
        return freeCell.current ?? шапка.current;
      },
    }),
    [],
  );
  const данные = очередь.data;
  const срез = parseMoment(данные?.generated_at);

  return (
    <div className="flex h-full min-h-0 flex-1 flex-col bg-bg-weak-50" data-раздел="cases">
      <div ref={шапка}>
        <SectionHeader
          title="Дела"
          subtitle={данные ? подписьОчереди(readList(данные.дела).length) : undefined}
          aside={срез ? formatDataAsOf(срез) : undefined}
        />
      </div>
      <Подсказка урок="дела-это-очередь" якорь={hintAnchor} когда={данные !== undefined} />
      <div className="min-h-0 flex-1 overflow-y-auto p-5 узко:p-4">
        <ScreenState<ДелаСводка>
          data={данные}
          error={очередь.error as ApiError | null}
          subject="очередь дел"
          isEmpty={(d) => readList(d.дела).length === 0}
          loading={<ListSkeleton rows={4} />}
          onRetry={() => void очередь.refetch()}
          empty={
            <EmptyState
              icon={RiCheckLine}
              illustration="спокойно"
              title="Ничего не ждёт решения"
              description={чтоПроверено(источники, данные?.безПостаПроверен ?? false)}
            />
          }
        >
          {(d) => (
            <ul aria-label="Дела" className="grid grid-cols-1 gap-4 средне:grid-cols-2 широко:grid-cols-3">
              {readList(d.дела).map((дело, i) => (
                <li key={recordKey(дело, i, 'код')} className="flex" data-карточка-дела>
                  <RecordBoundary
                    record={typeof дело?.код === 'string' ? дело.код : undefined}
                    resetKey={дело}
                  >
                    <КарточкаДела дело={дело} />
                  </RecordBoundary>
                </li>
              ))}
              <li ref={freeCell} aria-hidden="true" className="self-start" />
            </ul>
          )}
        </ScreenState>
      </div>
    </div>
  );
}
