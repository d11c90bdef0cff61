// The months and sites of one legal entity as cards, for a window or a container where the table
// does not fit: per sheet one card with its month, site and state, the pairs of label and number
// in the table's order, and the sheet's remarks; the last card is "Всего".
// Decisions:
// - A card is never split across printed pages.
// - Hours and their norm are joined by a real space, so copying or reading aloud does not glue
//   them; missing hours read "— табель не сдан", never 0.
// - The same dash rules as the table's: a sum not determined is "—", and the "Всего" card shows "—"
//   where the entity's total is undetermined, except the paid pair.
// - A block one server version off fails alone: a block that is no record or whose flags are not
//   true or false shows the marker in place of its card; hours, tariff, a sum or the remarks that
//   cannot be read mark their own line, and the other months read as usual.
import type { ReactNode } from 'react';
import type { PayslipPeriodBlock } from '@/shared/api/endpoints/payslip';
import { NBSP } from '@/shared/money/decimal';
import type { РаскладкаБлоковProps } from './ТаблицаБлоков';
import { Деньги, МесяцБлока, СостояниеВедомости, замечанияИлиМетка, объектБлока, флагиБлока } from './ячейки';
import { СтрокаИлиМетка, idПоКлючу } from '../чтение';
import { показать } from '../sheets/чтение';
import {
  НЕИЗВЕСТНО,
  видимыеКолонки,
  итогНеизвестен,
  непосчитанноеВБлоках,
  числоИзвестно,
  частиТарифа,
  частиЧасов,
  часыТекстом,
} from './тексты';

function Пара({ метка, главная, children }: { метка: string; главная?: boolean; children: ReactNode }) {
  return (
    <div className="flex items-baseline justify-between gap-2">
      <dt className={главная ? 'text-label-xs text-text-strong-950' : 'text-paragraph-xs text-text-sub-600'}>
        {метка}
      </dt>
      <dd className="text-right text-paragraph-sm">{children}</dd>
    </div>
  );
}

const КАРТОЧКА =
  'flex flex-col gap-2 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200 break-inside-avoid';

export function КарточкиБлоков({ блоки, итог, подпись, часыУжеНазваны }: РаскладкаБлоковProps) {
  const колонки = видимыеКолонки(блоки);
  const неизвестен = итогНеизвестен(непосчитанноеВБлоках(блоки), итог);
  return (
    <ul aria-label={подпись} className="flex flex-col gap-3 p-4" data-карточки-блоков="">
      {блоки.map((б, место) => (
        <СтрокаИлиМетка
          key={`${idПоКлючу(б, 'payroll_id') ?? `#${место}`}${idПоКлючу(б, 'payroll_employee_id') ?? ''}`}
          record={б}
          id={idПоКлючу(б, 'payroll_id')}
          as="li"
          className={КАРТОЧКА}
        >
          <КарточкаБлока б={б} колонки={колонки} часыУжеНазваны={часыУжеНазваны} />
        </СтрокаИлиМетка>
      ))}
      <li className={КАРТОЧКА} data-блок="всего">
        <p className="text-label-sm text-text-strong-950">Всего</p>
        <dl className="grid grid-cols-1 gap-x-6 gap-y-1 sm:grid-cols-2">
          <Пара метка="Часы">
            <span className="tabular-nums">
              {показать(() => (итог.hours ? `${часыТекстом(итог.hours)}${NBSP}ч` : НЕИЗВЕСТНО), 'hours')}
            </span>
          </Пара>
          {колонки.map((к) => (
            <Пара key={к.ключ} метка={к.заголовок} главная={к.главная}>
              <Деньги
                значение={итог[к.итог]}
                известно={!неизвестен || Boolean(к.всегдаЧисло)}
                главная={к.главная}
                field={к.итог}
              />
            </Пара>
          ))}
        </dl>
      </li>
    </ul>
  );
}

function КарточкаБлока({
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
  return (
    <li className={КАРТОЧКА} data-блок={б.payroll_id}>
      <div className="flex flex-wrap items-start justify-between gap-2">
        <div className="flex flex-col items-start gap-0.5">
          <МесяцБлока блок={б} />
          <span className="text-paragraph-xs text-text-sub-600">
            {показать(() => объектБлока(б), 'site_name')}
          </span>
        </div>
        <СостояниеВедомости блок={б} />
      </div>
      <dl className="grid grid-cols-1 gap-x-6 gap-y-1 sm:grid-cols-2">
        <Пара метка="Часы">
          {показать(() => {
            const часы = частиЧасов(б);
            return б.hours ? (
              <span className="tabular-nums">
                {часы.часы}
                {часы.норма ? ` ${часы.норма}` : ''}
              </span>
            ) : (
              <span>
                <span className="text-text-soft-400">{НЕИЗВЕСТНО}</span> табель не сдан
              </span>
            );
          }, 'hours')}
        </Пара>
        <Пара метка="Тариф">
          {показать(() => {
            const тариф = частиТарифа(б);
            return (
              <span className={тариф.приглушён ? 'text-text-soft-400' : 'tabular-nums'}>
                {тариф.тариф}
                {тариф.пояснение ? ` · ${тариф.пояснение}` : ''}
              </span>
            );
          }, 'rate')}
        </Пара>
        {колонки.map((к) => (
          <Пара key={к.ключ} метка={к.заголовок} главная={к.главная}>
            <Деньги значение={б[к.блок]} известно={числоИзвестно(б, к)} главная={к.главная} field={к.блок} />
          </Пара>
        ))}
      </dl>
      {замечания.length > 0 && (
        <div className="text-paragraph-xs text-text-sub-600">
          {замечания.map((з, i) => (
            <p key={i}>{з}</p>
          ))}
        </div>
      )}
    </li>
  );
}
