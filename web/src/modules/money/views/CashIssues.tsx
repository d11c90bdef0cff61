// The monthly register «Кому выдано»: to whom and how much the cash desk issued in a month, with
// the month's total, as the company's own sheet of money received for accounting.
// Decisions:
// - Without a month in the address it asks the current month with `latest_if_empty` and says in
//   one line which month came; a chosen month is asked without the flag.
// - Total and count are the server's over the rows' selection. The title names the data's month,
//   since the address month may stand beside another month's sum while loading.
// - While another month or filter loads, the previous answer stays dimmed; an empty one is not
//   kept (an empty September under "Май 2026" would read as May's), the skeleton shows.
// - A chosen empty month without filters asks again with the flag to offer the nearest earlier
//   month; a kept previous answer never triggers it.
// - A row leads to the person's card on its issues tab (money is decided there); none is selected.
// - The export is the cash-flow workbook for the displayed month and filters. Each issue stands
//   in its own boundary; a bad figure marks its own place.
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
