// The month stepper: previous month, the month's title, next month.
// Decisions:
// - The title stands in a fixed minimum width (the longest month title, "Сентябрь 2026"), so the
//   arrows never move under the pointer.
// - The next button is never disabled: pressing it calls `onNext` and the caller refuses with
//   words; the reason is also part of its accessible name.
// - While the month is unknown (the server's answer will choose it) the title's place holds a
//   skeleton named "Определяем месяц": showing the current month meanwhile would be a lie the
//   answer might correct.
import { RiArrowLeftSLine, RiArrowRightSLine } from '@remixicon/react';
import * as Button from '../button';
import * as Label from '../label';
import { Skeleton } from '../screen-state';

export interface PeriodStepperProps {
  label?: string;
  title: string | null;
  onPrev: () => void;
  onNext: () => void;
  nextDisabledReason?: string;
  ariaName?: string;
}

export function PeriodStepper({
  label,
  title,
  onPrev,
  onNext,
  nextDisabledReason,
  ariaName,
}: PeriodStepperProps) {
  const whose = ariaName ? `, ${ariaName}` : '';
  const prevName = `Предыдущий месяц${whose}`;
  const nextName = `Следующий месяц${whose}${nextDisabledReason ? `. ${nextDisabledReason}` : ''}`;
  return (
    <div className="flex flex-col gap-1">
      {label && (
        <Label.Root asChild>
          <span>{label}</span>
        </Label.Root>
      )}
      <div className="flex min-h-9 items-center gap-1">
        <Button.Root
          variant="neutral"
          mode="stroke"
          size="xsmall"
          type="button"
          aria-label={prevName}
          onClick={onPrev}
        >
          <Button.Icon as={RiArrowLeftSLine} />
        </Button.Root>
        <div className="flex min-w-period justify-center text-center text-label-sm tabular-nums text-text-strong-950">
          {title === null ? (
            <span role="status" aria-label="Определяем месяц">
              <Skeleton className="h-4 w-24" />
            </span>
          ) : (
            title
          )}
        </div>
        <Button.Root
          variant="neutral"
          mode="stroke"
          size="xsmall"
          type="button"
          aria-label={nextName}
          onClick={onNext}
        >
          <Button.Icon as={RiArrowRightSLine} />
        </Button.Root>
      </div>
    </div>
  );
}
