// The settlement of one employee («Расчёт сотрудника», /payroll/settlement): the choice of a
// person, then the server-built document of that person over the months of the period, with the
// two period bounds as steppers in the toolbar.
// Decisions:
// - Choosing a person is the action: as soon as `f.employee` is in the address the document is
//   asked for; there is no "calculate" button. Person and bounds live in the address, so a link
//   opens the same settlement for a colleague. Without bounds the server chooses the period.
// - Without the sheets' right nothing is asked of the server: the settlement is built from them.
// - The person's settlement is mounted anew for each employee id (keyed by it), so a refusal text
//   or a document of the previous person never belongs to the next one.
// - The steppers show what was asked for: a bound in the address wins over the answer's, since
//   while a request is under way the answer still holds the previous period and two quick presses
//   would otherwise move the bound by one month only. Without an address bound the server's choice
//   shows, and while nothing is known the stepper shows its placeholder (never a guessed month).
// - Neither arrow is disabled: a step that cannot be made says why under the toolbar, and the
//   forward arrows carry their reason in their accessible name before any press.
// - The person is remembered only once the document for them has arrived: an id from a stranger's
//   link that yields no document is never offered back on the choice screen.
// - «Считать пока нечего» stands only over a document with nothing at all to show (`документПуст`):
//   a fired person's open debt without sheets is drawn in the document with the way to a decision.
// - After 3 s of skeleton a line says the connection is slow, so a long wait is not read as a hang.
// - A document one server version off is drawn in its own boundary: a name that cannot be read
//   shows the marker in the toolbar (the person's card name stands when it came), a period that
//   cannot be read counts as none (no steppers, the bounds stay the address's), and whatever the
//   document cannot draw shows the marker under the toolbar, which keeps working.
import { RiCalculatorLine, RiErrorWarningLine, RiUserSearchLine } from '@remixicon/react';
import { useEffect, useState } from 'react';
import { Link, useLocation, useNavigate } from 'react-router';
import type { PayslipPeriodOut } from '@/shared/api/endpoints/payslip';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { can } from '@/shared/rbac/permissions';
import { buildSearch, type SearchState } from '@/shared/routing/search';
import {
  formatPeriodKey,
  formatPeriodTitle,
  месяцИзАдреса,
  parsePeriod,
  type Period,
} from '@/shared/time/period';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import * as Hint from '@/shared/ui/hint';
import * as LinkButton from '@/shared/ui/link-button';
import { PeriodStepper } from '@/shared/ui/period-stepper';
import { EmptyState, ErrorState, GridSkeleton, Skeleton } from '@/shared/ui/screen-state';
import { Toolbar, ToolbarField } from '@/shared/ui/toolbar';
import { ОтказВида } from '../ОтказВида';
import { Запись, показать, попытка, поле } from '../sheets/чтение';
import { нужныйТекст, текстИлиПрочерк } from '../чтение';
import { FILTER_EMPLOYEE, FILTER_FROM, FILTER_TO, VIEW_SHEETS } from '../route';
import { сОтбором } from '../представления';
import { Документ } from './Документ';
import { ВыборЧеловека } from './ВыборЧеловека';
import { вспомнитьЧеловека, запомнитьЧеловека } from './запомнить';
import { useРасчётСотрудника, useЧеловек } from './queries';
import {
  АДРЕС_ВЫБОРА,
  ДОЛГО_МС,
  ПЕРИОД_ОПРЕДЕЛЯЕТСЯ,
  ПРАВО,
  документПуст,
  конецПериода,
  началоПериода,
  шагГраницы,
  type Граница,
} from './тексты';
import { периодДокумента } from './чтение';

export function SettlementScreen({ search }: { search: SearchState }) {
  const права = useAuthStore((s) => s.permissions);
  const [последний] = useState(вспомнитьЧеловека);
  if (!can(права, ПРАВО)) {
    return (
      <ОтказВида
        заголовок="Расчёт сотрудника вам не показывается"
        описание="Расчёт собирается из ведомостей, поэтому его видят те, кто видит ведомости: финансовый отдел, руководство, операционное руководство и администратор. Табель и карточки людей при этом могут быть доступны: это разные права."
        дальше="Нужен по работе: попросите администратора добавить право."
      />
    );
  }
  const employeeId = search.filters[FILTER_EMPLOYEE];
  if (!employeeId) return <ВыборЧеловека последний={последний} />;
  return <PersonSettlement key={employeeId} employeeId={employeeId} search={search} />;
}

