// The promotion of a candidate to an employee: a modal dialog, since the action cannot be undone
// (the employee card enters the people registry, gets a personnel number, the timesheet and the
// payroll; taking it back means dismissing the employee). It names the consequences instead of
// asking whether the person is sure.
// Decisions:
// - One idempotency key per candidate's promotion form, kept by the action layer under the
//   candidate's identity, and the typed values held by the card above its tabs: both outlive
//   closing the dialog and switching tabs (a tab switch once lost the key and the confirmation, so
//   the next press could make a second employee). Closing clears only the outcome, the refusals
//   and the basis error. The service also replays by candidate, so two HR officers pressing for
//   the same person get one employee, and the dialog says "уже был оформлен раньше" then.
// - A second press while the promotion is pending is refused in words and sends nothing. The
//   dialog may be closed while it travels: opened again it says the press is still on its way, or
//   what became of it (closing once hid the outcome for good).
// - An exact blacklist match blocks: the dialog then explains and offers only «Понятно»; nothing
//   can be sent. A possible match passes: the press with the consequence on screen is the explicit
//   confirmation, recorded by the service with the person's name.
// - Without an attached application an empty confirmation is refused here with the basis text and
//   nothing is sent; the application is never sent from here, not even as null: the body leaves
//   `application_file_id` out.
// - The hiring date defaults to today; emptied, it goes as null (the service takes its today). A
//   date typed only in part is refused in words rather than sent as null: the person meant a date.
// - The employment type select is drawn only for a holder of `core.dictionary.view` (the service
//   answers the dictionary to nobody else); HR without it reads where the type is set and can still
//   promote. Inactive types are not offered.
// - On success the dialog stays open with the outcome, the submit button disappears and the other
//   one reads «Понятно»; the section's and the people registry's caches are refreshed by the hook.
import { RiLockLine, RiUserAddLine, RiUserFollowLine } from '@remixicon/react';
import { useEffect, useState } from 'react';
import { ApiError } from '@/shared/errors/api-error';
import { EarlierPress, fieldError, NOT_SENT, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import * as Modal from '@/shared/ui/modal';
import { useEmploymentTypesQuery } from '@/shared/org/queries';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextArea } from '@/shared/ui/text-area';
import type { CandidateOut, PromoteIn, PromoteOut } from '../api/candidates';
import { useCan } from '../components/gate';
import { usePromoteMutation } from '../queries';
import { displayName } from '../components/candidate-name';

export const НУЖНО_ОСНОВАНИЕ =
  'Без основания оформление не пройдёт: по трудовому договору нужно приложенное заявление, по иным типам оформления — ваше подтверждение здесь.';
export const ОФОРМЛЯЕТСЯ = 'Оформление уже отправлено, ждём ответ сервера. Второй раз не отправляем.';
export const ДАТА_НЕ_ДОПИСАНА = 'Дата набрана не до конца — допишите её или сотрите.';
export const ПОВТОР =
  'Этот человек уже был оформлен раньше — вернулась та же карточка сотрудника, второй не завелось.';
export const ГОТОВО = 'Готово: карточка сотрудника заведена. Найти её можно в разделе «Люди».';
export const НЕ_СОШЛОСЬ =
  'Часть требований на вкладке «Оформление» ещё не сошлась. Нажать можно — сервер скажет точную причину отказа, и она появится здесь же.';
export const ТИП_БЕЗ_ПРАВА =
  'Тип оформления проставляется в карточке сотрудника, в разделе «Люди»: справочник типов открыт по праву на справочники, а у вашей учётной записи его нет. Оформлению это не мешает.';

/** What HR typed into the promotion form; held above the card's tabs. */
export interface ПоляОформления {
  дата: string;
  датаНабрана: string;
  тип: string;
  подтверждение: string;
}

/** A fresh form: today's date, no type, no confirmation. */
export function новоеОформление(): ПоляОформления {
  return { дата: todayIso(), датаНабрана: '', тип: NO_VALUE, подтверждение: '' };
}

/** The body's fields whose server texts stand under the dialog's own fields. */
const ПОЛЯ = ['hired_at', 'employment_type_id', 'hr_confirmation'] as const;

