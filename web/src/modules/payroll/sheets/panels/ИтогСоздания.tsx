// What became of a creation: the report with the sheets made (each a link), the recalculation that
// followed or the box that offers it, and the sites skipped with their reasons; or, for a failed
// press, the server's words with what the month holds now and that pressing again is safe.
// Decisions:
// - A creation that made nothing says so and how to go on, never an empty success.
import { RiCheckboxCircleFill, RiRefreshLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { GenerateOut, RecalcPeriodOut } from '@/shared/api/endpoints/payroll';
import { ServerRefusal } from '@/shared/forms';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import type { Адреса } from './sheet-addresses';
import { Отчёт } from './Отчёт';
import {
  ОБЪЕКТЫ,
  ПОКАЗАТЬ_ЗАВЕДЁННЫХ,
  ПРИЧИНА_НЕ_НАЗВАНА,
  ТЕКСТЫ_СОЗДАНИЯ,
  безДенег,
  заведеноСейчас,
  перешли,
  подписьСозданной,
  составИтога,
  строкаСобрано,
} from './создание';

/** The outcome of the last creation. */
export interface Итог {
  отчёт: GenerateOut;
  пересчёт: RecalcPeriodOut | null;
  пересчётНеВышел: boolean;
}

export function ОшибкаСоздания({
  ошибка,
  месяц,
  объектовых,
  перешлиОтмеченных,
  placed,
}: {
  ошибка: unknown;
  месяц: string;
  объектовых: number | null;
  перешлиОтмеченных: number;
  /** The fields whose server texts stand elsewhere (the site list). */
  placed: readonly string[];
}) {
  return (
    <div className="flex flex-col gap-2" data-ошибка-создания="">
      <ServerRefusal error={ошибка} placed={placed} />
      <div className="flex flex-col gap-1 rounded-lg bg-bg-weak-50 p-3 text-paragraph-sm text-text-strong-950">
        {объектовых !== null && <p>{заведеноСейчас(месяц, объектовых)}</p>}
        {перешлиОтмеченных > 0 && <p>{перешли(перешлиОтмеченных)}</p>}
        <p>{ТЕКСТЫ_СОЗДАНИЯ.повторитьБезопасно}</p>
      </div>
    </div>
  );
}

export function ИтогСоздания({ итог, месяц, адреса }: { итог: Итог; месяц: string; адреса: Адреса }) {
  const { отчёт, пересчёт, пересчётНеВышел } = итог;
  const { созданные, пропущенные } = составИтога(отчёт);
  const ничего = (отчёт.sites ?? []).length === 0 && отчёт.created === 0;
  const коробка = пересчёт ? null : безДенег(созданные, пересчётНеВышел);
  return (
    <div className="flex flex-col gap-4" data-итог-создания="">
      <div className="flex items-start gap-2 rounded-lg bg-success-lighter p-3" role="status">
        <RiCheckboxCircleFill className="mt-0.5 size-5 shrink-0 text-success-base" aria-hidden />
        <div className="flex flex-col gap-0.5">
          <p className="text-label-sm text-text-strong-950">{отчёт.summary}</p>
          <p className="text-paragraph-xs text-text-sub-600" data-собрано="">
            {строкаСобрано(отчёт)}
          </p>
        </div>
      </div>
      {ничего && (
        <p className="text-paragraph-sm text-text-strong-950">
          Ни одной ведомости не заведено: отмеченных объектов нет среди действующих. Закройте окно и откройте
          заново.
        </p>
      )}
      {созданные.length > 0 && (
        <div className="flex flex-col gap-1">
          <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Заведённые ведомости">
            {созданные.slice(0, ПОКАЗАТЬ_ЗАВЕДЁННЫХ).map((s) => (
              <li
                key={s.site_id}
                className="flex items-center justify-between gap-2 py-2"
                data-заведена={s.payroll_id}
              >
                <span className="flex min-w-0 flex-col">
                  <span className="text-paragraph-sm text-text-strong-950">{s.site_name}</span>
                  <span className="text-paragraph-xs text-text-sub-600">{подписьСозданной(s, пересчёт)}</span>
                </span>
                <Link
                  className="shrink-0 text-label-sm text-primary-base hover:underline"
                  to={адреса.ведомость(s.payroll_id!)}
                >
                  Открыть
                </Link>
              </li>
            ))}
          </ul>
          {созданные.length > ПОКАЗАТЬ_ЗАВЕДЁННЫХ && (
            <p className="text-paragraph-sm text-text-sub-600">
              и ещё {созданные.length - ПОКАЗАТЬ_ЗАВЕДЁННЫХ}: они в списке ведомостей месяца
            </p>
          )}
        </div>
      )}
      {пересчёт && <Отчёт итог={пересчёт} />}
      {коробка && (
        <div
          className="flex flex-col items-start gap-2 rounded-lg p-3 ring-1 ring-inset ring-stroke-soft-200"
          data-без-денег=""
        >
          <p className="text-paragraph-sm text-text-strong-950">{коробка}</p>
          <Button.Root asChild size="small">
            <Link to={адреса.пересчёт()}>
              <Button.Icon as={RiRefreshLine} />
              Подтянуть часы за {месяц}
            </Link>
          </Button.Root>
        </div>
      )}
      {пропущенные.length > 0 && (
        <div className="flex flex-col gap-1">
          <h3 className="text-label-md text-text-strong-950">
            Пропущено: {countLabel(пропущенные.length, ОБЪЕКТЫ)}
          </h3>
          <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Пропущенные объекты">
            {пропущенные.map((s) => (
              <li
                key={s.site_id}
                className="flex items-center justify-between gap-2 py-2"
                data-пропущен={s.site_id}
              >
                <span className="flex min-w-0 flex-col">
                  <span className="text-paragraph-sm text-text-strong-950">{s.site_name}</span>
                  <span className="text-paragraph-xs text-text-sub-600">
                    {s.reason || ПРИЧИНА_НЕ_НАЗВАНА}
                  </span>
                </span>
                {s.payroll_id && (
                  <Link
                    className="shrink-0 text-label-sm text-primary-base hover:underline"
                    to={адреса.ведомость(s.payroll_id)}
                  >
                    Открыть
                  </Link>
                )}
              </li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}