function PersonSettlement({ employeeId, search }: { employeeId: string; search: SearchState }) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const отАдреса = месяцИзАдреса(search.filters[FILTER_FROM]);
  const доАдреса = месяцИзАдреса(search.filters[FILTER_TO]);
  const запрос = useРасчётСотрудника(employeeId, отАдреса, доАдреса);
  const человек = useЧеловек(employeeId);
  const [отказ, setОтказ] = useState<string | null>(null);
  const данные = запрос.data;

  useEffect(() => {
    if (данные) запомнитьЧеловека(employeeId);
  }, [данные, employeeId]);

  const период = данные ? попытка(() => периодДокумента(данные.period), null) : undefined;
  const от = отАдреса ?? (период ? началоПериода(период) : null);
  const до = доАдреса ?? (период ? конецПериода(период) : null);
  const сейчас = parsePeriod(null);
  const ошибка = запрос.error instanceof ApiError ? запрос.error : (запрос.error ?? null);
  const ненайден = !данные && ошибка instanceof ApiError && ошибка.status === 404;
  const степперы = данные ? Boolean(период) : !запрос.isError;

  const нажать = (граница: Граница, шаг: -1 | 1) => {
    if (от === null || до === null) {
      setОтказ(ПЕРИОД_ОПРЕДЕЛЯЕТСЯ);
      return;
    }
    const итог = шагГраницы(граница, шаг, от, до, сейчас);
    if ('запрет' in итог) {
      setОтказ(итог.запрет);
      return;
    }
    setОтказ(null);
    const ключ = граница === 'от' ? FILTER_FROM : FILTER_TO;
    navigate({ pathname, search: buildSearch(сОтбором(search, ключ, formatPeriodKey(итог.период))) });
  };
  const причинаВперёд = (граница: Граница) => {
    if (от === null || до === null) return undefined;
    const итог = шагГраницы(граница, 1, от, до, сейчас);
    return 'запрет' in итог ? итог.запрет : undefined;
  };
  const заголовок = (м: Period | null) => (м ? formatPeriodTitle(м) : null);

  const имяРасчёта = данные ? попытка(() => нужныйТекст(поле(данные.person, 'name'), 'name'), null) : null;
  const имя =
    имяРасчёта ??
    человек.data?.display_name ??
    (данные
      ? показать(() => нужныйТекст(поле(данные.person, 'name'), 'name'), 'name')
      : ненайден
        ? 'не найден'
        : запрос.isError
          ? 'не загружен'
          : null);

  return (
    <div className="flex min-h-0 flex-1 flex-col bg-bg-weak-50" data-экран="settlement">
      <Toolbar>
        <ToolbarField label="Сотрудник" className="min-w-0">
          <div className="flex min-h-9 items-center gap-3">
            {имя === null ? (
              <Skeleton className="h-4 w-40" />
            ) : (
              <span className="max-w-72 truncate text-label-sm text-text-strong-950" data-сотрудник="">
                {имя}
              </span>
            )}
            <LinkButton.Root variant="primary" size="medium" className="shrink-0" asChild>
              <Link to={АДРЕС_ВЫБОРА}>Другой человек</Link>
            </LinkButton.Root>
          </div>
        </ToolbarField>
        {степперы && (
          <div className="flex flex-wrap items-end gap-x-5 gap-y-3">
            <PeriodStepper
              label="Период с"
              title={заголовок(от)}
              onPrev={() => нажать('от', -1)}
              onNext={() => нажать('от', 1)}
              nextDisabledReason={причинаВперёд('от')}
              ariaName="начала периода"
            />
            <PeriodStepper
              label="Период по"
              title={заголовок(до)}
              onPrev={() => нажать('до', -1)}
              onNext={() => нажать('до', 1)}
              nextDisabledReason={причинаВперёд('до')}
              ariaName="конца периода"
            />
          </div>
        )}
      </Toolbar>
      {отказ && (
        <div className="border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-2">
          <Hint.Root hasError role="status" data-отказ-шага="">
            <Hint.Icon as={RiErrorWarningLine} />
            {отказ}
          </Hint.Root>
        </div>
      )}
      <div className="min-h-0 flex-1 overflow-auto">
        {данные ? (
          <div
            className={запрос.isPlaceholderData ? 'opacity-60 transition-opacity' : undefined}
            aria-busy={запрос.isPlaceholderData || undefined}
          >
            {запрос.isError && !запрос.isFetching && (
              <div className="px-5 pt-4">
                <Alert.Root variant="lighter" status="warning" size="small" role="alert">
                  <Alert.Icon as={RiErrorWarningLine} />
                  <div className="flex flex-wrap items-center gap-3">
                    <span>
                      Не удалось обновить расчёт: ниже последний полученный, числа могли измениться.
                    </span>
                    <Button.Root
                      type="button"
                      variant="neutral"
                      mode="stroke"
                      size="xxsmall"
                      onClick={() => void запрос.refetch()}
                    >
                      Повторить
                    </Button.Root>
                  </div>
                </Alert.Root>
              </div>
            )}
            <Запись запись={данные} field="document">
              <Содержимое данные={данные} employeeId={employeeId} />
            </Запись>
          </div>
        ) : ненайден ? (
          <div className="flex flex-1 items-center justify-center p-6" data-пусто="не-найден">
            <EmptyState
              icon={RiUserSearchLine}
              title="Такого человека нет или он вам не виден"
              description="Расчёт открывается из карточки человека или из списка на этой вкладке. Возможно, ссылка устарела или человек не на ваших объектах."
              action={
                <Button.Root variant="primary" size="small" asChild>
                  <Link to={АДРЕС_ВЫБОРА}>Выбрать человека</Link>
                </Button.Root>
              }
            />
          </div>
        ) : ошибка ? (
          <div className="p-5">
            <ErrorState subject="расчёт сотрудника" error={ошибка} onRetry={() => void запрос.refetch()} />
          </div>
        ) : (
          <СкелетРасчёта />
        )}
      </div>
    </div>
  );
}

