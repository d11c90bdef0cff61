// The report of a period recalculation, shown by the recalculation panel and, for the sheets it
// has just created, by the creation panel: money first, then what is missing and for how many
// people, then the sites where zeros remain, each leading into its sheet.
// Decisions:
// - A reason always leads somewhere: the missing tariff, the most frequent one, links straight to
//   the month's bulk-tariff panel; the others name their next step in words.
// - The button to the whole list of sheets without money stands only under a whole-month
//   recalculation (`весьМесяц`): after creating five sites the list would show other sheets too,
//   and its number would not match the report.
// - The registry of the report's month is read from the cache the sheet screen already holds, for
//   the server's own sentence about each sheet with zeros.
import { RiCheckboxCircleFill, RiErrorWarningFill } from '@remixicon/react';
import { Link } from 'react-router';
import type { RecalcPeriodOut } from '@/shared/api/endpoints/payroll';
import * as Button from '@/shared/ui/button';
import { useRegistry } from '../queries';
import {
  ПОКАЗАТЬ_НУЛЕЙ,
  адресБезДенег,
  адресТарифов,
  ключОтчёта,
  мешают,
  начислено,
  объектыСНулями,
  причиныРеестра,
  строкаДенег,
  строкаПричины,
  чегоНеХватает,
} from './пересчёт-периода';

export function Отчёт({ итог, весьМесяц = false }: { итог: RecalcPeriodOut; весьМесяц?: boolean }) {
  const ключ = ключОтчёта(итог);
  const реестр = useRegistry({ year: итог.year, month: итог.month });
  const причины = причиныРеестра(реестр.data?.items);
  const нули = объектыСНулями(итог);
  const первые = нули.slice(0, ПОКАЗАТЬ_НУЛЕЙ);

  return (
    <section className="flex flex-col gap-4" data-отчёт-пересчёта="">
      <div className="flex flex-col gap-1">
        <p className="text-title-h5 text-text-strong-950" data-начислено="">
          {начислено(итог)}
        </p>
        <p className="text-paragraph-sm text-text-sub-600" data-строка-денег="">
          {строкаДенег(итог)}
        </p>
      </div>

      {итог.reasons.length > 0 ? (
        <div className="flex flex-col gap-2" data-причины="">
          <h3 className="text-label-md text-text-strong-950">Чего не хватает</h3>
          {итог.reasons.map((р) => (
            <div
              key={р.code}
              className="flex flex-col gap-1 rounded-xl p-3 ring-1 ring-inset ring-stroke-soft-200"
              data-причина={р.code}
            >
              <p className="flex items-center gap-1.5 text-label-sm text-text-strong-950">
                {р.blocking && <RiErrorWarningFill className="size-4 shrink-0 text-error-base" aria-hidden />}
                {строкаПричины(р.people, р.next_action)}
              </p>
              <p className="text-paragraph-sm text-text-sub-600">{р.text}</p>
              {р.code === 'rate_missing' && (
                <Link
                  className="w-fit text-label-sm text-primary-base hover:underline"
                  to={адресТарифов(ключ)}
                >
                  Заполнить тарифы
                </Link>
              )}
            </div>
          ))}
          {итог.blocking_employees > 0 && (
            <p className="text-paragraph-sm text-text-strong-950">{мешают(итог.blocking_employees)}</p>
          )}
        </div>
      ) : (
        <p className="flex items-center gap-1.5 text-paragraph-sm text-text-strong-950" data-без-замечаний="">
          <RiCheckboxCircleFill className="size-5 shrink-0 text-success-base" aria-hidden />
          Замечаний нет: всё, что можно было посчитать, посчитано.
        </p>
      )}

      {нули.length > 0 && (
        <div className="flex flex-col gap-2" data-нули="">
          <h3 className="text-label-md text-text-strong-950">Объекты, где остались нули: {нули.length}</h3>
          <ul className="flex flex-col gap-1.5">
            {первые.map((s) => (
              <li key={s.payroll_id} className="flex flex-col text-paragraph-sm" data-нуль={s.payroll_id}>
                <Link
                  className="w-fit text-label-sm text-primary-base hover:underline"
                  to={адресБезДенег(ключ, s.payroll_id)}
                >
                  {s.site_name}
                </Link>
                <span className="text-text-sub-600">{чегоНеХватает(s, причины.get(s.payroll_id))}</span>
              </li>
            ))}
          </ul>
          {нули.length > ПОКАЗАТЬ_НУЛЕЙ && (
            <p className="text-paragraph-sm text-text-sub-600">и ещё {нули.length - ПОКАЗАТЬ_НУЛЕЙ}</p>
          )}
          {весьМесяц && (
            <div className="flex flex-col gap-1.5">
              <div>
                <Button.Root asChild variant="neutral" mode="stroke" size="small">
                  <Link
                    to={нули.length === 1 ? адресБезДенег(ключ, нули[0]!.payroll_id) : адресБезДенег(ключ)}
                  >
                    {нули.length === 1
                      ? 'Открыть эту ведомость'
                      : `Показать все ${нули.length} в списке ведомостей`}
                  </Link>
                </Button.Root>
              </div>
              <p className="text-paragraph-xs text-text-sub-600">
                Окно закроется, и в списке ведомостей останутся только те, где нет денег. У каждой в строке
                написано, чего не хватает, а внутри ведомости сказано подробнее.
              </p>
            </div>
          )}
        </div>
      )}
    </section>
  );
}
