// The write-off of one debt: its own small "Списать" trigger and the modal that names the sum
// before the press. Writing off admits the money is lost and cannot be undone, so the modal says
// what leaves pay, where the money goes and that nothing already deducted comes back.
// Used by the employee card's debts tab and by the payroll section's debts register.
// Decisions:
// - The caller decides the right (`можно`) and shows the trigger only for an active debt with a
//   remainder. Without the right the trigger still opens a modal, one that says who writes debts
//   off and offers "Понятно": nothing is greyed out.
// - A basis shorter than ten characters after trimming is refused in the field and nothing is
//   sent.
// - A second press while the write-off is on its way is refused with words and sends nothing; the
//   form keeps one idempotency key until a success (or a refusal that made nothing), so a repeat
//   after a lost answer cannot write off twice.
// - Closing the modal clears the request's error and the field error; the typed basis stays while
//   the row stays on screen.
import { RiDeleteBinLine, RiErrorWarningFill, RiLockLine } from '@remixicon/react';
import { useRef, useState } from 'react';
import type { DebtOut } from '@/shared/api/endpoints/losses';
import { keyRenewsAfter, newIdempotencyKey } from '@/shared/api/idempotency';
import { formatRubles } from '@/shared/money/format';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as Hint from '@/shared/ui/hint';
import * as Modal from '@/shared/ui/modal';
import { TextField } from '@/shared/ui/text-field';
import { основаниеГодится, useСписаниеДолга } from './списание';

export const ТЕКСТЫ_СПИСАНИЯ = {
  основание:
    'Основание обязательно и одним словом не годится: списанные деньги попадают в отчёт о невозвратных потерях, и по ним спрашивают.',
  ждём: 'Списание уже отправлено, ждём ответ сервера. Второй запрос не отправляем.',
} as const;

export interface WriteOffDialogProps {
  долг: DebtOut;
  /** Whose caches to refresh. */
  employeeId: string;
  /** Whether the user holds the write-off right, decided by the caller. */
  можно: boolean;
}

export function WriteOffDialog({ долг, employeeId, можно }: WriteOffDialogProps) {
  const [открыт, setОткрыт] = useState(false);
  const [основание, setОснование] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);
  const [ждём, setЖдём] = useState(false);
  const идёт = useRef(false);
  const ключ = useRef(newIdempotencyKey());
  const списать = useСписаниеДолга(employeeId);
  const остаток = formatRubles(долг.outstanding);

  const сменить = (open: boolean) => {
    setОткрыт(open);
    if (!open) {
      if (!идёт.current) списать.reset();
      setОшибка(null);
      setЖдём(false);
    }
  };

  const отправить = () => {
    if (идёт.current) return setЖдём(true);
    setЖдём(false);
    if (!основаниеГодится(основание)) return setОшибка(ТЕКСТЫ_СПИСАНИЯ.основание);
    setОшибка(null);
    идёт.current = true;
    списать.mutate(
      { debtId: долг.id, basis: основание.trim(), ключ: ключ.current },
      {
        onSuccess: () => {
          ключ.current = newIdempotencyKey();
          setОткрыт(false);
        },
        onError: (error) => {
          if (keyRenewsAfter(error)) ключ.current = newIdempotencyKey();
        },
        onSettled: () => {
          идёт.current = false;
          setЖдём(false);
        },
      },
    );
  };

  return (
    <Modal.Root open={открыт} onOpenChange={сменить}>
      <Modal.Trigger asChild>
        <Button.Root type="button" variant="neutral" mode="ghost" size="xxsmall">
          Списать
        </Button.Root>
      </Modal.Trigger>
      {можно ? (
        <Modal.Content className="max-w-[32rem]">
          <Modal.Header
            icon={RiDeleteBinLine}
            title="Списать долг?"
            description={`${долг.debt_type_title}, остаток ${остаток}. Действие необратимо: отменить списание нечем, можно только завести долг заново.`}
          />
          <form
            noValidate
            onSubmit={(e) => {
              e.preventDefault();
              отправить();
            }}
          >
            <Modal.Body className="flex flex-col gap-4">
              <ul className="flex list-disc flex-col gap-1.5 pl-5 text-paragraph-sm text-text-strong-950">
                <li>Остаток {остаток} перестанет удерживаться из зарплаты.</li>
                <li>
                  Эти деньги попадут в невозвратные потери за текущий месяц — с типом, суммой и вашим
                  основанием.
                </li>
                <li>Уже удержанное не возвращается: списывается только остаток.</li>
              </ul>
              <TextField
                id={`списание-основание-${долг.id}`}
                label="Основание списания"
                required
                placeholder="например: человек уволен, взыскание признано невозможным"
                value={основание}
                onChange={setОснование}
                error={ошибка}
                hint="Останется в отчёте о потерях навсегда. Одного слова недостаточно."
              />
              {списать.error && <ErrorAlert error={списать.error} />}
              {ждём && (
                <Hint.Root hasError role="status">
                  <Hint.Icon as={RiErrorWarningFill} />
                  {ТЕКСТЫ_СПИСАНИЯ.ждём}
                </Hint.Root>
              )}
            </Modal.Body>
            <Modal.Footer>
              <Modal.Close asChild>
                <Button.Root type="button" variant="neutral" mode="stroke" size="small">
                  Отмена
                </Button.Root>
              </Modal.Close>
              <Button.Root type="submit" variant="error" mode="filled" size="small">
                {списать.isPending ? 'Списываем…' : 'Списать'}
              </Button.Root>
            </Modal.Footer>
          </form>
        </Modal.Content>
      ) : (
        <Modal.Content className="max-w-[32rem]">
          <Modal.Header
            icon={RiLockLine}
            title="Списать нельзя"
            description="Списание — исключительное право руководства и администратора: это признание потери денег."
          />
          <Modal.Body>
            <p className="text-paragraph-sm text-text-strong-950">
              У вашей учётной записи нет права на списание, поэтому кнопка ничего не изменит. Списывают долги
              руководство и администратор: подготовьте основание и попросите их.
            </p>
          </Modal.Body>
          <Modal.Footer className="justify-end">
            <Modal.Close asChild>
              <Button.Root type="button" variant="neutral" mode="stroke" size="small">
                Понятно
              </Button.Root>
            </Modal.Close>
          </Modal.Footer>
        </Modal.Content>
      )}
    </Modal.Root>
  );
}
