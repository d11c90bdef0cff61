// The month's hours of one person on one site, typed right in a gap of the settlement: the field
// with its norm, the check before sending, a confirmation that says the final figure in words, and
// the write itself.
// Decisions:
// - Only the confirmation sends. The typed text is checked first (a pattern, hundredths, the
//   month's ceiling of days × 24 compared exactly), so a wrong number is said under the field
//   before anything leaves. Above the norm is a warning, never a refusal: people work overtime.
// - Hours already in the timesheet are behind "Изменить часы": a number entered can be corrected
//   but not touched by accident. After a success the field closes again.
// - One idempotency key lives as long as the same hours: a retry after a lost answer or a double
//   press carries it and gets the first result back; a corrected number gets a new key, since the
//   old attempt may have arrived and the server refuses one key with other content. The key is
//   forgotten after a success.
// - A second press while sending does nothing; the guard is a ref set before any re-render, so two
//   presses in one frame cannot both send. While sending the confirmation cannot be closed: a
//   closed window would hide the error of a request that still reaches the server.
// - Entering hours changes no money: the confirmation says so, and recalculation stays a separate
//   button of the row.
import { RiAlertLine, RiTimeLine } from '@remixicon/react';
import { useId, useRef, useState } from 'react';
import type { PayslipPeriodGap } from '@/shared/api/endpoints/payslip';
import { newIdempotencyKey } from '@/shared/api/idempotency';
import { decimalString } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { formatPeriodTitle } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as Hint from '@/shared/ui/hint';
import * as Input from '@/shared/ui/input';
import * as LinkButton from '@/shared/ui/link-button';
import * as Modal from '@/shared/ui/modal';
import { useВнестиЧасы } from './queries';
import {
  большеНормы,
  месяцПробела,
  можноВнестиЧасы,
  разобратьЧасы,
  суффиксНормы,
  фразаПодтверждения,
  часыТекстом,
} from './тексты';

function EnterHours({ пробел, employeeId }: { пробел: PayslipPeriodGap; employeeId: string }) {
  const права = useAuthStore((s) => s.permissions);
  const [открыто, setОткрыто] = useState(false);
  if (!можноВнестиЧасы(пробел, права) || !пробел.site_id) return null;
  if (пробел.timesheet_hours && !открыто) {
    return (
      <LinkButton.Root type="button" variant="primary" size="medium" onClick={() => setОткрыто(true)}>
        Изменить часы
      </LinkButton.Root>
    );
  }
  return (
    <HoursForm
      пробел={пробел}
      siteId={пробел.site_id}
      employeeId={employeeId}
      послеУспеха={() => setОткрыто(false)}
    />
  );
}

