// The ticket block of the debts tab, first in the tab: the only debt whose fate depends on a
// person's decision rather than on a schedule. It shows the ticket's remainder with the server's
// explanation and badges, and holds the early-departure mark.
// Decisions:
// - The block exists only when the ticket state has arrived and says there is a ticket: a person
//   without a ticket sees nothing here, not an empty frame.
// - The date is preset to today's local date (the date field's own "today"), never the UTC one:
//   at night in Vladivostok the UTC date is yesterday.
// - The right is checked on press, with words; a reason shorter than ten characters and a
//   half-typed date are refused before anything is sent.
// - A second press while the mark is on its way is refused with words; the form keeps one
//   idempotency key until a success, so a repeat after a lost answer marks once.
import { RiPlaneLine } from '@remixicon/react';
import { useRef, useState } from 'react';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { keyRenewsAfter, newIdempotencyKey } from '@/shared/api/idempotency';
import { useAuthStore } from '@/shared/auth/store';
import { formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { TextArea } from '@/shared/ui/text-area';
import { Отказ } from '../../components/Отказ';
import { useRegisterEarlyLeave, useTicketState } from '../../queries';
import { отказСервера } from '../отказ-сервера';
import { ПРАВО_ПРАВКИ_ДОЛГОВ } from './права';
import { разобратьОтъезд, ТЕКСТЫ_ДОЛГОВ } from './правила';

export function TicketBlock({ employee }: { employee: EmployeeOut }) {
  const билет = useTicketState(employee.id);
  const t = билет.data;
  if (!t?.has_ticket) return null;
  return (
    <Block title="Билет" icon={RiPlaneLine} note={formatRubles(t.outstanding)}>
      <div className="flex flex-col gap-3">
        <p className="text-paragraph-sm text-text-strong-950">{t.explanation}</p>
        <div className="flex flex-wrap gap-2">
          {t.deduct_at_once ? (
            <Badge.Root color="orange" variant="lighter" size="medium">
              Удержится разом
            </Badge.Root>
          ) : (
            <Badge.Root color="gray" variant="lighter" size="medium">
              Удержание по графику
            </Badge.Root>
          )}
          {t.compensation_applied && (
            <Badge.Root color="green" variant="lighter" size="medium">
              Компенсация {formatRubles(t.compensation_amount)}
            </Badge.Root>
          )}
          {t.compensation_used && (
            <Badge.Root color="gray" variant="lighter" size="medium">
              Компенсация уже использована
            </Badge.Root>
          )}
        </div>
        <EarlyLeaveForm employeeId={employee.id} />
      </div>
    </Block>
  );
}

function EarlyLeaveForm({ employeeId }: { employeeId: string }) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ_ДОЛГОВ,
  );
  const [открыта, setОткрыта] = useState(false);
  const [дата, setДата] = useState(() => todayIso());
  const [причина, setПричина] = useState('');
  const [подтверждена, setПодтверждена] = useState(false);
  const [ошибки, setОшибки] = useState<{ дата?: string; причина?: string }>({});
  const [замечание, setЗамечание] = useState<string | null>(null);
  const идёт = useRef(false);
  const ключ = useRef(newIdempotencyKey());
  const отметить = useRegisterEarlyLeave(employeeId);

  if (!открыта)
    return (
      <div>
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="xsmall"
          onClick={() => {
            setЗамечание(null);
            setОткрыта(true);
          }}
        >
          Отметить досрочный отъезд
        </Button.Root>
      </div>
    );

  const отправить = () => {
    if (идёт.current) return setЗамечание(ТЕКСТЫ_ДОЛГОВ.ждёмОтъезд);
    if (!можно) return setЗамечание(ТЕКСТЫ_ДОЛГОВ.безПраваОтъезда);
    const разбор = разобратьОтъезд(дата, причина, подтверждена);
    setЗамечание(null);
    if (!разбор.ok) return setОшибки({ [разбор.поле]: разбор.ошибка });
    setОшибки({});
    идёт.current = true;
    отметить.mutate(
      { тело: разбор.тело, ключПовтора: ключ.current },
      {
        onSuccess: () => {
          ключ.current = newIdempotencyKey();
          setПричина('');
          setПодтверждена(false);
          setОткрыта(false);
        },
        onError: (error) => {
          if (keyRenewsAfter(error)) ключ.current = newIdempotencyKey();
          setЗамечание(отказСервера('Отметка не сохранена', error));
        },
        onSettled: () => {
          идёт.current = false;
        },
      },
    );
  };

  return (
    <form
      noValidate
      className="flex max-w-xl flex-col gap-3 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200"
      onSubmit={(e) => {
        e.preventDefault();
        отправить();
      }}
    >
      <DateField
        id={`отъезд-дата-${employeeId}`}
        label="Когда уехал"
        required
        value={дата}
        onChange={(iso) => setДата(iso)}
        error={ошибки.дата}
      />
      <TextArea
        id={`отъезд-причина-${employeeId}`}
        label="Причина отъезда"
        required
        rows={2}
        placeholder="Что произошло и чем подтверждено"
        value={причина}
        onChange={setПричина}
        error={ошибки.причина}
      />
      <CheckboxField
        id={`отъезд-подтверждена-${employeeId}`}
        label="Причина подтверждена документом и решением заказчика"
        checked={подтверждена}
        onCheckedChange={setПодтверждена}
      />
      <p className="text-paragraph-xs text-text-sub-600">
        Без подтверждения компенсация не применяется, и остаток билета удерживается одной суммой: следующего
        расчёта у уехавшего не будет.
      </p>
      <Отказ текст={замечание} />
      <div className="flex flex-wrap gap-2">
        <Button.Root type="submit" variant="primary" mode="filled" size="small">
          {отметить.isPending ? 'Отмечаем…' : 'Отметить отъезд'}
        </Button.Root>
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="small"
          onClick={() => setОткрыта(false)}
        >
          Отмена
        </Button.Root>
      </div>
    </form>
  );
}
