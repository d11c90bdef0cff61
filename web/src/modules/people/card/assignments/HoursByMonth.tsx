// The block «Часы по месяцам» under the assignments: the person's hours from the timesheet, one
// row per month and site, in the server's order.
// Decisions:
// - The site is named in every row: people move within a month, and two rows of one month are two
//   sites, not a repeat.
// - Absences are named only when there were any; the shift type only when the month has one.
// - Each month is read on its own: hours or counts the server sent in another form are the marker
//   in that month's row, never "undefined смен" or "NaN".
import { RiTimeLine } from '@remixicon/react';
import type { EmployeeMonthOut } from '@/shared/api/endpoints/timesheet';
import type { ApiError } from '@/shared/errors/api-error';
import { formatHours } from '@/shared/hours/format';
import type { PluralForms } from '@/shared/text/plural';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { RecordBoundary, UNREADABLE } from '@/shared/ui/unreadable';
import { поле, счёт, текстОбязателен, целое } from '../../показ';
import { useEmployeeMonthsQuery } from '../../queries';

const СМЕНЫ: PluralForms = ['смена', 'смены', 'смен'];
const НЕВЫХОДЫ: PluralForms = ['невыход', 'невыхода', 'невыходов'];
const ТИП_СМЕНЫ: Readonly<Record<string, string>> = { day: 'День', night: 'Ночь', full_day: 'Сутки' };

/** The note of one month's row; a site, count or type the server sent in another form throws. */
export function заметкаМесяца(m: EmployeeMonthOut): string {
  const части = [текстОбязателен(m.site_name), счёт(m.shifts, СМЕНЫ)];
  if (целое(m.absences) > 0) части.push(счёт(m.absences, НЕВЫХОДЫ));
  if (m.shift_type && Object.hasOwn(ТИП_СМЕНЫ, m.shift_type)) части.push(ТИП_СМЕНЫ[m.shift_type]!);
  return части.join(' · ');
}

export function HoursByMonth({ employeeId }: { employeeId: string }) {
  const месяцы = useEmployeeMonthsQuery(employeeId);
  return (
    <section className="flex flex-col gap-2" data-часы-по-месяцам="">
      <h3 className="text-label-sm text-text-strong-950">Часы по месяцам</h3>
      <ScreenState
        data={месяцы.data}
        error={месяцы.error as ApiError | null}
        subject="часы человека"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void месяцы.refetch()}
        loading={<Skeleton className="h-24 w-full" />}
        empty={
          <EmptyState
            icon={RiTimeLine}
            title="Часов пока нет"
            description="В табеле этого человека ещё не отмечали. Часы появятся здесь, как только заполнят табель месяца по объекту."
          />
        }
      >
        {(d) => (
          <FieldList>
            {d.items.map((m, i) => (
              <RecordBoundary key={`${m?.year}-${m?.month}-${m?.site_id}-${i}`} resetKey={m}>
                <Месяц m={m} />
              </RecordBoundary>
            ))}
          </FieldList>
        )}
      </ScreenState>
    </section>
  );
}

function Месяц({ m }: { m: EmployeeMonthOut }) {
  const где = `${m.year}-${m.month}`;
  return (
    <FieldRow
      label={typeof m.period_title === 'string' && m.period_title ? m.period_title : UNREADABLE}
      value={поле(() => `${formatHours(m.hours)} ч`, 'hours', где)}
      note={поле(() => заметкаМесяца(m), 'shifts', где)}
    />
  );
}
