// The sub-tables under the months and sites, each only when it has rows: advances by date with
// their reconciliation, uniform issued, tickets, training, fines, and debts still to be withheld.
// Decisions:
// - The footer sums are the only money added up here: the sum of the rows' amounts, checked to
//   stay safe integers of kopecks.
// - A column that no row fills is left out ("Кто выдал", "Основание"): a role that may not see the
//   basis of fines gets no basis column at all rather than a column of blanks.
// - An advances difference is shown without a sign: it is a reason to look for a lost advance,
//   not a display fault.
import type { ReactNode } from 'react';
import type { PayslipPeriodDebtLine, PayslipPeriodOut } from '@/shared/api/endpoints/payslip';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { countLabel } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import { formatPeriodTitle } from '@/shared/time/period';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import { суммаСтрок } from './тексты';

const ВЫДАЧИ = ['выдача', 'выдачи', 'выдач'] as const;

interface Столбец<T> {
  заголовок: string;
  число?: boolean;
  ячейка: (строка: T) => ReactNode;
}

function Таблица<T>({
  подпись,
  столбцы,
  строки,
  итог,
}: {
  подпись: string;
  столбцы: readonly Столбец<T>[];
  строки: readonly T[];
  итог?: { столбец: number; сумма: number };
}) {
  const ячейка = (число?: boolean) =>
    число ? 'px-3 py-2 text-right whitespace-nowrap tabular-nums align-top' : 'px-3 py-2 align-top';
  return (
    <div className="overflow-x-auto">
      <table className="w-full border-collapse text-paragraph-sm">
        <caption className="sr-only">{подпись}</caption>
        <thead>
          <tr className="border-b border-stroke-soft-200 text-label-xs text-text-sub-600">
            {столбцы.map((с) => (
              <th
                key={с.заголовок}
                scope="col"
                className={`${ячейка(с.число)} ${с.число ? '' : 'text-left'}`}
              >
                {с.заголовок}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {строки.map((строка, i) => (
            <tr key={i} className="border-b border-stroke-soft-200">
              {столбцы.map((с) => (
                <td key={с.заголовок} className={ячейка(с.число)}>
                  {с.ячейка(строка)}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
        {итог && (
          <tfoot>
            <tr className="text-label-sm text-text-strong-950">
              {столбцы.map((с, i) =>
                i === 0 ? (
                  <th key={с.заголовок} scope="row" className="px-3 py-2 text-left">
                    Всего
                  </th>
                ) : (
                  <td key={с.заголовок} className={ячейка(с.число)}>
                    {i === итог.столбец ? formatKopecks(итог.сумма) : null}
                  </td>
                ),
              )}
            </tr>
          </tfoot>
        )}
      </table>
    </div>
  );
}

const дата = (значение: string | null | undefined) => formatDateOnly(значение);

function столбцыДолгов(): Столбец<PayslipPeriodDebtLine>[] {
  return [
    { заголовок: 'Дата', ячейка: (с) => дата(с.happened_on) },
    { заголовок: 'За что', ячейка: (с) => с.description || с.debt_type_title },
    { заголовок: 'Сумма', число: true, ячейка: (с) => formatKopecks(с.amount) },
    { заголовок: 'Осталось удержать', число: true, ячейка: (с) => formatKopecks(с.outstanding) },
    {
      заголовок: 'Состояние',
      ячейка: (с) => (
        <Badge.Root color={с.status === 'active' ? 'orange' : 'gray'} variant="light" size="medium">
          {с.status_title}
        </Badge.Root>
      ),
    },
  ];
}

export function Подтаблицы({ данные }: { данные: PayslipPeriodOut }) {
  const сверка = данные.advances_summary;
  const ктоВыдал = данные.advances.some((а) => а.issued_by_name);
  const основание = данные.fines.some((ш) => 'basis' in ш && ш.basis !== undefined && ш.basis !== null);
  return (
    <>
      {данные.advances.length > 0 && (
        <Block title="Авансы" note={countLabel(данные.advances.length, ВЫДАЧИ)} flush>
          {сверка && (
            <div className="px-5 pt-3 text-paragraph-sm text-text-strong-950" data-сверка-авансов="">
              <p>
                Выдано {formatRubles(сверка.issued)}, удержано в ведомостях {formatRubles(сверка.counted)}
                {сверка.difference === 0
                  ? ': сходится.'
                  : `, разница ${formatRubles(Math.abs(сверка.difference))}.`}
              </p>
              {сверка.note && <p className="text-text-sub-600">{сверка.note}.</p>}
            </div>
          )}
          <Таблица
            подпись="Авансы по датам"
            строки={данные.advances}
            столбцы={[
              { заголовок: 'Дата', ячейка: (а) => дата(а.happened_on) },
              { заголовок: 'Сумма', число: true, ячейка: (а) => formatKopecks(а.amount) },
              ...(ктоВыдал
                ? [
                    {
                      заголовок: 'Кто выдал',
                      ячейка: (а: (typeof данные.advances)[number]) => а.issued_by_name ?? '',
                    },
                  ]
                : []),
              {
                заголовок: 'Пометка',
                ячейка: (а) =>
                  а.after_period ? (
                    <span className="text-paragraph-xs text-text-sub-600">
                      выдан после последнего месяца расчёта: ни в одну его ведомость не попал
                    </span>
                  ) : null,
              },
            ]}
            итог={{ столбец: 1, сумма: суммаСтрок(данные.advances.map((а) => а.amount)) }}
          />
        </Block>
      )}
      {данные.uniform.length > 0 && (
        <Block title="Форма" note="спецодежда, из которой сложился долг" flush>
          <Таблица
            подпись="Выданная форма"
            строки={данные.uniform}
            столбцы={[
              { заголовок: 'Дата', ячейка: (ф) => дата(ф.issued_on) },
              { заголовок: 'Позиция', ячейка: (ф) => ф.title },
              { заголовок: 'Количество', число: true, ячейка: (ф) => String(ф.quantity) },
              { заголовок: 'Цена', число: true, ячейка: (ф) => formatKopecks(ф.price) },
              { заголовок: 'Сумма', число: true, ячейка: (ф) => formatKopecks(ф.amount) },
            ]}
            итог={{ столбец: 4, сумма: суммаСтрок(данные.uniform.map((ф) => ф.amount)) }}
          />
        </Block>
      )}
      {данные.tickets.length > 0 && (
        <Block title="Билеты" note="дорога до объекта, с датой" flush>
          <Таблица
            подпись="Билеты"
            строки={данные.tickets}
            столбцы={столбцыДолгов()}
            итог={{ столбец: 2, сумма: суммаСтрок(данные.tickets.map((б) => б.amount)) }}
          />
        </Block>
      )}
      {данные.training.length > 0 && (
        <Block title="Обучение" note="оплачено компанией, удерживается частями" flush>
          <Таблица
            подпись="Обучение"
            строки={данные.training}
            столбцы={столбцыДолгов()}
            итог={{ столбец: 2, сумма: суммаСтрок(данные.training.map((б) => б.amount)) }}
          />
        </Block>
      )}
      {данные.fines.length > 0 && (
        <Block title="Штрафы" note="удержано в ведомостях" flush>
          <Таблица
            подпись="Штрафы по ведомостям"
            строки={данные.fines}
            столбцы={[
              {
                заголовок: 'Месяц',
                ячейка: (ш) => formatPeriodTitle({ year: ш.period_year, month: ш.period_month }),
              },
              { заголовок: 'Объект', ячейка: (ш) => ш.site_name || 'Аппарат управления' },
              { заголовок: 'Сумма', число: true, ячейка: (ш) => formatKopecks(ш.amount) },
              ...(основание
                ? [
                    {
                      заголовок: 'Основание',
                      ячейка: (ш: (typeof данные.fines)[number]) =>
                        ш.basis ? ш.basis : <span className="text-text-sub-600">не указано</span>,
                    },
                  ]
                : []),
            ]}
            итог={{ столбец: 2, сумма: суммаСтрок(данные.fines.map((ш) => ш.amount)) }}
          />
        </Block>
      )}
      {данные.debts.length > 0 && (
        <Block title="Что ещё будет удерживаться" note="действующие долги человека" flush>
          <Таблица
            подпись="Действующие долги"
            строки={данные.debts}
            столбцы={[
              { заголовок: 'Долг', ячейка: (д) => д.description || д.debt_type_title },
              { заголовок: 'Осталось', число: true, ячейка: (д) => formatKopecks(д.outstanding) },
              { заголовок: 'Как удерживается', ячейка: (д) => д.schedule_note ?? '' },
            ]}
          />
        </Block>
      )}
    </>
  );
}
