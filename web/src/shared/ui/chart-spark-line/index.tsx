// The spark line of a tile: one monotone line in the accent, no axes, no dots, no animation.
// 40 points tall in a tile; a full-width block passes more so that a bend can be seen.
import { Line, LineChart, ResponsiveContainer, XAxis, YAxis } from 'recharts';

export interface SparkLineChartProps {
  data: Record<string, unknown>[];
  index: string;
  category: string;
  height?: number;
}

export function SparkLineChart({ data, index, category, height = 40 }: SparkLineChartProps) {
  return (
    <ResponsiveContainer width="100%" height={height}>
      <LineChart data={data} margin={{ top: 1, bottom: 1, left: 0, right: 0 }}>
        <XAxis dataKey={index} hide />
        <YAxis hide domain={['dataMin', 'dataMax']} />
        <Line
          type="monotone"
          dataKey={category}
          stroke="hsl(var(--primary-base))"
          strokeWidth={2}
          dot={false}
          isAnimationActive={false}
        />
      </LineChart>
    </ResponsiveContainer>
  );
}
