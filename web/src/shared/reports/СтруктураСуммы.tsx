// What one sum is made of: the total, a bar of its parts and a table of them, with the largest
// part said in words first.
// Decisions:
// - A server's share is kept as it came; only a row without one is divided here (a zero total
//   gives 0 %), since two answers to one question would round apart.
// - At most `максимум` rows stand apart (six colours stay distinct); the tail folds into a grey
//   "Ещё {n}" row with the summed amount and summed shares, so the total still matches.
// - Bar, sentence and "Доля" need more than one row: a single row always reads 100 %.
// - The bar has no labels: the table's coloured dots name its colours, in the same order.
// - `showTotal` is off where the metric row above shows the same figure, else read as two figures.
// - Amounts keep the rouble sign, since the note's figure of another unit stands beside them.
// - A sum or share that cannot be shown is the marker in its own cell and drops the sentence;
//   the other rows read as usual, so one float never takes the register down.
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { formatRubles } from '@/shared/money/format';
import { CategoryBarChart } from '@/shared/ui/chart-category-bar';
import * as Divider from '@/shared/ui/divider';
import { drawOr, Unreadable } from '@/shared/ui/unreadable';
import type { МеткаДельты } from './дельта';
import { БейджТона } from './БейджТона';

export interface СтрокаСтруктуры {
  id: string;
  title: string;
  /** Where the row leads, for rows that are people. */
  href?: string;
  /** Kopecks. */
  amount: number;
  /** The share when the server computed it. */
  percent?: number | null;
  /** A second figure with its unit in the text ("2 заявки"). */
  note?: ReactNode;
  /** What the row consists of ("14 человек, 20 долгов"). */
  subtitle?: string | null;
}

export interface ПоказаннаяСтрока extends СтрокаСтруктуры {
  percent: number;
  /** The class of the row's colour, shared by its dot and its bar segment. */
  цвет: string;
}

/** The parts' colours in table order, then the folded row's. */
export const ЦВЕТА_ЧАСТЕЙ = [
  'bg-information-base',
  'bg-away-base',
  'bg-feature-base',
  'bg-verified-base',
  'bg-stable-base',
  'bg-highlighted-base',
] as const;
export const ЦВЕТ_ОСТАЛЬНЫХ = 'bg-faded-base';

/** The rows as shown: shares filled in, the tail folded into "Ещё {n}", colours given. */
export function разложитьСтроки(
  rows: readonly СтрокаСтруктуры[],
  total: number,
  максимум = 6,
): ПоказаннаяСтрока[] {
  const сДолей = rows.map((row) => ({
    ...row,
    percent: row.percent ?? (total > 0 ? Math.round((row.amount / total) * 100) : 0),
  }));
  const отдельно = сДолей.length > максимум ? сДолей.slice(0, Math.max(0, максимум - 1)) : сДолей;
  const показанные: ПоказаннаяСтрока[] = отдельно.map((row, i) => ({
    ...row,
    цвет: ЦВЕТА_ЧАСТЕЙ[i % ЦВЕТА_ЧАСТЕЙ.length]!,
  }));
  const свёрнутые = сДолей.slice(отдельно.length);
  if (свёрнутые.length > 0) {
    показанные.push({
      id: 'остальные',
      title: `Ещё ${свёрнутые.length}`,
      amount: свёрнутые.reduce((sum, row) => sum + row.amount, 0),
      percent: Math.round(свёрнутые.reduce((sum, row) => sum + row.percent, 0) * 10) / 10,
      цвет: ЦВЕТ_ОСТАЛЬНЫХ,
    });
  }
  return показанные;
}

/** "Больше всего — …" for the largest shown row (the first of equals); null with one row or none. */
export function фразаОГлавном(показанные: readonly ПоказаннаяСтрока[]): string | null {
  if (показанные.length < 2) return null;
  const главная = показанные.reduce((best, row) => (row.amount > best.amount ? row : best));
  return `Больше всего — ${главная.title}: ${formatRubles(главная.amount)}, это ${доля(главная.percent)}% от всей суммы`;
}

