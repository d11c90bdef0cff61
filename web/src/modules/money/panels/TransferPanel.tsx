// The panel "Передать остаток": a hand-over of money from this accountable person to another that
// has already happened (a senior gave the cash to the relief), entered for both sides at once.
// Decisions:
// - It sends `confirm_immediately` true: the two-step path, money in transit until the receiver
//   confirms on a phone, belongs to the field application.
// - The free amount is the balance minus what is in transit, shown once the card has arrived; the
//   server, not the form, refuses an amount above it, naming the free amount.
// - The receiver list leaves out the sender; a single remaining person is chosen by itself.
// - After a success the amount clears and the key renews; receiver and basis stay. Both balances
//   after are the server's numbers.
// - The press goes through the action layer, remembered under the sender.
// - Server names and warnings are isolated for direction, a missing one the dash, an unshowable
//   sum the marker's words, so no line reads "На undefined стало…".
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { TransferIn, TransferOut } from '@/shared/api/endpoints/accountable';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { formatKopecks } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { вФразе, суммаВТексте, текст } from '../показ';
import { usePerson, usePersons, useStartTransfer } from '../queries';
import { PANEL_TRANSFER } from '../route';
import {
  AmountField,
  PersonLine,
  pressRefusing,
  readAmount,
  ResultLine,
  type FormResult,
} from './AmountField';

export const ТЕКСТЫ_ПЕРЕДАЧИ = {
  безПрава: 'Оформлять передачу может финансовый отдел или сам подотчётный.',
  ждём: 'Передача уже проводится, ждём ответ сервера.',
  безПолучателя: 'Выберите, кому передают деньги.',
  некому: 'Других подотчётных лиц нет: передавать некому. Заведите второе лицо в разделе «Суточные расходы».',
} as const;

export const ПРЕДМЕТ_ПЕРЕДАЧИ = { nominative: 'сумма передачи', accusative: 'сумму передачи' };

/** The body's fields whose server texts stand under the panel's own fields. */
export const ПОЛЯ_ПЕРЕДАЧИ = ['to_person_id', 'amount', 'basis'] as const;

export function итогПередачи(ответ: TransferOut): FormResult {
  const от = вФразе(ответ.from_employee_name);
  const кому = вФразе(ответ.to_employee_name);
  const остатки =
    ответ.sender_balance_after == null || ответ.receiver_balance_after == null
      ? `Новые остатки сервер не прислал — посмотрите их в карточках ${от} и ${кому}.`
      : `У ${от} стало ${суммаВТексте(ответ.sender_balance_after)}, у ${кому} — ${суммаВТексте(ответ.receiver_balance_after)}. Сумма по обоим не изменилась: это перекладывание, а не создание денег.`;
  return { text: `Передано ${суммаВТексте(ответ.amount)}. ${остатки}`, tone: 'success' };
}

export function TransferPanel({ id, onClose }: PanelContentProps) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    'core.accountable.transfer',
  );
  const card = usePerson(id);
  const persons = usePersons();
  const action = useOneAction(useStartTransfer(), {
    pendingText: ТЕКСТЫ_ПЕРЕДАЧИ.ждём,
    remember: `money.${PANEL_TRANSFER}:${id}`,
  });
  const [кому, setКому] = useState(NO_VALUE);
  const [сумма, setСумма] = useState('');
  const [основание, setОснование] = useState('');
  const [ошибкаСуммы, setОшибкаСуммы] = useState<string | null>(null);
  const [итог, setИтог] = useState<FormResult | null>(null);
  const сбой = (name: string) => fieldError(action.error, name) ?? null;

  const отправить = () => {
    if (!можно) return action.refuse(ТЕКСТЫ_ПЕРЕДАЧИ.безПрава);
    pressRefusing(
      action,
      (key, refuse) => {
        if (кому === NO_VALUE) return refuse(ТЕКСТЫ_ПЕРЕДАЧИ.безПолучателя);
        const amount = readAmount(сумма, ПРЕДМЕТ_ПЕРЕДАЧИ);
        setОшибкаСуммы(amount.ok ? null : amount.text);
        if (!amount.ok) return NOT_SENT;
        setИтог(null);
        const body: TransferIn = {
          from_person_id: id,
          to_person_id: кому,
          amount: amount.value,
          basis: основание.trim() || null,
          confirm_immediately: true,
        };
        return { body, idempotencyKey: key };
      },
      {
        onSuccess: (ответ) => {
          setСумма('');
          if (ответ) setИтог(итогПередачи(ответ));
        },
      },
    );
  };

  const человек = card.data;
  const свободно = человек
    ? (человек.balance?.unconfirmed_balance ?? NaN) - (человек.balance?.in_transit_out ?? NaN)
    : null;
  const получатели = (persons.data?.items ?? [])
    .filter((p) => typeof p?.id === 'string' && p.id !== '' && p.id !== id)
    .map((p) => ({
      value: p.id,
      label: `${текст(p.employee_name)} · ${суммаВТексте(p.balance?.unconfirmed_balance, formatKopecks)}`,
    }));
  return (
    <PanelForm
      label="Передать остаток"
      action={action}
      above={
        <PersonLine>
          От кого: {человек ? текст(человек.employee_name) : 'загружаем…'} · свободный остаток{' '}
          {свободно === null ? 'загружаем…' : суммаВТексте(свободно, formatKopecks)}
          {человек &&
            (человек.balance?.in_transit_out ?? 0) > 0 &&
            ` (ещё ${суммаВТексте(человек.balance.in_transit_out, formatKopecks)} уже в пути)`}
        </PersonLine>
      }
      onSubmit={отправить}
      onCancel={onClose}
      submitText="Передать"
      busyText="Проводим…"
      cancelText={итог ? 'Готово' : 'Отмена'}
      fields={ПОЛЯ_ПЕРЕДАЧИ}
      beforeButtons={<ResultLine result={итог} />}
    >
      <SelectField
        id="transfer-to"
        label="Кому передают"
        required
        value={кому}
        onChange={setКому}
        options={получатели}
        placeholder="выберите подотчётное лицо"
        pending={persons.isPending}
        failed={persons.isError && !persons.data}
        failedError={persons.error as { status?: number | null } | null}
        emptyNote={ТЕКСТЫ_ПЕРЕДАЧИ.некому}
        error={сбой('to_person_id')}
      />
      <AmountField
        id="transfer-amount"
        value={сумма}
        setValue={setСумма}
        error={ошибкаСуммы ?? сбой('amount')}
        setError={setОшибкаСуммы}
        hint="Больше свободного остатка передать нельзя: иначе сумма уйдёт в минус у одного и задвоится у другого."
      />
      <TextField
        id="transfer-basis"
        label="Основание"
        placeholder="закончилась вахта, передал сменщику"
        value={основание}
        onChange={setОснование}
        error={сбой('basis')}
      />
    </PanelForm>
  );
}
