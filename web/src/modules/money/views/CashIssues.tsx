// The monthly register «Кому выдано»: to whom and how much the cash desk issued in a month, with
// the month's total, as the company's own sheet of money received for accounting.
// Decisions:
// - Without a month in the address the register asks for the current month with
//   `latest_if_empty`, lands on the latest month with data and says so in one line; a month the
//   person chose (arrow, link, button) is asked without the flag and needs no explanation.
// - The total and the count come from the server over the same selection as the rows; nothing is
//   added here. The block's title names the month of the data itself, since while another month
//   loads the address month would stand beside another month's sum.
// - While another month or filter loads, the previous answer stays dimmed and marked busy; an empty
//   previous answer is not kept (an empty September under a stepper reading "Май 2026" would read
//   as the answer about May), the skeleton shows instead.
// - A chosen empty month without filters asks the same month again with `latest_if_empty` to offer
//   the nearest earlier month with data; a kept previous answer never triggers it, or it would fire
//   at every step onto a month with data.
// - A row leads to the person's card on its issues tab, where an issue can be reversed: money is
//   decided in the card, not in the register. No row is ever marked as selected.
// - The export is the same workbook as on the cash-flow tab, for the displayed month and filters.
// - Each issue is drawn inside its own boundary; a sum or a count that cannot be shown marks its
//   own figure, a missing name shows the dash, and the month total stays with the other rows.
import { RiHandCoinLine, RiWallet3Line } from '@remixicon/react';
import type { IssueListOut } from '@/shared/api/endpoints/accountable';
import type { ApiError } from '@/shared/errors/api-error';
import { formatRubles } from '@/shared/money/format';
import { EMPTY_SEARCH, type SearchState } from '@/shared/routing/search';
import { isolate } from '@/shared/text/isolate';
import { formatPeriodKey } from '@/shared/time/period';
import { Block } from '@/shared/ui/block';
import { ListRow, ListSkeleton } from '@/shared/ui/list-row';
import { Metric } from '@/shared/ui/metric';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import {
  ПоказанПоследнийМесяц,
  ЧТО_ВЫДАЧИ,
  месяцСловами,
  тотЖеМесяц,
} from '../components/ПоказанПоследнийМесяц';
import { ПустойМесяц } from '../components/ПустойМесяц';
import { ISSUE_FORMS } from '../components/СверкаМесяца';
import { ЗаписьСписка, ключЗаписи, сумма, счёт, текст } from '../показ';
import { useIssues } from '../queries';
import { FILTER_ENTITY, FILTER_PERIOD, FILTER_PERSON, personPath } from '../route';
import {
  ключСдвига,
  месяцДанных,
  месяцыРеестра,
  подписьВыдачи,
  показанныйМесяц,
  строкаСреза,
} from './месяцРеестра';
import { ШапкаРеестра } from './ШапкаРеестра';
import { useRegisterFilters } from './ОтборыРеестра';

export interface MonthlyRegisterProps {
  search: SearchState;
  onFilter: (key: string, value: string | null) => void;
  onClearFilters: (keys: readonly string[]) => void;
}

const пустыеВыдачи = (d: IssueListOut) => d.items.length === 0;

