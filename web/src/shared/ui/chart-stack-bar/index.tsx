// Stacked monthly columns, for series that add up to a whole.
// Decisions:
// - Segments are separated by a 2-point gap drawn by a custom shape; the top segment also draws
//   the empty remainder of its column in `bg-weak-50`, so columns compare against one height.
// - The caller gives whole month names and its own tick format: a first letter alone cannot tell
//   March from May in Russian.
import { Bar, BarChart, XAxis, YAxis } from 'recharts';
import { ChartContainer, type ChartConfig } from '../chart';
import { useBreakpoint, зазорКолонок } from './use-breakpoint';

export { useBreakpoint, breakpointsFor, зазорКолонок, type Breakpoints } from './use-breakpoint';

type Место = 'низ' | 'середина' | 'верх' | 'один';

interface SegmentProps {
  x?: number;
  y?: number;
  width?: number;
  height?: number;
  fill?: string;
  background?: { x?: number; y?: number; width?: number; height?: number };
  место: Место;
}

/** Where a segment of a stack of `count` series, `index` from the bottom, stands. */
function местоСегмента(index: number, count: number): Место {
  if (count <= 1) return 'один';
  if (index === 0) return 'низ';
  if (index === count - 1) return 'верх';
  return 'середина';
}

function Segment({ x = 0, y = 0, width = 0, height = 0, fill, background, место }: SegmentProps) {
  const shorten = место === 'середина' ? 2 : 1;
  const top = место === 'верх' || место === 'один';
  const start = top ? y : y + 1;
  const remainderTop = background?.y ?? y;
  const remainder = top ? Math.max(0, y - 2 - remainderTop) : 0;
  return (
    <g>
      {remainder > 0 && (
        <rect x={x} y={remainderTop} width={width} height={remainder} fill="hsl(var(--bg-weak-50))" />
      )}
      {height > shorten && <rect x={x} y={start} width={width} height={height - shorten} fill={fill} />}
    </g>
  );
}

export interface StackBarChartProps {
  data: Record<string, string | number>[];
  config: ChartConfig;
  index?: string;
  formatTick?: (value: number) => string;
  /** The width of the tick column; wider ticks ("10,5 млн") need more than the default 48. */
  yAxisWidth?: number;
  className?: string;
}

export function StackBarChart({
  data,
  config,
  index = 'label',
  formatTick = (v) => String(v),
  yAxisWidth = 48,
  className = 'h-[212px] w-full',
}: StackBarChartProps) {
  const gap = зазорКолонок(useBreakpoint());
  const keys = Object.keys(config);
  return (
    <ChartContainer config={config} className={className}>
      <BarChart data={data} margin={{ top: 0, right: 0, bottom: 0, left: 0 }} barCategoryGap={gap}>
        <XAxis dataKey={index} tickLine={false} axisLine={false} tickMargin={12} />
        <YAxis
          width={yAxisWidth}
          tickLine={false}
          axisLine={false}
          tickMargin={0}
          tickFormatter={formatTick}
        />
        {keys.map((key, i) => {
          const место = местоСегмента(i, keys.length);
          return (
            <Bar
              key={key}
              dataKey={key}
              stackId="всего"
              fill={config[key]?.color}
              isAnimationActive={false}
              background={место === 'верх' || место === 'один' ? { fill: 'transparent' } : undefined}
              shape={(props: unknown) => <Segment {...(props as SegmentProps)} место={место} />}
            />
          );
        })}
      </BarChart>
    </ChartContainer>
  );
}
