// The monthly register «На что потрачено»: what a month's accepted spending went to, by category,
// with the month's reconciliation (issued − spent = left), the comparison with the month before,
// and the thirty-day strip of field money.
// Decisions:
// - Only accepted claims count, by their day of spending; every total, share and remainder is the
//   server's over the rows' own selection, none computed here.
// - A report is empty only with no categories and nothing issued or returned: money issued and
//   not yet spent is what the reconciliation is about.
// - The month follows the issue register's rules (`latest_if_empty` without a month in the
//   address). The previous month is asked for the month before the displayed one, never with the
//   flag, only once the displayed month is settled; a kept answer never makes a comparison.
// - With a reconciliation the total is not repeated and the comparison is its footnote; else the
//   total stands large with the comparison badge. The slice line is signed once per screen.
// - The strip has its own four states and a key without a month. A bad field fails its own cell.
import { RiArrowLeftRightLine, RiPieChartLine } from '@remixicon/react';
import type { CashFlowReportOut } from '@/shared/api/endpoints/reports';
import type { ApiError } from '@/shared/errors/api-error';
import { ДеньгиВПолях } from '@/shared/reports/ДеньгиВПолях';
import { СтруктураСуммы } from '@/shared/reports/СтруктураСуммы';
import { дельтаКПрошлому } from '@/shared/reports/дельта';
import { isolate } from '@/shared/text/isolate';
import { formatPeriodKey, shiftPeriod } from '@/shared/time/period';
import { Block } from '@/shared/ui/block';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { RecordBoundary } from '@/shared/ui/unreadable';
import {
  ПоказанПоследнийМесяц,
  ЧТО_ВЫДАЧИ_И_РАСХОДЫ,
  ЧТО_РАСХОДЫ,
  месяцСловами,
  тотЖеМесяц,
} from '../components/ПоказанПоследнийМесяц';
import { ПустойМесяц } from '../components/ПустойМесяц';
import { ACCEPTED_CLAIM_FORMS, СверкаМесяца, естьСверка } from '../components/СверкаМесяца';
import { CLAIM_FORMS } from '../dictionaries';
import { списокИз, счёт, текст } from '../показ';
import { useCashFlow, useCashTrend } from '../queries';
import { FILTER_ENTITY, FILTER_PERIOD, FILTER_PERSON } from '../route';
import type { MonthlyRegisterProps } from './CashIssues';
import { ключСдвига, месяцДанных, месяцыРеестра, показанныйМесяц, строкаСреза } from './месяцРеестра';
import { ШапкаРеестра } from './ШапкаРеестра';
import { useRegisterFilters } from './ОтборыРеестра';

/** Empty only with no category rows and nothing issued or returned (absent counts as zero). */
export function пустойРасход(
  d: Pick<CashFlowReportOut, 'items' | 'issued_total' | 'returned_total'>,
): boolean {
  return списокИз(d.items).length === 0 && (d.issued_total ?? 0) === 0 && (d.returned_total ?? 0) === 0;
}

/** Two whole sums compare; anything else gives no comparison rather than "NaN %". */
function дельтаСумм(стало: unknown, было: unknown) {
  return Number.isSafeInteger(стало) && Number.isSafeInteger(было)
    ? дельтаКПрошлому(стало as number, было as number, 'рост')
    : null;
}

