// The chart container: a box whose series colours are custom properties (`--color-<key>`), a
// responsive Recharts surface inside it, and the configuration for its descendants.
// Decisions:
// - The primitives carry no product data, currency or language: labels, colours and number formats
//   always come from the caller.
// - Axis tick labels are `text-sub-600` in `paragraph-xs`, set once here for every chart.
// - The chart's id comes from the caller or from React's unique id without its colons, since the
//   id is used inside a CSS attribute selector.
import {
  createContext,
  useContext,
  useId,
  type HTMLAttributes,
  type ReactElement,
  type ReactNode,
  type Ref,
} from 'react';
import { ResponsiveContainer } from 'recharts';
import { cnExt } from '@/utils/cn';

export type ChartConfig = Record<string, { label?: ReactNode; color?: string }>;

const ChartContext = createContext<ChartConfig | null>(null);

export function useChart(): ChartConfig {
  const config = useContext(ChartContext);
  if (!config) throw new Error('useChart must be used within a <ChartContainer />');
  return config;
}

export function ChartStyle({ id, config }: { id: string; config: ChartConfig }) {
  const colored = Object.entries(config).filter(([, c]) => c.color);
  if (colored.length === 0) return null;
  const body = colored.map(([key, c]) => `  --color-${key}: ${c.color};`).join('\n');
  return <style>{`[data-chart="${id}"] {\n${body}\n}`}</style>;
}

export interface ChartContainerProps {
  id?: string;
  config: ChartConfig;
  className?: string;
  children: ReactElement;
  ref?: Ref<HTMLDivElement>;
}

export function ChartContainer({ id, config, className, children, ref }: ChartContainerProps) {
  const unique = useId().replace(/:/g, '');
  const chartId = `chart-${id ?? unique}`;
  return (
    <ChartContext.Provider value={config}>
      <div
        ref={ref}
        data-chart={chartId}
        className={cnExt(
          'flex justify-center text-paragraph-xs [&_.recharts-cartesian-axis-tick_text]:fill-text-sub-600',
          className,
        )}
      >
        <ChartStyle id={chartId} config={config} />
        <ResponsiveContainer>{children}</ResponsiveContainer>
      </div>
    </ChartContext.Provider>
  );
}

export interface ChartLegendProps extends HTMLAttributes<HTMLDivElement> {
  color: string;
  label: ReactNode;
  ref?: Ref<HTMLDivElement>;
}

export function ChartLegend({ color, label, className, ref, ...rest }: ChartLegendProps) {
  return (
    <div
      ref={ref}
      className={cnExt('flex items-center gap-1 text-left text-paragraph-xs', className)}
      {...rest}
    >
      <span
        className="size-3 shrink-0 rounded-full border-2 border-stroke-white-0 shadow-regular-sm"
        style={{ background: color }}
      />
      {label}
    </div>
  );
}
