// The bar of actions over the selected rows in the list column's footer: how many are selected, a
// state change for all with its basis, placing them on a post and inviting them.
// Decisions:
// - Without the edit right the state fields and both edit buttons are not rendered at all (a
//   screen reader would find hidden ones); "Пригласить выбранных" is then the filled action.
// - A press without a state says why; a second press while the batch travels is refused (latched
//   synchronously). The batch carries the bar's key, so a repeat changes the people once.
// - On success the selection clears and the bar goes, so the change's toast says how many moved
//   and where; a refusal shows the envelope here and keeps the selection.
// - The wizards open by address and take the selection from their hand-over cells, filled at the
//   latest when the link is followed.
import { RiCloseLine } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import { EMPLOYEE_STATUSES, type EmployeeStatus } from '@/shared/api/endpoints/people';
import { fieldError, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import * as LinkButton from '@/shared/ui/link-button';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { PERSON_FORMS, STATUS_TITLES } from '../dictionaries';
import { useBulkStatusMutation } from '../queries';
import type { RegistryTab } from '../route';
import { runChecked } from './checked-run';

export interface Переход {
  href: string;
  /** Fills the wizard's hand-over cell. */
  перед: () => void;
}

export interface BulkStatusBarProps {
  выбранные: readonly string[];
  /** The tab as shown, for the toast's words. */
  tab: RegistryTab;
  onClear: () => void;
  onDone: () => void;
  canEdit: boolean;
  постановка: Переход;
  приглашение?: Переход;
}

export const НЕТ_СТАТУСА = 'Сначала выберите статус — иначе непонятно, на какой менять.';
export const ПАЧКА_В_ПУТИ = 'Пачка уже уехала на сервер, ждём ответ. Второй раз не отправляем.';

const ВАРИАНТЫ = EMPLOYEE_STATUSES.map((s) => ({ value: s, label: STATUS_TITLES[s] }));

export function BulkStatusBar({
  выбранные,
  tab,
  onClear,
  onDone,
  canEdit,
  постановка,
  приглашение,
}: BulkStatusBarProps) {
  const [статус, setСтатус] = useState<string>(NO_VALUE);
  const [основание, setОснование] = useState('');
  const change = useBulkStatusMutation(tab);
  const action = useOneAction(change, { pendingText: ПАЧКА_В_ПУТИ });

  const сменить = () =>
    runChecked(
      action,
      () => (статус === NO_VALUE ? НЕТ_СТАТУСА : null),
      (key) => ({
        тело: {
          employee_ids: [...выбранные],
          status: статус as EmployeeStatus,
          basis: основание.trim() === '' ? null : основание.trim(),
        },
        ключПовтора: key,
      }),
      {
        onSuccess: () => {
          setСтатус(NO_VALUE);
          setОснование('');
          onDone();
        },
      },
    );

  return (
    <div role="group" aria-label="Действия над выделенными людьми" className="flex flex-col gap-3">
      <div className="flex items-center justify-between gap-3">
        <p className="text-label-sm text-text-strong-950">
          Выделено {countLabel(выбранные.length, PERSON_FORMS)}
        </p>
        <LinkButton.Root type="button" size="small" onClick={onClear}>
          <LinkButton.Icon as={RiCloseLine} />
          Снять выделение
        </LinkButton.Root>
      </div>
      {canEdit && (
        <div className="grid grid-cols-2 gap-3">
          <SelectField
            id="people-bulk-status"
            label="Новый статус"
            value={статус}
            onChange={(v) => {
              setСтатус(v);
              action.refuse(null);
            }}
            options={ВАРИАНТЫ}
            placeholder="Выберите статус"
            error={fieldError(action.error, 'status')}
          />
          <TextField
            id="people-bulk-basis"
            label="Основание"
            value={основание}
            onChange={setОснование}
            placeholder="Приказ, заявление"
            error={fieldError(action.error, 'basis')}
            hint="Попадёт в историю статусов"
          />
        </div>
      )}
      <ServerRefusal error={action.error} placed={canEdit ? ['status', 'basis'] : []} />
      <RefusalLine text={action.refusal} />
      <div className="flex flex-wrap items-center gap-2">
        {canEdit && (
          <>
            <Button.Root type="button" variant="primary" mode="filled" size="small" onClick={сменить}>
              {action.busy ? 'Меняем статус…' : 'Сменить статус пачкой'}
            </Button.Root>
            <Button.Root variant="primary" mode="stroke" size="small" asChild>
              <Link to={постановка.href} onClick={постановка.перед}>
                Поставить на объект
              </Link>
            </Button.Root>
          </>
        )}
        {приглашение && (
          <Button.Root variant="primary" mode={canEdit ? 'stroke' : 'filled'} size="small" asChild>
            <Link to={приглашение.href} onClick={приглашение.перед}>
              Пригласить выбранных
            </Link>
          </Button.Root>
        )}
      </div>
    </div>
  );
}
