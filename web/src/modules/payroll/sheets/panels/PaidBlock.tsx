// The payment block «Выплата» of the person panel: marking that a calculation was paid (the day,
// the amount, the method and optionally a picture of the transfer), topping up what is still
// owed, naming a difference that cannot be topped up, and reversing a mark with a basis.
// Decisions:
// - A money record is never edited: a wrong mark is reversed by a counter-record and marked anew,
//   so the block offers no edit. Nothing shows as paid before the server has confirmed the mark
//   and the sheet has been read again: the block's state follows `paid_at` of the re-read grid.
// - Everything sent is assembled in the one mark form (`MarkForm`, also `ФормаОтметки`) for both a
//   first mark and a top-up: amount checks, the proof upload, the key and the latch.
// - The proof is uploaded first, by a request of its own; a failed upload stops the mark. A payment
//   marked without the proof meant to go with it is worse than an unmarked one, and a lost upload
//   loses a file, never a money record.
// - One idempotency key per mounted form: it survives failed attempts, a second press and a lost
//   answer, so a repeat gets back the mark already made; it is renewed only after a success (the
//   next mark on the same person is another payment). The open top-up form has no cancel: closing
//   it after a lost answer would lose the key and turn a repeat into a second payment.
// - The in-flight latch lives outside render state, so a second press that comes before the next
//   render already sees it; with the uploading flag and the pending mark it refuses every further
//   press in words, and nothing is uploaded or sent twice.
// - A missing right is answered in words on pressing, never by a greyed-out button; every field
//   can still be filled. The reversal's button alone is disabled while its basis is empty or its
//   request runs.
// - Components are `PaidBlock`, `MarkForm` (`ФормаОтметки`), `TopUp` (`ДоплатаРазницы`) and
//   `Reversal`: the hooks linter takes only Latin capitals for components.
import { RiAlertFill, RiCheckboxCircleFill, RiInformationFill } from '@remixicon/react';
import { useRef, useState } from 'react';
import type { PayrollEmployeeOut } from '@/shared/api/endpoints/payroll';
import { uploadFile } from '@/shared/api/endpoints/accountable';
import { newIdempotencyKey } from '@/shared/api/idempotency';
import { useAuthStore } from '@/shared/auth/store';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { FilePicker } from '@/shared/ui/file-picker';
import * as Hint from '@/shared/ui/hint';
import { TextField } from '@/shared/ui/text-field';
import { useMarkPaid, useReverseFact } from '../../queries';
import {
  естьДоплата,
  осталось,
  ПРАВО_СТОРНО,
  реквизитыСтрокой,
  способПеревода,
  строкаОтметки,
  суммаОтметки,
  ТЕКСТЫ_ВЫПЛАТЫ,
} from './выплата';

export { естьДоплата } from './выплата';

export interface PaidBlockProps {
  человек: PayrollEmployeeOut;
  /** May the viewer mark payments. */
  можноПравить: boolean;
  /** The sheet is paid in full or closed: no top-up is offered on it. */
  ведомостьВыплачена?: boolean;
}

export function PaidBlock({ человек, можноПравить, ведомостьВыплачена = false }: PaidBlockProps) {
  if (человек.paid_at === null) {
    return (
      <section className="flex flex-col gap-3" aria-label="Выплата" data-выплата="нет">
        <h3 className="text-label-md text-text-strong-950">Выплата</h3>
        <MarkForm
          человек={человек}
          можноПравить={можноПравить}
          поУмолчанию={человек.total_payout}
          надпись="Выплачено"
          подсказка="Подставлен итог к выплате. Перевели не всё: впишите сумму, частичная выплата тоже отмечается."
        />
      </section>
    );
  }
  const остаток = осталось(человек);
  return (
    <section className="flex flex-col gap-3" aria-label="Выплата" data-выплата="есть">
      <h3 className="text-label-md text-text-strong-950">Выплата</h3>
      <Alert.Root variant="lighter" status="success" size="small" role="status">
        <Alert.Icon as={RiCheckboxCircleFill} />
        {строкаОтметки(человек)}
      </Alert.Root>
      {естьДоплата(человек, ведомостьВыплачена) && <TopUp человек={человек} можноПравить={можноПравить} />}
      {(остаток < 0 || (остаток > 0 && ведомостьВыплачена)) && (
        <Alert.Root variant="lighter" status="information" size="small" role="note" data-разница="">
          <Alert.Icon as={RiInformationFill} />
          {остаток < 0
            ? `Переведено на ${formatRubles(-остаток)} больше, чем положено по расчёту. Система сама ничего не удерживает: решите, как это учесть.`
            : `Ведомость уже выплачена, но переведено на ${formatRubles(остаток)} меньше итога по расчёту.`}
        </Alert.Root>
      )}
      <p className="text-paragraph-sm text-text-sub-600">{ТЕКСТЫ_ВЫПЛАТЫ.неПравят}</p>
      <Reversal человек={человек} />
    </section>
  );
}

