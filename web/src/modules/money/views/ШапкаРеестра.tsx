// The toolbar of the two monthly registers («Кому выдано» and «На что потрачено»): the month
// stepper, the legal-entity and person selections, printing, and the export of the month.
// Decisions:
// - Both registers export the same month's workbook of field money (issues and spending of one
//   selection), so the export always takes the month on screen and the filters of the address,
//   never a month the person has not seen yet.
// - The stepper has no title while the first answer without a month in the address is awaited:
//   the month the server picks is not known yet, and showing the current one would be a guess.
import type { ReactNode } from 'react';
import { exportCashFlow } from '@/shared/api/endpoints/reports';
import { ExportButton } from '@/shared/reports/ExportButton';
import { PrintButton } from '@/shared/reports/PrintButton';
import type { Period } from '@/shared/time/period';
import { PeriodStepper } from '@/shared/ui/period-stepper';
import { Toolbar } from '@/shared/ui/toolbar';
import { FILTER_PERIOD } from '../route';
import { заголовокСтеппера, ключСдвига } from './месяцРеестра';
import { ОтборыРеестра, type ОтборыРеестраProps } from './ОтборыРеестра';

export interface ШапкаРеестраProps extends ОтборыРеестраProps {
  /** The stepper's accessible name. */
  подписьМесяца: string;
  показан: Period;
  месяцОтвета: Period | null;
  /** True while the first answer is awaited with no error. */
  ждём: boolean;
}

export function ШапкаРеестра({
  подписьМесяца,
  показан,
  месяцОтвета,
  ждём,
  ...отборы
}: ШапкаРеестраProps): ReactNode {
  const { м, onFilter } = отборы;
  const к = (ключ: string) => onFilter(FILTER_PERIOD, ключ);
  return (
    <Toolbar
      actions={
        <ExportButton
          собрать={() =>
            exportCashFlow({
              year: показан.year,
              month: показан.month,
              legal_entity_id: м.entity,
              accountable_person_id: м.person,
            })
          }
        />
      }
    >
      <PeriodStepper
        label={подписьМесяца}
        title={заголовокСтеппера(м, месяцОтвета, ждём)}
        onPrev={() => к(ключСдвига(показан, -1))}
        onNext={() => к(ключСдвига(показан, 1))}
      />
      <ОтборыРеестра {...отборы} />
      <PrintButton />
    </Toolbar>
  );
}
