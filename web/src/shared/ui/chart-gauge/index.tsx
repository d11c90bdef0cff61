// The half-circle gauge: one bar over a track from 180° to 0°, left to right.
// Decisions:
// - The bar is 25 thick and lies on the outer edge of the 208-wide half circle (radii 79 to 104,
//   centred at 104, 104), so the figure stays inside its 104-point box; radii larger than the box
//   would draw the bar outside it, where it is cut off.
import type { CSSProperties, HTMLAttributes } from 'react';
import { PolarAngleAxis, RadialBar, RadialBarChart, ResponsiveContainer } from 'recharts';
import { cnExt } from '@/utils/cn';

const SIZE = 208;
const BAR = 25;

export interface GaugeChartProps extends Omit<HTMLAttributes<HTMLDivElement>, 'style'> {
  data?: { name: string; value: number };
  min?: number;
  max?: number;
  style?: CSSProperties;
}

export function GaugeChart({ data, min = 0, max = 100, style, className, ...rest }: GaugeChartProps) {
  const value = Number.isFinite(data?.value) ? data!.value : min;
  return (
    <div className={cnExt('w-full', className)} style={{ height: 104, ...style }} {...rest}>
      <ResponsiveContainer>
        <RadialBarChart
          data={[{ name: data?.name ?? '', value }]}
          cx={SIZE / 2}
          cy={SIZE / 2}
          innerRadius={SIZE / 2 - BAR}
          outerRadius={SIZE / 2}
          barSize={BAR}
          startAngle={180}
          endAngle={0}
        >
          <PolarAngleAxis type="number" domain={[min, max > min ? max : min + 1]} tick={false} />
          <RadialBar
            dataKey="value"
            cornerRadius={2}
            fill="hsl(var(--primary-base))"
            background={{ fill: 'hsl(var(--bg-weak-50))' }}
            isAnimationActive={false}
          />
        </RadialBarChart>
      </ResponsiveContainer>
    </div>
  );
}
