// The card's tab "Расчётный лист": one month of the person's pay (hours against the norm, accruals,
// each deduction with its debt's remainder, the sum to pay) per legal entity, exported and
// printed. It is the page handed to the person: the tab is the document, its controls never print.
// Decisions:
// - The month is the tab's own state, starting (on every opening) at the previous month, since a
//   month is calculated after it ends.
// - A "not_found" month is an ordinary empty month with no export or print, offering the
//   settlement to a payroll holder; other failures are the error state, never retried on their own.
// - The export needs no report right: it is the person's own money.
// - The payslip names person and month in its header, since the card's header does not print.
// - Legal entities are never added up (../расчётный-лист); the server's sentence stands instead.
// - Each part, debt line and advance stands in its own boundary, each figure on its own line; the
//   name and server notes are isolated and wrap, so a 5,000-character patronymic stays in its box.
import { RiCalculatorLine, RiInformationFill, RiAlertFill } from '@remixicon/react';
import { useState, type ReactNode } from 'react';
import { Link } from 'react-router';
import * as payslip from '@/shared/api/endpoints/payslip';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { адресРасчётаСотрудника } from '@/shared/payroll/расчёт-сотрудника';
import { имяЧеловека } from '@/shared/people/имя';
import { can } from '@/shared/rbac/permissions';
import { ExportButton } from '@/shared/reports/ExportButton';
import { PrintButton } from '@/shared/reports/PrintButton';
import { formatPeriodTitle, расчётныйМесяц, shiftPeriod, type Period } from '@/shared/time/period';
import * as Alert from '@/shared/ui/alert';
import * as Badge from '@/shared/ui/badge';
import * as LinkButton from '@/shared/ui/link-button';
import { PeriodStepper } from '@/shared/ui/period-stepper';
import { EmptyState, ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { drawOr, RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { cn } from '@/utils/cn';
import { ПРАВО_РАСЧЁТА } from '../../dictionaries';
import { дата, месяцГода, необязательное, сумма, текст, текстОбязателен } from '../../показ';
import { usePayslipQuery } from '../../queries';
import {
  нечитаемо,
  предупреждениеЧасти,
  строкаДолга,
  строкиЧасти,
  текстНеПосчитано,
  ТЕКСТ_ЧАСЫ_НЕ_ПРОСТАВЛЕНЫ,
  type СтрокаЛиста,
  type Значение,
} from '../расчётный-лист';

const ПУСТО_С_ПРАВОМ =
  'Ведомость по объекту ещё не создана или человек в неё не попал. Выберите другой месяц или откройте расчёт за все месяцы сразу.';
const ПУСТО_БЕЗ_ПРАВА =
  'Ведомость по объекту ещё не создана или человек в неё не попал. Выберите другой месяц.';

export function PayslipTab({ employee }: { employee: EmployeeOut }) {
  const [месяц, setМесяц] = useState<Period>(() => расчётныйМесяц());
  const лист = usePayslipQuery(employee.id, месяц.year, месяц.month);
  const видитРасчёт = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_РАСЧЁТА,
  );
  const data = лист.data;
  const ненайден = !data && ApiError.is(лист.error) && лист.error.code === 'not_found';
  // An answer with no parts to read (no list, or not even a document) is a month without a payslip.
  const пусто = ненайден || (data !== undefined && (!Array.isArray(data?.parts) || data.parts.length === 0));
  const естьЛист = data !== undefined && !пусто;

  return (
    <div data-печать="документ" className="flex max-w-3xl flex-col gap-4 p-5 узко:p-4">
      <div data-печать="скрыть" className="flex flex-wrap items-end justify-between gap-3">
        <PeriodStepper
          label="Месяц расчёта"
          title={formatPeriodTitle(месяц)}
          onPrev={() => setМесяц((м) => shiftPeriod(м, -1))}
          onNext={() => setМесяц((м) => shiftPeriod(м, 1))}
        />
        {естьЛист && (
          <div className="flex flex-wrap items-start gap-2">
            <ExportButton
              что="расчётный лист"
              требуетПраво={false}
              собрать={() => payslip.exportPayslip(employee.id, месяц)}
            />
            <PrintButton />
          </div>
        )}
      </div>
      {пусто ? (
        <EmptyState
          icon={RiCalculatorLine}
          illustration="период"
          title="За этот месяц расчёта нет"
          description={видитРасчёт ? ПУСТО_С_ПРАВОМ : ПУСТО_БЕЗ_ПРАВА}
          action={
            видитРасчёт ? (
              <LinkButton.Root variant="primary" size="medium" underline asChild>
                <Link to={адресРасчётаСотрудника(employee.id)}>Расчёт за все месяцы</Link>
              </LinkButton.Root>
            ) : undefined
          }
        />
      ) : data ? (
        <Лист лист={data} месяц={месяц} />
      ) : лист.error ? (
        <ErrorState subject="расчётный лист" error={лист.error} onRetry={() => void лист.refetch()} />
      ) : (
        <Skeleton className="h-72 w-full" />
      )}
    </div>
  );
}

function Лист({ лист, месяц }: { лист: payslip.PayslipOut; месяц: Period }) {
  return (
    <article className="flex min-w-0 flex-col gap-4" aria-label="Расчётный лист">
      <header className="flex flex-wrap items-baseline justify-between gap-2">
        <h3 className="min-w-0 text-label-lg text-text-strong-950 [overflow-wrap:anywhere]">
          Расчётный лист · {drawOr(() => имяЧеловека(лист.employee_name), 'employee_name', лист.employee_id)}
        </h3>
        <span className="text-label-sm text-text-sub-600">{formatPeriodTitle(месяц)}</span>
      </header>
      {лист.total_note !== undefined && лист.total_note !== null && лист.total_note !== '' && (
        <p className="rounded-xl bg-bg-weak-50 px-4 py-3 text-paragraph-sm text-text-sub-600 ring-1 ring-inset ring-stroke-soft-200 [overflow-wrap:anywhere]">
          {drawOr(() => необязательное(лист, 'total_note', текст), 'total_note', лист.employee_id)}
        </p>
      )}
      {лист.parts.map((часть, i) => (
        <RecordBoundary
          key={часть?.payroll_employee_id ?? i}
          resetKey={часть}
          record={часть?.payroll_employee_id}
        >
          <Часть часть={часть} долги={лист.debts} />
        </RecordBoundary>
      ))}
      {лист.debts.length > 0 && (
        <Раздел заголовок="Сколько ещё должен">
          {лист.debts.map((долг, i) => (
            <RecordBoundary key={`${долг?.debt_type}-${i}`} resetKey={долг}>
              <Строка строка={строкаДолга(долг)} />
            </RecordBoundary>
          ))}
        </Раздел>
      )}
      {лист.advances.length > 0 && (
        <Раздел заголовок="Авансы за всё время работы">
          {лист.advances.map((аванс, i) => (
            <RecordBoundary key={i} resetKey={аванс}>
              <Аванс аванс={аванс} />
            </RecordBoundary>
          ))}
        </Раздел>
      )}
    </article>
  );
}

function Аванс({ аванс }: { аванс: payslip.PayslipAdvance }) {
  return (
    <div className="flex flex-col border-b border-stroke-soft-200 py-2 last:border-b-0">
      <div className="flex items-baseline justify-between gap-3 text-paragraph-sm">
        <span className="min-w-0 text-text-strong-950">
          {drawOr(() => месяцГода(аванс.period_year, аванс.period_month), 'period_year')}
        </span>
        <span className="tabular-nums text-text-strong-950">
          {drawOr(() => сумма(аванс.amount), 'amount')}
        </span>
      </div>
      {аванс.payouts.map((выдача, i) => (
        <div
          key={i}
          className="flex items-baseline justify-between gap-3 pl-4 text-paragraph-xs text-text-sub-600"
        >
          <span>{drawOr(() => дата(выдача?.happened_on), 'happened_on')}</span>
          <span className="tabular-nums">{drawOr(() => сумма(выдача?.amount), 'amount')}</span>
        </div>
      ))}
    </div>
  );
}

function Часть({ часть, долги }: { часть: payslip.PayslipPart; долги: readonly payslip.PayslipDebt[] }) {
  const предупреждение = предупреждениеЧасти(часть);
  const id = часть.payroll_employee_id;
  return (
    <section
      data-часть={часть.legal_entity_id}
      className="flex min-w-0 flex-col gap-3 rounded-2xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200"
    >
      <div className="flex flex-wrap items-center gap-2">
        <h4 className="min-w-0 text-label-md text-text-strong-950 [overflow-wrap:anywhere]">
          {drawOr(() => текстОбязателен(часть.legal_entity_name), 'legal_entity_name', id)}
        </h4>
        {часть.site_name && (
          <Badge.Root color="gray" variant="lighter" size="medium">
            {drawOr(() => необязательное(часть, 'site_name', текст), 'site_name', id)}
          </Badge.Root>
        )}
        {часть.number && (
          <span className="text-paragraph-xs text-text-sub-600">
            № {drawOr(() => необязательное(часть, 'number', текст), 'number', id)}
          </span>
        )}
      </div>
      {предупреждение?.вид === 'часы' && (
        <Alert.Root variant="lighter" status="information" size="small">
          <Alert.Icon as={RiInformationFill} />
          {ТЕКСТ_ЧАСЫ_НЕ_ПРОСТАВЛЕНЫ}
        </Alert.Root>
      )}
      {предупреждение?.вид === 'не посчитано' && (
        <Alert.Root variant="lighter" status="warning" size="small">
          <Alert.Icon as={RiAlertFill} />
          <span className="[overflow-wrap:anywhere]">
            {нечитаемо(предупреждение.причина) ? (
              <Unreadable
                field={предупреждение.причина.поле}
                record={id}
                error={предупреждение.причина.ошибка}
              />
            ) : (
              текстНеПосчитано(предупреждение.причина)
            )}
          </span>
        </Alert.Root>
      )}
      <div className="flex flex-col">
        {строкиЧасти(часть, долги).map((строка, i) => (
          <Строка key={`${строка.label}-${i}`} строка={строка} record={id} />
        ))}
      </div>
    </section>
  );
}

function Раздел({ заголовок, children }: { заголовок: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-1 rounded-2xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200">
      <h4 className="text-label-md text-text-strong-950">{заголовок}</h4>
      <div className="flex flex-col">{children}</div>
    </section>
  );
}

/** A value of a line: the text, or the marker naming what could not be read. */
function показать(значение: Значение, record: string | undefined): ReactNode {
  return нечитаемо(значение) ? (
    <Unreadable field={значение.поле} record={record} error={значение.ошибка} />
  ) : (
    значение
  );
}

function Строка({ строка, record }: { строка: СтрокаЛиста; record?: string }) {
  const итог = строка.label === 'К выплате';
  return (
    <div
      data-строка-листа={строка.label}
      className="flex flex-col gap-0.5 border-b border-stroke-soft-200 py-2 last:border-b-0"
    >
      <div className="flex items-baseline justify-between gap-3">
        <span
          className={cn(
            'min-w-0 text-paragraph-sm text-text-strong-950 [overflow-wrap:anywhere]',
            итог && 'text-label-sm',
          )}
        >
          {строка.label}
        </span>
        {строка.value === null ? (
          <span className="text-right text-paragraph-sm text-text-soft-400">{строка.missing}</span>
        ) : (
          <span
            className={cn(
              'whitespace-nowrap text-right tabular-nums text-text-strong-950',
              итог ? 'text-label-md' : 'text-paragraph-sm',
            )}
          >
            {показать(строка.value, record)}
          </span>
        )}
      </div>
      {строка.note && (
        <span className="text-paragraph-xs text-text-sub-600 [overflow-wrap:anywhere]">
          {показать(строка.note, record)}
        </span>
      )}
    </div>
  );
}