export function CashIssues({ search, onFilter, onClearFilters }: MonthlyRegisterProps) {
  const м = месяцыРеестра(search);
  const отбор = { legal_entity_id: м.entity, person_id: м.person };
  const запрос = { year: м.запрошен.year, month: м.запрошен.month, ...отбор };
  const issues = useIssues({ ...запрос, latest_if_empty: м.выбран ? undefined : true });
  const прежний = issues.isPlaceholderData;
  const данные = issues.data && !(прежний && пустыеВыдачи(issues.data)) ? issues.data : undefined;
  const месяцОтвета = месяцДанных(данные?.period_from);
  const показан = показанныйМесяц(м, месяцОтвета);

  const нуженБлижайший =
    м.выбран !== null && !м.естьОтбор && issues.data !== undefined && !прежний && пустыеВыдачи(issues.data);
  const ближ = useIssues({ ...запрос, latest_if_empty: true }, нуженБлижайший);
  const месяцБлижнего = ближ.data && !ближ.isPlaceholderData ? месяцДанных(ближ.data.period_from) : null;
  const ближайший =
    нуженБлижайший && месяцБлижнего && ближ.data!.items.length > 0 && !тотЖеМесяц(месяцБлижнего, м.запрошен)
      ? месяцБлижнего
      : null;

  const { отбор: подписьФильтра } = useRegisterFilters(м);
  const к = (ключ: string) => onFilter(FILTER_PERIOD, ключ);

  return (
    <div className="flex min-h-0 min-w-0 flex-1 flex-col" data-вид="issues">
      <ШапкаРеестра
        подписьМесяца="Месяц выдач"
        показан={показан}
        месяцОтвета={месяцОтвета}
        ждём={!issues.error && данные === undefined}
        м={м}
        onFilter={onFilter}
        idЮрлица="issues-entity"
        idЧеловека="issues-person"
        подписьЧеловека="Кому"
        всеЛюди="все"
      />
      <div className="min-h-0 flex-1 overflow-y-auto bg-bg-weak-50">
        <div
          data-печать="документ"
          aria-busy={прежний || undefined}
          className={`mx-auto flex w-full max-w-metrics flex-col gap-4 p-5 узко:p-4 ${прежний ? 'opacity-60' : ''}`}
        >
          <ScreenState
            data={данные}
            error={issues.error as ApiError | null}
            subject="выдачи под отчёт"
            isEmpty={пустыеВыдачи}
            onRetry={() => void issues.refetch()}
            loading={
              <>
                <Skeleton className="h-28 w-full rounded-2xl" />
                <Block title="Кому выдано" icon={RiHandCoinLine} flush>
                  <ListSkeleton rows={6} blockInset />
                </Block>
              </>
            }
            empty={
              <ПустойМесяц
                месяц={месяцОтвета ?? м.запрошен}
                естьОтбор={м.естьОтбор}
                снять={() => onClearFilters([FILTER_ENTITY, FILTER_PERSON])}
                назад={() => к(ключСдвига(месяцОтвета ?? м.запрошен, -1))}
                ближайший={ближайший}
                кБлижайшему={(месяц) => к(formatPeriodKey(месяц))}
                кТекущему={() => к(formatPeriodKey(м.текущий))}
                значок={RiWallet3Line}
                картинка="деньги"
                заголовокПусто={(месяц) => `За ${месяц} выдач не было`}
                описаниеПусто="Выдача появится здесь, как только её оформят: на вкладке «Подотчёт» в карточке человека кнопкой «Оформить выдачу» (дату можно поставить прошлую) или в телефоне по просьбе о деньгах."
                заголовокОтбор="Под этот отбор выдач нет"
                описаниеОтбор="За этот месяц по выбранному юрлицу или человеку выдач не нашлось. Снимите отбор, чтобы посмотреть выдачи по всем."
              />
            }
          >
            {(d) => {
              const месяц = месяцСловами(месяцДанных(d.period_from) ?? м.запрошен);
              return (
                <>
                  {!м.выбран && (
                    <ПоказанПоследнийМесяц
                      показан={месяцДанных(d.period_from) ?? м.запрошен}
                      запрошен={м.текущий}
                      что={ЧТО_ВЫДАЧИ}
                    />
                  )}
                  <Block
                    title={`Выдано за ${месяц}`}
                    icon={RiWallet3Line}
                    note={строкаСреза(d.generated_at, подписьФильтра)}
                  >
                    <Metric
                      label="Выдано за месяц"
                      tone="главный"
                      value={сумма(d.total_amount, 'total_amount', undefined, formatRubles)}
                      note={счёт(d.total, ISSUE_FORMS, 'total')}
                    />
                  </Block>
                  <Block title="Кому выдано" icon={RiHandCoinLine} flush>
                    <ul aria-label="Кому выдано">
                      {d.items.map((issue, i) => (
                        <ЗаписьСписка key={ключЗаписи(issue, i)} запись={issue} className="px-5">
                          {() => (
                            <li>
                              <ListRow
                                to={personPath(issue.accountable_person_id, {
                                  ...EMPTY_SEARCH,
                                  tab: 'issues',
                                })}
                                selected={false}
                                title={isolate(текст(issue.employee_name))}
                                subtitle={подписьВыдачи(issue)}
                                value={сумма(issue.amount, 'amount', issue.id)}
                                blockInset
                              />
                            </li>
                          )}
                        </ЗаписьСписка>
                      ))}
                    </ul>
                    <p className="px-5 py-3 text-paragraph-xs text-text-sub-600">
                      Передачи между подотчётными лицами: в карточке человека, вкладка «Передачи»
                    </p>
                  </Block>
                </>
              );
            }}
          </ScreenState>
        </div>
      </div>
    </div>
  );
}
