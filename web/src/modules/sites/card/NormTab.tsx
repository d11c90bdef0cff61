// The norm tab of the site card: the month's computed, manual and effective norm of hours, and the
// manual norm set or removed.
// Decisions:
// - A manual norm off the computed one is a reconciliation record, not an error: shown plainly,
//   the difference in words without a sign; "558.0" and "558" are equal.
// - The month is the address's `period`, else the current; stepping replaces the history entry
//   and keeps the previous month on screen while the next loads.
// - The typed norm is trimmed, its first comma made a point, checked with the decimal pattern
//   first, and must be above zero (a rate is pay divided by the norm).
// - Without `core.timesheet.edit` a press is refused in words; either button while one action is
//   pending is refused too.
// - When the override or month changes, the field takes the override again, its error cleared.
// - Each figure reads its own field (the marker for a bad one, no reconciliation from it); a save
//   goes to the answer's month, else the month asked for.
import { RiInformationFill } from '@remixicon/react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import type { NormOut, SiteOut } from '@/shared/api/endpoints/org';
import { decimalString } from '@/shared/api/types';
import type { ApiError } from '@/shared/errors/api-error';
import { fieldError, NOT_SENT, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { diffHours, formatHours, moreHours, sameHours } from '@/shared/hours/format';
import { useNormOverrideMutation, useNormQuery } from '@/shared/org/queries';
import { countLabel } from '@/shared/text/plural';
import {
  formatPeriodKey,
  formatPeriodTitle,
  parsePeriod,
  shiftPeriod,
  type Period,
} from '@/shared/time/period';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { PeriodStepper } from '@/shared/ui/period-stepper';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { ПРАВО_ТАБЕЛЯ, useCan } from '../components/права';
import { ДНИ } from '../components/слова';
import { нарисовать, нужныйТекст, СтрокаИлиМетка, счёт, этоСчёт } from '../components/чтение';
import { сЧасами, часыКакЧисло, часыЧислом } from '../post-hours';
import { FILTER_PERIOD, setFilter, sitesHref, фильтр, type SitesRoute } from '../route';

export const НЕТ_ПРАВА_СТАВИТЬ =
  'Ручной норматив ставит тот, кто ведёт табель. У вашей учётной записи такого права нет: попросите администратора выдать право на правку табеля.';
export const НЕТ_ПРАВА_СНИМАТЬ =
  'Снять ручной норматив может тот, кто ведёт табель. Попросите администратора выдать право на правку табеля.';
export const ПУСТО = 'Введите число часов или снимите ручной норматив кнопкой ниже.';
export const НЕ_ЧИСЛО = 'Часы пишутся числом: 558 или 63.5. Буквы и знаки сюда не подходят.';
export const НЕ_БОЛЬШЕ_НУЛЯ =
  'Норматив — больше нуля часов: от него считается ставка, и на ноль её не поделить.';
export const УЖЕ_ИДЁТ = 'Норматив уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';

const месяцСтрочно = (p: Period) => formatPeriodTitle(p).toLocaleLowerCase('ru');

/** The placeholder of the manual norm: the computed norm as an example, when it can be read. */
function примерЧасов(computed: unknown): string | undefined {
  return typeof computed === 'string' && часыЧислом(computed)
    ? `например ${formatHours(computed)}`
    : undefined;
}

/** The reconciliation sentence, or null when there is no override or it equals the computed norm. */
export function расхождение(norm: { computed: string; override: string | null }): string | null {
  const { override, computed } = norm;
  if (override == null || sameHours(override, computed)) return null;
  const меньше = moreHours(computed, override);
  const разница = меньше ? diffHours(computed, override) : diffHours(override, computed);
  return `Расхождение: ручной норматив ${сЧасами(override)}, по постам и дням месяца выходит ${сЧасами(computed)}. Разница ${сЧасами(разница)} в ${меньше ? 'меньшую' : 'большую'} сторону.`;
}

/** What the typed manual norm sends, or the refusal under the box. */
export function прочестьНорматив(текст: string): { hours: string } | { ошибка: string } {
  const t = часыКакЧисло(текст);
  if (t === '') return { ошибка: ПУСТО };
  if (!часыЧислом(t)) return { ошибка: НЕ_ЧИСЛО };
  if (!moreHours(t, '0')) return { ошибка: НЕ_БОЛЬШЕ_НУЛЯ };
  return { hours: t };
}

export function NormTab({ site, route }: { site: SiteOut; route: SitesRoute }) {
  const navigate = useNavigate();
  const месяц = parsePeriod(фильтр(route.search, FILTER_PERIOD));
  const норматив = useNormQuery(site.id, месяц.year, месяц.month);
  const шагнуть = (сдвиг: number) =>
    navigate(
      sitesHref(
        route.view,
        setFilter(route.search, FILTER_PERIOD, formatPeriodKey(shiftPeriod(месяц, сдвиг))),
        route.rowId,
      ),
      { replace: true },
    );

  return (
    <>
      <PeriodStepper
        label="Месяц норматива"
        title={formatPeriodTitle(месяц)}
        onPrev={() => шагнуть(-1)}
        onNext={() => шагнуть(1)}
      />
      <ScreenState
        data={норматив.data}
        error={норматив.error as ApiError | null}
        subject={`норматив объекта за ${месяцСтрочно(месяц)}`}
        isEmpty={() => false}
        onRetry={() => void норматив.refetch()}
        loading={
          <div className="flex flex-col gap-4">
            <Skeleton className="h-40 w-full" />
            <Skeleton className="h-24 w-full" />
          </div>
        }
        empty={null}
      >
        {(norm) => (
          <СтрокаИлиМетка record={norm} id={site.id} className="py-2">
            <Норматив siteId={site.id} norm={norm} месяц={месяц} />
          </СтрокаИлиМетка>
        )}
      </ScreenState>
    </>
  );
}

/** An hours figure of the norm with its word, or the marker. */
const часыНорматива = (value: unknown, field: string, siteId: string) =>
  нарисовать(() => сЧасами(нужныйТекст(value, field)), siteId, field);

/** The reconciliation sentence, or null when it cannot be read (the figures show their markers). */
function расхождениеИлиНет(norm: NormOut): string | null {
  try {
    return расхождение(norm);
  } catch {
    return null;
  }
}

function Норматив({ siteId, norm, месяц: запрошенный }: { siteId: string; norm: NormOut; месяц: Period }) {
  // The answer's own month when it names one: the previous month stays on screen while the next loads.
  const месяц =
    этоСчёт(norm.year) && этоСчёт(norm.month) ? { year: norm.year, month: norm.month } : запрошенный;
  const задан = norm.override != null;
  const текстРасхождения = расхождениеИлиНет(norm);
  return (
    <>
      <FieldList>
        <FieldRow
          label="Расчётный норматив"
          value={часыНорматива(norm.computed, 'computed', siteId)}
          note={нарисовать(
            () =>
              `сумма часов в сутки по действующим постам × ${countLabel(счёт(norm.days, 'days'), ДНИ)} месяца`,
            siteId,
          )}
        />
        <FieldRow
          label="Ручной норматив"
          value={задан ? часыНорматива(norm.override, 'override', siteId) : null}
          missing="не задан — значит действует расчётный"
        />
        <FieldRow
          label="Действующий норматив"
          value={часыНорматива(norm.effective, 'effective', siteId)}
          note={
            задан
              ? 'берётся ручной: он поставлен поверх расчётного'
              : 'берётся расчётный: ручного значения на этот месяц нет'
          }
        />
      </FieldList>
      {текстРасхождения && (
        <Alert.Root variant="lighter" status="information" size="small" role="status">
          <Alert.Icon as={RiInformationFill} />
          <div className="flex flex-col gap-1">
            <p>{текстРасхождения}</p>
            <p className="text-paragraph-xs">
              Это протокол сверки, а не ошибка: чаще всего норму считали по другому числу дней. Действует
              ручное значение, решение остаётся за человеком.
            </p>
          </div>
        </Alert.Root>
      )}
      <ManualNorm
        siteId={siteId}
        месяц={месяц}
        override={typeof norm.override === 'string' ? norm.override : null}
        computed={norm.computed}
      />
    </>
  );
}

function ManualNorm({
  siteId,
  месяц,
  override,
  computed,
}: {
  siteId: string;
  месяц: Period;
  override: string | null;
  computed: string;
}) {
  const можно = useCan(ПРАВО_ТАБЕЛЯ);
  const изменение = useOneAction(useNormOverrideMutation(siteId), { pendingText: УЖЕ_ИДЁТ });
  const ключ = `${месяц.year}-${месяц.month}:${override ?? ''}`;
  const [прежний, setПрежний] = useState(ключ);
  const [текст, setТекст] = useState(override ?? '');
  const [ошибка, setОшибка] = useState<string | null>(null);
  if (ключ !== прежний) {
    setПрежний(ключ);
    setТекст(override ?? '');
    setОшибка(null);
  }

  const вМесяц = (hours: string | null) => ({
    year: месяц.year,
    month: месяц.month,
    body: { hours: hours === null ? null : decimalString(hours) },
  });

  const сохранить = () => {
    if (!можно) return изменение.refuse(НЕТ_ПРАВА_СТАВИТЬ);
    изменение.run(() => {
      const прочтено = прочестьНорматив(текст);
      if ('ошибка' in прочтено) {
        setОшибка(прочтено.ошибка);
        return NOT_SENT;
      }
      setОшибка(null);
      return вМесяц(прочтено.hours);
    });
  };

  const снять = () => {
    if (!можно) return изменение.refuse(НЕТ_ПРАВА_СНИМАТЬ);
    изменение.run(() => вМесяц(null));
  };

  return (
    <section
      aria-label="Ручной норматив"
      className="flex flex-col gap-3 rounded-xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200"
    >
      <TextField
        id={`norm-${siteId}`}
        label={`Ручной норматив на ${месяцСтрочно(месяц)}`}
        inputMode="decimal"
        value={текст}
        onChange={setТекст}
        placeholder={примерЧасов(computed)}
        error={ошибка ?? fieldError(изменение.error, 'hours')}
      />
      <div className="flex flex-wrap items-center gap-2">
        <Button.Root
          variant="primary"
          mode="filled"
          size="small"
          type="button"
          onClick={сохранить}
          aria-busy={изменение.busy || undefined}
        >
          {изменение.busy ? 'Сохраняем…' : 'Сохранить ручной норматив'}
        </Button.Root>
        {override != null && (
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={снять}>
            Снять ручной норматив
          </Button.Root>
        )}
      </div>
      <RefusalLine text={изменение.refusal} />
      <ServerRefusal error={изменение.error} placed={['hours']} />
    </section>
  );
}
