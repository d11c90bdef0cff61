// The months and sites of one legal entity as a table: one row per pay sheet (month and site, hours,
// tariff, the money columns), a second row with the sheet's remarks where it has any, and the
// footer "Всего" from the entity's totals.
// Decisions:
// - Full width with no minimum width and no scrolling of its own: headers wrap by words, numbers
//   never wrap. Whether it fits is decided by the container that holds it (see БлокиРасчёта).
// - Columns that are optional and zero in every block are left out, so a person without fines has
//   no empty "Штраф" column.
// - Hours not entered read "—" with "табель не сдан", never 0; a norm above 744 hours (a site's norm,
//   not a person's) is not shown.
// - The footer shows "—" where the entity's total is undetermined, except the paid column.
// - A block one server version off fails alone: a block that is no record or whose flags are not
//   true or false shows the marker across its row; hours, tariff, a sum or the remarks that cannot
//   be read mark their own cell, and the other months read as usual.
import type { Ref } from 'react';
import type { PayslipPeriodBlock, PayslipPeriodTotals } from '@/shared/api/endpoints/payslip';
import { cnExt } from '@/utils/cn';
import { СтрокаИлиМетка, idПоКлючу } from '../чтение';
import { показать } from '../sheets/чтение';
import { Деньги, МесяцБлока, СостояниеВедомости, замечанияИлиМетка, объектБлока, флагиБлока } from './ячейки';
import {
  видимыеКолонки,
  итогНеизвестен,
  непосчитанноеВБлоках,
  числоИзвестно,
  частиТарифа,
  частиЧасов,
  часыТекстом,
} from './тексты';

export interface РаскладкаБлоковProps {
  блоки: readonly PayslipPeriodBlock[];
  итог: PayslipPeriodTotals;
  подпись: string;
  часыУжеНазваны: ReadonlySet<string>;
}

export function ТаблицаБлоков({
  блоки,
  итог,
  подпись,
  часыУжеНазваны,
  ref,
}: РаскладкаБлоковProps & { ref?: Ref<HTMLTableElement> }) {
  const колонки = видимыеКолонки(блоки);
  const неизвестен = итогНеизвестен(непосчитанноеВБлоках(блоки), итог);
  return (
    <table ref={ref} className="w-full border-collapse text-paragraph-sm" data-таблица-блоков="">
      <caption className="sr-only">{подпись}</caption>
      <thead>
        <tr className="border-b border-stroke-soft-200 text-left text-label-xs text-text-sub-600">
          <th scope="col" className={ячейка}>
            Месяц и объект
          </th>
          <th scope="col" className={cnExt(ячейка, 'text-right')}>
            Часы
          </th>
          <th scope="col" className={cnExt(ячейка, 'text-right')}>
            Тариф
          </th>
          {колонки.map((к) => (
            <th
              key={к.ключ}
              scope="col"
              title={к.подсказка}
              className={cnExt(ячейка, 'text-right', к.главная && 'text-text-strong-950')}
            >
              {к.заголовок}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {блоки.map((б, место) => (
          <СтрокаИлиМетка
            key={`${idПоКлючу(б, 'payroll_id') ?? `#${место}`}${idПоКлючу(б, 'payroll_employee_id') ?? ''}`}
            record={б}
            id={idПоКлючу(б, 'payroll_id')}
            as="tr"
            колонок={колонки.length + 3}
            className="border-b border-stroke-soft-200"
          >
            <СтрокаБлока б={б} колонки={колонки} часыУжеНазваны={часыУжеНазваны} />
          </СтрокаИлиМетка>
        ))}
      </tbody>
      <tfoot>
        <tr className="text-label-sm text-text-strong-950">
          <th scope="row" className={cnExt(ячейка, 'text-left')}>
            Всего
          </th>
          <td className={число}>{показать(() => часыТекстом(итог.hours), 'hours')}</td>
          <td className={число} />
          {колонки.map((к) => (
            <td key={к.ключ} className={число}>
              <Деньги
                значение={итог[к.итог]}
                известно={!неизвестен || Boolean(к.всегдаЧисло)}
                главная={к.главная}
                field={к.итог}
              />
            </td>
          ))}
        </tr>
      </tfoot>
    </table>
  );
}

const ячейка = 'px-3 py-2 align-top';
const число = `${ячейка} text-right whitespace-nowrap tabular-nums`;

function СтрокаБлока({
  б,
  колонки,
  часыУжеНазваны,
}: {
  б: PayslipPeriodBlock;
  колонки: ReturnType<typeof видимыеКолонки>;
  часыУжеНазваны: ReadonlySet<string>;
}) {
  флагиБлока(б);
  const замечания = замечанияИлиМетка(б, часыУжеНазваны);
  const черта = 'border-b border-stroke-soft-200';
  return [
    <tr key="блок" className={замечания.length ? undefined : черта} data-блок={б.payroll_id}>
      <td className={ячейка}>
        <div className="flex flex-col items-start gap-0.5">
          <МесяцБлока блок={б} />
          <span className="text-paragraph-xs text-text-sub-600">
            {показать(() => объектБлока(б), 'site_name')}
          </span>
          <СостояниеВедомости блок={б} />
        </div>
      </td>
      <td className={число}>
        {показать(() => {
          const часы = частиЧасов(б);
          return (
            <div className="flex flex-col items-end">
              <span className={б.hours ? undefined : 'text-text-soft-400'}>{часы.часы}</span>
              {!б.hours ? (
                <span className="text-paragraph-xs text-text-sub-600">табель не сдан</span>
              ) : (
                часы.норма && <span className="text-paragraph-xs text-text-sub-600">{часы.норма}</span>
              )}
            </div>
          );
        }, 'hours')}
      </td>
      <td className={число}>
        {показать(() => {
          const тариф = частиТарифа(б);
          return (
            <div className="flex flex-col items-end">
              <span className={тариф.приглушён ? 'text-text-soft-400' : undefined}>{тариф.тариф}</span>
              {тариф.пояснение && (
                <span className="text-paragraph-xs text-text-sub-600">{тариф.пояснение}</span>
              )}
            </div>
          );
        }, 'rate')}
      </td>
      {колонки.map((к) => (
        <td key={к.ключ} className={число}>
          <Деньги значение={б[к.блок]} известно={числоИзвестно(б, к)} главная={к.главная} field={к.блок} />
        </td>
      ))}
    </tr>,
    замечания.length > 0 && (
      <tr key="замечания" className={черта}>
        <td colSpan={колонки.length + 3} className="px-3 pb-2 text-paragraph-xs text-text-sub-600">
          {замечания.map((з, i) => (
            <p key={i}>{з}</p>
          ))}
        </td>
      </tr>
    ),
  ];
}
