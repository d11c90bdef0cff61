// The payment block «Выплата» of the person panel: marking that a calculation was paid (the day,
// the amount, the method and optionally a picture of the transfer), topping up what is still
// owed, naming a difference that cannot be topped up, and reversing a mark with a basis.
// Decisions:
// - A money record is never edited: a wrong mark is reversed by a counter-record and marked anew,
//   so the block offers no edit. Nothing shows as paid before the server has confirmed the mark
//   and the sheet has been read again: the block's state follows `paid_at` of the re-read grid.
// - Everything sent is assembled in the one mark form (`ФормаОтметки`, also `ФормаОтметки`) for both a
//   first mark and a top-up: amount checks, the proof upload, the key and the latch.
// - The proof is uploaded first, by a request of its own; a failed upload stops the mark. A payment
//   marked without the proof meant to go with it is worse than an unmarked one, and a lost upload
//   loses a file, never a money record.
// - Every press goes through the action layer under the calculation's identity: one key for the
//   calculation's mark, kept after a failure without an answer (a repeat gets back the mark
//   already made) and renewed only after a success; the proof upload and the mark are one press,
//   so nothing is uploaded or sent twice. The open top-up form has no cancel: closing it after a
//   lost answer and opening it again must stay the same operation.
// - After a success the block shows the mark, never the empty form: the form with a fresh key once
//   stood until the sheet was read again, and a press there recorded a second payment. The line
//   says the mark the server answered, not the body sent: a retry the server answered by replaying
//   the first mark once stated the corrected sum that was never recorded. Until the
//   sheet is read again every press (the top-up's too) is refused in words; a block closed while
//   its mark travelled, opened again, says what became of it.
// - A missing right is answered in words on pressing, never by a greyed-out button; every field
//   can still be filled. The reversal's button alone is disabled while its basis is empty or its
//   request runs; a press that comes before the next render meets the latch and is told so.
// - A calculation of another server version never reads as unpaid: a payment day that is absent or
//   no day, or a paid total that is no amount, shows the marker under the heading instead of the
//   block, so no mark form is offered over a payment that may already be recorded.
import { RiAlertFill, RiCheckboxCircleFill, RiInformationFill } from '@remixicon/react';
import { useState } from 'react';
import type { PayrollEmployeeOut } from '@/shared/api/endpoints/payroll';
import { uploadFile } from '@/shared/api/endpoints/accountable';
import type { FactIn, FactOut } from '@/shared/api/endpoints/payouts';
import { kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import {
  EarlierPress,
  fieldError,
  NOT_SENT,
  READING_TEXT,
  RefusalLine,
  ServerRefusal,
  useOneAction,
  type OneAction,
} from '@/shared/forms';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { FilePicker } from '@/shared/ui/file-picker';
import { TextField } from '@/shared/ui/text-field';
import { useMarkPaid, useReverseFact } from '../../queries';
import { деньИлиНет, Запись, копейки, показать } from '../чтение';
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

/** A mark as the form sends it: the body without the proof's id, and the proof file itself. */
export type Отметка = Omit<FactIn, 'proof_file_id'> & { файл: File | null; idempotencyKey: string };

/** The upload of the proof failed: no mark was sent. */
class ProofNotUploaded extends Error {}

interface MarkAction {
  отметка: OneAction<Отметка, FactOut>;
  грузим: boolean;
}

/** The calculation's mark: the proof uploaded first, then the mark under the form's key, as one press. */
function useMarkAction(человек: PayrollEmployeeOut): MarkAction {
  // One press of one action: the layer holds the latch and the key over both requests.
  const { mutateAsync: записать } = useMarkPaid();
  const [грузим, setГрузим] = useState(false);
  const отметка = useOneAction<Отметка, FactOut>(
    {
      mutateAsync: async ({ файл, ...тело }): Promise<FactOut> => {
        let proof: string | null = null;
        if (файл) {
          setГрузим(true);
          try {
            proof = (await uploadFile(файл, 'payment_proof')).id;
          } catch {
            throw new ProofNotUploaded();
          } finally {
            setГрузим(false);
          }
        }
        return записать({ ...тело, proof_file_id: proof });
      },
    },
    { remember: `payroll.mark:${человек.id}`, pendingText: ТЕКСТЫ_ВЫПЛАТЫ.вПути },
  );
  return { отметка, грузим };
}

export function PaidBlock({ человек, можноПравить, ведомостьВыплачена = false }: PaidBlockProps) {
  const действие = useMarkAction(человек);
  const есть = человек.paid_at === null ? 'нет' : typeof человек.paid_at === 'string' ? 'есть' : undefined;
  return (
    <section className="flex flex-col gap-3" aria-label="Выплата" data-выплата={есть}>
      <h3 className="text-label-md text-text-strong-950">Выплата</h3>
      <Запись запись={человек} field="paid_at">
        <PaidBody
          человек={человек}
          действие={действие}
          можноПравить={можноПравить}
          ведомостьВыплачена={ведомостьВыплачена}
        />
      </Запись>
    </section>
  );
}

function PaidBody({
  человек,
  действие,
  можноПравить,
  ведомостьВыплачена,
}: Required<PaidBlockProps> & { действие: MarkAction }) {
  if (человек.paid_at === null) {
    return (
      <>
        <ФормаОтметки
          человек={человек}
          действие={действие}
          можноПравить={можноПравить}
          поУмолчанию={человек.total_payout}
          надпись="Выплачено"
          подсказка="Подставлен итог к выплате. Перевели не всё: впишите сумму, частичная выплата тоже отмечается."
        />
      </>
    );
  }
  деньИлиНет(человек.paid_at, 'paid_at');
  копейки(человек.paid_total, 'paid_total');
  копейки(человек.total_payout, 'total_payout');
  const остаток = осталось(человек);
  return (
    <>
      <Alert.Root variant="lighter" status="success" size="small" role="status">
        <Alert.Icon as={RiCheckboxCircleFill} />
        {строкаОтметки(человек)}
      </Alert.Root>
      {естьДоплата(человек, ведомостьВыплачена) && (
        <ДоплатаРазницы человек={человек} действие={действие} можноПравить={можноПравить} />
      )}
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
    </>
  );
}

export interface MarkFormProps {
  человек: PayrollEmployeeOut;
  /** The calculation's mark action (`PaidBlock` holds it, so the top-up offer sees it too). */
  действие: MarkAction;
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

/** The body fields whose server texts stand under the form's own fields. */
const ПОЛЯ_ОТМЕТКИ = ['amount', 'paid_on'] as const;

export function ФормаОтметки({
  человек,
  действие,
  можноПравить,
  поУмолчанию,
  надпись,
  подсказка,
  послеОтметки,
}: MarkFormProps) {
  const { отметка, грузим } = действие;
  const начало = formatKopecks(поУмолчанию);
  const [сумма, setСумма] = useState(начало);
  const [день, setДень] = useState(() => todayIso());
  const [ошибкаСуммы, setОшибкаСуммы] = useState<string | null>(null);
  const [ошибкаДня, setОшибкаДня] = useState<string | null>(null);
  const [файл, setФайл] = useState<File | null>(null);
  const [отмечено, setОтмечено] = useState<{ день: unknown; сумма: unknown } | null>(null);
  const реквизиты = реквизитыСтрокой(человек);

  const нажать = () => {
    if (!можноПравить) return отметка.refuse(ТЕКСТЫ_ВЫПЛАТЫ.безПрава);
    отметка.run(
      (key) => {
        const прочтено = суммаОтметки(сумма);
        if (!прочтено.ok) {
          setОшибкаСуммы(прочтено.error);
          return NOT_SENT;
        }
        setОшибкаСуммы(null);
        if (!день) {
          setОшибкаДня(ТЕКСТЫ_ВЫПЛАТЫ.день);
          return NOT_SENT;
        }
        setОшибкаДня(null);
        return {
          payroll_employee_id: человек.id,
          amount: прочтено.value,
          method_used: способПеревода(человек),
          paid_on: день,
          файл,
          idempotencyKey: key,
        };
      },
      {
        onSuccess: (ответ, sent) => {
          // What the server recorded: a retry it answered by replaying the first mark says that one.
          setОтмечено(ответ ? { день: ответ.paid_at, сумма: ответ.amount } : { день: sent.paid_on, сумма: sent.amount });
          послеОтметки?.();
        },
      },
    );
  };

  // After a success the mark stands in place of the form until the sheet, read again, says so itself.
  if (отмечено || (отметка.reading && отметка.earlier === 'done')) {
    return (
      <div className="flex flex-col gap-3" data-форма-отметки="" data-отмечено="">
        {отмечено ? (
          <Alert.Root variant="lighter" status="success" size="small" role="status">
            <Alert.Icon as={RiCheckboxCircleFill} />
            {показать(
              () =>
                строкаОтметки({
                  ...человек,
                  paid_at: деньИлиНет(отмечено.день, 'paid_at') ?? '',
                  paid_amount: kopecks(копейки(отмечено.сумма, 'amount'), 'amount'),
                }),
              'amount',
            )}
          </Alert.Root>
        ) : (
          <EarlierPress state={отметка} />
        )}
        <RefusalLine text={отметка.refusal} />
      </div>
    );
  }

  const неЗагрузился = отметка.error instanceof ProofNotUploaded;
  return (
    <div className="flex flex-col gap-3" data-форма-отметки="">
      <EarlierPress state={отметка} />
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
        disabled={отметка.pending}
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
        error={ошибкаСуммы ?? fieldError(отметка.error, 'amount')}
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
        error={ошибкаДня ?? fieldError(отметка.error, 'paid_on')}
      />
      {!неЗагрузился && <ServerRefusal error={отметка.error} placed={ПОЛЯ_ОТМЕТКИ} />}
      <RefusalLine text={неЗагрузился ? ТЕКСТЫ_ВЫПЛАТЫ.снимок : отметка.refusal} />
      <Button.Root
        type="button"
        size="small"
        className="w-fit"
        aria-busy={отметка.busy || undefined}
        onClick={нажать}
      >
        {грузим ? 'Грузим снимок…' : отметка.busy ? 'Отмечаем…' : надпись}
      </Button.Root>
    </div>
  );
}

export function ДоплатаРазницы({
  человек,
  действие,
  можноПравить,
}: {
  человек: PayrollEmployeeOut;
  действие: MarkAction;
  можноПравить: boolean;
}) {
  const [открыта, setОткрыта] = useState(false);
  const [отказ, setОтказ] = useState<string | null>(null);
  const { отметка } = действие;
  const остаток = осталось(человек);
  return (
    <div className="flex flex-col gap-3" data-доплата="">
      <Alert.Root variant="lighter" status="warning" size="small" role="status">
        <Alert.Icon as={RiAlertFill} />
        Итог больше, чем переведено: осталось доплатить {formatRubles(остаток)}.
      </Alert.Root>
      {открыта ? (
        <ФормаОтметки
          человек={человек}
          действие={действие}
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
              // the remainder on screen is the one before the last mark until the sheet is read again
              if (отметка.busy) return setОтказ(отметка.pending ? ТЕКСТЫ_ВЫПЛАТЫ.вПути : READING_TEXT);
              setОтказ(null);
              setОткрыта(true);
            }}
          >
            Доплатить разницу
          </Button.Root>
          <RefusalLine text={отказ} />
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
  const отменить = useOneAction(useReverseFact(), {
    remember: человек.payout_fact_id ? `payroll.reverse:${человек.payout_fact_id}` : null,
  });
  const [открыта, setОткрыта] = useState(false);
  const [основание, setОснование] = useState('');

  if (!сторнирует || человек.payout_fact_id === null) {
    return <p className="text-paragraph-sm text-text-sub-600">{ТЕКСТЫ_ВЫПЛАТЫ.сторноНельзя}</p>;
  }
  if (!открыта) {
    return (
      <div className="flex flex-col gap-2">
        <EarlierPress state={отменить} />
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
      </div>
    );
  }
  const basis = основание.trim();
  const factId = человек.payout_fact_id;
  const отправить = () =>
    отменить.run(() => (basis && factId ? { factId, basis } : NOT_SENT), {
      onSuccess: () => {
        setОткрыта(false);
        setОснование('');
      },
    });
  return (
    <div className="flex flex-col gap-3 rounded-lg bg-bg-weak-50 p-3" data-форма-сторно="">
      <EarlierPress state={отменить} />
      <TextField
        id="paid-reversal-basis"
        label="Почему отменяем"
        required
        value={основание}
        onChange={setОснование}
        placeholder="Перевод не ушёл, ушёл не тому, сумма не та"
        error={fieldError(отменить.error, 'basis')}
      />
      <ServerRefusal error={отменить.error} placed={['basis']} />
      <RefusalLine text={отменить.refusal} />
      <div className="flex flex-wrap gap-2">
        <Button.Root
          type="button"
          variant="error"
          mode="stroke"
          size="small"
          disabled={!basis || отменить.pending}
          onClick={отправить}
        >
          {отменить.pending ? 'Отменяем…' : 'Отменить выплату'}
        </Button.Root>
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="small"
          onClick={() => {
            setОткрыта(false);
            setОснование('');
            отменить.clear();
          }}
        >
          Не отменять
        </Button.Root>
      </div>
    </div>
  );
}