export interface MarkFormProps {
  человек: PayrollEmployeeOut;
  можноПравить: boolean;
  /** The amount the field starts with, in kopecks. */
  поУмолчанию: number;
  /** The button's label at rest. */
  надпись: string;
  /** The hint under the amount field. */
  подсказка: string;
  /** Run after a successful mark. */
  послеОтметки?: () => void;
}

export function MarkForm({ человек, можноПравить, поУмолчанию, надпись, подсказка, послеОтметки }: MarkFormProps) {
  const отметить = useMarkPaid();
  const начало = formatKopecks(поУмолчанию);
  const [сумма, setСумма] = useState(начало);
  const [день, setДень] = useState(() => todayIso());
  const [ошибкаСуммы, setОшибкаСуммы] = useState<string | null>(null);
  const [ошибкаДня, setОшибкаДня] = useState<string | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const [файл, setФайл] = useState<File | null>(null);
  const [грузим, setГрузим] = useState(false);
  const [ключ, setКлюч] = useState(() => newIdempotencyKey());
  const защёлка = useRef(false);
  const реквизиты = реквизитыСтрокой(человек);

  const нажать = async () => {
    if (!можноПравить) return setОтказ(ТЕКСТЫ_ВЫПЛАТЫ.безПрава);
    const прочтено = суммаОтметки(сумма);
    if (!прочтено.ok) return setОшибкаСуммы(прочтено.error);
    setОшибкаСуммы(null);
    if (!день) return setОшибкаДня(ТЕКСТЫ_ВЫПЛАТЫ.день);
    setОшибкаДня(null);
    if (защёлка.current || грузим || отметить.isPending) return setОтказ(ТЕКСТЫ_ВЫПЛАТЫ.вПути);
    setОтказ(null);
    защёлка.current = true;
    let proof: string | null = null;
    if (файл) {
      setГрузим(true);
      try {
        proof = (await uploadFile(файл, 'payment_proof')).id;
      } catch {
        setГрузим(false);
        защёлка.current = false;
        setОтказ(ТЕКСТЫ_ВЫПЛАТЫ.снимок);
        return;
      }
      setГрузим(false);
    }
    const этот = ключ;
    отметить.mutate(
      {
        payroll_employee_id: человек.id,
        amount: прочтено.value,
        method_used: способПеревода(человек),
        proof_file_id: proof,
        paid_on: день,
        idempotencyKey: этот,
      },
      {
        onSuccess: () => {
          setКлюч((k) => (k === этот ? newIdempotencyKey() : k));
          послеОтметки?.();
        },
        onSettled: () => {
          защёлка.current = false;
        },
      },
    );
  };

  const занято = грузим || отметить.isPending;
  return (
    <div className="flex flex-col gap-3" data-форма-отметки="">
      <p className="text-paragraph-sm text-text-sub-600">
        {реквизиты
          ? `Реквизиты: ${реквизиты}`
          : 'Заявления о реквизитах у человека нет: платить некуда, и в печатной форме клетка реквизитов останется пустой. Заявление заводится в его карточке, вкладка «Выплаты».'}
      </p>
      <FilePicker
        id="paid-proof"
        label="Подтверждение перевода"
        подсказка="Выбрать снимок перевода с диска"
        file={файл}
        onPick={setФайл}
        disabled={занято}
      />
      <TextField
        id="paid-amount"
        label="Сколько перевели"
        required
        value={сумма}
        onChange={(v) => {
          setСумма(v);
          setОшибкаСуммы(null);
        }}
        placeholder={начало}
        inputMode="decimal"
        hint={подсказка}
        error={ошибкаСуммы}
      />
      <DateField
        id="paid-on"
        label="Когда перевели"
        value={день}
        onChange={(iso) => {
          setДень(iso);
          setОшибкаДня(null);
        }}
        hint="Если деньги ушли раньше, поставьте их день: он встанет в отметку и в реквизиты выплаты."
        error={ошибкаДня}
      />
      {отметить.error != null && <ErrorAlert error={отметить.error} />}
      {отказ && (
        <Hint.Root hasError data-отказ="">
          <Hint.Icon as={RiAlertFill} />
          {отказ}
        </Hint.Root>
      )}
      <Button.Root type="button" size="small" className="w-fit" onClick={() => void нажать()}>
        {грузим ? 'Грузим снимок…' : отметить.isPending ? 'Отмечаем…' : надпись}
      </Button.Root>
    </div>
  );
}

