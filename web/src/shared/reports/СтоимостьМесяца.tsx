// The one error type of every exchange with the server, and the envelopes the request door
// writes itself when the server gave none.
// Decisions:
// - `status` is null exactly when no answer came; `isNetworkError` derives from it, so a screen
//   offers "repeat" without guessing from a code.
// - An envelope is taken whole only when `code` and `message` are both text, else the person
//   would meet an empty alert.
// - `ApiError.is` also accepts an error of another copy of this module (by name and envelope), so
//   a second copy never turns a refusal into "Сбой в программе".
// - Every envelope field is read as text or dropped (`прочитатьКонверт`), since showing an error
//   must never fail; `fields` keeps text entries, `details` only a plain object.
// - A 2xx answer that is not JSON (a proxy's page) is `bad_response`, not a screen crash.
import type { PayrollMonthRow, PayrollTrendOut } from '@/shared/api/endpoints/reports';
import { formatKopecksCompact, formatRubles } from '@/shared/money/format';
import { countLabel, pluralRu } from '@/shared/text/plural';
import { ChartLegend } from '@/shared/ui/chart';
import { StackBarChart } from '@/shared/ui/chart-stack-bar';
import { дельтаКПрошлому, процентИзменения } from './дельта';
import { БейджТона } from './БейджТона';

export const МИНИМУМ_СТОЛБИКОВ = 3;

const СЕРИИ = {
  total_payout: { label: 'К выплате', color: 'hsl(var(--information-base))' },
  deductions_total: { label: 'Аванс и удержания', color: 'hsl(var(--verified-base))' },
  official_total: { label: 'Официальная часть', color: 'hsl(var(--feature-base))' },
};

const сЗаглавной = (s: string) => s.charAt(0).toUpperCase() + s.slice(1);

export interface РядМесяцев {
  посчитанные: PayrollMonthRow[];
  пропущено: number;
  последний?: PayrollMonthRow;
  предыдущий?: PayrollMonthRow;
}

export function рядМесяцев(data: PayrollTrendOut): РядМесяцев {
  const посчитанные = data.items.filter((m) => m.accrued > 0);
  return {
    посчитанные,
    пропущено: data.items.length - посчитанные.length,
    последний: посчитанные.at(-1),
    предыдущий: посчитанные.length > 1 ? посчитанные.at(-2) : undefined,
  };
}

/** The sentence in place of a chart of too few months; null when the chart is drawn. */
export function вместоГрафика(посчитано: number): string | null {
  if (посчитано >= МИНИМУМ_СТОЛБИКОВ) return null;
  if (посчитано === 0) return 'Ряд по месяцам появится, когда будет посчитана хотя бы одна ведомость.';
  const глагол = pluralRu(посчитано, ['посчитан', 'посчитаны', 'посчитано']);
  return `Ряд по месяцам появится, когда наберётся три посчитанных месяца. Пока ${глагол} ${countLabel(посчитано, ['месяц', 'месяца', 'месяцев'])}.`;
}

/** The last month against the one before it. */
export function выводПоМесяцам(последний: PayrollMonthRow, предыдущий: PayrollMonthRow): string {
  if (последний.accrued === предыдущий.accrued) {
    return сЗаглавной(`${последний.label} обошёлся ровно во столько же, сколько ${предыдущий.label}.`);
  }
  const дороже = последний.accrued > предыдущий.accrued;
  const p = Math.abs(процентИзменения(последний.accrued, предыдущий.accrued));
  const разница = Math.abs(последний.accrued - предыдущий.accrued);
  return сЗаглавной(
    `${последний.label} ${дороже ? 'дороже' : 'дешевле'} ${предыдущий.label} на ${p}% — это ${formatRubles(разница)}.`,
  );
}

/** The months left out of the chart; null when none. */
export function оПропущенных(пропущено: number): string | null {
  if (пропущено === 0) return null;
  if (пропущено === 1)
    return 'Ещё один месяц в графике не показан: ведомости за него заведены, но не посчитаны.';
  return `Ещё ${countLabel(пропущено, ['месяц', 'месяца', 'месяцев'])} в графике не показаны: ведомости за них заведены, но не посчитаны.`;
}

export interface СтоимостьМесяцаProps {
  data: PayrollTrendOut;
  showHeadline?: boolean;
}

export function СтоимостьМесяца({ data, showHeadline = true }: СтоимостьМесяцаProps) {
  const { посчитанные, пропущено, последний, предыдущий } = рядМесяцев(data);
  const метка =
    последний && предыдущий ? дельтаКПрошлому(последний.accrued, предыдущий.accrued, 'рост') : null;
  const вместо = вместоГрафика(посчитанные.length);
  return (
    <div className="flex flex-col gap-4" data-отчёт="стоимость-месяца">
      {showHeadline && (
        <div className="flex flex-col gap-1">
          <div className="text-paragraph-sm text-text-sub-600">
            {последний
              ? `Начислено за ${последний.label} — последний посчитанный месяц`
              : 'Начислено по месяцам'}
          </div>
          <div className="flex flex-wrap items-center gap-2">
            <span className="text-title-h5 tabular-nums text-text-strong-950">
              {formatRubles(последний?.accrued ?? 0)}
            </span>
            {метка && <БейджТона {...метка} />}
          </div>
        </div>
      )}
      {вместо ? (
        <p className="text-paragraph-sm text-text-sub-600">{вместо}</p>
      ) : (
        <>
          <div className="flex flex-col gap-2">
            <p className="text-paragraph-sm text-text-strong-950">
              Высота столбика — всё начисленное за месяц. Оно делится на три части:
            </p>
            <div className="flex flex-wrap gap-4">
              {Object.values(СЕРИИ).map((серия) => (
                <ChartLegend key={серия.label} color={серия.color} label={серия.label} />
              ))}
            </div>
          </div>
          <StackBarChart
            data={посчитанные.map((m) => ({
              label: m.label,
              total_payout: m.total_payout,
              deductions_total: m.deductions_total,
              official_total: m.official_total,
            }))}
            config={СЕРИИ}
            formatTick={(v) => formatKopecksCompact(Math.round(v))}
            yAxisWidth={64}
          />
          {последний && предыдущий && (
            <p className="text-paragraph-sm text-text-strong-950">{выводПоМесяцам(последний, предыдущий)}</p>
          )}
          {оПропущенных(пропущено) && (
            <p className="text-paragraph-sm text-text-sub-600">{оПропущенных(пропущено)}</p>
          )}
        </>
      )}
    </div>
  );
}
