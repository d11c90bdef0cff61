// The sub-tables under the months and sites, each only when it has rows: advances by date with
// their reconciliation, uniform issued, tickets, training, fines, and debts still to be withheld.
// Decisions:
// - The footer sums are the only money added up here: the sum of the rows' amounts, each and the
//   whole checked to stay safe integers of kopecks.
// - A column that no row fills is left out ("Кто выдал", "Основание"): a role that may not see the
//   basis of fines gets no basis column at all rather than a column of blanks.
// - An advances difference is shown without a sign: it is a reason to look for a lost advance,
//   not a display fault.
// - A fired person's debts block the settlement until a decision is taken on each, so their table
//   says so and leads to the person's card, where the decision is taken; a working person's debts
//   are a schedule and need no such line.
// - A row one server version off fails alone: a row that is no record shows the marker across the
//   table, a cell that cannot be read shows it in the cell, and a footer sum over an amount that is
//   not whole kopecks shows it in the footer.
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import type { PayslipPeriodDebtLine, PayslipPeriodOut } from '@/shared/api/endpoints/payslip';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { countLabel } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import { formatPeriodTitle } from '@/shared/time/period';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as LinkButton from '@/shared/ui/link-button';
import {
  СтрокаИлиМетка,
  запись,
  нужныйТекст,
  рублями,
  словоСостояния,
  сложить,
  суммой,
  текстИлиПрочерк,
} from '../чтение';
import { деньИлиНет, показать, попытка, поле, счёт } from '../sheets/чтение';
import { ДОЛГ_БЛОКИРУЕТ, адресКарточки } from './тексты';

const ВЫДАЧИ = ['выдача', 'выдачи', 'выдач'] as const;

interface Столбец<T> {
  заголовок: string;
  число?: boolean;
  /** The answer's field the cell shows, for its marker. */
  поле?: string;
  ячейка: (строка: T) => ReactNode;
}

const ячейкаТаблицы = (число?: boolean) =>
  число ? 'px-3 py-2 text-right whitespace-nowrap tabular-nums align-top' : 'px-3 py-2 align-top';

