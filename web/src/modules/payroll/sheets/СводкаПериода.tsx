// The month overview that fills the right-hand area while no sheet is selected: how many sheets,
// in which states, how many person rows and how much money, as a closed formula of three values.
// Decisions:
// - The overview is not a placeholder asking to pick a sheet: it answers the question with which
//   the finance director opens the section at the end of the month, from the registry alone.
// - With no sheet calculated the three values say «ещё не считали» without notes; the reason is
//   given once, by the alert under them, not three times.
// - When a filter empties the list while the month has sheets the overview says so and offers to
//   show all, never «ведомостей ещё нет», which would invite creating duplicates: it reads the
//   unfiltered registry the screen already has.
// - Creation is offered as «Выбрать объекты», worded apart from the header's «Создать ведомость»:
//   two equal buttons on one screen read as two different ones.
// - The overview scrolls on its own and holds no control, so it takes the keyboard focus itself:
//   otherwise the arrows could not scroll it.
// - The three values close in the roubles they show: the middle one is the rounded accrual less the
//   rounded payout (`closingTermKopecks`), so «8 221 987 − 1 273 566 = 6 948 421» never reads as a
//   miscalculation of a rouble.
// - A figure summed over a sheet of another server version (a float, a text, a missing total)
//   shows the marker in its own place; the other figures, the alert and the states stand.
import { RiCalculatorLine, RiFilterOffLine } from '@remixicon/react';
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import { closingTermKopecks, formatKopecks } from '@/shared/money/format';
import { countLabel } from '@/shared/text/plural';
import { formatPeriodTitle, type Period } from '@/shared/time/period';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { Metric, MetricRow, type MetricTone } from '@/shared/ui/metric';
import { EmptyState, ErrorState, GridSkeleton } from '@/shared/ui/screen-state';
import { ВЕДОМОСТЬ_ФОРМЫ, подписьПересчёта, сводкаМесяца, словаНепосчитанных } from './реестр';
import { маркер, показать, счёт } from './чтение';

export interface СводкаПериодаProps {
  месяц: Period;
  ведомости: readonly PayrollOut[];
  грузится: boolean;
  ошибка: unknown;
  правит: boolean;
  /** The unfiltered registry holds a sheet, so an empty answer is the filter's. */
  естьВМесяце: boolean;
  повторить: () => void;
  создать: () => void;
  сброситьОтборы: () => void;
}

export function СводнаяВеличина({
  label,
  value,
  note,
  tone,
  посчитано,
  поле,
}: {
  label: string;
  /** Kopecks; NaN when a term could not be read. */
  value: number;
  note: string;
  tone: MetricTone;
  посчитано: boolean;
  /** The field the figure is summed from, named by its marker. */
  поле: string;
}) {
  if (!посчитано) return <Metric label={label} value="ещё не считали" tone="приглушённый" />;
  return <Metric label={label} value={показать(() => formatKopecks(value), поле)} note={note} tone={tone} />;
}

export function СводкаПериода(p: СводкаПериодаProps) {
  const есть = p.ведомости.length > 0;
  if (p.ошибка != null && !есть)
    return <ErrorState subject="реестр ведомостей за период" error={p.ошибка} onRetry={p.повторить} />;
  if (!есть && p.грузится)
    return (
      <div className="p-5">
        <GridSkeleton />
      </div>
    );
  if (!есть && p.естьВМесяце)
    return (
      <EmptyState
        className="m-auto"
        icon={RiFilterOffLine}
        title="Под этот отбор ведомостей нет"
        description="Ведомости за месяц есть, но отбор их скрыл. Снимите поиск или отбор, чтобы увидеть остальные."
        action={
          <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={p.сброситьОтборы}>
            Показать все ведомости
          </Button.Root>
        }
      />
    );
  const название = formatPeriodTitle(p.месяц);
  if (!есть)
    return (
      <EmptyState
        className="m-auto"
        illustration="период"
        title={`За ${название.toLocaleLowerCase('ru')} ведомостей ещё нет`}
        description={
          p.правит
            ? `Ведомость заводится отдельно на каждый объект: отметьте нужные, все сразу тоже можно, но с подтверждением. Строки соберутся по назначениям, а суммы появятся, когда в табеле месяца будут часы и вы нажмёте «${подписьПересчёта(true)}».`
            : 'Ведомости заводит финансовый отдел или администратор. Когда они заведут их, ведомости появятся здесь.'
        }
        action={
          p.правит && (
            <Button.Root type="button" size="small" onClick={p.создать}>
              Выбрать объекты
            </Button.Root>
          )
        }
      />
    );

  const с = сводкаМесяца(p.ведомости);
  const вычтено = closingTermKopecks(с.вычтено, с.начислено, [], с.кВыплате);
  const посчитано = с.рассчитано > 0;
  const тревога = словаНепосчитанных(p.ведомости.length, с.рассчитано, p.правит);
  return (
    <div
      className="flex min-h-0 flex-1 flex-col gap-4 overflow-y-auto p-5"
      data-сводка-месяца=""
      tabIndex={0}
    >
      <h2 className="text-title-h5 text-text-strong-950">
        {название}: {countLabel(p.ведомости.length, ВЕДОМОСТЬ_ФОРМЫ)}
      </h2>
      <p className="max-w-2xl text-paragraph-sm text-text-sub-600">
        Строк по людям во всех ведомостях месяца:{' '}
        {показать(() => счёт(с.людей, 'totals.employees_count'), 'totals.employees_count')}. Это не штат:
        человек, работавший на двух объектах, посчитан дважды — у него два независимых расчёта. Чтобы увидеть
        строки, выберите ведомость слева.
      </p>
      <section className="flex flex-col gap-3 rounded-xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200">
        <h3 className="text-label-sm text-text-strong-950">Сколько по месяцу всего</h3>
        <MetricRow columns={3}>
          <СводнаяВеличина
            label="Начислено по периоду"
            value={с.начислено}
            note="по тарифным строкам всех ведомостей месяца"
            tone="обычный"
            посчитано={посчитано}
            поле="totals.accrued"
          />
          <СводнаяВеличина
            label={вычтено < 0 ? '+ Доплаты' : '− Официальная часть и удержания'}
            value={Math.abs(вычтено)}
            note="из чего сложилось — во вкладке «Сводка»"
            tone="обычный"
            посчитано={посчитано}
            поле="totals.total_payout"
          />
          <СводнаяВеличина
            label="= Всего к выплате"
            value={с.кВыплате}
            note="после каскада удержаний"
            tone="важный"
            посчитано={посчитано}
            поле="totals.total_payout"
          />
        </MetricRow>
      </section>
      {тревога && (
        <Alert.Root variant="lighter" status="information" size="small" data-не-посчитано="">
          <Alert.Icon as={RiCalculatorLine} />
          {тревога}
        </Alert.Root>
      )}
      {с.поСостояниям.length > 1 && (
        <section className="flex flex-col gap-2 rounded-xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200">
          <h3 className="text-label-sm text-text-strong-950">По состояниям</h3>
          <ul className="flex flex-col gap-1 text-paragraph-sm">
            {с.поСостояниям.map((с) => (
              <li key={с.код} className="flex justify-between gap-4">
                <span className="text-text-sub-600 [overflow-wrap:anywhere]">
                  {с.название ?? маркер(undefined, 'status')}
                </span>
                <span className="tabular-nums text-text-strong-950">{с.сколько}</span>
              </li>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}
