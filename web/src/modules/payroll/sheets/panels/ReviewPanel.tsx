// «Разбор замечаний» (panel `sheet-review`, id the sheet): exactly the people the review bar
// counts, grouped by identical reasons, each leading into that person's panel.
// Decisions:
// - The list is the review bar's own predicate, so the panel and the bar name the same people; a
//   total that is zero because the accruals equal the official part is ordinary and never listed.
// - The body is one of four, in a fixed order: not calculated (the sums are unknown, which is not
//   "no remarks"), nobody flagged but no official period linked (every officially employed
//   person's payout is too high by the official part, so "no remarks" would be untrue), nobody
//   flagged, or the groups.
// - A person not calculated shows "—", never "0": the grid shows a dash for them too.
// - The panel reads the open sheet through the screen's grid and keeps no copy, so every
//   recalculation and edit redraws it; a link to a sheet other than the open one says so instead
//   of listing the wrong sheet's people.
// - A person of another server version shows the marker in its own line; names and the server's
//   notes are isolated for direction and wrap.
import { RiCheckboxCircleFill, RiInformationFill } from '@remixicon/react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { PayrollEmployeeOut, PayrollGridOut } from '@/shared/api/endpoints/payroll';
import { formatRubles } from '@/shared/money/format';
import { countLabel } from '@/shared/text/plural';
import { PANEL_SHEET_PERSON } from '../../route';
import { buildReview, ЧЕЛОВЕК } from '../итоги';
import { АППАРАТ } from '../месяц';
import { названиеСостояния } from '../реестр';
import {
  ВНЕШНИЙ_ТЕКСТ,
  Запись,
  idЗаписи,
  ключЗаписи,
  копейки,
  поле,
  показать,
  счёт,
  текст,
  текстИлиНет,
} from '../чтение';
import { useSheetFromScreen, usePushPanel } from './context';
import { ОткрытиеПанели } from './ОткрытиеПанели';
import { поПричинам } from './разбор';

export const ДРУГАЯ_ВЕДОМОСТЬ =
  'Ссылка ведёт в другую ведомость, а на экране открыта эта. Выберите нужную слева и откройте разбор заново.';
export const НЕ_СЧИТАЛИ =
  'Расчёт по этой ведомости ещё не проводился, поэтому проверять пока нечего. Это не «замечаний нет»: суммы в колонках сейчас неизвестны, а не равны нулю.';
export const НЕ_СВЯЗАН =
  'Официальный период за этот месяц не связан с ведомостью: официальная часть не вычтена, и к выплате у тех, кто оформлен официально, завышено на неё. Заведите или загрузите официальный период на вкладке «Официально» в разделе «Расчёт» и пересчитайте.';

export function ReviewPanel({ id }: Pick<PanelContentProps, 'id'>) {
  const состояние = useSheetFromScreen();
  if (состояние.nothing === null && состояние.sheetId !== null && состояние.sheetId !== id) {
    return (
      <p className="text-paragraph-sm text-text-sub-600" data-другая-ведомость="">
        {ДРУГАЯ_ВЕДОМОСТЬ}
      </p>
    );
  }
  return (
    <ОткрытиеПанели состояние={состояние} предмет="замечания по ведомости">
      {(grid) => <SheetReviewBody grid={grid} />}
    </ОткрытиеПанели>
  );
}

