// Horizontal bars that compare items with each other, names down the side.
// Decisions:
// - Every name is listed (none skipped), written from the left edge of its column.
// - With `showValues` each bar ends with its exact value and there is neither grid nor axis: the
//   number answers at once, also for someone who does not hover. Without it a dashed grid marks
//   the scale and hovering shows the value in the dark small tooltip.
import { useState } from 'react';
import {
  Bar,
  BarChart,
  CartesianGrid,
  Cell,
  LabelList,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from 'recharts';
import { cnExt } from '@/utils/cn';
import { tooltipVariants } from '../tooltip';

export interface VerticalBarChartProps {
  data: { id: string; name: string; value: number }[];
  chartConfig: Record<string, { color?: string }>;
  formatValue: (value: number) => string;
  showValues?: boolean;
  height?: number;
  yAxisWidth?: number;
}

interface BarShapeProps {
  x?: number;
  y?: number;
  width?: number;
  height?: number;
  fill?: string;
  payload?: { id: string };
}

export function VerticalBarChart({
  data,
  chartConfig,
  formatValue,
  showValues = false,
  height = 86,
  yAxisWidth = 48,
}: VerticalBarChartProps) {
  const [hovered, setHovered] = useState<string | null>(null);
  const tip = tooltipVariants({ size: 'small', variant: 'dark' });
  const max = Math.max(0, ...data.map((d) => (Number.isFinite(d.value) ? d.value : 0)));

  const shape = ({ x = 0, y = 0, width = 0, height: h = 0, fill, payload }: BarShapeProps) => (
    <g>
      <rect x={x} y={y} width={Math.max(0, width)} height={h} rx={2} fill={fill} />
      {payload?.id === hovered && width > 16 && (
        <circle
          cx={x + width - 12}
          cy={y + h / 2}
          r={3.25}
          fill="none"
          strokeWidth={1.5}
          stroke="hsl(var(--illustration-white-0))"
          style={{ filter: 'drop-shadow(0 1.5px 1.5px rgb(27 28 29 / 0.04))' }}
        />
      )}
    </g>
  );

  return (
    <ResponsiveContainer width="100%" height={height}>
      <BarChart
        data={data}
        layout="vertical"
        margin={{ left: 14, top: 0, bottom: 0, right: showValues ? 104 : 28 }}
        onMouseMove={(state) => {
          const index = (state as { activeTooltipIndex?: number | string | null }).activeTooltipIndex;
          const row = index === undefined || index === null ? undefined : data[Number(index)];
          setHovered(row?.id ?? null);
        }}
        onMouseLeave={() => setHovered(null)}
      >
        {!showValues && (
          <CartesianGrid
            horizontal={false}
            strokeDasharray="2 2"
            stroke="hsl(var(--illustration-soft-200))"
          />
        )}
        <XAxis
          type="number"
          domain={[0, max || 1]}
          hide={showValues}
          height={showValues ? 0 : 16}
          tick={false}
          axisLine={false}
          tickLine={false}
        />
        <YAxis
          type="category"
          dataKey="name"
          width={yAxisWidth}
          axisLine={false}
          tickLine={false}
          interval={0}
          tick={(props: { x?: number | string; y?: number | string; payload?: { value?: unknown } }) => (
            <text
              x={Number(props.x ?? 0) - yAxisWidth}
              y={Number(props.y ?? 0)}
              dominantBaseline="central"
              textAnchor="start"
              className="fill-text-strong-950 text-paragraph-xs"
            >
              {String(props.payload?.value ?? '')}
            </text>
          )}
        />
        {!showValues && (
          <Tooltip
            cursor={false}
            animationDuration={200}
            allowEscapeViewBox={{ x: true, y: true }}
            content={({ active, payload }) => {
              const value = payload?.[0]?.value;
              if (!active || typeof value !== 'number') return null;
              return <div className={cnExt(tip.content(), 'pointer-events-none')}>{formatValue(value)}</div>;
            }}
          />
        )}
        <Bar dataKey="value" barSize={16} radius={2} isAnimationActive={false} shape={shape}>
          {data.map((d) => (
            <Cell key={d.id} fill={chartConfig[d.id]?.color} />
          ))}
          {showValues && (
            <LabelList
              dataKey="value"
              position="right"
              offset={8}
              formatter={(v: unknown) => (typeof v === 'number' ? formatValue(v) : '')}
              className="fill-text-strong-950 text-label-xs"
            />
          )}
        </Bar>
      </BarChart>
    </ResponsiveContainer>
  );
}
