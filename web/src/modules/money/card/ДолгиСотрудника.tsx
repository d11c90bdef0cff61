// What the accountable person's card says about the person's debts (uniform, tickets, training):
// other money than the cash in hand, kept in the people section, but it decides what payroll
// withholds.
// Decisions:
// - The debts come from the people card's debts tab's shared hook, one cache entry, so the two
//   screens never show two sums.
// - "No open debts" is worded by what is known of debts from before the program: untransferred,
//   an empty list does not mean nothing is owed. Zero is never shown as a sum.
// - The open debts' sum is added here from the server's whole-kopeck remainders, exactly
//   (`sumKopecks`): a remainder that cannot be read makes the sum unreadable, never a zero term.
// - A failure or an undrawable answer stays in this block (the marker under its title); the rest
//   of the card works. An unshowable sum marks its own figure.
// - The name is isolated for direction, a missing one the dash, never "у null нет".
import { RiArrowRightLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { DebtOut } from '@/shared/api/endpoints/losses';
import { useEmployeeDebts } from '@/shared/debts/queries';
import {
  ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ,
  состояниеПереноса,
  useПереносДолгов,
  type СостояниеПереноса,
} from '@/shared/debts/перенос';
import { formatKopecks } from '@/shared/money/format';
import { sumKopecks } from '@/shared/money/hanging';
import { isolate } from '@/shared/text/isolate';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { Block } from '@/shared/ui/block';
import { ошибкаКакКонверт } from '@/shared/ui/error-alert';
import * as LinkButton from '@/shared/ui/link-button';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { Skeleton } from '@/shared/ui/screen-state';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { ВНЕШНИЙ_ТЕКСТ, текст } from '../показ';
import { employeeDebtsPath } from '../route';

/** Debts listed by name before the link to the people card. */
export const ДОЛГОВ_В_БЛОКЕ = 3;

const ФОРМЫ_ДОЛГОВ: PluralForms = ['действующий долг', 'действующих долга', 'действующих долгов'];

/** The sentence of a person with no open debt, by what is known of the old debts. */
export function нетДолгов(состояние: СостояниеПереноса, кто: string): string {
  const имя = isolate(текст(кто));
  switch (состояние) {
    case 'перенесены':
      return `Действующих долгов нет: за форму, билет и обучение ${имя} ничего не должен.`;
    case 'не перенесены':
      return `В программе долгов у ${имя} нет. ${ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ} Поэтому это не значит, что он ничего не должен.`;
    case 'неизвестно':
      return `В программе действующих долгов у ${имя} нет.`;
  }
}

/** The debts still owed; one whose remainder cannot be read counts as owed, its sum then unreadable. */
export function открытыеДолги(debts: readonly DebtOut[]): DebtOut[] {
  return debts.filter((d) => !Number.isSafeInteger(d?.outstanding) || d.outstanding > 0);
}

export function ДолгиСотрудника({ employeeId, employeeName }: { employeeId: string; employeeName: string }) {
  const debts = useEmployeeDebts(employeeId);
  const перенос = useПереносДолгов();
  const адрес = employeeDebtsPath(employeeId);
  return (
    <Block
      title="Долги сотрудника"
      action={
        <LinkButton.Root variant="primary" size="small" asChild>
          <Link to={адрес} className="цель-тача relative">
            Открыть карточку
            <LinkButton.Icon as={RiArrowRightLine} />
          </Link>
        </LinkButton.Root>
      }
    >
      <RecordBoundary resetKey={debts.data}>
        <Содержимое
          debts={debts.data}
          error={debts.error}
          состояние={состояниеПереноса(перенос)}
          имя={employeeName}
          адрес={адрес}
        />
      </RecordBoundary>
    </Block>
  );
}

function Содержимое({
  debts,
  error,
  состояние,
  имя,
  адрес,
}: {
  debts: DebtOut[] | undefined;
  error: unknown;
  состояние: СостояниеПереноса;
  имя: string;
  адрес: string;
}) {
  if (!debts) {
    if (error)
      return (
        <p role="alert" className="text-paragraph-sm text-text-sub-600">
          Долги сейчас не приехали: {ошибкаКакКонверт(error).message}. Посмотреть их можно в карточке
          человека.
        </p>
      );
    return <Skeleton className="h-4 w-2/3" />;
  }
  const открытые = открытыеДолги(debts);
  if (открытые.length === 0)
    return <p className="text-paragraph-sm text-text-sub-600">{нетДолгов(состояние, имя)}</p>;
  const держат = открытые.filter((d) => d.is_blocking).length;
  const остальные = открытые.length - ДОЛГОВ_В_БЛОКЕ;
  return (
    <div className="flex flex-col gap-4">
      <MetricRow columns={2}>
        <Metric
          label="Всего должен"
          tone="важный"
          value={drawOr(() => formatKopecks(sumKopecks(открытые.map((d) => d.outstanding))), 'outstanding')}
          note={countLabel(открытые.length, ФОРМЫ_ДОЛГОВ)}
        />
        {держат > 0 && (
          <Metric
            label="Из них держат расчёт"
            tone="тревожный"
            value={String(держат)}
            note="без решения по ним расчёт не закрыть"
          />
        )}
      </MetricRow>
      <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Действующие долги">
        {открытые.slice(0, ДОЛГОВ_В_БЛОКЕ).map((d) => (
          <li key={d.id} className="flex items-start justify-between gap-3 py-2">
            <div className="flex min-w-0 flex-col">
              <span className={`text-label-sm text-text-strong-950 ${ВНЕШНИЙ_ТЕКСТ}`}>
                {текст(d.debt_type_title)}
              </span>
              <span className={`text-paragraph-xs text-text-sub-600 ${ВНЕШНИЙ_ТЕКСТ}`}>
                {d.schedule_note}
              </span>
            </div>
            <span className="shrink-0 text-label-sm tabular-nums text-text-strong-950">
              {drawOr(() => formatKopecks(d.outstanding), 'outstanding', d.id)}
            </span>
          </li>
        ))}
      </ul>
      {остальные > 0 && (
        <LinkButton.Root variant="primary" size="small" asChild>
          <Link to={адрес} className="w-fit">
            Ещё {остальные} — в карточке человека
          </Link>
        </LinkButton.Root>
      )}
    </div>
  );
}