/** The sentence about the largest part, or nothing when a sum or a share cannot be shown. */
function фразаИлиНичего(показанные: readonly ПоказаннаяСтрока[]): string | null {
  if (!показанные.every((row) => typeof row.percent === 'number' && Number.isFinite(row.percent))) return null;
  try {
    return фразаОГлавном(показанные);
  } catch {
    return null;
  }
}

/** A share as written: whole, or with one decimal after a comma. */
export function доля(percent: number): string {
  return String(Math.round(percent * 10) / 10).replace('.', ',');
}

export interface СтруктураСуммыProps {
  label: string;
  /** Kopecks. */
  total: number;
  showTotal?: boolean;
  footnote?: ReactNode;
  rows: readonly СтрокаСтруктуры[];
  nameHeader: string;
  /** Without it there is no note column. */
  noteHeader?: string;
  /** An element for the top right. */
  action?: ReactNode;
  badge?: МеткаДельты | null;
  /** Rows shown separately. */
  максимум?: number;
}

export function СтруктураСуммы({
  label,
  total,
  showTotal = true,
  footnote,
  rows,
  nameHeader,
  noteHeader,
  action,
  badge,
  максимум = 6,
}: СтруктураСуммыProps) {
  const показанные = разложитьСтроки(rows, total, максимум);
  const несколько = показанные.length > 1;
  const фраза = фразаИлиНичего(показанные);
  return (
    <div className="flex flex-col gap-4" data-отчёт="структура-суммы">
      <div className="flex items-start justify-between gap-3">
        <div className="flex min-w-0 flex-col gap-1">
          <div className="text-paragraph-sm text-text-sub-600">{label}</div>
          {showTotal && (
            <div className="flex flex-wrap items-center gap-2">
              <span className="text-title-h5 tabular-nums text-text-strong-950">
                {drawOr(() => formatRubles(total), 'total')}
              </span>
              {badge && <БейджТона {...badge} />}
            </div>
          )}
          {footnote && <div className="text-paragraph-xs text-text-sub-600">{footnote}</div>}
        </div>
        {action}
      </div>
      {несколько && (
        <div className="flex flex-col gap-2">
          <CategoryBarChart
            data={показанные.map((row) => ({ label: row.id, value: row.amount }))}
            colors={показанные.map((row) => row.цвет)}
            showLabels={false}
          />
          <p className="text-paragraph-sm text-text-strong-950">{фраза}</p>
        </div>
      )}
      <Divider.Root />
      <table className="w-full table-fixed border-collapse text-paragraph-sm">
        <thead>
          <tr className="text-left text-paragraph-xs text-text-sub-600">
            <th className="font-normal">{nameHeader}</th>
            {несколько && <th className="w-16 text-right font-normal">Доля</th>}
            {noteHeader && <th className="w-28 text-right font-normal">{noteHeader}</th>}
            <th className="w-36 text-right font-normal">Сумма</th>
          </tr>
        </thead>
        <tbody>
          <tr aria-hidden className="h-2" />
          {показанные.map((row) => (
            <tr key={row.id} data-строка-структуры={row.id} className="align-top">
              <td className="py-1.5 pr-3">
                <div className="flex min-w-0 items-start gap-2">
                  <span className={`mt-1.5 size-2 shrink-0 rounded-full ${row.цвет}`} aria-hidden />
                  <div className="flex min-w-0 flex-col">
                    {row.href ? (
                      <Link to={row.href} className="truncate text-text-strong-950 hover:underline">
                        {row.title}
                      </Link>
                    ) : (
                      <span className="truncate text-text-strong-950">{row.title}</span>
                    )}
                    {row.subtitle && (
                      <span className="truncate text-paragraph-xs text-text-sub-600">{row.subtitle}</span>
                    )}
                  </div>
                </div>
              </td>
              {несколько && (
                <td className="py-1.5 text-right tabular-nums text-text-sub-600">
                  {typeof row.percent === 'number' && Number.isFinite(row.percent) ? (
                    `${доля(row.percent)}%`
                  ) : (
                    <Unreadable field="percent" record={row.id} />
                  )}
                </td>
              )}
              {noteHeader && <td className="py-1.5 text-right text-text-sub-600">{row.note ?? ''}</td>}
              <td className="py-1.5 text-right tabular-nums text-text-strong-950">
                {drawOr(() => formatRubles(row.amount), 'amount', row.id)}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