function SheetReviewBody({ grid }: { grid: PayrollGridOut }) {
  const открыть = usePushPanel();
  const лист = grid.payroll;
  const люди = grid.employees ?? [];
  const review = buildReview(
    люди,
    grid.totals,
    grid.calculated,
    лист.rows_without_rate,
    лист.official_period_id != null,
  );
  const группы = поПричинам(люди);
  const нуждаются = группы.reduce((n, г) => n + г.люди.length, 0);

  return (
    <div className="flex min-w-0 flex-col gap-4" data-разбор-ведомости={idЗаписи(лист)}>
      <div className="flex min-w-0 flex-col">
        <h3 className={`text-label-md text-text-strong-950 ${ВНЕШНИЙ_ТЕКСТ}`}>
          {показать(() => текстИлиНет(лист.site_name, 'site_name') ?? АППАРАТ, 'site_name', idЗаписи(лист))}
        </h3>
        <p className="text-paragraph-xs text-text-sub-600">
          {показать(
            () => [текст(лист.period_title, 'period_title'), названиеСостояния(лист)].join(' · '),
            'status',
            idЗаписи(лист),
          )}
        </p>
      </div>
      {!review.calculated ? (
        <p
          className="flex items-start gap-1.5 text-paragraph-sm text-text-strong-950"
          data-разбор-тело="не-считали"
        >
          <RiInformationFill className="mt-0.5 size-4 shrink-0 text-information-base" aria-hidden />
          {НЕ_СЧИТАЛИ}
        </p>
      ) : нуждаются === 0 && review.officialUnlinked ? (
        <p
          className="rounded-lg bg-warning-lighter p-3 text-paragraph-sm text-text-strong-950"
          data-разбор-тело="не-связан"
        >
          {НЕ_СВЯЗАН}
        </p>
      ) : нуждаются === 0 ? (
        <div className="flex flex-col items-start gap-1" data-разбор-тело="чисто">
          <p className="flex items-center gap-1.5 text-label-sm text-text-strong-950">
            <RiCheckboxCircleFill className="size-5 shrink-0 text-success-base" aria-hidden />
            Замечаний нет
          </p>
          <p className="text-paragraph-sm text-text-sub-600">
            Проверено{' '}
            {показать(
              () => countLabel(счёт(поле(grid.totals, 'employees_count'), 'totals.employees_count'), ЧЕЛОВЕК),
              'totals.employees_count',
            )}
            : итогов, обнулённых каскадом, людей без строки в официальном периоде и непосчитанных строк не
            нашлось. Строки с нулевым итогом от равенства начислений официальной части замечанием не считаются
            и сюда не выносятся.
          </p>
        </div>
      ) : (
        <div className="flex flex-col gap-4" data-разбор-тело="группы">
          <p className="text-label-sm text-text-strong-950">
            Требуют разбора: {countLabel(нуждаются, ЧЕЛОВЕК)}
          </p>
          {группы.map((г, i) => (
            <section key={i} className="flex flex-col gap-2" data-группа-разбора={г.люди.length}>
              <div className="flex flex-col gap-0.5 text-paragraph-sm text-text-strong-950">
                {г.причины.map((п, j) => (
                  <p key={j} className={ВНЕШНИЙ_ТЕКСТ}>
                    {п}
                  </p>
                ))}
              </div>
              <ul className="flex flex-col divide-y divide-stroke-soft-200 rounded-lg ring-1 ring-inset ring-stroke-soft-200">
                {г.люди.map((p, j) => (
                  <li key={ключЗаписи(p, j)}>
                    <Запись запись={p}>
                      <Человек человек={p} открыть={открыть} />
                    </Запись>
                  </li>
                ))}
              </ul>
            </section>
          ))}
        </div>
      )}
      {review.excludedRows > 0 && (
        <p className="text-paragraph-xs text-text-sub-600">
          Строк выведено из расчёта с основанием: {review.excludedRows}. Это штатное дело и замечанием не
          считается — основание видно прямо в строке, в колонке поста.
        </p>
      )}
    </div>
  );
}

function Человек({
  человек,
  открыть,
}: {
  человек: PayrollEmployeeOut;
  открыть: (kind: string, id: string) => void;
}) {
  const id = текст(человек.id, 'id');
  return (
    <button
      type="button"
      className="flex w-full items-center justify-between gap-3 px-3 py-2 text-left text-paragraph-sm hover:bg-bg-weak-50"
      onClick={() => открыть(PANEL_SHEET_PERSON, id)}
      data-человек-разбора={id}
    >
      <span className={`min-w-0 text-text-strong-950 ${ВНЕШНИЙ_ТЕКСТ}`}>
        {текст(человек.employee_name, 'employee_name')}
      </span>
      <span className="shrink-0 tabular-nums text-text-sub-600">
        {человек.calculated_at === null
          ? '—'
          : показать(
              () => formatRubles(копейки(человек.total_payout, 'total_payout')),
              'total_payout',
              idЗаписи(человек),
            )}
      </span>
    </button>
  );
}