function HoursForm({
  пробел,
  siteId,
  employeeId,
  послеУспеха,
}: {
  пробел: PayslipPeriodGap;
  siteId: string;
  employeeId: string;
  послеУспеха: () => void;
}) {
  const период = месяцПробела(пробел);
  const прежние = пробел.timesheet_hours ?? null;
  const [текст, setТекст] = useState(прежние ? часыТекстом(прежние) : '');
  const [ошибка, setОшибка] = useState<string | null>(null);
  const [окно, setОкно] = useState(false);
  const ключ = useRef<{ часы: string; ключ: string } | null>(null);
  const идёт = useRef(false);
  const запись = useВнестиЧасы();
  const uid = useId();
  const id = `hours-${siteId}-${период.year}-${период.month}`;
  const ошибкаId = `${uid}-ошибка`;

  const разбор = разобратьЧасы(текст, период);
  const часы = 'часы' in разбор ? разбор.часы : null;
  const сверх = часы !== null && !ошибка && большеНормы(часы, пробел.norm_hours);
  const кнопка = прежние ? 'Заменить часы' : 'Внести часы';

  const проверить = () => {
    if ('ошибка' in разбор) {
      setОшибка(разбор.ошибка);
      return;
    }
    setОшибка(null);
    запись.reset();
    setОкно(true);
  };

  const закрыть = () => {
    if (запись.isPending) return;
    setОкно(false);
    запись.reset();
  };

  const отправить = () => {
    if (идёт.current) return;
    if ('ошибка' in разбор) {
      setОкно(false);
      setОшибка(разбор.ошибка);
      return;
    }
    идёт.current = true;
    if (!ключ.current || ключ.current.часы !== разбор.часы)
      ключ.current = { часы: разбор.часы, ключ: newIdempotencyKey() };
    запись.mutate(
      { siteId, employeeId, период, часы: decimalString(разбор.часы), ключ: ключ.current.ключ },
      {
        onSuccess: () => {
          ключ.current = null;
          setОкно(false);
          послеУспеха();
        },
        onSettled: () => {
          идёт.current = false;
        },
      },
    );
  };

  return (
    <div className="flex flex-col gap-1" data-часы-пробела="">
      <form
        className="flex flex-nowrap items-center gap-2"
        onSubmit={(e) => {
          e.preventDefault();
          проверить();
        }}
      >
        <label htmlFor={id} className="sr-only">
          {`Часы за месяц итогом: ${formatPeriodTitle(период).toLowerCase()}, ${пробел.site_name || 'объект'}`}
        </label>
        <Input.Root size="xsmall" hasError={Boolean(ошибка)} className="w-48 shrink-0">
          <Input.Wrapper>
            <Input.Input
              id={id}
              value={текст}
              onChange={(e) => {
                setТекст(e.target.value);
                setОшибка(null);
              }}
              inputMode="decimal"
              autoComplete="off"
              maxLength={12}
              aria-invalid={ошибка ? true : undefined}
              aria-describedby={ошибка ? ошибкаId : undefined}
            />
            <Input.InlineAffix className="whitespace-nowrap text-paragraph-xs">
              {суффиксНормы(пробел.norm_hours)}
            </Input.InlineAffix>
          </Input.Wrapper>
        </Input.Root>
        <Button.Root type="submit" variant="primary" mode="filled" size="xsmall" className="shrink-0">
          {кнопка}
        </Button.Root>
      </form>
      {ошибка && (
        <Hint.Root hasError id={ошибкаId}>
          {ошибка}
        </Hint.Root>
      )}
      {сверх && (
        <p role="status" className="flex items-center gap-1 text-paragraph-xs text-warning-base">
          <RiAlertLine className="size-4 shrink-0" aria-hidden />
          Больше нормы: проверьте число. Внести можно.
        </p>
      )}
      <Modal.Root open={окно} onOpenChange={(open) => !open && закрыть()}>
        <Modal.Content
          className="max-w-[440px]"
          showClose={!запись.isPending}
          onEscapeKeyDown={(e) => запись.isPending && e.preventDefault()}
          onInteractOutside={(e) => запись.isPending && e.preventDefault()}
        >
          <Modal.Header icon={RiTimeLine} title={фразаПодтверждения(пробел, часы)} />
          <Modal.Body className="flex flex-col gap-2 text-paragraph-sm text-text-sub-600">
            <p>
              Часы запишутся в табель объекта итогом за месяц. Способ ведения табеля и часы других людей не
              меняются.
            </p>
            <p>Деньги в расчёте пока не изменятся: ведомость пересчитывается отдельной кнопкой.</p>
            {часы !== null && большеНормы(часы, пробел.norm_hours) && (
              <p>Это больше нормы: проверьте число перед тем, как вносить.</p>
            )}
            {запись.isError && <ErrorAlert error={запись.error} />}
          </Modal.Body>
          <Modal.Footer>
            <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={закрыть}>
              Отмена
            </Button.Root>
            <Button.Root
              type="button"
              variant="primary"
              size="small"
              onClick={отправить}
              aria-busy={запись.isPending || undefined}
            >
              {запись.isPending ? 'Вносим…' : кнопка}
            </Button.Root>
          </Modal.Footer>
        </Modal.Content>
      </Modal.Root>
    </div>
  );
}

// The hooks linter takes only Latin capitals for hooks and components, hence the Latin inner names.
export { EnterHours as ВнестиЧасы };
export { HoursForm as ФормаЧасов };
