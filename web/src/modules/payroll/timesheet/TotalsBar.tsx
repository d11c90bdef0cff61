// The site's totals of the month above the timesheet's action strip: what the site had to cover,
// what was worked, the shortfall with a way to the short days, and the staffing percentage.
// Decisions:
// - Nothing is recomputed here: every figure is the server's decimal text in the hours format.
// - A figure that cannot be computed is a muted dash, never a zero or a paraphrase: while no shift
//   is marked, "Вышло" is unknown rather than 0 (zero would read as nobody came) and the shortfall
//   is unknown rather than the whole norm. One sentence under the row (`общаяПричина`) says why for
//   all of them at once, and where hours are entered, never whom to wait for.
// - Overtime (a negative shortfall) is not an error and is never drawn in the alarm colour; above
//   zero the colour doubles the words, it does not replace them.
// - The shortfall leads somewhere: with short days a link-styled button scrolls the grid to the
//   next one, so the figure is not a dead end.
// - A figure that cannot be read (hours sent as a number, a flag of another kind) shows the marker
//   in its place; the sentence about what cannot be counted is said only on what was read.
import { RiErrorWarningLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import type { TotalsOut } from '@/shared/api/endpoints/timesheet';
import { moreHours } from '@/shared/hours/format';
import { isLenientDecimal } from '@/shared/money/decimal';
import { formatDateOnly } from '@/shared/time/format';
import * as LinkButton from '@/shared/ui/link-button';
import * as Tooltip from '@/shared/ui/tooltip';
import { cn } from '@/utils/cn';
import { запись, часы } from '../чтение';
import { показать } from '../sheets/чтение';

export const БЕЗ_НОРМЫ_И_СМЕН =
  'Норматива нет и смен за месяц не отмечено: считать не из чего. Норматив задаётся в карточке объекта, часы вносятся здесь: вставкой из Excel или отметкой смен.';
export const БЕЗ_НОРМЫ =
  'Норматив за месяц не задан: недобор и укомплектованность считать не от чего. Задайте его в карточке объекта.';
export const БЕЗ_СМЕН =
  'Смен за месяц не отмечено: вышло, недобор и укомплектованность считать не из чего. Часы вносятся здесь: вставкой из Excel или отметкой смен.';

/** The one sentence that explains every figure that cannot be computed; null when all can. */
export function общаяПричина(totals: TotalsOut): string | null {
  const нетНормы = totals.norm === null;
  const нетСмен = totals.has_any_shift === false;
  if (нетНормы && нетСмен) return БЕЗ_НОРМЫ_И_СМЕН;
  if (нетНормы) return БЕЗ_НОРМЫ;
  if (нетСмен) return БЕЗ_СМЕН;
  return null;
}

/** The words under a known shortfall. */
export function словаНедобора(shortfall: string): string {
  if (moreHours(shortfall, '0')) return 'столько часов не закрыто';
  if (moreHours('0', shortfall)) return 'столько часов переработано';
  return 'закрыт ровно';
}

/** The label and tooltip of the show-day control. */
export function подписьПоказа(дни: readonly string[], позиция: number): { label: string; tooltip: string } {
  const показ = дни.map(formatDateOnly);
  if (дни.length === 1) return { label: 'Показать день', tooltip: `Показать день: ${показ[0]}` };
  const какие = дни.length === 2 ? 'оба дня' : `дни (${дни.length})`;
  return {
    label: `Показать день ${позиция + 1} из ${дни.length}`,
    tooltip: `Показать ${какие}: ${показ.join(', ')}`,
  };
}

export interface TotalsBarProps {
  totals: TotalsOut;
  проблемныеДни?: readonly string[];
  наКакойСмотрим?: number;
  показатьДень?: () => void;
}

function Фигура({
  label,
  field,
  value,
  unit,
  тревога,
  children,
}: {
  label: string;
  /** The answer's field, for the marker. */
  field: string;
  /** Hours as the answer sent them; null when unknown. */
  value: unknown;
  unit: string;
  тревога?: boolean;
  children?: ReactNode;
}) {
  return (
    <div className="flex min-w-0 flex-col gap-0.5" data-итог={label}>
      <span className="text-paragraph-xs text-text-sub-600">{label}</span>
      {value === null || value === undefined ? (
        <span className="text-title-h5 text-text-soft-400" data-значение="неизвестно">
          —
        </span>
      ) : (
        <span
          className={cn('text-title-h5 tabular-nums', тревога ? 'text-error-base' : 'text-text-strong-950')}
          data-значение=""
        >
          {показать(() => `${часы(value, field)} ${unit}`, field)}
        </span>
      )}
      {children}
    </div>
  );
}

export function TotalsBar({ totals, проблемныеДни = [], наКакойСмотрим = 0, показатьДень }: TotalsBarProps) {
  запись(totals, 'totals');
  const смены = totals.has_any_shift === true;
  const недобор = смены ? totals.shortfall : null;
  const процент = смены ? totals.percent : null;
  const причина = общаяПричина(totals);
  const показ =
    проблемныеДни.length > 0 && показатьДень ? подписьПоказа(проблемныеДни, наКакойСмотрим) : null;
  // Hours that cannot be read are no alarm: their figure shows the marker instead.
  const читается = typeof недобор === 'string' && isLenientDecimal(недобор);
  const тревога = читается && moreHours(недобор, '0');
  return (
    <section aria-label="Итоги объекта за месяц" className="flex flex-col gap-2" data-итоги-табеля="">
      <div className="grid grid-cols-4 gap-4 rounded-xl bg-bg-white-0 px-4 py-3 ring-1 ring-inset ring-stroke-soft-200">
        <Фигура label="Должно быть" field="norm" value={totals.norm} unit="ч" />
        <Фигура label="Вышло" field="fact" value={смены ? totals.fact : null} unit="ч" />
        <Фигура label="Недобор" field="shortfall" value={недобор} unit="ч" тревога={тревога}>
          {читается && (
            <span className={cn('text-paragraph-xs', тревога ? 'text-error-base' : 'text-text-sub-600')}>
              {словаНедобора(недобор)}
            </span>
          )}
          {показ && (
            <Tooltip.Provider delayDuration={400}>
              <Tooltip.Root>
                <Tooltip.Trigger asChild>
                  <LinkButton.Root
                    type="button"
                    variant="primary"
                    size="small"
                    className="w-fit"
                    onClick={показатьДень}
                  >
                    {показ.label}
                  </LinkButton.Root>
                </Tooltip.Trigger>
                <Tooltip.Content>{показ.tooltip}</Tooltip.Content>
              </Tooltip.Root>
            </Tooltip.Provider>
          )}
        </Фигура>
        <Фигура label="Укомплектованность" field="percent" value={процент} unit="%" />
      </div>
      {причина && (
        <p className="flex items-start gap-2 text-paragraph-sm text-text-sub-600" data-общая-причина="">
          <RiErrorWarningLine className="mt-0.5 size-4 shrink-0" aria-hidden />
          {причина}
        </p>
      )}
    </section>
  );
}
