// The header toolbar of the pay-sheet view: the list toggle, the month stepper and the linked
// official period on the left; the open sheet's name (when the list is collapsed), creation and
// the period recalculation on the right.
// Decisions:
// - Creation and recalculation stand side by side and are never disabled: money reaches a sheet
//   through recalculation (hours come from the timesheet), not through creation, and a person
//   without the right presses «Кто создаёт ведомости» or «Почему здесь нули» to be told why.
// - Recalculation is offered only when the month holds a sheet (the unfiltered registry), so a
//   filter that hides every sheet does not take the button away.
// - The open sheet's name is shown only with the list collapsed: with the list shown it would
//   stand a third time and push the toolbar onto a second line on a laptop.
// - The linked period's note stands under its dates, whole: cut beside them at a laptop's width
//   it read «задаётся нас…».
// - In a narrow window a sheet open in place of the list gets «К списку»: without it the only
//   way back would be the browser's history.
// - The first-time hint about ticking sites is declared only for a person who can create.
// - The open sheet's name, state and number come from the server: each shows the marker alone
//   when it cannot be read, and the name is isolated for direction.
import { RiArrowLeftLine, RiLayoutLeftLine } from '@remixicon/react';
import { useRef } from 'react';
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import { Подсказка } from '@/shared/hints/Подсказка';
import { formatPeriodTitle, type Period } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import { PeriodStepper } from '@/shared/ui/period-stepper';
import { Toolbar, ToolbarField } from '@/shared/ui/toolbar';
import { Tooltip } from '@/shared/ui/tooltip';
import { isolate } from '@/shared/text/isolate';
import { названиеВедомости, названиеСостояния, подписьПересчёта } from './реестр';
import { idЗаписи, показать } from './чтение';
import type { ПодписьПериода } from './связанный-период';

export interface ШапкаПериодаProps {
  месяц: Period;
  открыта: PayrollOut | null;
  естьВМесяце: boolean;
  списокСвёрнут: boolean;
  правит: boolean;
  период: ПодписьПериода;
  /** Narrow window with a sheet open in place of the list. */
  кСписку: (() => void) | null;
  шаг: (сдвиг: number) => void;
  переключитьСписок: () => void;
  создать: () => void;
  пересчитать: () => void;
}

export function ШапкаПериода(p: ШапкаПериодаProps) {
  const кнопкаСоздания = useRef<HTMLButtonElement>(null);
  const о = p.открыта;
  return (
    <Toolbar
      actions={
        <>
          {p.списокСвёрнут && о && (
            <span
              className="min-w-0 self-center text-paragraph-sm text-text-sub-600 [overflow-wrap:anywhere]"
              data-открытая=""
            >
              {показать(() => isolate(названиеВедомости(о)), 'site_name', idЗаписи(о))} ·{' '}
              {показать(() => названиеСостояния(о), 'status', idЗаписи(о))}
              {typeof о.number === 'string' && о.number ? ` · № ${isolate(о.number)}` : ''}
            </span>
          )}
          <Button.Root
            ref={кнопкаСоздания}
            type="button"
            variant="primary"
            mode="lighter"
            size="small"
            onClick={p.создать}
          >
            {p.правит ? 'Создать ведомость' : 'Кто создаёт ведомости'}
          </Button.Root>
          {p.правит && <Подсказка урок="ведомости-галочками" якорь={кнопкаСоздания} />}
          {p.естьВМесяце && (
            <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={p.пересчитать}>
              {подписьПересчёта(p.правит)}
            </Button.Root>
          )}
        </>
      }
    >
      {p.кСписку ? (
        <Button.Root type="button" variant="neutral" mode="ghost" size="small" onClick={p.кСписку}>
          <Button.Icon as={RiArrowLeftLine} />К списку
        </Button.Root>
      ) : (
        <Button.Root
          type="button"
          variant="neutral"
          mode="ghost"
          size="small"
          aria-label={p.списокСвёрнут ? 'Показать реестр ведомостей' : 'Свернуть реестр ведомостей'}
          onClick={p.переключитьСписок}
        >
          <Button.Icon as={RiLayoutLeftLine} />
          {p.списокСвёрнут ? 'Реестр' : 'Свернуть'}
        </Button.Root>
      )}
      <PeriodStepper
        label="Месяц ведомости"
        title={formatPeriodTitle(p.месяц)}
        onPrev={() => p.шаг(-1)}
        onNext={() => p.шаг(1)}
      />
      <ToolbarField label="Связанный период">
        <Tooltip.Provider delayDuration={400}>
          <Tooltip.Root>
            <Tooltip.Trigger asChild>
              <span className="flex max-w-80 flex-col" data-связанный-период="" tabIndex={0}>
                {p.период.title} <span className="text-paragraph-xs text-text-sub-600">{p.период.note}</span>
              </span>
            </Tooltip.Trigger>
            <Tooltip.Content side="bottom" className="max-w-xs">
              {p.период.note}
            </Tooltip.Content>
          </Tooltip.Root>
        </Tooltip.Provider>
      </ToolbarField>
    </Toolbar>
  );
}
