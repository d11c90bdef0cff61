// The bar of actions over the selected rows, in the list column's footer: how many are selected,
// a state change for all of them with its basis, placing them on a post and inviting them.
// Decisions:
// - Without the edit right the state fields and the two edit buttons are not rendered at all (not
//   hidden by style, where a screen reader or a finger would still find them); "Пригласить
//   выбранных" is then the bar's filled main action.
// - A press without a chosen state says why instead of sending; a second press while the batch is
//   on its way says so and sends nothing (checked synchronously, so two clicks in one frame cannot
//   both pass).
// - On success the selection is cleared and the bar disappears, so the toast declared on the
//   change is the one place that says how many changed and where they went; a refusal shows the
//   server's envelope here and keeps the selection, so the person can correct and repeat.
// - The wizards open by address and take the selection from their hand-over cells, which are
//   filled at the latest when the person follows the link.
import { RiCloseLine } from '@remixicon/react';
import { useRef, useState } from 'react';
import { Link } from 'react-router';
import { EMPLOYEE_STATUSES, type EmployeeStatus } from '@/shared/api/endpoints/people';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as LinkButton from '@/shared/ui/link-button';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { PERSON_FORMS, STATUS_TITLES } from '../dictionaries';
import { useBulkStatusMutation } from '../queries';
import type { RegistryTab } from '../route';
import { Отказ } from './Отказ';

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
  const [отказ, setОтказ] = useState<string | null>(null);
  const идёт = useRef(false);
  const change = useBulkStatusMutation(tab);

  const сменить = () => {
    if (идёт.current) return setОтказ(ПАЧКА_В_ПУТИ);
    if (статус === NO_VALUE) return setОтказ(НЕТ_СТАТУСА);
    setОтказ(null);
    идёт.current = true;
    change.mutate(
      {
        employee_ids: [...выбранные],
        status: статус as EmployeeStatus,
        basis: основание.trim() === '' ? null : основание.trim(),
      },
      {
        onSuccess: () => {
          setСтатус(NO_VALUE);
          setОснование('');
          onDone();
        },
        onSettled: () => {
          идёт.current = false;
        },
      },
    );
  };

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
              setОтказ(null);
            }}
            options={ВАРИАНТЫ}
            placeholder="Выберите статус"
          />
          <TextField
            id="people-bulk-basis"
            label="Основание"
            value={основание}
            onChange={setОснование}
            placeholder="Приказ, заявление"
            hint="Попадёт в историю статусов"
          />
        </div>
      )}
      {change.error && <ErrorAlert error={change.error} />}
      <Отказ текст={отказ} />
      <div className="flex flex-wrap items-center gap-2">
        {canEdit && (
          <>
            <Button.Root type="button" variant="primary" mode="filled" size="small" onClick={сменить}>
              {change.isPending ? 'Меняем статус…' : 'Сменить статус пачкой'}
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
