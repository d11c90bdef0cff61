// One assignment in the card's tab «Назначения»: where, when, the tariff and where it comes from,
// the rate the server computed, and the actions the assignment offers.
// Decisions:
// - "действует" while the last day is missing or not before today (future counts as live), else
//   "закрыто".
// - Actions follow the end date, not liveness: with one only "Продлить" (when the rule allows),
//   since the server refuses to transfer or close a dated assignment; without, "Перевести" and
//   "Закрыть". "Изменить тариф" stays on every assignment for the tariff right's holder.
// - A closed place is named in a line for the edit right's holder instead of a refused button.
// - The rate is never computed here: as the server sent it, in whole roubles.
// - Every field is read on its own (the marker in place); an unknown tariff mode shows its code.
import { RiCalendarCheckLine, RiCloseCircleLine, RiExchangeLine, RiCoinsLine } from '@remixicon/react';
import type { ComponentType } from 'react';
import { Link } from 'react-router';
import type { AssignmentOut, EmployeeOut } from '@/shared/api/endpoints/people';
import { formatHours } from '@/shared/hours/format';
import { formatRateRubles, formatRubles } from '@/shared/money/format';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { drawOr } from '@/shared/ui/unreadable';
import { rateModeTitle } from '../../dictionaries';
import { дата, поле, текстОбязателен, ТекстСервера } from '../../показ';
import {
  openPanelHref,
  PANEL_CLOSE,
  PANEL_EXTEND,
  PANEL_RATE,
  PANEL_TRANSFER,
  type PeopleRoute,
} from '../../route';
import { закрытоМесто, уволенБезЗапаса } from '../../продление';

/** Whether the assignment is live on `сегодня` (a future one counts as live). */
export const действует = (a: Pick<AssignmentOut, 'date_to'>, сегодня: string): boolean =>
  a.date_to === null || a.date_to >= сегодня;

/** "с 01.03.2026, без даты окончания" or "01.01.2026 — 28.02.2026"; a day in another form throws. */
function период(a: Pick<AssignmentOut, 'date_from' | 'date_to'>): string {
  const с = дата(a.date_from);
  if (с === null) throw new Error('нет первого дня');
  const по = a.date_to === null ? null : дата(a.date_to);
  return по === null ? `с ${с}, без даты окончания` : `${с} — ${по}`;
}

export type Действие = 'extend' | 'transfer' | 'close' | 'rate';

/** The buttons an assignment offers, in their order. */
export function действияНазначения(
  a: AssignmentOut,
  e: Pick<EmployeeOut, 'status' | 'fired_at'>,
  права: { правка: boolean; тариф: boolean },
): Действие[] {
  const out: Действие[] = [];
  if (a.date_to !== null) {
    if (права.правка && закрытоМесто(a) === null && уволенБезЗапаса(a, e) === null) out.push('extend');
  } else if (права.правка) out.push('transfer', 'close');
  if (права.тариф) out.push('rate');
  return out;
}

/** Where the tariff comes from, in words; nothing for a mode this side does not know. */
export function происхождениеТарифа(a: AssignmentOut): string | null {
  switch (a.rate_mode) {
    case 'by_period':
      return `${formatRubles(a.period_amount)} за период при норме ${formatHours(a.norm_hours)} часов`;
    case 'by_target':
      return `целевая сумма ${formatRubles(a.target_amount)}`;
    case 'direct':
      return 'ставка задана напрямую: объект с фиксированной ставкой';
    default:
      return null;
  }
}

function заметкаСтавки(a: AssignmentOut): string | undefined {
  if (!a.hourly_rate) return undefined;
  if (a.rate_mode === 'by_period')
    return 'округлена до рубля; начисление считается точно, от суммы за период и нормы часов, поэтому «ставка × часы» может с ним не совпасть';
  if (a.rate_mode === 'by_target')
    return 'округлена до рубля; начисление равно целевой сумме, поэтому «ставка × часы» может с ним не совпасть';
  return undefined;
}

const КНОПКИ: Record<Действие, { title: string; kind: string; icon: ComponentType<{ className?: string }> }> =
  {
    extend: { title: 'Продлить', kind: PANEL_EXTEND, icon: RiCalendarCheckLine },
    transfer: { title: 'Перевести', kind: PANEL_TRANSFER, icon: RiExchangeLine },
    close: { title: 'Закрыть', kind: PANEL_CLOSE, icon: RiCloseCircleLine },
    rate: { title: 'Изменить тариф', kind: PANEL_RATE, icon: RiCoinsLine },
  };

export function AssignmentBlock({
  a,
  employee,
  route,
  сегодня,
  права,
}: {
  a: AssignmentOut;
  employee: EmployeeOut;
  route: PeopleRoute;
  сегодня: string;
  права: { правка: boolean; тариф: boolean };
}) {
  const живое = действует(a, сегодня);
  const действия = действияНазначения(a, employee, права);
  const место = a.date_to !== null && права.правка ? закрытоМесто(a) : null;
  return (
    <section data-назначение={a.id} className="flex min-w-0 flex-col gap-2">
      <h3 className="flex flex-wrap items-center gap-2 text-label-sm text-text-strong-950">
        <ТекстСервера>
          {drawOr(() => текстОбязателен(a.site_name), 'site_name', a.id)} ·{' '}
          {drawOr(() => текстОбязателен(a.post_name), 'post_name', a.id)}
        </ТекстСервера>
        <Badge.Root color={живое ? 'green' : 'gray'} variant="lighter" size="medium">
          {живое ? 'действует' : 'закрыто'}
        </Badge.Root>
      </h3>
      <FieldList>
        <FieldRow
          label="Период"
          value={поле(() => период(a), 'date_from', a.id)}
          note={a.date_to === null ? 'назначение считается живым, пока у него нет последнего дня' : undefined}
        />
        <FieldRow
          label="Тариф"
          value={поле(() => rateModeTitle(a.rate_mode), 'rate_mode', a.id)}
          note={поле(() => происхождениеТарифа(a), 'period_amount', a.id) ?? undefined}
        />
        <FieldRow
          label="Ставка в час"
          value={поле(() => (a.hourly_rate ? formatRateRubles(a.hourly_rate) : null), 'hourly_rate', a.id)}
          missing="ставка не посчитана: не хватает исходных данных тарифа"
          note={заметкаСтавки(a)}
        />
      </FieldList>
      {место && <p className="text-paragraph-xs text-text-sub-600 [overflow-wrap:anywhere]">{место}</p>}
      {действия.length > 0 && (
        <div className="flex flex-wrap items-center gap-2">
          {действия.map((d) => {
            const к = КНОПКИ[d];
            return (
              <Button.Root key={d} variant="neutral" mode="stroke" size="xsmall" asChild>
                <Link to={openPanelHref(route, к.kind, a.id)}>
                  <Button.Icon as={к.icon} />
                  {к.title}
                </Link>
              </Button.Root>
            );
          })}
        </div>
      )}
    </section>
  );
}
