// The pieces the months-and-sites table and its cards share: a money cell, the sheet's state, and
// the month with its site, so a block reads the same in both layouts.
// Decisions:
// - A sum not determined shows a muted "—", never zero; a computed zero shows "0", muted; in the
//   main column a non-zero sum is emphasised.
// - The month is a link to the pay sheet on its own page; the administrative sheet has no site and
//   reads "Аппарат управления".
import { Link } from 'react-router';
import type { PayslipPeriodBlock } from '@/shared/api/endpoints/payslip';
import { formatKopecks } from '@/shared/money/format';
import { formatPeriodTitle } from '@/shared/time/period';
import * as Badge from '@/shared/ui/badge';
import * as LinkButton from '@/shared/ui/link-button';
import { cnExt } from '@/utils/cn';
import { НЕИЗВЕСТНО, адресВедомости } from './тексты';

export function Деньги({
  значение,
  известно,
  главная = false,
}: {
  значение: number;
  известно: boolean;
  главная?: boolean;
}) {
  if (!известно) return <span className="text-text-soft-400">{НЕИЗВЕСТНО}</span>;
  return (
    <span
      className={cnExt(
        'whitespace-nowrap tabular-nums',
        значение === 0 ? 'text-text-sub-600' : 'text-text-strong-950',
        главная && значение !== 0 && 'font-semibold',
      )}
    >
      {formatKopecks(значение)}
    </span>
  );
}

export function СостояниеВедомости({ блок }: { блок: PayslipPeriodBlock }) {
  return (
    <span className="inline-flex flex-wrap items-center gap-1.5">
      <Badge.Root color={блок.is_final ? 'green' : 'gray'} variant="light" size="medium">
        {блок.status_title}
      </Badge.Root>
      {блок.number && (
        <span className="text-paragraph-xs text-text-sub-600">
          №{'\u00a0'}
          {блок.number}
        </span>
      )}
    </span>
  );
}

export function МесяцБлока({ блок }: { блок: PayslipPeriodBlock }) {
  return (
    <LinkButton.Root variant="black" size="medium" asChild>
      <Link to={адресВедомости(блок.period_year, блок.period_month, блок.payroll_id)}>
        {formatPeriodTitle({ year: блок.period_year, month: блок.period_month })}
      </Link>
    </LinkButton.Root>
  );
}

export const объектБлока = (блок: PayslipPeriodBlock) => блок.site_name || 'Аппарат управления';
