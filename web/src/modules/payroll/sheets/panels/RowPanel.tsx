// The tariff-row panel («Тарифная строка»): what one row's accrual was made of, and its three
// edits: the hours (or the salary sum), taking the row out of the calculation with a basis, and a
// one-off change of this month's tariff with a basis.
// Decisions:
// - The row is read from the open sheet's grid (see ./context): every refresh of the grid redraws
//   the panel with the new numbers, and the version sent is the row's version in the grid at the
//   moment of the press. The fields are filled when the panel opens and not refilled on a refresh:
//   a refresh must never overwrite what is being typed.
// - Buttons are never greyed out: a press with no right, on a closed sheet or with bad input says
//   why in words under its block, and nothing is sent. Each block acts through the action layer
//   under the row's identity: a second press while the request runs, or after its success until
//   the sheet is read again, is refused in words; the panel closed and opened again meanwhile says
//   what became of the press. The server's texts for the body's fields stand under those fields.
// - The rounded and the exact rate are one number and stand in one field; `by_period` and
//   `by_target` have no rate field at all: typing a rounded rate back would change the money.
// - The administrative sheet has no site, so neither the timesheet link nor the tariff link.
// - A row of another server version fails field by field: each figure shows the marker in its own
//   place, each edit block stands in its own boundary, the heading's names are isolated for
//   direction and wrap.
import { RiAlertFill, RiExternalLinkLine } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { PayrollEmployeeOut, PayrollOut, PayrollRowOut, RateMode } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { EarlierPress, fieldError, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { formatHours } from '@/shared/hours/format';
import { DASH } from '@/shared/money/decimal';
import { formatDecimalExact, formatRateRubles, formatRubles } from '@/shared/money/format';
import { buildSearch } from '@/shared/routing/search';
import { isolate } from '@/shared/text/isolate';
import { formatPeriodKey } from '@/shared/time/period';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import {
  FILTER_PERIOD,
  FILTER_SITE,
  PANEL_SHEET_TARIFF,
  VIEW_SHEETS,
  VIEW_TIMESHEET,
  РАЗДЕЛИТЕЛЬ_ОБЪЕКТА,
} from '../../route';
import { строкаБезТарифа } from '../причины';
import { useSetRowRate, useUpdateRow } from '../queries';
import { findRow, useSheetFromScreen } from './context';
import {
  вводИзСтроки,
  изменениеВывода,
  изменениеЗначения,
  начисленоСтроки,
  нетНормы,
  нетСтавки,
  нетСуммыЗаПериод,
  нетЧасов,
  отказПравки,
  рублиВПоле,
  РЕЖИМЫ,
  телоТарифа,
  ТЕКСТЫ_СТРОКИ,
  type ВводТарифа,
  type ИзменениеСтроки,
} from './строка';
import { ОткрытиеПанели } from './ОткрытиеПанели';
import { ВНЕШНИЙ_ТЕКСТ, Запись, idЗаписи, копейки, показать, текст, текстИлиНет } from '../чтение';
import { cnExt } from '@/utils/cn';

const месяцАдреса = (sheet: Pick<PayrollOut, 'period_year' | 'period_month'>) =>
  formatPeriodKey({ year: sheet.period_year, month: sheet.period_month });

/** The tariff worksheet narrowed to the site's people: a new address, only the month and that panel. */
export function ссылкаНаТарифы(
  sheet: Pick<PayrollOut, 'period_year' | 'period_month'>,
  siteId: string,
): string {
  const месяц = месяцАдреса(sheet);
  return `/payroll/${VIEW_SHEETS}${buildSearch({
    filters: { [FILTER_PERIOD]: месяц },
    panels: [{ view: PANEL_SHEET_TARIFF, id: `${месяц}${РАЗДЕЛИТЕЛЬ_ОБЪЕКТА}${siteId}` }],
  })}`;
}

/** The site's timesheet of the sheet's month. */
export function ссылкаНаТабель(
  sheet: Pick<PayrollOut, 'period_year' | 'period_month'>,
  siteId: string,
): string {
  return `/payroll/${VIEW_TIMESHEET}${buildSearch({
    filters: { [FILTER_PERIOD]: месяцАдреса(sheet), [FILTER_SITE]: siteId },
    panels: [],
  })}`;
}

export function RowPanel({ id }: Pick<PanelContentProps, 'id'>) {
  const состояние = useSheetFromScreen();
  return (
    <ОткрытиеПанели состояние={состояние} предмет="строку ведомости">
      {(grid) => {
        const found = findRow(grid, id);
        if (!found) {
          return (
            <p className="text-paragraph-sm text-text-sub-600" data-панель-нет="">
              {ТЕКСТЫ_СТРОКИ.нетСтроки}
            </p>
          );
        }
        return (
          <Запись запись={found.row}>
            <RowContent sheet={grid.payroll} row={found.row} person={found.person} />
          </Запись>
        );
      }}
    </ОткрытиеПанели>
  );
}

function RowContent({
  sheet,
  row,
  person,
}: {
  sheet: PayrollOut;
  row: PayrollRowOut;
  person: PayrollEmployeeOut;
}) {
  const прямая = row.rate_mode === 'direct';
  const оклад = row.row_type === 'salary';
  const безТарифа = строкаБезТарифа(row);
  const id = idЗаписи(row);
  // A figure that is given shows the marker when it cannot be read; one that is not given says why.
  const величина = (value: unknown, поле: string, показ: () => string) =>
    value == null ? null : показать(показ, поле, id);
  return (
    <div className="flex min-w-0 flex-col gap-5" data-панель-строки={id}>
      <div className="flex min-w-0 flex-col gap-1">
        <p className={cnExt('text-label-lg text-text-strong-950', ВНЕШНИЙ_ТЕКСТ)}>
          {показать(() => текст(person.employee_name, 'employee_name'), 'employee_name', idЗаписи(person))}
        </p>
        <p className="text-paragraph-sm text-text-sub-600 [overflow-wrap:anywhere]">
          {показать(
            () =>
              [
                isolate(
                  текстИлиНет(row.post_name, 'post_name') || текст(row.row_type_title, 'row_type_title'),
                ),
                isolate(текстИлиНет(sheet.site_name, 'site_name') ?? 'аппарат управления'),
                текст(sheet.period_title, 'period_title'),
              ].join(' · '),
            'post_name',
            id,
          )}
        </p>
      </div>

      {row.is_excluded && (
        <Alert.Root variant="lighter" status="warning" size="small" role="note" data-строка-выведена="">
          <Alert.Icon as={RiAlertFill} />
          <span className="[overflow-wrap:anywhere]">
            Строка выведена из расчёта:{' '}
            {показать(
              () => {
                const основание = текстИлиНет(row.exclusion_basis, 'exclusion_basis')?.trim();
                return основание ? isolate(основание) : 'основание не записано';
              },
              'exclusion_basis',
              id,
            )}
            . В итог ведомости её начисление не входит.
          </span>
        </Alert.Root>
      )}

      <FieldList>
        <FieldRow
          label="Тип строки"
          value={показать(
            () => текстИлиНет(row.row_type_title, 'row_type_title') || DASH,
            'row_type_title',
            id,
          )}
        />
        <FieldRow
          label="Факт часов"
          value={величина(row.hours, 'hours', () => formatHours(row.hours))}
          missing={нетЧасов}
        />
        <FieldRow
          label="Норма часов"
          value={величина(row.norm_hours, 'norm_hours', () => formatHours(row.norm_hours))}
          missing={нетНормы(row)}
        />
        <FieldRow
          label="Сумма за период"
          value={величина(row.period_amount, 'period_amount', () => formatRubles(row.period_amount))}
          missing={нетСуммыЗаПериод(row)}
        />
        <FieldRow
          label="Ставка в час"
          value={оклад ? null : величина(row.rate, 'rate', () => formatRateRubles(row.rate))}
          missing={нетСтавки(row)}
          note={
            row.rate != null && !оклад
              ? прямая
                ? 'ставка задана прямо: начисление — часы умножить на ставку'
                : показать(
                    () =>
                      `точно ${formatDecimalExact(row.rate)}; начисление считается от суммы за период и нормы, а не от ставки`,
                    'rate',
                    id,
                  )
              : undefined
          }
        />
        <Начислено person={person} row={row} />
      </FieldList>

      {безТарифа && sheet.site_id !== null && (
        <Link
          to={ссылкаНаТарифы(sheet, sheet.site_id)}
          className="w-fit text-paragraph-sm text-primary-base underline-offset-2 hover:underline"
        >
          Заполнить тариф людям этого объекта
        </Link>
      )}

      <p className="text-paragraph-sm text-text-sub-600">
        {прямая
          ? 'Ставка на этом объекте задана прямо, в рублях за час: начисление — факт часов умножить на ставку. Так заказчик и считает в своей книге на объектах с фиксированной ставкой.'
          : 'Начисление считается как «сумма за период умножить на факт часов и разделить на норму», а не как «округлённая ставка умножить на часы»: второе даёт 84 816 вместо 85 000, то есть недостачу 184 рубля на человеке.'}
      </p>

      <Запись запись={row}>
        <ПравкаСтроки row={row} canEdit={sheet.can_edit} />
      </Запись>
      <Запись запись={row}>
        <ПравкаТарифа row={row} canEdit={sheet.can_edit} />
      </Запись>

      <section className="flex flex-col gap-1" aria-label="Откуда берутся часы">
        <h3 className="text-label-md text-text-strong-950">Откуда берутся часы</h3>
        <p className="text-paragraph-sm text-text-sub-600">
          Из табеля объекта за этот месяц. Здесь их можно поправить точечно — например, когда человек
          доработал смену после сдачи табеля, — но постоянное место ведения одно, и это табель.
        </p>
        {sheet.site_id !== null && (
          <Link
            to={ссылкаНаТабель(sheet, sheet.site_id)}
            className="inline-flex w-fit items-center gap-1 text-paragraph-sm text-primary-base underline-offset-2 hover:underline"
          >
            Открыть табель объекта за {sheet.period_title}
            <RiExternalLinkLine className="size-4" aria-hidden />
          </Link>
        )}
      </section>
    </div>
  );
}

/** The row's accrual, or the words in its place; an accrual that cannot be read shows the marker. */
function Начислено({ person, row }: { person: PayrollEmployeeOut; row: PayrollRowOut }) {
  const начислено = начисленоСтроки(person, row);
  return (
    <FieldRow
      label="Начислено по строке"
      value={
        'сумма' in начислено
          ? показать(() => formatRubles(копейки(начислено.сумма, 'accrued')), 'accrued', idЗаписи(row))
          : null
      }
      missing={'нет' in начислено ? начислено.нет : undefined}
    />
  );
}

export function ПравкаСтроки({ row, canEdit }: { row: PayrollRowOut; canEdit: boolean }) {
  const права = useAuthStore((s) => s.permissions);
  const изменить = useOneAction(useUpdateRow(), {
    remember: `payroll.row:${row.id}`,
    pendingText: ТЕКСТЫ_СТРОКИ.вПути,
  });
  const оклад = row.row_type === 'salary';
  const [значение, setЗначение] = useState(() =>
    оклад ? (row.accrued === 0 ? '' : рублиВПоле(row.accrued)) : (текстИлиНет(row.hours, 'hours') ?? ''),
  );
  const [основание, setОснование] = useState('');
  const [что, setЧто] = useState<'значение' | 'вывод' | null>(null);
  const полеЗначения = оклад ? 'accrued' : 'hours';

  const отправить = (
    прочтено: { ok: true; value: ИзменениеСтроки } | { ok: false; error: string },
    какое: 'значение' | 'вывод',
  ) => {
    if (!прочтено.ok) return изменить.refuse(прочтено.error);
    const нельзя = отказПравки(права, canEdit);
    if (нельзя) return изменить.refuse(нельзя);
    // the version is the row's in the grid at the moment of the press
    const ушёл = изменить.run(() => ({ rowId: row.id, body: { ...прочтено.value, version: row.version } }), {
      onSuccess: () => {
        if (какое === 'вывод') setОснование('');
      },
    });
    if (ушёл) setЧто(какое);
  };

  const ждём = изменить.busy;
  return (
    <section className="flex flex-col gap-3" aria-label="Поправить строку" data-правка-строки="">
      <h3 className="text-label-md text-text-strong-950">Поправить строку</h3>
      <EarlierPress state={изменить} />
      {оклад ? (
        <TextField
          id="sheet-row-accrued"
          label="Сумма оклада"
          value={значение}
          onChange={setЗначение}
          inputMode="decimal"
          hint="рублями: 85 000 либо 85000,50"
          error={fieldError(изменить.error, 'accrued')}
        />
      ) : (
        <TextField
          id="sheet-row-hours"
          label="Факт часов"
          value={значение}
          onChange={setЗначение}
          inputMode="decimal"
          hint="часами: 558 либо 216,5"
          error={fieldError(изменить.error, 'hours')}
        />
      )}
      <Button.Root
        type="button"
        size="small"
        className="w-fit"
        onClick={() => отправить(изменениеЗначения(row, значение), 'значение')}
      >
        {ждём && что === 'значение' ? 'Сохраняем…' : 'Сохранить'}
      </Button.Root>

      {row.is_excluded ? (
        <p className="text-paragraph-sm text-text-sub-600">
          Строка выведена из расчёта. Вернуть её можно тем же действием.
        </p>
      ) : (
        <>
          <p className="text-paragraph-sm text-text-sub-600">
            Вывести строку из расчёта: её начисление перестанет попадать в итог, а сама строка останется
            видимой. Основание обязательно — через месяц никто не вспомнит.
          </p>
          <TextField
            id="sheet-row-exclusion"
            label="Основание вывода"
            value={основание}
            onChange={setОснование}
            error={fieldError(изменить.error, 'exclusion_basis')}
          />
        </>
      )}
      <Button.Root
        type="button"
        variant="neutral"
        mode="stroke"
        size="small"
        className="w-fit"
        onClick={() => отправить(изменениеВывода(row, основание), 'вывод')}
      >
        {ждём && что === 'вывод' ? 'Сохраняем…' : row.is_excluded ? 'Вернуть в расчёт' : 'Вывести из расчёта'}
      </Button.Root>
      <RefusalLine text={изменить.refusal} />
      <ServerRefusal
        error={изменить.error}
        placed={row.is_excluded ? [полеЗначения] : [полеЗначения, 'exclusion_basis']}
      />
    </section>
  );
}

/** The tariff body's fields whose server texts stand under the block's own fields, by mode. */
const ПОЛЯ_ТАРИФА: Readonly<Record<RateMode, readonly string[]>> = {
  by_period: ['rate_mode', 'basis', 'period_amount', 'norm_hours'],
  by_target: ['rate_mode', 'basis', 'target_amount', 'norm_hours'],
  direct: ['rate_mode', 'basis', 'hourly_rate'],
};

export function ПравкаТарифа({ row, canEdit }: { row: PayrollRowOut; canEdit: boolean }) {
  const права = useAuthStore((s) => s.permissions);
  const изменить = useOneAction(useSetRowRate(), {
    remember: `payroll.row-rate:${row.id}`,
    pendingText: ТЕКСТЫ_СТРОКИ.вПути,
  });
  const [ввод, setВвод] = useState<ВводТарифа>(() => вводИзСтроки(row));
  const подПолем = (name: string) => fieldError(изменить.error, name);
  const поле = (ключ: keyof ВводТарифа) => (v: string) => setВвод((в) => ({ ...в, [ключ]: v }));

  if (row.row_type === 'salary') {
    return (
      <section className="flex flex-col gap-1" aria-label="Тариф" data-правка-тарифа="">
        <h3 className="text-label-md text-text-strong-950">Тариф</h3>
        <p className="text-paragraph-sm text-text-sub-600">
          У строки-оклада тарифа нет по устройству: начисление задано суммой, и делить её на часы не на что.
        </p>
      </section>
    );
  }

  const отправить = () => {
    const тело = телоТарифа(права, canEdit, row.version, ввод);
    if (!тело.ok) return изменить.refuse(тело.error);
    изменить.run(() => ({ rowId: row.id, body: тело.value }), {
      onSuccess: () => setВвод((в) => ({ ...в, основание: '' })),
    });
  };

  return (
    <section className="flex flex-col gap-3" aria-label="Изменить тариф" data-правка-тарифа="">
      <h3 className="text-label-md text-text-strong-950">Изменить тариф</h3>
      <EarlierPress state={изменить} />
      <p className="text-paragraph-sm text-text-sub-600">
        Тариф назначения при этом не меняется: изменение разовое, за этот месяц. Иначе человек недополучил бы
        и в следующем, и следа этого никто бы не увидел.
        {row.rate_change_basis ? ` Сейчас в строке уже стоит понижение: ${row.rate_change_basis}.` : ''}
      </p>
      <SelectField
        id="sheet-rate-mode"
        label="Как задаётся"
        value={ввод.режим}
        onChange={(v) => setВвод((в) => ({ ...в, режим: v as RateMode }))}
        options={РЕЖИМЫ}
        placeholder="выберите способ"
        error={подПолем('rate_mode')}
      />
      {ввод.режим === 'by_period' && (
        <>
          <TextField
            id="sheet-rate-period"
            label="Сумма за период"
            value={ввод.сумма}
            onChange={поле('сумма')}
            inputMode="decimal"
            hint="рублями: 85 000"
            error={подПолем('period_amount')}
          />
          <TextField
            id="sheet-rate-norm"
            label="Норма часов"
            value={ввод.норма}
            onChange={поле('норма')}
            inputMode="decimal"
            hint="часами: 558"
            error={подПолем('norm_hours')}
          />
        </>
      )}
      {ввод.режим === 'by_target' && (
        <>
          <TextField
            id="sheet-rate-target"
            label="Целевая сумма"
            value={ввод.цель}
            onChange={поле('цель')}
            inputMode="decimal"
            hint="сколько человек должен получить: 74 516"
            error={подПолем('target_amount')}
          />
          <TextField
            id="sheet-rate-norm-target"
            label="Норма часов"
            value={ввод.норма}
            onChange={поле('норма')}
            inputMode="decimal"
            hint="часами: 372"
            error={подПолем('norm_hours')}
          />
        </>
      )}
      {ввод.режим === 'direct' && (
        <TextField
          id="sheet-rate-hourly"
          label="Ставка за час"
          value={ввод.ставка}
          onChange={поле('ставка')}
          inputMode="decimal"
          hint="рублями за час: 165. Единственный режим, где ставка вводится числом"
          error={подПолем('hourly_rate')}
        />
      )}
      <TextField
        id="sheet-rate-basis"
        label="Основание"
        value={ввод.основание}
        onChange={поле('основание')}
        hint="обязательно: без него изменение тарифа не сохранится"
        error={подПолем('basis')}
      />
      <Button.Root type="button" size="small" className="w-fit" onClick={отправить}>
        {изменить.busy ? 'Сохраняем…' : 'Изменить тариф'}
      </Button.Root>
      <RefusalLine text={изменить.refusal} />
      <ServerRefusal error={изменить.error} placed={ПОЛЯ_ТАРИФА[ввод.режим]} />
    </section>
  );
}
