// The empty month of a monthly register, told apart in three: empty because of a filter, a month
// still to come, or a past or running month that holds nothing.
// Decisions:
// - The filter wins over everything (even a month to come): the cause is the filter, so the only
//   way offered is «Снять отбор», which removes the legal entity and the person in one navigation
//   and keeps the month. Paging months would not help there.
// - A month after the current one cannot hold data; its button writes the current month into the
//   address explicitly, because without a month the register would go looking for the latest month
//   with data instead.
// - An empty current month is the usual case (last months' data lie in their months), so the way
//   leads back: straight to the nearest month with data when the view knows it ("Открыть май
//   2026" first), else one month back.
import { RiArrowLeftLine, RiCalendarLine, RiFilterOffLine } from '@remixicon/react';
import type { ComponentType } from 'react';
import { parsePeriod, type Period } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import type { ИмяКартинки } from '@/shared/ui/illustration';
import { EmptyState } from '@/shared/ui/screen-state';
import { месяцСловами } from './ПоказанПоследнийМесяц';

export interface ПустойМесяцProps {
  месяц: Period;
  естьОтбор: boolean;
  снять: () => void;
  назад: () => void;
  ближайший?: Period | null;
  кБлижайшему?: (месяц: Period) => void;
  кТекущему: () => void;
  значок: ComponentType<{ className?: string }>;
  картинка?: ИмяКартинки;
  заголовокПусто: (месяцСловами: string) => string;
  описаниеПусто: string;
  заголовокОтбор: string;
  описаниеОтбор: string;
}

const номер = (п: Period) => п.year * 12 + п.month;

/** Which of the three empty screens a month gets. */
export function видПустогоМесяца(
  месяц: Period,
  естьОтбор: boolean,
  сейчас: Date = new Date(),
): 'отбор' | 'будущий' | 'пустой' {
  if (естьОтбор) return 'отбор';
  return номер(месяц) > номер(parsePeriod(null, сейчас)) ? 'будущий' : 'пустой';
}

export function ПустойМесяц({
  месяц,
  естьОтбор,
  снять,
  назад,
  ближайший = null,
  кБлижайшему,
  кТекущему,
  значок,
  картинка,
  заголовокПусто,
  описаниеПусто,
  заголовокОтбор,
  описаниеОтбор,
}: ПустойМесяцProps) {
  const вид = видПустогоМесяца(месяц, естьОтбор);
  if (вид === 'отбор')
    return (
      <EmptyState
        icon={значок}
        title={заголовокОтбор}
        description={описаниеОтбор}
        action={
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={снять}>
            <Button.Icon as={RiFilterOffLine} />
            Снять отбор
          </Button.Root>
        }
      />
    );
  if (вид === 'будущий')
    return (
      <EmptyState
        icon={RiCalendarLine}
        title="Этот месяц ещё не наступил"
        description={`Данных за ${месяцСловами(месяц)} быть не может.`}
        action={
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={кТекущему}>
            <Button.Icon as={RiCalendarLine} />К текущему месяцу
          </Button.Root>
        }
      />
    );
  const кНему = ближайший !== null && кБлижайшему ? кБлижайшему : null;
  return (
    <EmptyState
      icon={значок}
      illustration={картинка}
      title={заголовокПусто(месяцСловами(месяц))}
      description={описаниеПусто}
      action={
        <>
          {кНему && ближайший && (
            <Button.Root
              variant="primary"
              mode="filled"
              size="small"
              type="button"
              onClick={() => кНему(ближайший)}
            >
              <Button.Icon as={RiCalendarLine} />
              Открыть {месяцСловами(ближайший)}
            </Button.Root>
          )}
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={назад}>
            <Button.Icon as={RiArrowLeftLine} />К прошлому месяцу
          </Button.Root>
        </>
      }
    />
  );
}
