// The panel "Оформить выдачу": cash issued from the cash desk to one accountable person, with the
// amount, how it was given, when (empty: now), the legal entity whose cash desk it leaves and what
// it is for. The panel stays open with the server's answer so the next issue can follow.
// Decisions:
// - The press is tested, not the button greyed out: a missing right, a request in flight, a bad
//   amount, a date typed in part and a missing legal entity each answer the press with a sentence.
// - After a success amount, purpose and date are cleared and the key renewed; method and legal
//   entity stay, since the next issue is usually made the same way from the same cash desk. A past
//   date left in the field would fall into the next, real issue.
// - The balance after the issue is the server's (`balance_after`), never added up here; a warning
//   (the threshold passed) follows the result in the same success line, since the issue was made.
import { useRef, useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import {
  CASH_METHODS,
  ошибкаДаты,
  type CashMethod,
  type IssueIn,
  type IssueOut,
} from '@/shared/api/endpoints/accountable';
import { useAuthStore } from '@/shared/auth/store';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { METHOD_TITLES } from '../dictionaries';
import { usePerson, useRegisterIssue } from '../queries';
import {
  ДАТА_НЕ_ДОПИСАНА,
  датаНедописана,
  прочестьСумму,
  useFormKey,
  ФормаДенег,
  ПолеСуммы,
  ПолеДатыОперации,
  ШапкаЧеловека,
  type ИтогФормы,
} from './ФормаДенег';

export const ТЕКСТЫ_ВЫДАЧИ = {
  безПрава: 'Выдавать деньги под отчёт может финансовый отдел. Попросите его оформить выдачу.',
  ждём: 'Выдача уже проводится, ждём ответ сервера. Второй запрос не отправляем.',
  безЮрлица: 'Выберите юридическое лицо: от него зависит, в чьей кассе учтётся выдача.',
  нетЮрлиц:
    'Юридических лиц в справочнике нет. Их заводит администратор в настройках — без юрлица операция не проведётся.',
} as const;

export const ПРЕДМЕТ_ВЫДАЧИ = { им: 'сумма выдачи', вин: 'сумму выдачи' };

export const методы = CASH_METHODS.map((m) => ({ value: m, label: METHOD_TITLES[m] }));

/** The result line of an issue: the amount, the method, the balance after, then any warning. */
export function итогВыдачи(ответ: IssueOut): ИтогФормы {
  const остаток =
    ответ.balance_after === null
      ? `Остаток по ${ответ.employee_name} сервер не прислал — посмотрите его в карточке человека.`
      : `На ${ответ.employee_name} стало ${formatRubles(ответ.balance_after)}.`;
  const предупреждение = ответ.warning ? ` ${ответ.warning}` : '';
  return {
    текст: `Выдано ${formatRubles(ответ.amount)} ${METHOD_TITLES[ответ.method]}. ${остаток}${предупреждение}`,
    тон: 'success',
  };
}

export function IssuePanel({ id, onClose }: PanelContentProps) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    'core.accountable.issue',
  );
  const card = usePerson(id);
  const entities = useLegalEntitiesQuery();
  const выдать = useRegisterIssue();
  const { ключ, обновить, послеСбоя } = useFormKey();
  const [сумма, setСумма] = useState('');
  const [метод, setМетод] = useState<CashMethod>('transfer');
  const [дата, setДата] = useState({ iso: '', набрано: '' });
  const [юрлицо, setЮрлицо] = useState(NO_VALUE);
  const [назначение, setНазначение] = useState('');
  const [ошибкаСуммы, setОшибкаСуммы] = useState<string | null>(null);
  const [ошибкаДатыПоля, setОшибкаДатыПоля] = useState<string | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const [итог, setИтог] = useState<ИтогФормы | null>(null);
  const идёт = useRef(false);
  const датаОтказ = ошибкаДаты(выдать.error);

  const отправить = () => {
    if (!можно) return setОтказ(ТЕКСТЫ_ВЫДАЧИ.безПрава);
    if (идёт.current) return setОтказ(ТЕКСТЫ_ВЫДАЧИ.ждём);
    const amount = прочестьСумму(сумма, ПРЕДМЕТ_ВЫДАЧИ);
    if (!amount.ok) {
      setОтказ(null);
      return setОшибкаСуммы(amount.текст);
    }
    setОшибкаСуммы(null);
    if (датаНедописана(дата.iso, дата.набрано)) {
      setОтказ(null);
      return setОшибкаДатыПоля(ДАТА_НЕ_ДОПИСАНА);
    }
    setОшибкаДатыПоля(null);
    if (юрлицо === NO_VALUE) return setОтказ(ТЕКСТЫ_ВЫДАЧИ.безЮрлица);
    setОтказ(null);
    setИтог(null);
    const body: IssueIn = {
      accountable_person_id: id,
      legal_entity_id: юрлицо,
      amount: amount.value,
      method: метод,
      purpose: назначение.trim() || null,
      issued_at: дата.iso || null,
    };
    идёт.current = true;
    выдать.mutate(
      { body, idempotencyKey: ключ },
      {
        onSuccess: (ответ) => {
          обновить();
          setСумма('');
          setНазначение('');
          setДата({ iso: '', набрано: '' });
          setИтог(итогВыдачи(ответ));
        },
        onError: послеСбоя,
        onSettled: () => {
          идёт.current = false;
        },
      },
    );
  };

  const человек = card.data;
  return (
    <ФормаДенег
      шапка={
        <ШапкаЧеловека>
          Кому: {человек?.employee_name ?? 'загружаем…'}
          {человек && ` · сейчас на нём ${formatKopecks(человек.balance.unconfirmed_balance)}`}
        </ШапкаЧеловека>
      }
      onSubmit={отправить}
      onClose={onClose}
      отказ={отказ}
      ошибка={выдать.error}
      скрытьОшибку={датаОтказ !== undefined}
      итог={итог}
      кнопка="Выдать"
      ждём="Проводим…"
      pending={выдать.isPending}
      готово={итог !== null}
    >
      <ПолеСуммы
        id="issue-amount"
        value={сумма}
        setValue={setСумма}
        error={ошибкаСуммы}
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
      />
      <ПолеДатыОперации
        id="issue-date"
        label="Когда выдали"
        value={дата}
        setValue={setДата}
        error={ошибкаДатыПоля}
        setError={setОшибкаДатыПоля}
        отказ={датаОтказ}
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
      />
      <TextField
        id="issue-purpose"
        label="Назначение"
        placeholder="Хозяйственные нужды по объектам Тальниково"
        value={назначение}
        onChange={setНазначение}
        hint="Не обязательно, но без него через месяц никто не вспомнит, за что эти деньги."
      />
    </ФормаДенег>
  );
}
