// What the benches print beside a figure: its goal and "met" or "short", and, when a bench was
// also run against another build (BENCH_AGAINST=<folder of that build>), that build's figure and
// the ratio of the two, measured side by side in the same run.
// Decisions:
// - A verdict, never a failure: a bench is a script a person reads, not a test; the machine's
//   load moves every absolute figure, so the ratio against the other build, taken in the same
//   run, is the figure that compares two versions.
// - Goals are upper bounds ("≤"): every figure the benches judge is a time or a ratio of times.
// - The other build is named by the folder it was built into, so the same bench measures the
//   committed tree against any earlier build without checking anything out.
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';

export interface Judged {
  label: string;
  value: number;
  /** The upper bound the figure must stay within. */
  goal: number;
  unit: 'ms' | '×';
  /** The same figure of the other build, when there is one. */
  against?: number;
}

const show = (v: number, unit: Judged['unit']) => (unit === 'ms' ? `${v.toFixed(1)} ms` : `${v.toFixed(2)}×`);

/** One line: the figure, its goal and the verdict, then the other build's figure and the ratio. */
export function verdict(j: Judged): string {
  const met = j.value <= j.goal ? 'met  ' : 'short';
  const other =
    j.against === undefined
      ? ''
      : `   (other build ${show(j.against, j.unit)}, this/other ${(j.value / j.against).toFixed(2)})`;
  return `${met} ${j.label}: ${show(j.value, j.unit)}, goal ≤ ${show(j.goal, j.unit)}${other}`;
}

/** The other build's folder from BENCH_AGAINST, checked to hold a built page; null when not asked. */
export function againstFolder(): string | null {
  const folder = process.env.BENCH_AGAINST;
  if (!folder) return null;
  const full = resolve(folder);
  if (!existsSync(join(full, 'index.html'))) throw new Error(`BENCH_AGAINST=${folder}: no index.html there`);
  return full;
}

/** The machine's load as the benches print it, so a reader knows what the figures were taken under. */
export async function machineLoad(): Promise<string> {
  const { loadavg, cpus } = await import('node:os');
  const [one, five] = loadavg();
  return `load average ${one!.toFixed(1)} (1 min), ${five!.toFixed(1)} (5 min) on ${cpus().length} cores`;
}
