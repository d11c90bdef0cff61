// The pieces the months-and-sites table and its cards share: a money cell, the sheet's state, and
// the month with its site, so a block reads the same in both layouts.
// Decisions:
// - A sum not determined shows a muted "—", never zero; a computed zero shows "0", muted; in the
//   main column a non-zero sum is emphasised.
// - The month is a link to the pay sheet on its own page; the administrative sheet has no site and
//   reads "Аппарат управления".
// - A sum, a state, a number or a month that cannot be read shows the marker in its own place; a
//   state of a newer server reads as its code. A block whose flags (calculated, final) are not true
//   or false cannot tell which sums are known, so its whole row or card shows the marker.
// - Remarks that cannot be gathered stand as one line with the marker under the block.
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import type { PayslipPeriodBlock } from '@/shared/api/endpoints/payslip';
import { formatPeriodTitle } from '@/shared/time/period';
import * as Badge from '@/shared/ui/badge';
import * as LinkButton from '@/shared/ui/link-button';
import { cnExt } from '@/utils/cn';
import { formatRubles } from '@/shared/money/format';
import { НЕИЗВЕСТНО, адресВедомости, замечанияБлока } from './тексты';
import { idПоКлючу, запись, нужныйТекст, словоСостояния, суммой, текстИлиПрочерк, флаг } from '../чтение';
import { маркер, показать, счёт } from '../sheets/чтение';

export function Деньги({
  значение,
  известно,
  главная = false,
  field,
}: {
  значение: number;
  известно: boolean;
  главная?: boolean;
  /** The answer's field, for the marker of a sum that cannot be read. */
  field?: string;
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
      {показать(() => суммой(значение, field ?? ''), field)}
    </span>
  );
}

export function СостояниеВедомости({ блок }: { блок: PayslipPeriodBlock }) {
  return (
    <span className="inline-flex flex-wrap items-center gap-1.5">
      <Badge.Root color={блок.is_final === true ? 'green' : 'gray'} variant="light" size="medium">
        {показать(() => словоСостояния(блок.status_title, блок.status, 'status'), 'status')}
      </Badge.Root>
      {показать(() => {
        const номер = текстИлиПрочерк(блок.number, 'number');
        return номер ? (
          <span className="text-paragraph-xs text-text-sub-600 [unicode-bidi:isolate]">
            №{'\u00a0'}
            {номер}
          </span>
        ) : null;
      }, 'number')}
    </span>
  );
}

export function МесяцБлока({ блок }: { блок: PayslipPeriodBlock }) {
  return показать(
    () => {
      const year = счёт(блок.period_year, 'period_year');
      const month = счёт(блок.period_month, 'period_month');
      const id = нужныйТекст(блок.payroll_id, 'payroll_id');
      return (
        <LinkButton.Root variant="black" size="medium" asChild>
          <Link to={адресВедомости(year, month, id)}>{formatPeriodTitle({ year, month })}</Link>
        </LinkButton.Root>
      );
    },
    'period_month',
    idПоКлючу(блок, 'payroll_id'),
  );
}

/** The block's site, or the administrative sheet's words; a name that is not text throws. */
export const объектБлока = (блок: PayslipPeriodBlock) =>
  текстИлиПрочерк(блок.site_name, 'site_name') ?? 'Аппарат управления';

/** The flags a block's sums depend on: a block that is no record or has flags of another kind throws. */
export function флагиБлока(блок: unknown): void {
  const б = запись(блок, 'blocks');
  флаг(б.calculated, 'calculated');
  флаг(б.is_final, 'is_final');
}

/** The block's remarks, or one line with the marker when they cannot be gathered. */
export function замечанияИлиМетка(
  блок: PayslipPeriodBlock,
  часыУжеНазваны: ReadonlySet<string>,
): ReactNode[] {
  try {
    return замечанияБлока(блок, часыУжеНазваны, formatRubles);
  } catch (error) {
    return [маркер(error, 'not_counted', блок.payroll_id)];
  }
}