/** The body of the promotion, or the errors that keep it from being sent. */
export function телоОформления(
  поля: ПоляОформления,
  естьЗаявление: boolean,
): { тело: PromoteIn } | { основание: string | null; дата: string | null } {
  const подтверждение = поля.подтверждение.trim();
  const основание = !естьЗаявление && подтверждение === '' ? НУЖНО_ОСНОВАНИЕ : null;
  const дата = поля.дата === '' && поля.датаНабрана.trim() !== '' ? ДАТА_НЕ_ДОПИСАНА : null;
  if (основание || дата) return { основание, дата };
  return {
    тело: {
      hired_at: поля.дата === '' ? null : поля.дата,
      employment_type_id: поля.тип === NO_VALUE ? null : поля.тип,
      hr_confirmation: подтверждение === '' ? null : подтверждение,
    },
  };
}

function EmploymentTypeSelect({
  value,
  onChange,
  error,
}: {
  value: string;
  onChange: (v: string) => void;
  error?: string;
}) {
  const типы = useEmploymentTypesQuery();
  const options = (типы.data?.items ?? [])
    .filter((t) => t.is_active !== false)
    .map((t) => ({ value: t.id, label: t.title }));
  return (
    <SelectField
      id="promote-type"
      label="Тип оформления"
      value={value}
      onChange={onChange}
      options={options}
      noneLabel="Проставим позже"
      placeholder="Проставим позже"
      pending={типы.isPending}
      failed={типы.isError && !типы.data}
      failedError={ApiError.is(типы.error) ? типы.error : null}
      emptyNote="Типов оформления в справочнике нет: их заводит администратор в настройках."
      error={error}
      hint="От типа зависит, какое основание нужно: по трудовому договору — заявление, по остальным довольно подтверждения кадров."
    />
  );
}

export interface PromoteDialogProps {
  candidate: CandidateOut;
  /** Whether every requirement is met; the button is never disabled, the dialog only explains. */
  готово: boolean;
  /** The typed values, kept by the card while its tabs change. */
  поля: ПоляОформления;
  onПоля: (change: (was: ПоляОформления) => ПоляОформления) => void;
}

export function PromoteDialog({ candidate, готово, поля, onПоля }: PromoteDialogProps) {
  const [открыт, setОткрыт] = useState(false);
  const нанят = candidate.employee_id != null && candidate.employee_id !== '';
  return (
    <Modal.Root open={открыт} onOpenChange={setОткрыт}>
      {!нанят && (
        <div>
          <Modal.Trigger asChild>
            <Button.Root variant="primary" mode="filled" size="medium" type="button">
              <Button.Icon as={RiUserAddLine} />
              Оформить сотрудником
            </Button.Root>
          </Modal.Trigger>
        </div>
      )}
      <Modal.Content className="max-w-[32rem]">
        <PromoteForm candidate={candidate} готово={готово} поля={поля} onПоля={onПоля} />
      </Modal.Content>
    </Modal.Root>
  );
}

