// The panel "Оформить выдачу": cash issued from the cash desk to one accountable person, with the
// amount, how it was given, when (empty: now), the legal entity whose desk it leaves and what for.
// It stays open with the server's answer so the next issue can follow.
// Decisions:
// - The press is checked, never the button greyed: a missing right, a request in flight, a bad
//   amount, a partly typed date and a missing legal entity each answer in a sentence.
// - The press is remembered under the person, so a panel reopened mid-flight refuses and then
//   says what became of it. A refused future date stands under the date only.
// - After a success amount, purpose and date clear (a past date would fall into the next, real
//   issue) and the key renews; method and legal entity stay, usually the same for the next.
// - The balance after is the server's `balance_after`; a threshold warning follows in the same
//   success line, since the issue was made.
// - Server names and warnings are isolated for direction, a missing one the dash, an unshowable
//   sum the marker's words, so no line reads "На undefined стало…".
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import {
  CASH_METHODS,
  ошибкаДаты,
  type CashMethod,
  type IssueIn,
  type IssueOut,
} from '@/shared/api/endpoints/accountable';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { formatKopecks } from '@/shared/money/format';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { METHOD_TITLES } from '../dictionaries';
import { вФразе, названиеКода, суммаВТексте, текст } from '../показ';
import { usePerson, useRegisterIssue } from '../queries';
import { PANEL_ISSUE } from '../route';
import {
  AmountField,
  ДАТА_НЕ_ДОПИСАНА,
  dateTypedInPart,
  NO_DATE,
  OperationDateField,
  PersonLine,
  pressRefusing,
  readAmount,
  ResultLine,
  type FormResult,
} from './AmountField';

export const ТЕКСТЫ_ВЫДАЧИ = {
  безПрава: 'Выдавать деньги под отчёт может финансовый отдел. Попросите его оформить выдачу.',
  ждём: 'Выдача уже проводится, ждём ответ сервера. Второй запрос не отправляем.',
  безЮрлица: 'Выберите юридическое лицо: от него зависит, в чьей кассе учтётся выдача.',
  нетЮрлиц:
    'Юридических лиц в справочнике нет. Их заводит администратор в настройках — без юрлица операция не проведётся.',
} as const;

export const ПРЕДМЕТ_ВЫДАЧИ = { nominative: 'сумма выдачи', accusative: 'сумму выдачи' };

/** The body's fields whose server texts stand under the panel's own fields. */
export const ПОЛЯ_ВЫДАЧИ = ['amount', 'method', 'issued_at', 'legal_entity_id', 'purpose'] as const;

export const методы = CASH_METHODS.map((m) => ({ value: m, label: METHOD_TITLES[m] }));

/** The result line of an issue: the amount, the method, the balance after, then any warning. */
export function итогВыдачи(ответ: IssueOut): FormResult {
  const кто = вФразе(ответ.employee_name);
  const остаток =
    ответ.balance_after == null
      ? `Остаток по ${кто} сервер не прислал — посмотрите его в карточке человека.`
      : `На ${кто} стало ${суммаВТексте(ответ.balance_after)}.`;
  const предупреждение = ответ.warning ? ` ${вФразе(ответ.warning)}` : '';
  return {
    text: `Выдано ${суммаВТексте(ответ.amount)} ${названиеКода(METHOD_TITLES, ответ.method)}. ${остаток}${предупреждение}`,
    tone: 'success',
  };
}

