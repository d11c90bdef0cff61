// The month's administrative sheet of one legal entity: the office's sheet, with no site, carrying
// salaries rather than hours.
// Decisions:
// - It carries its form's key: a sheet once made cannot be deleted, and a repeat after a lost
//   answer must get back the first one; a second press is refused in words.
// - Its form is offered only once the month's registry has been read: while it loads, or after it
//   failed, the block says so instead of offering a sheet that may already exist.
import { RiBuilding2Line, RiCheckboxCircleFill } from '@remixicon/react';
import { useState } from 'react';
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { EarlierPress, fieldError, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { formatPeriodKey, type Period } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { useCreatePayroll } from '../queries';
import { EDIT_PERMISSION, ТЕКСТЫ_СОЗДАНИЯ } from './создание';
import { Unavailable } from './Unavailable';

/** The month's registry as the administrative block sees it: read, still loading, or failed. */
export type Реестр = { ведомости: PayrollOut[] } | 'грузится' | { повторить: () => void };

export function AdminSheetBlock({ месяц, реестр }: { месяц: Period; реестр: Реестр }) {
  const права = useAuthStore((s) => s.permissions);
  const юрлица = useLegalEntitiesQuery();
  const заведение = useOneAction(useCreatePayroll(), {
    remember: `payroll.admin-sheet:${formatPeriodKey(месяц)}`,
    pendingText: ТЕКСТЫ_СОЗДАНИЯ.аппаратЗаводится,
  });
  const [юрлицо, setЮрлицо] = useState(NO_VALUE);
  const [заведена, setЗаведена] = useState<PayrollOut | null>(null);
  const ведомости = typeof реестр === 'object' && 'ведомости' in реестр ? реестр.ведомости : null;
  const есть = ведомости?.some((в) => в.is_administrative || в.site_id === null) ?? false;

  const завести = () => {
    if (!заведение.busy) {
      if (!can(права, EDIT_PERMISSION)) return заведение.refuse(ТЕКСТЫ_СОЗДАНИЯ.аппаратБезПрава);
      if (юрлицо === NO_VALUE) return заведение.refuse(ТЕКСТЫ_СОЗДАНИЯ.аппаратБезЮрлица);
    }
    заведение.run(
      (key) => ({
        body: { year: месяц.year, month: месяц.month, site_id: null, legal_entity_id: юрлицо },
        idempotencyKey: key,
      }),
      { onSuccess: (ответ) => setЗаведена(ответ ?? null) },
    );
  };

  return (
    <section className="flex flex-col gap-3 border-t border-stroke-soft-200 pt-4" data-аппарат="">
      {заведена ? (
        <p className="flex items-start gap-1.5 text-paragraph-sm text-text-strong-950" role="status">
          <RiCheckboxCircleFill className="mt-0.5 size-4 shrink-0 text-success-base" aria-hidden />
          Заведена: {заведена.legal_entity_name}, {заведена.period_title}. Она стоит первой в списке слева.
        </p>
      ) : есть ? (
        <p className="flex items-start gap-1.5 text-paragraph-sm text-text-sub-600">
          <RiBuilding2Line className="mt-0.5 size-4 shrink-0" aria-hidden />
          Ведомость аппарата управления за этот месяц уже заведена, она стоит первой в списке слева. В ней
          оклады, а не часы.
        </p>
      ) : (
        <>
          <div className="flex flex-col gap-1">
            <h3 className="text-label-md text-text-strong-950">Аппарат управления</h3>
            <p className="text-paragraph-sm text-text-sub-600">
              Отдельная ведомость для офиса: объекта у неё нет, в ней оклады, а не часы. Выберите юрлицо, на
              которое её завести.
            </p>
          </div>
          <EarlierPress state={заведение} />
          {реестр === 'грузится' ? (
            <p className="text-paragraph-sm text-text-sub-600" role="status" data-аппарат-ждёт="">
              {ТЕКСТЫ_СОЗДАНИЯ.аппаратПроверяем}
            </p>
          ) : 'повторить' in реестр ? (
            <Unavailable текст={ТЕКСТЫ_СОЗДАНИЯ.аппаратНеВидно} повторить={реестр.повторить} />
          ) : (
            <>
              <SelectField
                id="sheet-admin-entity"
                label="Юридическое лицо"
                value={юрлицо}
                onChange={(v) => {
                  setЮрлицо(v);
                  заведение.refuse(null);
                }}
                options={(юрлица.data?.items ?? []).map((l) => ({
                  value: l.id,
                  label: l.short_name || l.name,
                }))}
                placeholder="выберите юрлицо"
                pending={юрлица.isPending}
                failed={юрлица.isError}
                failedError={юрлица.error instanceof ApiError ? юрлица.error : null}
                emptyNote="Юридических лиц в справочнике нет: их заводит администратор."
                error={fieldError(заведение.error, 'legal_entity_id')}
              />
              <div>
                <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={завести}>
                  {заведение.pending ? 'Заводим…' : 'Завести ведомость аппарата управления'}
                </Button.Root>
              </div>
              <RefusalLine text={заведение.refusal} />
              <ServerRefusal error={заведение.error} placed={['legal_entity_id']} />
            </>
          )}
        </>
      )}
    </section>
  );
}
