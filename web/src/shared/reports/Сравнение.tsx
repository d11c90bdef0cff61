// Who is largest: one horizontal bar per row in the given order, the caption on the left and the
// exact value written at the end of each bar, with no axis.
// Decisions:
// - Every bar is the same information colour, the first one included: the length is compared, and
//   colours would suggest meanings that are not there.
// - The height follows the rows (24 points a row and 8 to spare), so bars never squeeze or spread.
import { VerticalBarChart } from '@/shared/ui/chart-vertical-bar';

export interface СтрокаСравнения {
  id: string;
  /** A short caption. */
  name: string;
  value: number;
}

export const высотаСравнения = (строк: number) => строк * 24 + 8;

const ЦВЕТ = 'hsl(var(--information-base))';

export interface СравнениеProps {
  rows: readonly СтрокаСравнения[];
  /** Also written at the end of each bar. */
  formatValue: (value: number) => string;
  /** The caption column's width in pixels. */
  yAxisWidth?: number;
}

export function Сравнение({ rows, formatValue, yAxisWidth = 120 }: СравнениеProps) {
  const config = Object.fromEntries(rows.map((row) => [row.id, { color: ЦВЕТ }]));
  return (
    <div data-отчёт="сравнение" style={{ height: высотаСравнения(rows.length) }}>
      <VerticalBarChart
        data={[...rows]}
        chartConfig={config}
        formatValue={formatValue}
        showValues
        height={высотаСравнения(rows.length)}
        yAxisWidth={yAxisWidth}
      />
    </div>
  );
}
