// The notices of the settlement document: the preliminary notice, what to pay attention to, and
// the block of missing data ("Не хватает данных") with one row per gap, its step and, where hours
// are missing, the hours field.
// Decisions:
// - One block for all gaps instead of one tall notice per gap: with seven gaps the money table
//   started three screens down on a tablet. What the rows share (one site, common hints, who
//   performs a step the reader may not, what a recalculation touches) is said once above the list.
// - A step the reader may not take is not drawn as a greyed button (it would be mute): who does it
//   is said above the list. The recalculation is an action, drawn as a button, only with the right.
// - Where the hours field stands in a row, the timesheet link is a quiet underlined link: entering
//   hours here is the usual road, the timesheet the spare one.
// - The warnings that repeat a remark under their own month (not counted, adjustment, overpaid) are
//   dropped from the attention notice.
// - Server words (reasons, hints, labels) are shown as text, never as markup.
// - A reason or warning that is not text shows the marker in its own line; each gap row stands in
//   its own boundary, and the count in the heading is of every gap that came, read or not.
import { RiAlertLine, RiInformationLine, RiRefreshLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { PayslipPeriodGap, PayslipPeriodWarning } from '@/shared/api/endpoints/payslip';
import { useAuthStore } from '@/shared/auth/store';
import { EarlierPress, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import * as LinkButton from '@/shared/ui/link-button';
import { useRecalculate } from '../sheets/queries';
import { показать, поле } from '../sheets/чтение';
import { НеПрочитанные, СтрокаИлиМетка, нужныйТекст, idПоКлючу, type Сбой } from '../чтение';
import { ВнестиЧасы } from './ЧасыВПробеле';
import {
  ВИДЫ_С_ЧАСАМИ,
  ПРАВА_ШАГОВ,
  адресШага,
  можноВнестиЧасы,
  можноПересчитать,
  общийТекст,
  одинОбъект,
  причинаОтказа,
  разобратьПодсказки,
  фразаПробела,
} from './тексты';

export function ПлашкаПредварительно({ причины }: { причины: readonly string[] }) {
  if (причины.length === 0) return null;
  return (
    <Alert.Root variant="lighter" status="warning" size="small" role="status" data-плашка="предварительно">
      <Alert.Icon as={RiAlertLine} />
      <div className="flex flex-col gap-1">
        <p className="text-label-sm">Итог предварительный</p>
        <ul className="list-disc pl-5">
          {причины.map((п, i) => (
            <li key={i}>{показать(() => нужныйТекст(п, 'preliminary_reasons'), 'preliminary_reasons')}</li>
          ))}
        </ul>
      </div>
    </Alert.Root>
  );
}

const ПОВТОРЯЮТ_ЗАМЕЧАНИЯ = new Set(['not_counted', 'adjustment', 'overpaid']);

export function Предупреждения({ предупреждения }: { предупреждения: readonly PayslipPeriodWarning[] }) {
  const видны = предупреждения.filter((п) => !ПОВТОРЯЮТ_ЗАМЕЧАНИЯ.has(поле(п, 'code') as string));
  if (видны.length === 0) return null;
  return (
    <Alert.Root variant="lighter" status="information" size="small" role="status" data-плашка="внимание">
      <Alert.Icon as={RiInformationLine} />
      <div className="flex flex-col gap-1">
        <p className="text-label-sm">На что обратить внимание</p>
        {видны.map((п, i) => (
          <p key={i}>{показать(() => нужныйТекст(поле(п, 'text'), 'text'), 'text', idПоКлючу(п, 'code'))}</p>
        ))}
      </div>
    </Alert.Root>
  );
}

export function Пробелы({
  пробелы,
  сбои = [],
  employeeId,
}: {
  /** The gaps that could be read. */
  пробелы: readonly PayslipPeriodGap[];
  /** The gaps that could not, named under the list and counted in the heading. */
  сбои?: readonly Сбой[];
  employeeId: string;
}) {
  const права = useAuthStore((s) => s.permissions);
  const всего = пробелы.length + сбои.length;
  if (всего === 0) return null;
  const общий = общийТекст(пробелы, права);
  const безОбъекта = одинОбъект(пробелы) !== null;
  const подсказки = разобратьПодсказки(пробелы);
  return (
    <section
      aria-label="Не хватает данных"
      className="flex flex-col gap-3 rounded-2xl bg-warning-lighter p-4 ring-1 ring-inset ring-warning-light"
      data-пробелы=""
    >
      <h2 className="flex items-center gap-2 text-label-md text-text-strong-950">
        <RiAlertLine className="size-5 text-warning-base" aria-hidden />
        Не хватает данных ({всего})
      </h2>
      {общий.length > 0 && (
        <p className="text-paragraph-sm text-text-strong-950" data-общее="">
          {общий.map((т, i) => (
            <span key={i}>
              {i > 0 && ' '}
              {т}
            </span>
          ))}
        </p>
      )}
      <ul className="flex flex-col divide-y divide-warning-light">
        {пробелы.map((п, i) => (
          <СтрокаИлиМетка
            key={`${п.kind}|${п.period_year}|${п.period_month}|${п.site_id ?? ''}`}
            record={п}
            id={idПоКлючу(п, 'kind')}
            as="li"
            className="py-2"
          >
            <СтрокаПробела
              пробел={п}
              безОбъекта={безОбъекта}
              подсказки={подсказки.поСтрокам[i] ?? []}
              employeeId={employeeId}
              права={права}
            />
          </СтрокаИлиМетка>
        ))}
      </ul>
      <НеПрочитанные сбои={сбои} что="Не удалось прочитать" />
    </section>
  );
}

function СтрокаПробела({
  пробел,
  безОбъекта,
  подсказки,
  employeeId,
  права,
}: {
  пробел: PayslipPeriodGap;
  безОбъекта: boolean;
  подсказки: string[];
  employeeId: string;
  права: readonly string[];
}) {
  const отказ = причинаОтказа(пробел, права);
  const сЧасами = ВИДЫ_С_ЧАСАМИ.includes(пробел.kind);
  return (
    <li className="flex flex-col gap-1 py-2 first:pt-0 last:pb-0" data-пробел={пробел.kind}>
      <div className="flex flex-wrap items-start justify-between gap-x-4 gap-y-2">
        <p className="text-label-sm text-text-strong-950">{фразаПробела(пробел, безОбъекта)}</p>
        <div data-печать="скрыть" className="flex flex-wrap items-start gap-3">
          {сЧасами && <ВнестиЧасы пробел={пробел} employeeId={employeeId} />}
          <Шаг пробел={пробел} права={права} />
        </div>
      </div>
      {отказ !== null && отказ !== 'право' && (
        <p className="text-paragraph-xs text-text-sub-600">{отказ.сервер}</p>
      )}
      {подсказки.map((с, i) => (
        <p key={i} className="text-paragraph-xs text-text-sub-600">
          {с}
        </p>
      ))}
    </li>
  );
}

function Шаг({ пробел, права }: { пробел: PayslipPeriodGap; права: readonly string[] }) {
  const ш = пробел.step;
  if (ш.kind === 'recalculate_payroll')
    return ш.payroll_id ? <ПересчитатьВедомость payrollId={ш.payroll_id} /> : null;
  const адрес = адресШага(ш);
  const нужно = ПРАВА_ШАГОВ[ш.kind];
  if (адрес === null || !нужно || !can(права, нужно.право)) return null;
  if (ш.kind === 'open_timesheet' && ВИДЫ_С_ЧАСАМИ.includes(пробел.kind) && можноВнестиЧасы(пробел, права)) {
    return (
      <LinkButton.Root variant="gray" size="medium" underline asChild>
        <Link to={адрес}>{ш.label}</Link>
      </LinkButton.Root>
    );
  }
  return (
    <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
      <Link to={адрес}>{ш.label}</Link>
    </Button.Root>
  );
}

export function ПересчитатьВедомость({ payrollId }: { payrollId: string }) {
  const права = useAuthStore((s) => s.permissions);
  const пересчёт = useOneAction(useRecalculate(payrollId), {
    remember: `settlement.recalculate:${payrollId}`,
  });
  if (!можноПересчитать(права)) return null;
  return (
    <div className="flex flex-col items-end gap-2">
      <Button.Root
        type="button"
        variant="neutral"
        mode="stroke"
        size="xsmall"
        onClick={() => пересчёт.run(() => undefined)}
        aria-busy={пересчёт.busy || undefined}
      >
        <Button.Icon as={RiRefreshLine} />
        {пересчёт.busy ? 'Пересчитываем…' : 'Пересчитать ведомость'}
      </Button.Root>
      <EarlierPress state={пересчёт} />
      <RefusalLine text={пересчёт.refusal} />
      <ServerRefusal error={пересчёт.error} />
    </div>
  );
}