function Таблица<T>({
  подпись,
  столбцы,
  строки,
  итог,
}: {
  подпись: string;
  столбцы: readonly Столбец<T>[];
  строки: readonly T[];
  итог?: { столбец: number; поле: string };
}) {
  const ячейка = ячейкаТаблицы;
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
            <СтрокаИлиМетка
              key={i}
              record={строка}
              id={undefined}
              as="tr"
              колонок={столбцы.length}
              className="border-b border-stroke-soft-200"
            >
              <Строка строка={строка} столбцы={столбцы} />
            </СтрокаИлиМетка>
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
                    {i === итог.столбец
                      ? показать(() => {
                          const { value, сбой } = сложить(
                            строки.map((строка) => поле(строка, итог.поле)),
                            итог.поле,
                          );
                          if (сбой) throw сбой;
                          return formatKopecks(value);
                        }, итог.поле)
                      : null}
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

/** One row of a sub-table: a row that is no record throws for its boundary, a cell fails alone. */
function Строка<T>({ строка, столбцы }: { строка: T; столбцы: readonly Столбец<T>[] }) {
  запись(строка, 'row');
  return (
    <tr className="border-b border-stroke-soft-200">
      {столбцы.map((с) => (
        <td key={с.заголовок} className={ячейкаТаблицы(с.число)}>
          {показать(() => с.ячейка(строка), с.поле)}
        </td>
      ))}
    </tr>
  );
}

/** A day that may be absent: the dash for none, else the day; another kind throws. */
const дата = (значение: unknown, field: string) =>
  formatDateOnly(значение === undefined ? null : деньИлиНет(значение, field));

/** What a line is for: its description, else its kind's title. */
const заЧто = (с: { description?: unknown; debt_type_title?: unknown }) =>
  текстИлиПрочерк(с.description, 'description') ?? нужныйТекст(с.debt_type_title, 'debt_type_title');

function столбцыДолгов(): Столбец<PayslipPeriodDebtLine>[] {
  return [
    { заголовок: 'Дата', поле: 'happened_on', ячейка: (с) => дата(с.happened_on, 'happened_on') },
    { заголовок: 'За что', поле: 'description', ячейка: заЧто },
    { заголовок: 'Сумма', число: true, поле: 'amount', ячейка: (с) => суммой(с.amount, 'amount') },
    {
      заголовок: 'Осталось удержать',
      число: true,
      поле: 'outstanding',
      ячейка: (с) => суммой(с.outstanding, 'outstanding'),
    },
    {
      заголовок: 'Состояние',
      поле: 'status',
      ячейка: (с) => (
        <Badge.Root color={с.status === 'active' ? 'orange' : 'gray'} variant="light" size="medium">
          {словоСостояния(с.status_title, с.status, 'status')}
        </Badge.Root>
      ),
    },
  ];
}

/** The fired person's id, whose debts block the settlement; null for a working person or an unreadable one. */
function уволенный(данные: PayslipPeriodOut): string | null {
  return попытка(() => {
    const уволен = поле(данные.person, 'fired_at');
    const id = поле(данные.person, 'employee_id');
    return typeof уволен === 'string' && уволен !== '' && typeof id === 'string' && id !== '' ? id : null;
  }, null);
}

export function Подтаблицы({ данные }: { данные: PayslipPeriodOut }) {
  const сверка = данные.advances_summary;
  const решатьВКарточке = уволенный(данные);
  const ктоВыдал = данные.advances.some((а) => Boolean(поле(а, 'issued_by_name')));
  const основание = данные.fines.some((ш) => {
    const basis = поле(ш, 'basis');
    return basis !== undefined && basis !== null;
  });
  return (
    <>
      {данные.advances.length > 0 && (
        <Block title="Авансы" note={countLabel(данные.advances.length, ВЫДАЧИ)} flush>
          {сверка && (
            <div className="px-5 pt-3 text-paragraph-sm text-text-strong-950" data-сверка-авансов="">
              <p>
                Выдано {показать(() => рублями(сверка.issued, 'issued'), 'issued')}, удержано в ведомостях{' '}
                {показать(() => рублями(сверка.counted, 'counted'), 'counted')}
                {показать(() => {
                  const разница = счёт(сверка.difference, 'difference');
                  return разница === 0 ? ': сходится.' : `, разница ${formatRubles(Math.abs(разница))}.`;
                }, 'difference')}
              </p>
              {показать(() => {
                const note = текстИлиПрочерк(поле(сверка, 'note'), 'note');
                return note && <p className="text-text-sub-600">{note}.</p>;
              }, 'note')}
            </div>
          )}
          <Таблица
            подпись="Авансы по датам"
            строки={данные.advances}
            столбцы={[
              { заголовок: 'Дата', поле: 'happened_on', ячейка: (а) => дата(а.happened_on, 'happened_on') },
              { заголовок: 'Сумма', число: true, поле: 'amount', ячейка: (а) => суммой(а.amount, 'amount') },
              ...(ктоВыдал
                ? [
                    {
                      заголовок: 'Кто выдал',
                      поле: 'issued_by_name',
                      ячейка: (а: (typeof данные.advances)[number]) =>
                        текстИлиПрочерк(а.issued_by_name, 'issued_by_name') ?? '',
                    },
                  ]
                : []),
              {
                заголовок: 'Пометка',
                ячейка: (а) =>
                  а.after_period === true ? (
                    <span className="text-paragraph-xs text-text-sub-600">
                      выдан после последнего месяца расчёта: ни в одну его ведомость не попал
                    </span>
                  ) : null,
              },
            ]}
            итог={{ столбец: 1, поле: 'amount' }}
          />
        </Block>
      )}
      {данные.uniform.length > 0 && (
        <Block title="Форма" note="спецодежда, из которой сложился долг" flush>
          <Таблица
            подпись="Выданная форма"
            строки={данные.uniform}
            столбцы={[
              { заголовок: 'Дата', поле: 'issued_on', ячейка: (ф) => дата(ф.issued_on, 'issued_on') },
              { заголовок: 'Позиция', поле: 'title', ячейка: (ф) => нужныйТекст(ф.title, 'title') },
              {
                заголовок: 'Количество',
                число: true,
                поле: 'quantity',
                ячейка: (ф) => String(счёт(ф.quantity, 'quantity')),
              },
              { заголовок: 'Цена', число: true, поле: 'price', ячейка: (ф) => суммой(ф.price, 'price') },
              { заголовок: 'Сумма', число: true, поле: 'amount', ячейка: (ф) => суммой(ф.amount, 'amount') },
            ]}
            итог={{ столбец: 4, поле: 'amount' }}
          />
        </Block>
      )}
      {данные.tickets.length > 0 && (
        <Block title="Билеты" note="дорога до объекта, с датой" flush>
          <Таблица
            подпись="Билеты"
            строки={данные.tickets}
            столбцы={столбцыДолгов()}
            итог={{ столбец: 2, поле: 'amount' }}
          />
        </Block>
      )}
      {данные.training.length > 0 && (
        <Block title="Обучение" note="оплачено компанией, удерживается частями" flush>
          <Таблица
            подпись="Обучение"
            строки={данные.training}
            столбцы={столбцыДолгов()}
            итог={{ столбец: 2, поле: 'amount' }}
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
                ячейка: (ш) =>
                  formatPeriodTitle({
                    year: счёт(ш.period_year, 'period_year'),
                    month: счёт(ш.period_month, 'period_month'),
                  }),
              },
              {
                заголовок: 'Объект',
                поле: 'site_name',
                ячейка: (ш) => текстИлиПрочерк(ш.site_name, 'site_name') ?? 'Аппарат управления',
              },
              { заголовок: 'Сумма', число: true, поле: 'amount', ячейка: (ш) => суммой(ш.amount, 'amount') },
              ...(основание
                ? [
                    {
                      заголовок: 'Основание',
                      поле: 'basis',
                      ячейка: (ш: (typeof данные.fines)[number]) =>
                        текстИлиПрочерк(ш.basis, 'basis') ?? (
                          <span className="text-text-sub-600">не указано</span>
                        ),
                    },
                  ]
                : []),
            ]}
            итог={{ столбец: 2, поле: 'amount' }}
          />
        </Block>
      )}
      {данные.debts.length > 0 && (
        <Block
          title="Что ещё будет удерживаться"
          note="действующие долги человека"
          flush
          action={
            решатьВКарточке && (
              <span data-печать="скрыть">
                <LinkButton.Root variant="primary" size="small" underline asChild>
                  <Link to={адресКарточки(решатьВКарточке)}>Решить в карточке человека</Link>
                </LinkButton.Root>
              </span>
            )
          }
        >
          {решатьВКарточке && (
            <p className="px-5 pt-3 text-paragraph-sm text-text-strong-950" data-долг-блокирует="">
              {ДОЛГ_БЛОКИРУЕТ}
            </p>
          )}
          <Таблица
            подпись="Действующие долги"
            строки={данные.debts}
            столбцы={[
              { заголовок: 'Долг', поле: 'description', ячейка: заЧто },
              {
                заголовок: 'Осталось',
                число: true,
                поле: 'outstanding',
                ячейка: (д) => суммой(д.outstanding, 'outstanding'),
              },
              {
                заголовок: 'Как удерживается',
                поле: 'schedule_note',
                ячейка: (д) => текстИлиПрочерк(д.schedule_note, 'schedule_note') ?? '',
              },
            ]}
          />
        </Block>
      )}
    </>
  );
}
