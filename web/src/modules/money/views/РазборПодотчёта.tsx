// The breakdown of the unconfirmed total by person, unfolded in place under the summary's first
// tile: on whom the money hangs, the largest first, each name leading to the person's card.
// Decisions:
// - It asks the very request of the desk ordered by amount (legal entity and `order=amount`), so
//   with the desk in that order it is the same cache entry and asks the server nothing more; the
//   desk's own order is never changed by it.
// - A failure stays in this card and says that the figure above is right: only the list of people
//   it was made of did not arrive. The tile keeps its figure, which came by another request.
// - At most six segments: with more people the first five are named and the rest fold into one
//   "Ещё N" row (the sum-structure widget folds them).
// - The days are always said, zero included ("не отчитывается 0 дней"): here the list is about
//   waiting money, and the row of a person who got money today must still say how long it waited.
import type { ReactNode } from 'react';
import type { PersonOut } from '@/shared/api/endpoints/accountable';
import type { СтрокаСтруктуры } from '@/shared/reports/СтруктураСуммы';
import { СтруктураСуммы } from '@/shared/reports/СтруктураСуммы';
import { EMPTY_SEARCH } from '@/shared/routing/search';
import { countLabel } from '@/shared/text/plural';
import { ошибкаКакКонверт } from '@/shared/ui/error-alert';
import { Skeleton } from '@/shared/ui/screen-state';
import { DAY_FORMS } from '../dictionaries';
import { usePersons } from '../queries';
import { personPath } from '../route';

/** Persons named in the breakdown before the rest fold into one row. */
export const ПОИМЁННО = 6;

/** The rows: persons with money on them, in the server's order. */
export function строкиРазбора(items: readonly PersonOut[]): СтрокаСтруктуры[] {
  return items
    .filter((p) => p.balance.unconfirmed_balance > 0)
    .map((p) => ({
      id: p.id,
      title: p.employee_name,
      href: personPath(p.id, EMPTY_SEARCH),
      amount: p.balance.unconfirmed_balance,
      subtitle:
        p.oldest_unreported_days === null
          ? null
          : `не отчитывается ${countLabel(p.oldest_unreported_days, DAY_FORMS)}`,
    }));
}

function Карточка({ children }: { children: ReactNode }) {
  return <div className="rounded-xl border border-stroke-soft-200 bg-bg-white-0 p-4">{children}</div>;
}

export function РазборПодотчёта({ legalEntityId, total }: { legalEntityId?: string; total: number }) {
  const persons = usePersons({ legal_entity_id: legalEntityId, order: 'amount' });
  if (!persons.data) {
    if (persons.error)
      return (
        <Карточка>
          <p role="alert" className="text-paragraph-sm text-text-sub-600">
            Разбор не приехал: {ошибкаКакКонверт(persons.error).message}. Само число выше посчитано и верно —
            не хватает только списка людей, из которых оно сложилось.
          </p>
        </Карточка>
      );
    return <Skeleton className="h-40 w-full" />;
  }
  const строки = строкиРазбора(persons.data.items);
  if (строки.length === 0)
    return (
      <Карточка>
        <p className="text-paragraph-sm text-text-sub-600">
          Складываться не из чего: неотчитанных денег сейчас нет ни на ком.
        </p>
      </Карточка>
    );
  return (
    <Карточка>
      <СтруктураСуммы
        label="Неподтверждённый подотчёт — на ком висит"
        total={total}
        showTotal={false}
        footnote={`${countLabel(строки.length, ['человек', 'человека', 'человек'])} с неотчитанными деньгами. Нажмите на фамилию, чтобы открыть карточку`}
        rows={строки}
        nameHeader="Человек"
        максимум={ПОИМЁННО}
      />
    </Карточка>
  );
}
