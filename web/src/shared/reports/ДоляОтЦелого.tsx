// A share of a natural whole (posts staffed, paid out of payable) as a half ring with the percent.
// Decisions:
// - An unknown whole (`max` ≤ 0) draws no ring at all, only a sentence: an empty ring would read as
//   a zero share, a catastrophe that is not there.
// - Above the whole the ring is full and the percent says how far beyond it (120 %).
// - Only the percent stands inside the ring; the caption goes under it, since a long caption inside
//   ran under the arc.
import { GaugeChart } from '@/shared/ui/chart-gauge';

export const ЦЕЛОЕ_НЕИЗВЕСТНО = 'Считать не от чего: целое ещё не задано.';

/** round(value / max × 100), or null when the whole is unknown. */
export function процентОтЦелого(value: number, max: number): number | null {
  return max > 0 ? Math.round((value / max) * 100) : null;
}

export interface ДоляОтЦелогоProps {
  value: number;
  /** 0 means the whole is unknown. */
  max: number;
  /** The caption under the number, its unit in the text. */
  подпись: string;
  когдаНеизвестно?: string;
}

export function ДоляОтЦелого({ value, max, подпись, когдаНеизвестно }: ДоляОтЦелогоProps) {
  const p = процентОтЦелого(value, max);
  if (p === null) {
    return (
      <p className="py-6 text-center text-paragraph-sm text-text-sub-600" data-отчёт="доля-от-целого">
        {когдаНеизвестно ?? ЦЕЛОЕ_НЕИЗВЕСТНО}
      </p>
    );
  }
  return (
    <div className="flex flex-col items-center gap-2" data-отчёт="доля-от-целого">
      <div className="relative w-[208px]">
        <GaugeChart data={{ name: подпись, value: Math.max(0, Math.min(value, max)) }} max={max} />
        <div className="absolute inset-x-0 bottom-0 text-center text-title-h5 tabular-nums text-text-strong-950">
          {p}%
        </div>
      </div>
      <div className="text-center text-paragraph-sm text-text-sub-600">{подпись}</div>
    </div>
  );
}
