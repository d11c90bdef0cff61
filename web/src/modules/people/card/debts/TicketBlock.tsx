// The ticket block, first in the debts tab: the only debt whose fate hangs on a person's decision
// rather than a schedule. It shows the ticket's remainder with the server's explanation and badges
// and holds the early-departure mark.
// Decisions:
// - It exists only when the ticket state has arrived and says there is a ticket.
// - The date starts at today's local date, never UTC's (at night in Vladivostok that is yesterday).
// - The right is checked on press, with words; a reason under ten characters and a half-typed date
//   are refused before sending.
// - The form keeps one key until a success, so a repeat after a lost answer marks once; the press
//   outlives the form (`people.early-leave:<employee id>`).
// - Remainder, compensation and explanation are read each on its own; the remainder, standing in
//   the header outside the block's boundary, is guarded where it is drawn.
import { RiPlaneLine } from '@remixicon/react';
import { useState } from 'react';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import { EarlierPress, fieldError, NOT_SENT, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { TextArea } from '@/shared/ui/text-area';
import { drawOr } from '@/shared/ui/unreadable';
import { runChecked } from '../../components/checked-run';
import { сумма, текстОбязателен } from '../../показ';
import { useRegisterEarlyLeave, useTicketState } from '../../queries';
import { ServerRemark } from '../ServerRemark';
import { ПРАВО_ПРАВКИ_ДОЛГОВ } from './права';
import { разобратьОтъезд, ТЕКСТЫ_ДОЛГОВ } from './правила';

export function TicketBlock({ employee }: { employee: EmployeeOut }) {
  const билет = useTicketState(employee.id);
  const t = билет.data;
  if (t?.has_ticket !== true) return null;
  const id = t.debt_id ?? employee.id;
  return (
    <Block title="Билет" icon={RiPlaneLine} note={drawOr(() => сумма(t.outstanding), 'outstanding', id)}>
      <div className="flex flex-col gap-3">
        <p className="text-paragraph-sm text-text-strong-950 [overflow-wrap:anywhere]">
          {drawOr(() => текстОбязателен(t.explanation), 'explanation', id)}
        </p>
        <div className="flex flex-wrap gap-2">
          {t.deduct_at_once === true ? (
            <Badge.Root color="orange" variant="lighter" size="medium">
              Удержится разом
            </Badge.Root>
          ) : (
            <Badge.Root color="gray" variant="lighter" size="medium">
              Удержание по графику
            </Badge.Root>
          )}
          {t.compensation_applied === true && (
            <Badge.Root color="green" variant="lighter" size="medium">
              Компенсация {drawOr(() => сумма(t.compensation_amount), 'compensation_amount', id)}
            </Badge.Root>
          )}
          {t.compensation_used === true && (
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
  const отметить = useRegisterEarlyLeave(employeeId);
  const action = useOneAction(отметить, {
    pendingText: ТЕКСТЫ_ДОЛГОВ.ждёмОтъезд,
    remember: `people.early-leave:${employeeId}`,
  });

  if (!открыта)
    return (
      <div>
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="xsmall"
          onClick={() => {
            action.clear();
            setОткрыта(true);
          }}
        >
          Отметить досрочный отъезд
        </Button.Root>
      </div>
    );

  const отправить = () =>
    runChecked(
      action,
      () => (можно ? null : ТЕКСТЫ_ДОЛГОВ.безПраваОтъезда),
      (key) => {
        const разбор = разобратьОтъезд(дата, причина, подтверждена);
        setОшибки(разбор.ok ? {} : { [разбор.поле]: разбор.ошибка });
        return разбор.ok ? { тело: разбор.тело, ключПовтора: key } : NOT_SENT;
      },
      {
        onSuccess: () => {
          setПричина('');
          setПодтверждена(false);
          setОткрыта(false);
        },
      },
    );

  return (
    <form
      noValidate
      className="flex max-w-xl flex-col gap-3 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200"
      onSubmit={(e) => {
        e.preventDefault();
        отправить();
      }}
    >
      <EarlierPress state={action} />
      <DateField
        id={`отъезд-дата-${employeeId}`}
        label="Когда уехал"
        required
        value={дата}
        onChange={(iso) => setДата(iso)}
        error={ошибки.дата ?? fieldError(action.error, 'left_at')}
      />
      <TextArea
        id={`отъезд-причина-${employeeId}`}
        label="Причина отъезда"
        required
        rows={2}
        placeholder="Что произошло и чем подтверждено"
        value={причина}
        onChange={setПричина}
        error={ошибки.причина ?? fieldError(action.error, 'reason')}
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
      <ServerRemark state={action} prefix="Отметка не сохранена" placed={['left_at', 'reason']} />
      <div className="flex flex-wrap gap-2">
        <Button.Root type="submit" variant="primary" mode="filled" size="small">
          {action.busy ? 'Отмечаем…' : 'Отметить отъезд'}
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
