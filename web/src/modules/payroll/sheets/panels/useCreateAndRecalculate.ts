// Creating the month's site sheets and the recalculation that follows them, as one press: the
// sheets are made, at once recalculated (money comes from recalculation, never from creation), and
// then the one new sheet is opened or the outcome kept for the panel to tell.
// Decisions:
// - One idempotency key per fingerprint of the content (month and sorted site ids): the form's key
//   with the fingerprint's digest. The same ticks pressed again after a lost answer, here or in the
//   panel opened again, go with the same key and the server returns the first report instead of a
//   second batch; other ticks get another key.
// - An empty list of sites never reaches the server, which reads an empty or missing list as every
//   active site; only a viewer without the site list creates by month alone.
// - Both writes are the form layer's actions under the month's identity; while the recalculation
//   of a creation travels, a new creation is refused in its words.
import { useState } from 'react';
import { useNavigate } from 'react-router';
import type { GenerateOut } from '@/shared/api/endpoints/payroll';
import { PENDING_TEXT, READING_TEXT, useOneAction } from '@/shared/forms';
import { formatPeriodKey, type Period } from '@/shared/time/period';
import { отпечатокСоздания } from '../объекты-периода';
import { useGeneratePayrolls, useRecalcPeriod } from '../queries';
import type { Итог } from './ИтогСоздания';
import type { Адреса } from './sheet-addresses';
import {
  ТЕКСТЫ_СОЗДАНИЯ,
  ключСоздания,
  открытьСразу,
  пересчитыватьЛи,
  поКодам,
  телоСоздания,
} from './создание';

export function useCreateAndRecalculate(
  месяц: Period,
  правит: boolean,
  адреса: Адреса,
  закрытьПодтверждение: () => void,
) {
  const navigate = useNavigate();
  const создание = useOneAction(useGeneratePayrolls(), {
    remember: `payroll.generate:${formatPeriodKey(месяц)}`,
  });
  const пересчёт = useOneAction(useRecalcPeriod(), {
    remember: `payroll.generate-recalc:${formatPeriodKey(месяц)}`,
  });
  const [итог, setИтог] = useState<Итог | null>(null);

  const закончить = (новый: Итог, ids: string[] | null) => {
    const открыть = открытьСразу(ids, новый.отчёт, новый.пересчёт);
    if (открыть) navigate(адреса.ведомость(открыть));
    else setИтог(новый);
  };

  const пересчитать = (отчёт: GenerateOut, сорт: string[]) => {
    const ушёл = пересчёт.run(() => ({ year: месяц.year, month: месяц.month, site_ids: сорт }), {
      onSuccess: (итогПересчёта) =>
        закончить({ отчёт, пересчёт: итогПересчёта ?? null, пересчётНеВышел: !итогПересчёта }, сорт),
      onError: () => закончить({ отчёт, пересчёт: null, пересчётНеВышел: true }, сорт),
    });
    if (!ушёл) закончить({ отчёт, пересчёт: null, пересчётНеВышел: true }, сорт);
  };

  const создать = (ids: string[] | null, сПересчётом: boolean) => {
    // The recalculation that follows a creation is part of the same press.
    if (пересчёт.busy) return создание.refuse(пересчёт.pending ? PENDING_TEXT : READING_TEXT);
    const отказ = !правит
      ? ТЕКСТЫ_СОЗДАНИЯ.безПрава
      : ids !== null && ids.length === 0
        ? ТЕКСТЫ_СОЗДАНИЯ.ничегоНеОтмечено
        : null;
    if (отказ && !создание.busy) {
      закрытьПодтверждение();
      return создание.refuse(отказ);
    }
    const сорт = ids === null ? null : поКодам(ids);
    создание.run(
      (ключФормы) => ({
        body: телоСоздания(месяц, сорт),
        idempotencyKey: ключСоздания(ключФормы, отпечатокСоздания(месяц, сорт)),
      }),
      {
        onSuccess: (отчёт) => {
          закрытьПодтверждение();
          if (!отчёт) return;
          if (!пересчитыватьЛи(сорт, сПересчётом, отчёт) || сорт === null)
            закончить({ отчёт, пересчёт: null, пересчётНеВышел: false }, сорт);
          else пересчитать(отчёт, сорт);
        },
        onError: () => закрытьПодтверждение(),
      },
    );
  };

  return { создание, пересчёт, итог, занято: создание.busy || пересчёт.busy, создать };
}
