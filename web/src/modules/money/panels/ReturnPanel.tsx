// The panel "Оформить возврат": unspent money brought back to the cash desk by one accountable
// person. It lowers the balance and never the turnover of issues, which the information line says
// in words, since the finance department confuses a return with a report.
// Decisions:
// - The balance shows "загружаем…" until the card arrives: a zero would be a wrong number to
//   decide by.
// - A return above the balance is sent, not refused (the company then owes the person); its
//   warning turns the result line to the warning tone, unlike the issue's threshold warning.
// - After a success amount and date clear and the key renews; the method stays.
// - The press goes through the action layer, remembered under the person; a refused future date
//   stands under the date only.
// - Server names and warnings are isolated for direction, a missing one the dash, an unshowable
//   sum the marker's words, so no line reads "На undefined стало…".
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import {
  ошибкаДаты,
  type CashMethod,
  type ReturnIn,
  type ReturnOut,
} from '@/shared/api/endpoints/accountable';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { formatKopecks } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import { SelectField } from '@/shared/ui/select-field';
import { вФразе, суммаВТексте, текст } from '../показ';
import { usePerson, useRegisterReturn } from '../queries';
import { PANEL_RETURN } from '../route';
import {
  AmountField,
  ДАТА_НЕ_ДОПИСАНА,
  dateTypedInPart,
  NO_DATE,
  OperationDateField,
  PersonLine,
  readAmount,
  ResultLine,
  type FormResult,
} from './AmountField';
import { методы } from './IssuePanel';

export const ТЕКСТЫ_ВОЗВРАТА = {
  безПрава: 'Проводить возврат может финансовый отдел. Попросите его оформить.',
  ждём: 'Возврат уже проводится, ждём ответ сервера.',
  пояснение:
    'Возврат — это деньги обратно в кассу. Он уменьшает остаток, но НЕ уменьшает оборот выдач: за месяц человеку выдали столько, сколько выдали, и это факт истории. Отчитаться за трату — другое действие, там нужна заявка с чеком.',
} as const;

export const ПРЕДМЕТ_ВОЗВРАТА = { nominative: 'сумма возврата', accusative: 'сумму возврата' };

/** The body's fields whose server texts stand under the panel's own fields. */
export const ПОЛЯ_ВОЗВРАТА = ['amount', 'method', 'returned_at'] as const;

export function итогВозврата(ответ: ReturnOut): FormResult {
  const остаток =
    ответ.balance_after == null
      ? 'Новый остаток сервер не прислал — посмотрите его в карточке человека.'
      : `Остаток стал ${суммаВТексте(ответ.balance_after)}.`;
  return {
    text: `Возвращено ${суммаВТексте(ответ.amount)}. ${остаток}${ответ.warning ? ` ${вФразе(ответ.warning)}` : ''}`,
    tone: ответ.warning ? 'warning' : 'success',
  };
}

export function ReturnPanel({ id, onClose }: PanelContentProps) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    'core.accountable.return',
  );
  const card = usePerson(id);
  const action = useOneAction(useRegisterReturn(), {
    pendingText: ТЕКСТЫ_ВОЗВРАТА.ждём,
    remember: `money.${PANEL_RETURN}:${id}`,
  });
  const [сумма, setСумма] = useState('');
  const [метод, setМетод] = useState<CashMethod>('cash');
  const [дата, setДата] = useState(NO_DATE);
  const [ошибкаСуммы, setОшибкаСуммы] = useState<string | null>(null);
  const [ошибкаДатыПоля, setОшибкаДатыПоля] = useState<string | null>(null);
  const [итог, setИтог] = useState<FormResult | null>(null);
  const датаОтказ = ошибкаДаты(action.error);
  const сбой = (name: string) => fieldError(action.error, name) ?? null;

  const отправить = () => {
    if (!можно) return action.refuse(ТЕКСТЫ_ВОЗВРАТА.безПрава);
    action.run(
      (key) => {
        const amount = readAmount(сумма, ПРЕДМЕТ_ВОЗВРАТА);
        setОшибкаСуммы(amount.ok ? null : amount.text);
        if (!amount.ok) return NOT_SENT;
        const недописана = dateTypedInPart(дата.iso, дата.typed);
        setОшибкаДатыПоля(недописана ? ДАТА_НЕ_ДОПИСАНА : null);
        if (недописана) return NOT_SENT;
        setИтог(null);
        const body: ReturnIn = {
          accountable_person_id: id,
          amount: amount.value,
          method: метод,
          returned_at: дата.iso || null,
        };
        return { body, idempotencyKey: key };
      },
      {
        onSuccess: (ответ) => {
          setСумма('');
          setДата(NO_DATE);
          if (ответ) setИтог(итогВозврата(ответ));
        },
      },
    );
  };

  const человек = card.data;
  return (
    <PanelForm
      label="Оформить возврат"
      action={датаОтказ === undefined ? action : { ...action, error: null }}
      above={
        <>
          <PersonLine>
            От кого: {человек ? текст(человек.employee_name) : 'загружаем…'} · сейчас на нём{' '}
            {человек ? суммаВТексте(человек.balance?.unconfirmed_balance, formatKopecks) : 'загружаем…'}
          </PersonLine>
          <Alert.Root variant="lighter" status="information" size="small">
            <Alert.Icon />
            {ТЕКСТЫ_ВОЗВРАТА.пояснение}
          </Alert.Root>
        </>
      }
      onSubmit={отправить}
      onCancel={onClose}
      submitText="Провести возврат"
      busyText="Проводим…"
      cancelText={итог ? 'Готово' : 'Отмена'}
      fields={ПОЛЯ_ВОЗВРАТА}
      beforeButtons={<ResultLine result={итог} />}
    >
      <AmountField
        id="return-amount"
        value={сумма}
        setValue={setСумма}
        error={ошибкаСуммы ?? сбой('amount')}
        setError={setОшибкаСуммы}
      />
      <SelectField
        id="return-method"
        label="Как вернул"
        required
        value={метод}
        onChange={(v) => setМетод(v as CashMethod)}
        options={методы}
        placeholder="наличными или переводом"
        error={сбой('method')}
      />
      <OperationDateField
        id="return-date"
        label="Когда вернули"
        value={дата}
        setValue={setДата}
        error={ошибкаДатыПоля ?? датаОтказ ?? сбой('returned_at')}
        setError={setОшибкаДатыПоля}
        hint="Пусто — сейчас. Дата нужна, когда заносите возврат, который уже случился: от неё считается давность остатка."
      />
    </PanelForm>
  );
}