export function IssuePanel({ id, onClose }: PanelContentProps) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    'core.accountable.issue',
  );
  const card = usePerson(id);
  const entities = useLegalEntitiesQuery();
  const action = useOneAction(useRegisterIssue(), {
    pendingText: ТЕКСТЫ_ВЫДАЧИ.ждём,
    remember: `money.${PANEL_ISSUE}:${id}`,
  });
  const [сумма, setСумма] = useState('');
  const [метод, setМетод] = useState<CashMethod>('transfer');
  const [дата, setДата] = useState(NO_DATE);
  const [юрлицо, setЮрлицо] = useState(NO_VALUE);
  const [назначение, setНазначение] = useState('');
  const [ошибкаСуммы, setОшибкаСуммы] = useState<string | null>(null);
  const [ошибкаДатыПоля, setОшибкаДатыПоля] = useState<string | null>(null);
  const [итог, setИтог] = useState<FormResult | null>(null);
  const датаОтказ = ошибкаДаты(action.error);
  const сбой = (name: string) => fieldError(action.error, name) ?? null;

  const отправить = () => {
    if (!можно) return action.refuse(ТЕКСТЫ_ВЫДАЧИ.безПрава);
    pressRefusing(
      action,
      (key, refuse) => {
        const amount = readAmount(сумма, ПРЕДМЕТ_ВЫДАЧИ);
        setОшибкаСуммы(amount.ok ? null : amount.text);
        if (!amount.ok) return NOT_SENT;
        const недописана = dateTypedInPart(дата.iso, дата.typed);
        setОшибкаДатыПоля(недописана ? ДАТА_НЕ_ДОПИСАНА : null);
        if (недописана) return NOT_SENT;
        if (юрлицо === NO_VALUE) return refuse(ТЕКСТЫ_ВЫДАЧИ.безЮрлица);
        setИтог(null);
        const body: IssueIn = {
          accountable_person_id: id,
          legal_entity_id: юрлицо,
          amount: amount.value,
          method: метод,
          purpose: назначение.trim() || null,
          issued_at: дата.iso || null,
        };
        return { body, idempotencyKey: key };
      },
      {
        onSuccess: (ответ) => {
          setСумма('');
          setНазначение('');
          setДата(NO_DATE);
          if (ответ) setИтог(итогВыдачи(ответ));
        },
      },
    );
  };

  const человек = card.data;
  return (
    <PanelForm
      label="Оформить выдачу"
      action={датаОтказ === undefined ? action : { ...action, error: null }}
      above={
        <PersonLine>
          Кому: {человек ? текст(человек.employee_name) : 'загружаем…'}
          {человек && ` · сейчас на нём ${суммаВТексте(человек.balance?.unconfirmed_balance, formatKopecks)}`}
        </PersonLine>
      }
      onSubmit={отправить}
      onCancel={onClose}
      submitText="Выдать"
      busyText="Проводим…"
      cancelText={итог ? 'Готово' : 'Отмена'}
      fields={ПОЛЯ_ВЫДАЧИ}
      beforeButtons={<ResultLine result={итог} />}
    >
      <AmountField
        id="issue-amount"
        value={сумма}
        setValue={setСумма}
        error={ошибкаСуммы ?? сбой('amount')}
        setError={setОшибкаСуммы}
        hint="Рубли, копейки можно через запятую."
      />
      <SelectField
        id="issue-method"
        label="Как выдали"
        required
        value={метод}
        onChange={(v) => setМетод(v as CashMethod)}
        options={методы}
        placeholder="наличными или переводом"
        error={сбой('method')}
      />
      <OperationDateField
        id="issue-date"
        label="Когда выдали"
        value={дата}
        setValue={setДата}
        error={ошибкаДатыПоля ?? датаОтказ ?? сбой('issued_at')}
        setError={setОшибкаДатыПоля}
        hint="Пусто — сейчас. Дата нужна, когда заносите выдачу, которая уже случилась: от неё считается, сколько дней деньги висят на человеке."
      />
      <SelectField
        id="issue-entity"
        label="Юридическое лицо"
        required
        value={юрлицо}
        onChange={setЮрлицо}
        options={(entities.data?.items ?? []).map((e) => ({ value: e.id, label: e.short_name || e.name }))}
        placeholder="выберите юрлицо"
        pending={entities.isPending}
        failed={entities.isError && !entities.data}
        failedError={entities.error as { status?: number | null } | null}
        emptyNote={ТЕКСТЫ_ВЫДАЧИ.нетЮрлиц}
        error={сбой('legal_entity_id')}
      />
      <TextField
        id="issue-purpose"
        label="Назначение"
        placeholder="Хозяйственные нужды по объектам Тальниково"
        value={назначение}
        onChange={setНазначение}
        error={сбой('purpose')}
        hint="Не обязательно, но без него через месяц никто не вспомнит, за что эти деньги."
      />
    </PanelForm>
  );
}
