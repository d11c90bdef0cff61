// The panel "Оформить возврат": unspent money brought back to the cash desk by one accountable
// person. It lowers the balance and never the turnover of issues, which the information line says
// in words, because the finance department confuses a return with a report.
// Decisions:
// - The balance in the top line shows "загружаем…" until the card arrives: a balance that has not
//   arrived is not zero, and a zero would be a concrete wrong number to decide by.
// - A return above the balance is sent, not refused: a balance below zero means the company owes
//   the person, and the server answers with a warning. With a warning the result line takes the
//   warning tone (the person must look at it), unlike the issue, whose warning is about a threshold.
// - After a success amount and date are cleared and the key renewed; the method stays.
import { useRef, useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import {
  ошибкаДаты,
  type CashMethod,
  type ReturnIn,
  type ReturnOut,
} from '@/shared/api/endpoints/accountable';
import { useAuthStore } from '@/shared/auth/store';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import { SelectField } from '@/shared/ui/select-field';
import { usePerson, useRegisterReturn } from '../queries';
import { методы } from './IssuePanel';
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

export const ТЕКСТЫ_ВОЗВРАТА = {
  безПрава: 'Проводить возврат может финансовый отдел. Попросите его оформить.',
  ждём: 'Возврат уже проводится, ждём ответ сервера.',
  пояснение:
    'Возврат — это деньги обратно в кассу. Он уменьшает остаток, но НЕ уменьшает оборот выдач: за месяц человеку выдали столько, сколько выдали, и это факт истории. Отчитаться за трату — другое действие, там нужна заявка с чеком.',
} as const;

export const ПРЕДМЕТ_ВОЗВРАТА = { им: 'сумма возврата', вин: 'сумму возврата' };

export function итогВозврата(ответ: ReturnOut): ИтогФормы {
  const остаток =
    ответ.balance_after === null
      ? 'Новый остаток сервер не прислал — посмотрите его в карточке человека.'
      : `Остаток стал ${formatRubles(ответ.balance_after)}.`;
  return {
    текст: `Возвращено ${formatRubles(ответ.amount)}. ${остаток}${ответ.warning ? ` ${ответ.warning}` : ''}`,
    тон: ответ.warning ? 'warning' : 'success',
  };
}

export function ReturnPanel({ id, onClose }: PanelContentProps) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    'core.accountable.return',
  );
  const card = usePerson(id);
  const вернуть = useRegisterReturn();
  const { ключ, обновить, послеСбоя } = useFormKey();
  const [сумма, setСумма] = useState('');
  const [метод, setМетод] = useState<CashMethod>('cash');
  const [дата, setДата] = useState({ iso: '', набрано: '' });
  const [ошибкаСуммы, setОшибкаСуммы] = useState<string | null>(null);
  const [ошибкаДатыПоля, setОшибкаДатыПоля] = useState<string | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const [итог, setИтог] = useState<ИтогФормы | null>(null);
  const идёт = useRef(false);
  const датаОтказ = ошибкаДаты(вернуть.error);

  const отправить = () => {
    if (!можно) return setОтказ(ТЕКСТЫ_ВОЗВРАТА.безПрава);
    if (идёт.current) return setОтказ(ТЕКСТЫ_ВОЗВРАТА.ждём);
    setОтказ(null);
    const amount = прочестьСумму(сумма, ПРЕДМЕТ_ВОЗВРАТА);
    if (!amount.ok) return setОшибкаСуммы(amount.текст);
    setОшибкаСуммы(null);
    if (датаНедописана(дата.iso, дата.набрано)) return setОшибкаДатыПоля(ДАТА_НЕ_ДОПИСАНА);
    setОшибкаДатыПоля(null);
    setИтог(null);
    const body: ReturnIn = {
      accountable_person_id: id,
      amount: amount.value,
      method: метод,
      returned_at: дата.iso || null,
    };
    идёт.current = true;
    вернуть.mutate(
      { body, idempotencyKey: ключ },
      {
        onSuccess: (ответ) => {
          обновить();
          setСумма('');
          setДата({ iso: '', набрано: '' });
          setИтог(итогВозврата(ответ));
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
        <>
          <ШапкаЧеловека>
            От кого: {человек?.employee_name ?? 'загружаем…'} · сейчас на нём{' '}
            {человек ? formatKopecks(человек.balance.unconfirmed_balance) : 'загружаем…'}
          </ШапкаЧеловека>
          <Alert.Root variant="lighter" status="information" size="small">
            <Alert.Icon />
            {ТЕКСТЫ_ВОЗВРАТА.пояснение}
          </Alert.Root>
        </>
      }
      onSubmit={отправить}
      onClose={onClose}
      отказ={отказ}
      ошибка={вернуть.error}
      скрытьОшибку={датаОтказ !== undefined}
      итог={итог}
      кнопка="Провести возврат"
      ждём="Проводим…"
      pending={вернуть.isPending}
      готово={итог !== null}
    >
      <ПолеСуммы
        id="return-amount"
        value={сумма}
        setValue={setСумма}
        error={ошибкаСуммы}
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
      />
      <ПолеДатыОперации
        id="return-date"
        label="Когда вернули"
        value={дата}
        setValue={setДата}
        error={ошибкаДатыПоля}
        setError={setОшибкаДатыПоля}
        отказ={датаОтказ}
        hint="Пусто — сейчас. Дата нужна, когда заносите возврат, который уже случился: от неё считается давность остатка."
      />
    </ФормаДенег>
  );
}