export function TopUp({ человек, можноПравить }: { человек: PayrollEmployeeOut; можноПравить: boolean }) {
  const [открыта, setОткрыта] = useState(false);
  const [отказ, setОтказ] = useState<string | null>(null);
  const остаток = осталось(человек);
  return (
    <div className="flex flex-col gap-3" data-доплата="">
      <Alert.Root variant="lighter" status="warning" size="small" role="status">
        <Alert.Icon as={RiAlertFill} />
        Итог больше, чем переведено: осталось доплатить {formatRubles(остаток)}.
      </Alert.Root>
      {открыта ? (
        <MarkForm
          человек={человек}
          можноПравить={можноПравить}
          поУмолчанию={остаток}
          надпись="Доплатить"
          подсказка="Подставлено то, что осталось доплатить. Перевели другую сумму: впишите её."
          послеОтметки={() => setОткрыта(false)}
        />
      ) : (
        <>
          <Button.Root
            type="button"
            size="small"
            className="w-fit"
            onClick={() => {
              if (!можноПравить) return setОтказ(ТЕКСТЫ_ВЫПЛАТЫ.безПрава);
              setОтказ(null);
              setОткрыта(true);
            }}
          >
            Доплатить разницу
          </Button.Root>
          {отказ && (
            <Hint.Root hasError data-отказ="">
              <Hint.Icon as={RiAlertFill} />
              {отказ}
            </Hint.Root>
          )}
        </>
      )}
    </div>
  );
}

export function Reversal({ человек }: { человек: PayrollEmployeeOut }) {
  const сторнирует = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_СТОРНО,
  );
  const отменить = useReverseFact();
  const [открыта, setОткрыта] = useState(false);
  const [основание, setОснование] = useState('');

  if (!сторнирует || человек.payout_fact_id === null) {
    return <p className="text-paragraph-sm text-text-sub-600">{ТЕКСТЫ_ВЫПЛАТЫ.сторноНельзя}</p>;
  }
  if (!открыта) {
    return (
      <Button.Root
        type="button"
        variant="neutral"
        mode="stroke"
        size="small"
        className="w-fit"
        onClick={() => setОткрыта(true)}
      >
        Оформить сторно
      </Button.Root>
    );
  }
  const basis = основание.trim();
  const factId = человек.payout_fact_id;
  const отправить = () => {
    if (!basis || !factId || отменить.isPending) return;
    отменить.mutate(
      { factId, basis },
      {
        onSuccess: () => {
          setОткрыта(false);
          setОснование('');
        },
      },
    );
  };
  return (
    <div className="flex flex-col gap-3 rounded-lg bg-bg-weak-50 p-3" data-форма-сторно="">
      <TextField
        id="paid-reversal-basis"
        label="Почему отменяем"
        required
        value={основание}
        onChange={setОснование}
        placeholder="Перевод не ушёл, ушёл не тому, сумма не та"
      />
      {отменить.error != null && <ErrorAlert error={отменить.error} />}
      <div className="flex flex-wrap gap-2">
        <Button.Root
          type="button"
          variant="error"
          mode="stroke"
          size="small"
          disabled={!basis || отменить.isPending}
          onClick={отправить}
        >
          {отменить.isPending ? 'Отменяем…' : 'Отменить выплату'}
        </Button.Root>
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="small"
          onClick={() => {
            setОткрыта(false);
            setОснование('');
          }}
        >
          Не отменять
        </Button.Root>
      </div>
    </div>
  );
}

export const ФормаОтметки = MarkForm;
export const ДоплатаРазницы = TopUp;
