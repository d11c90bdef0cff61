// The promotion of a candidate to an employee: a modal dialog, since the action cannot be undone
// (the employee card enters the people registry, gets a personnel number, the timesheet and the
// payroll; taking it back means dismissing the employee). It names the consequences instead of
// asking whether the person is sure.
// Decisions:
// - One idempotency key per candidate's promotion form, made with it and kept across closing and
//   reopening, together with the typed values; closing clears only the outcome, the refusals and
//   the basis error. The service also replays by candidate, so two HR officers pressing for the
//   same person get one employee, and the dialog says "уже был оформлен раньше" then.
// - A second press while the promotion is pending is refused in words and sends nothing (the key
//   still covers a real retry after a broken connection): two requests in flight would otherwise
//   show two outcomes for one press.
// - An exact blacklist match blocks: the dialog then explains and offers only «Понятно»; nothing
//   can be sent. A possible match passes: the press with the consequence on screen is the explicit
//   confirmation, recorded by the service with the person's name.
// - Without an attached application an empty confirmation is refused here with the basis text and
//   nothing is sent; the application itself is never sent from here.
// - The hiring date defaults to today; emptied, it goes as null (the service takes its today). A
//   date typed only in part is refused in words rather than sent as null: the person meant a date.
// - The employment type select is drawn only for a holder of `core.dictionary.view` (the service
//   answers the dictionary to nobody else); HR without it reads where the type is set and can still
//   promote. Inactive types are not offered.
// - On success the dialog stays open with the outcome, the submit button disappears and the other
//   one reads «Понятно»; the section's and the people registry's caches are refreshed by the hook.
import { RiLockLine, RiUserAddLine, RiUserFollowLine } from '@remixicon/react';
import { useState } from 'react';
import { ApiError } from '@/shared/errors/api-error';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as Modal from '@/shared/ui/modal';
import { useEmploymentTypesQuery } from '@/shared/org/queries';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextArea } from '@/shared/ui/text-area';
import type { CandidateOut, PromoteIn, PromoteOut } from '../api/candidates';
import { GateNote, useCan } from '../components/gate';
import { newIdempotencyKey, usePromoteMutation } from '../queries';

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

interface Поля {
  дата: string;
  датаНабрана: string;
  тип: string;
  подтверждение: string;
}

/** The body of the promotion, or the errors that keep it from being sent. */
export function телоОформления(
  поля: Поля,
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
      application_file_id: null,
    },
  };
}

function EmploymentTypeSelect({ value, onChange }: { value: string; onChange: (v: string) => void }) {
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
      hint="От типа зависит, какое основание нужно: по трудовому договору — заявление, по остальным довольно подтверждения кадров."
    />
  );
}