function Содержимое({ данные, employeeId }: { данные: PayslipPeriodOut; employeeId: string }) {
  if (документПуст(данные)) {
    return (
      <div className="flex flex-1 items-center justify-center p-6" data-пусто="нечего">
        <EmptyState
          icon={RiCalculatorLine}
          title={
            <>
              Считать пока нечего: {показать(() => нужныйТекст(поле(данные.person, 'name'), 'name'), 'name')}
            </>
          }
          description={показать(
            () =>
              текстИлиПрочерк(данные.empty_reason, 'empty_reason') ??
              'За выбранные месяцы у человека нет ни ведомостей, ни назначений на объекты.',
            'empty_reason',
          )}
          action={
            <div className="flex flex-wrap justify-center gap-3">
              <Button.Root variant="primary" size="small" asChild>
                <Link to={`/payroll/${VIEW_SHEETS}`}>Открыть ведомости</Link>
              </Button.Root>
              <Button.Root variant="neutral" mode="stroke" size="small" asChild>
                <Link to={АДРЕС_ВЫБОРА}>Выбрать другого человека</Link>
              </Button.Root>
            </div>
          }
        />
      </div>
    );
  }
  return <Документ данные={данные} запрошен={employeeId} />;
}

/** The skeleton of a document still on its way, with the slow-connection line after 3 s. */
export function СкелетРасчёта() {
  const [долго, setДолго] = useState(false);
  useEffect(() => {
    const таймер = window.setTimeout(() => setДолго(true), ДОЛГО_МС);
    return () => window.clearTimeout(таймер);
  }, []);
  return (
    <div role="status" aria-label="Считаем расчёт" className="flex flex-col gap-4 p-5">
      <Skeleton className="h-6 w-96 max-w-full" />
      <Skeleton className="h-40 w-full" />
      <GridSkeleton rows={6} />
      {долго && (
        <p className="text-paragraph-sm text-text-sub-600">
          Связь медленная: расчёт ещё едет. Подождите немного или вернитесь к нему позже.
        </p>
      )}
    </div>
  );
}