/** The dialog's content: drawn only while it is open, so opening it again finds the earlier press. */
function PromoteForm({ candidate, готово, поля, onПоля }: PromoteDialogProps) {
  const естьСправочник = useCan('core.dictionary.view');
  const оформление = useOneAction(usePromoteMutation(candidate.id), {
    pendingText: ОФОРМЛЯЕТСЯ,
    remember: `hiring.promote:${candidate.id}`,
  });
  const [ошибкаОснования, setОшибкаОснования] = useState<string | null>(null);
  const [ошибкаДаты, setОшибкаДаты] = useState<string | null>(null);
  const [итог, setИтог] = useState<PromoteOut | null>(null);
  const { clear } = оформление;
  // Closing clears the outcome and the refusals; the key and the typed values stay.
  useEffect(() => () => clear(), [clear]);

  const конец = итог !== null || оформление.earlier === 'done';
  const заблокировано = candidate.blacklist_result === 'exact' && !конец;
  const естьЗаявление = Boolean(candidate.application_file_id);

  const оформить = () =>
    оформление.run(
      (key) => {
        const готовое = телоОформления(поля, естьЗаявление);
        setОшибкаОснования('тело' in готовое ? null : готовое.основание);
        setОшибкаДаты('тело' in готовое ? null : готовое.дата);
        return 'тело' in готовое ? { body: готовое.тело, key } : NOT_SENT;
      },
      { onSuccess: (r) => r && setИтог(r) },
    );
  const сервер = (имя: (typeof ПОЛЯ)[number]) => fieldError(оформление.error, имя);

  if (заблокировано)
    return (
      <>
        <Modal.Header
          icon={RiLockLine}
          title="Оформить нельзя"
          description="Человек числится в едином чёрном списке точным совпадением."
        />
        <Modal.Body>
          <p className="text-paragraph-sm text-text-sub-600">
            Точное совпадение с записью чёрного списка блокирует продвижение по воронке. Решение принимает
            ответственный за список, а не система: если это другой человек, запись надо снять либо поправить
            данные кандидата, и только после этого оформлять.
          </p>
        </Modal.Body>
        <Modal.Footer className="justify-end">
          <Modal.Close asChild>
            <Button.Root variant="neutral" mode="stroke" size="small" type="button">
              Понятно
            </Button.Root>
          </Modal.Close>
        </Modal.Footer>
      </>
    );

  return (
    <>
      <Modal.Header
        icon={RiUserFollowLine}
        title="Оформить кандидата сотрудником?"
        description={`${displayName(candidate.display_name)}. Действие необратимое: обратной кнопки у оформления нет.`}
      />
      <Modal.Body className="flex flex-col gap-4">
        <EarlierPress state={оформление} />
        <ul className="flex list-disc flex-col gap-1.5 pl-5 text-paragraph-sm text-text-sub-600">
          <li>
            В разделе «Люди» появится карточка сотрудника с фамилией, именем и телефоном из этой карточки.
            Дальше человек живёт там.
          </li>
          <li>
            Кандидат перейдёт на этап «Оформлен». Этот этап больше не меняется руками: он ставится только
            оформлением.
          </li>
          <li>Карточка кандидата остаётся: отклики, переписка и история этапов никуда не деваются.</li>
          <li>
            Повторное нажатие вернёт того же сотрудника, второго не заведётся — можно нажать ещё раз, если
            непонятно, прошло ли.
          </li>
          {candidate.blacklist_result === 'possible' && (
            <li className="text-text-strong-950">
              По списку было возможное совпадение. Оформление пройдёт, но подтверждение останется в журнале
              сверок вместе с вашим именем.
            </li>
          )}
        </ul>
        {!конец && (
          <>
            <DateField
              id="promote-date"
              label="Дата приёма"
              required
              value={поля.дата}
              onChange={(iso, набрано) => onПоля((п) => ({ ...п, дата: iso, датаНабрана: набрано }))}
              error={ошибкаДаты ?? сервер('hired_at')}
              hint="С неё человек считается принятым и попадает в табель."
            />
            {естьСправочник ? (
              <EmploymentTypeSelect
                value={поля.тип}
                onChange={(тип) => onПоля((п) => ({ ...п, тип }))}
                error={сервер('employment_type_id')}
              />
            ) : (
              <p className="text-paragraph-xs text-text-sub-600">{ТИП_БЕЗ_ПРАВА}</p>
            )}
            <TextArea
              id="promote-confirmation"
              label="Подтверждение кадров"
              required={!естьЗаявление}
              value={поля.подтверждение}
              onChange={(подтверждение) => onПоля((п) => ({ ...п, подтверждение }))}
              placeholder="Например: принят по договору оказания услуг, заявление не требуется"
              error={ошибкаОснования ?? сервер('hr_confirmation')}
              hint={
                естьЗаявление
                  ? 'Заявление о приёме на работу уже приложено — подтверждение необязательно, но останется в журнале.'
                  : 'Заявление о приёме на работу не приложено. Без него нужно ваше подтверждение: «оформлен» без основания это человек, которого в реестре считают принятым, а в кадрах о нём ничего нет.'
              }
            />
            {!готово && <p className="text-paragraph-xs text-text-sub-600">{НЕ_СОШЛОСЬ}</p>}
          </>
        )}
        <ServerRefusal error={оформление.error} placed={ПОЛЯ} />
        <RefusalLine text={оформление.refusal} />
        {итог && (
          <Alert.Root variant="lighter" status="success" size="small" role="status">
            <Alert.Icon as={RiUserFollowLine} />
            <p>{итог.replay ? ПОВТОР : ГОТОВО}</p>
          </Alert.Root>
        )}
      </Modal.Body>
      <Modal.Footer className="justify-end">
        <Modal.Close asChild>
          <Button.Root variant="neutral" mode="stroke" size="small" type="button">
            {конец ? 'Понятно' : 'Отмена'}
          </Button.Root>
        </Modal.Close>
        {!конец && (
          <Button.Root
            variant="primary"
            mode="filled"
            size="small"
            type="button"
            aria-busy={оформление.busy || undefined}
            onClick={оформить}
          >
            {оформление.busy ? 'Оформляем…' : 'Оформить'}
          </Button.Root>
        )}
      </Modal.Footer>
    </>
  );
}