export function PromoteDialog({ candidate, готово }: { candidate: CandidateOut; готово: boolean }) {
  const естьСправочник = useCan('core.dictionary.view');
  const [ключ] = useState(newIdempotencyKey);
  const оформление = usePromoteMutation(candidate.id, ключ);
  const [открыт, setОткрыт] = useState(false);
  const [поля, setПоля] = useState<Поля>(() => ({
    дата: todayIso(),
    датаНабрана: '',
    тип: NO_VALUE,
    подтверждение: '',
  }));
  const [ошибкаОснования, setОшибкаОснования] = useState<string | null>(null);
  const [ошибкаДаты, setОшибкаДаты] = useState<string | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const [итог, setИтог] = useState<PromoteOut | null>(null);

  const заблокировано = candidate.blacklist_result === 'exact' && !итог;
  const естьЗаявление = Boolean(candidate.application_file_id);
  const нанят = candidate.employee_id != null && candidate.employee_id !== '';

  const сменитьОткрытие = (next: boolean) => {
    setОткрыт(next);
    if (!next) {
      setИтог(null);
      setОшибкаОснования(null);
      setОшибкаДаты(null);
      setОтказ(null);
      оформление.reset();
    }
  };

  const оформить = () => {
    if (оформление.isPending) return setОтказ(ОФОРМЛЯЕТСЯ);
    setОтказ(null);
    const готовое = телоОформления(поля, естьЗаявление);
    if (!('тело' in готовое)) {
      setОшибкаОснования(готовое.основание);
      setОшибкаДаты(готовое.дата);
      return;
    }
    setОшибкаОснования(null);
    setОшибкаДаты(null);
    оформление.mutate(готовое.тело, { onSuccess: setИтог });
  };

  return (
    <Modal.Root open={открыт} onOpenChange={сменитьОткрытие}>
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
        {заблокировано ? (
          <>
            <Modal.Header
              icon={RiLockLine}
              title="Оформить нельзя"
              description="Человек числится в едином чёрном списке точным совпадением."
            />
            <Modal.Body>
              <p className="text-paragraph-sm text-text-sub-600">
                Точное совпадение с записью чёрного списка блокирует продвижение по воронке. Решение принимает
                ответственный за список, а не система: если это другой человек, запись надо снять либо
                поправить данные кандидата, и только после этого оформлять.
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
        ) : (
          <>
            <Modal.Header
              icon={RiUserFollowLine}
              title="Оформить кандидата сотрудником?"
              description={`${candidate.display_name}. Действие необратимое: обратной кнопки у оформления нет.`}
            />
            <Modal.Body className="flex flex-col gap-4">
              <ul className="flex list-disc flex-col gap-1.5 pl-5 text-paragraph-sm text-text-sub-600">
                <li>
                  В разделе «Люди» появится карточка сотрудника с фамилией, именем и телефоном из этой
                  карточки. Дальше человек живёт там.
                </li>
                <li>
                  Кандидат перейдёт на этап «Оформлен». Этот этап больше не меняется руками: он ставится
                  только оформлением.
                </li>
                <li>Карточка кандидата остаётся: отклики, переписка и история этапов никуда не деваются.</li>
                <li>
                  Повторное нажатие вернёт того же сотрудника, второго не заведётся — можно нажать ещё раз,
                  если непонятно, прошло ли.
                </li>
                {candidate.blacklist_result === 'possible' && (
                  <li className="text-text-strong-950">
                    По списку было возможное совпадение. Оформление пройдёт, но подтверждение останется в
                    журнале сверок вместе с вашим именем.
                  </li>
                )}
              </ul>
              {!итог && (
                <>
                  <DateField
                    id="promote-date"
                    label="Дата приёма"
                    required
                    value={поля.дата}
                    onChange={(iso, набрано) => setПоля((п) => ({ ...п, дата: iso, датаНабрана: набрано }))}
                    error={ошибкаДаты}
                    hint="С неё человек считается принятым и попадает в табель."
                  />
                  {естьСправочник ? (
                    <EmploymentTypeSelect
                      value={поля.тип}
                      onChange={(тип) => setПоля((п) => ({ ...п, тип }))}
                    />
                  ) : (
                    <p className="text-paragraph-xs text-text-sub-600">{ТИП_БЕЗ_ПРАВА}</p>
                  )}
                  <TextArea
                    id="promote-confirmation"
                    label="Подтверждение кадров"
                    required={!естьЗаявление}
                    value={поля.подтверждение}
                    onChange={(подтверждение) => setПоля((п) => ({ ...п, подтверждение }))}
                    placeholder="Например: принят по договору оказания услуг, заявление не требуется"
                    error={ошибкаОснования}
                    hint={
                      естьЗаявление
                        ? 'Заявление о приёме на работу уже приложено — подтверждение необязательно, но останется в журнале.'
                        : 'Заявление о приёме на работу не приложено. Без него нужно ваше подтверждение: «оформлен» без основания это человек, которого в реестре считают принятым, а в кадрах о нём ничего нет.'
                    }
                  />
                  {!готово && <p className="text-paragraph-xs text-text-sub-600">{НЕ_СОШЛОСЬ}</p>}
                </>
              )}
              {оформление.error && <ErrorAlert error={оформление.error} />}
              {отказ && <GateNote>{отказ}</GateNote>}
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
                  {итог ? 'Понятно' : 'Отмена'}
                </Button.Root>
              </Modal.Close>
              {!итог && (
                <Button.Root
                  variant="primary"
                  mode="filled"
                  size="small"
                  type="button"
                  aria-busy={оформление.isPending || undefined}
                  onClick={оформить}
                >
                  {оформление.isPending ? 'Оформляем…' : 'Оформить'}
                </Button.Root>
              )}
            </Modal.Footer>
          </>
        )}
      </Modal.Content>
    </Modal.Root>
  );
}
