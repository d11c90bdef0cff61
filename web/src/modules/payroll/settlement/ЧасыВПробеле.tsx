// The month's hours of one person on one site, typed right in a gap of the settlement: the field
// with its norm, the check before sending, a confirmation that says the final figure in words, and
// the write itself.
// Decisions:
// - Only the confirmation sends. The typed text is checked first (a pattern, hundredths, the
//   month's ceiling of days × 24 compared exactly), so a wrong number is said under the field
//   before anything leaves. Above the norm is a warning, never a refusal: people work overtime.
// - Hours already in the timesheet are behind "Изменить часы": a number entered can be corrected
//   but not touched by accident. After a success the field closes again.
// - The write goes through the action layer, remembered by the person, the site and the month: a
//   second press while it travels is refused in words and sends nothing, and a form opened again
//   after it was left says what became of the last press. The key is the form's key tied to the
//   hours (`ключВвода`): a retry after a lost answer carries the same key and gets the first result
//   back; a corrected number gets another, since the server refuses one key with other content.
//   While sending the confirmation cannot be closed: a closed window would hide the error of a
//   request that still reaches the server.
// - A server refusal of the hours themselves (a 422 naming `hours`) stands under the field; the
//   confirmation closes so it can be read there.
// - Entering hours changes no money: the confirmation says so, and recalculation stays a separate
//   button of the row.
import { RiAlertLine, RiTimeLine } from '@remixicon/react';
import { useId, useState } from 'react';
import type { PayslipPeriodGap } from '@/shared/api/endpoints/payslip';
import { decimalString } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { EarlierPress, NOT_SENT, RefusalLine, ServerRefusal, fieldError, useOneAction } from '@/shared/forms';
import { formatPeriodTitle } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import * as Hint from '@/shared/ui/hint';
import * as Input from '@/shared/ui/input';
import * as LinkButton from '@/shared/ui/link-button';
import * as Modal from '@/shared/ui/modal';
import { ключВвода } from '../ключ-ввода';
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

export function ВнестиЧасы({ пробел, employeeId }: { пробел: PayslipPeriodGap; employeeId: string }) {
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
    <ФормаЧасов
      пробел={пробел}
      siteId={пробел.site_id}
      employeeId={employeeId}
      послеУспеха={() => setОткрыто(false)}
    />
  );
}

export function ФормаЧасов({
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
  const запись = useOneAction(useВнестиЧасы(), {
    remember: `settlement.hours:${employeeId}:${siteId}:${период.year}-${период.month}`,
  });
  const uid = useId();
  const id = `hours-${siteId}-${период.year}-${период.month}`;
  const ошибкаId = `${uid}-ошибка`;

  const разбор = разобратьЧасы(текст, период);
  const часы = 'часы' in разбор ? разбор.часы : null;
  const видимаяОшибка = ошибка ?? fieldError(запись.error, 'hours') ?? null;
  const сверх = часы !== null && !видимаяОшибка && большеНормы(часы, пробел.norm_hours);
  const кнопка = прежние ? 'Заменить часы' : 'Внести часы';

  const проверить = () => {
    if ('ошибка' in разбор) {
      setОшибка(разбор.ошибка);
      return;
    }
    setОшибка(null);
    if (!запись.busy) запись.clear();
    setОкно(true);
  };

  const закрыть = () => {
    if (запись.pending) return;
    setОкно(false);
    запись.clear();
  };

  const отправить = () => {
    запись.run(
      (ключ) => {
        if ('ошибка' in разбор) {
          setОкно(false);
          setОшибка(разбор.ошибка);
          return NOT_SENT;
        }
        return {
          siteId,
          employeeId,
          период,
          часы: decimalString(разбор.часы),
          ключ: ключВвода(ключ, разбор.часы),
        };
      },
      {
        onSuccess: () => {
          setОкно(false);
          послеУспеха();
        },
        onError: (error) => {
          if (fieldError(error, 'hours')) setОкно(false);
        },
      },
    );
  };

  return (
    <div className="flex flex-col gap-1" data-часы-пробела="">
      <EarlierPress state={запись} />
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
        <Input.Root size="xsmall" hasError={Boolean(видимаяОшибка)} className="w-48 shrink-0">
          <Input.Wrapper>
            <Input.Input
              id={id}
              value={текст}
              onChange={(e) => {
                setТекст(e.target.value);
                setОшибка(null);
                if (!запись.busy) запись.clear();
              }}
              inputMode="decimal"
              autoComplete="off"
              maxLength={12}
              aria-invalid={видимаяОшибка ? true : undefined}
              aria-describedby={видимаяОшибка ? ошибкаId : undefined}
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
      {видимаяОшибка && (
        <Hint.Root hasError id={ошибкаId}>
          {видимаяОшибка}
        </Hint.Root>
      )}
      {!окно && (
        <ServerRefusal error={fieldError(запись.error, 'hours') ? null : запись.error} placed={['hours']} />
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
          showClose={!запись.pending}
          onEscapeKeyDown={(e) => запись.pending && e.preventDefault()}
          onInteractOutside={(e) => запись.pending && e.preventDefault()}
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
            <RefusalLine text={запись.refusal} />
            <ServerRefusal error={запись.error} placed={['hours']} />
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
              aria-busy={запись.busy || undefined}
            >
              {запись.busy ? 'Вносим…' : кнопка}
            </Button.Root>
          </Modal.Footer>
        </Modal.Content>
      </Modal.Root>
    </div>
  );
}