export function CashFlow({ search, onFilter, onClearFilters }: MonthlyRegisterProps) {
  const м = месяцыРеестра(search);
  const отбор = { legal_entity_id: м.entity, accountable_person_id: м.person };
  const запрос = { year: м.запрошен.year, month: м.запрошен.month, ...отбор };
  const flow = useCashFlow({ ...запрос, latest_if_empty: м.выбран ? undefined : true });
  const прежний = flow.isPlaceholderData;
  const данные = flow.data && !(прежний && пустойРасход(flow.data)) ? flow.data : undefined;
  const месяцОтвета = месяцДанных(данные?.period_from);
  const показан = показанныйМесяц(м, месяцОтвета);

  const нуженБлижайший =
    м.выбран !== null && !м.естьОтбор && flow.data !== undefined && !прежний && пустойРасход(flow.data);
  const ближ = useCashFlow({ ...запрос, latest_if_empty: true }, нуженБлижайший);
  const месяцБлижнего = ближ.data && !ближ.isPlaceholderData ? месяцДанных(ближ.data.period_from) : null;
  const ближайший =
    нуженБлижайший && месяцБлижнего && !пустойРасход(ближ.data!) && !тотЖеМесяц(месяцБлижнего, м.запрошен)
      ? месяцБлижнего
      : null;

  const решён = м.выбран !== null || (данные !== undefined && !прежний);
  const прошлый = shiftPeriod(показан, -1);
  const прошлыйОтчёт = useCashFlow({ year: прошлый.year, month: прошлый.month, ...отбор }, решён);
  const сПрошлым =
    решён && прошлыйОтчёт.data && !прошлыйОтчёт.isPlaceholderData ? прошлыйОтчёт.data : undefined;

  const trend = useCashTrend({ days: 30, ...отбор });
  const { отбор: подписьФильтра } = useRegisterFilters(м);
  const к = (ключ: string) => onFilter(FILTER_PERIOD, ключ);

  return (
    <div className="flex min-h-0 min-w-0 flex-1 flex-col" data-вид="flow">
      <ШапкаРеестра
        подписьМесяца="Месяц расхода"
        показан={показан}
        месяцОтвета={месяцОтвета}
        ждём={!flow.error && данные === undefined}
        м={м}
        onFilter={onFilter}
        idЮрлица="cashflow-entity"
        idЧеловека="cashflow-person"
        подписьЧеловека="Человек"
        всеЛюди="все люди"
      />
      <div className="min-h-0 flex-1 overflow-y-auto bg-bg-weak-50">
        <div data-печать="документ" className="mx-auto flex w-full max-w-metrics flex-col gap-4 p-5 узко:p-4">
          <div
            aria-busy={прежний || undefined}
            className={`flex flex-col gap-4 ${прежний ? 'opacity-60' : ''}`}
          >
            <ScreenState
              data={данные}
              error={flow.error as ApiError | null}
              subject="движение денег в полях"
              isEmpty={пустойРасход}
              onRetry={() => void flow.refetch()}
              loading={
                <>
                  <Skeleton className="h-32 w-full rounded-2xl" />
                  <Skeleton className="h-64 w-full rounded-2xl" />
                </>
              }
              empty={
                <ПустойМесяц
                  месяц={показан}
                  естьОтбор={м.естьОтбор}
                  снять={() => onClearFilters([FILTER_ENTITY, FILTER_PERSON])}
                  назад={() => к(ключСдвига(показан, -1))}
                  ближайший={ближайший}
                  кБлижайшему={(месяц) => к(formatPeriodKey(месяц))}
                  кТекущему={() => к(formatPeriodKey(м.текущий))}
                  значок={RiPieChartLine}
                  картинка="расход"
                  заголовокПусто={() => 'За этот месяц принятых расходов нет'}
                  описаниеПусто="Здесь появятся суммы по категориям, как только финотдел примет первые чеки. Поданные, но ещё не принятые заявки сюда не попадают: это намерение, а не трата."
                  заголовокОтбор="Под этот отбор расходов нет"
                  описаниеОтбор="За этот месяц по выбранному юрлицу или человеку принятых расходов не нашлось. Снимите отбор, чтобы посмотреть расход по всем."
                />
              }
            >
              {(d) => {
                const месяцД = месяцДанных(d.period_from) ?? м.запрошен;
                const месяц = месяцСловами(месяцД);
                const сверка = естьСверка(d);
                const срез = строкаСреза(d.generated_at, подписьФильтра);
                // Only the report of the month right before the data's own month compares: while
                // another month loads, the kept answer must not meet the new month's neighbour.
                const прошлыйД = сПрошлым ? месяцДанных(сПрошлым.period_from) : null;
                const метка =
                  сПрошлым && прошлыйД && тотЖеМесяц(прошлыйД, shiftPeriod(месяцД, -1))
                    ? дельтаСумм(d.total_amount, сПрошлым.total_amount)
                    : null;
                const статьи = списокИз(d.items);
                return (
                  <>
                    {!м.выбран && (
                      <ПоказанПоследнийМесяц
                        показан={месяцД}
                        запрошен={м.текущий}
                        что={сверка ? ЧТО_ВЫДАЧИ_И_РАСХОДЫ : ЧТО_РАСХОДЫ}
                      />
                    )}
                    <СверкаМесяца данные={d} месяц={месяц} юрлицоВыбрано={Boolean(м.entity)} срез={срез} />
                    {статьи.length === 0 ? (
                      <Block title="Сколько потратили" icon={RiPieChartLine}>
                        <EmptyState
                          icon={RiPieChartLine}
                          title="За этот месяц принятых расходов нет"
                          description="Поданные, но ещё не принятые заявки сюда не попадают: это намерение, а не трата."
                        />
                      </Block>
                    ) : (
                      <Block title="Сколько потратили" icon={RiPieChartLine} note={сверка ? undefined : срез}>
                        <СтруктураСуммы
                          label={`Потрачено за ${месяц}`}
                          total={d.total_amount}
                          showTotal={!сверка}
                          badge={сверка ? null : метка}
                          footnote={
                            сверка
                              ? (метка?.text ?? null)
                              : счёт(d.total_claims, ACCEPTED_CLAIM_FORMS, 'total_claims')
                          }
                          nameHeader="Статья"
                          noteHeader="Заявок"
                          rows={статьи.map((row, i) => ({
                            id: typeof row?.category_id === 'string' ? row.category_id : `#${i}`,
                            title: isolate(текст(row?.category_title)),
                            amount: row?.amount,
                            percent: row?.percent,
                            note: счёт(row?.claims, CLAIM_FORMS, 'claims', row?.category_id),
                          }))}
                        />
                      </Block>
                    )}
                  </>
                );
              }}
            </ScreenState>
          </div>
          <Block title="Деньги в полях за тридцать дней" icon={RiArrowLeftRightLine}>
            <ScreenState
              data={trend.data}
              error={trend.error as ApiError | null}
              subject="движение денег в полях по дням"
              isEmpty={(t) => t.total_issued === 0 && t.total_returned === 0 && t.total_spent === 0}
              onRetry={() => void trend.refetch()}
              loading={<Skeleton className="h-40 w-full" />}
              empty={
                <EmptyState
                  icon={RiArrowLeftRightLine}
                  illustration="деньги"
                  title="За последние тридцать дней денег в полях не двигали"
                  description="Здесь появится линия: выдали, вернули, приняли расходом. По ней видно, растёт подотчёт или тает."
                />
              }
            >
              {(t) => (
                <RecordBoundary resetKey={t}>
                  <ДеньгиВПолях data={t} />
                </RecordBoundary>
              )}
            </ScreenState>
          </Block>
        </div>
      </div>
    </div>
  );
}
