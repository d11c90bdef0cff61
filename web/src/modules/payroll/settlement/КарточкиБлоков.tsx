// The months and sites of one legal entity as cards, for a window or a container where the table
// does not fit: per sheet one card with its month, site and state, the pairs of label and number
// in the table's order, and the sheet's remarks; the last card is "Всего".
// Decisions:
// - A card is never split across printed pages.
// - Hours and their norm are joined by a real space, so copying or reading aloud does not glue
//   them; missing hours read "— табель не сдан", never 0.
// - The same dash rules as the table's: a sum not determined is "—", and the "Всего" card shows "—"
//   where the entity's total is undetermined, except the paid pair.
import type { ReactNode } from 'react';
import { NBSP } from '@/shared/money/decimal';
import { formatRubles } from '@/shared/money/format';
import type { РаскладкаБлоковProps } from './ТаблицаБлоков';
import { Деньги, МесяцБлока, СостояниеВедомости, объектБлока } from './ячейки';
import {
  НЕИЗВЕСТНО,
  видимыеКолонки,
  замечанияБлока,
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

export function КарточкиБлоков({ блоки, итог, подпись, часыУжеНазваны }: РаскладкаБлоковProps) {
  const колонки = видимыеКолонки(блоки);
  const неизвестен = итогНеизвестен(непосчитанноеВБлоках(блоки), итог);
  const карточка =
    'flex flex-col gap-2 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200 break-inside-avoid';
  return (
    <ul aria-label={подпись} className="flex flex-col gap-3 p-4" data-карточки-блоков="">
      {блоки.map((б) => {
        const часы = частиЧасов(б);
        const тариф = частиТарифа(б);
        const замечания = замечанияБлока(б, часыУжеНазваны, formatRubles);
        return (
          <li key={б.payroll_id + б.payroll_employee_id} className={карточка} data-блок={б.payroll_id}>
            <div className="flex flex-wrap items-start justify-between gap-2">
              <div className="flex flex-col items-start gap-0.5">
                <МесяцБлока блок={б} />
                <span className="text-paragraph-xs text-text-sub-600">{объектБлока(б)}</span>
              </div>
              <СостояниеВедомости блок={б} />
            </div>
            <dl className="grid grid-cols-1 gap-x-6 gap-y-1 sm:grid-cols-2">
              <Пара метка="Часы">
                {б.hours ? (
                  <span className="tabular-nums">
                    {часы.часы}
                    {часы.норма ? ` ${часы.норма}` : ''}
                  </span>
                ) : (
                  <span>
                    <span className="text-text-soft-400">{НЕИЗВЕСТНО}</span> табель не сдан
                  </span>
                )}
              </Пара>
              <Пара метка="Тариф">
                <span className={тариф.приглушён ? 'text-text-soft-400' : 'tabular-nums'}>
                  {тариф.тариф}
                  {тариф.пояснение ? ` · ${тариф.пояснение}` : ''}
                </span>
              </Пара>
              {колонки.map((к) => (
                <Пара key={к.ключ} метка={к.заголовок} главная={к.главная}>
                  <Деньги значение={б[к.блок]} известно={числоИзвестно(б, к)} главная={к.главная} />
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
      })}
      <li className={карточка} data-блок="всего">
        <p className="text-label-sm text-text-strong-950">Всего</p>
        <dl className="grid grid-cols-1 gap-x-6 gap-y-1 sm:grid-cols-2">
          <Пара метка="Часы">
            <span className="tabular-nums">
              {итог.hours ? `${часыТекстом(итог.hours)}${NBSP}ч` : НЕИЗВЕСТНО}
            </span>
          </Пара>
          {колонки.map((к) => (
            <Пара key={к.ключ} метка={к.заголовок} главная={к.главная}>
              <Деньги
                значение={итог[к.итог]}
                известно={!неизвестен || Boolean(к.всегдаЧисло)}
                главная={к.главная}
              />
            </Пара>
          ))}
        </dl>
      </li>
    </ul>
  );
}
