// The row panel («Строка периода»): one row's money, its tranches with carrying out and reversal,
// a new tranche, and refusing the carry of its balance.
// Decisions:
// - The row and the period come from the period's unfiltered grid (see ./context); the panel keeps
//   no copy, so it can never show a balance the grid no longer has.
// - All four money values stand together: an entered tranche does not lower the balance, and with
//   "Заведено, не выдано" missing the money would seem lost. A negative balance reads "Переплата"
//   with its magnitude, as in the review panel: the word gives the direction.
// - Carried-out reversal records are hidden by default (bookkeeping with no work left); a reversed
//   tranche and an entered reversal record always stay. The entered one holds the button that
//   finishes it, and a money record is never removed from sight.
// - The new tranche's idempotency key is the form's key tied to kind, week, the sum's text and
//   the checkbox (../../ключ-ввода): the same inputs after a lost answer return the tranche already
//   made, any change takes another key, and the action layer renews the form's key after a
//   success or a refusal that made nothing. The payment date is not an input.
// - A sum is read by the shared money parser, which rounds to whole roubles: "0,40" reads as zero
//   and is refused like any sum of zero.
// - The payment date is checked before a press sends anything, with the error under the date
//   field: a half-typed date once threw inside the press and left every later press refused.
// - Every action goes through the action layer: a second press while its request is pending is
//   refused with words and sends nothing, and each action on a tranche or a row is remembered by
//   its record, so the panel closed while a press travelled says, opened again, what became of it.
// - The server's field texts stand under the fields they name.
import { RiArrowGoBackLine } from '@remixicon/react';
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { ManualTrancheKind, OfficialRowOut, TrancheOut } from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { EarlierPress, NOT_SENT, RefusalLine, ServerRefusal, fieldError, useOneAction } from '@/shared/forms';
import { formatRubles } from '@/shared/money/format';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { DateField, todayIso } from '@/shared/ui/date-field';
import * as Hint from '@/shared/ui/hint';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { ключВвода } from '../../ключ-ввода';
import { PANEL_OFFICIAL_EMPLOYEE, PANEL_WRITS } from '../../route';
import { useAddTranche, usePayTranche, useRefuseCarry, useReverseTranche } from '../queries';
import { EDIT_PERMISSION, REVERSE_PERMISSION } from '../права';
import { usePushPanel, useRowFromGrid, вМоментВыплаты, ошибкаДатыВыплаты } from './context';

export const ТЕКСТЫ_СТРОКИ = {
  нетСтроки:
    'Этой строки в открытом периоде нет. Возможно, ссылка ведёт в другой период — выберите его в шапке экрана.',
  безПраваПровести: 'Проводить транши может финансовый отдел или администратор.',
  безПраваСторно:
    'Сторно проведённого транша делают руководство и администратор. Скопируйте ссылку на эту строку и передайте им.',
  основаниеСторно: 'Основание обязательно: без него в журнале останется сторно без причины.',
  нольТранш: 'Сумма транша строго больше нуля: транш на ноль ничего не гасит.',
  основаниеОтказа: 'Основание обязательно: без него отказ от переноса денег ничем не объяснён.',
} as const;

const СТОРНО_ЗАВЕДЕНО: PluralForms = ['Сторно заведено', 'Сторно заведены', 'Сторно заведены'];

/** Which tranches the list shows: with the switch off only carried-out reversal records are hidden. */
export function видимыеТранши(
  tranches: readonly TrancheOut[],
  сУчётомСторно: boolean,
): { видимые: TrancheOut[]; скрыто: number } {
  const видимые = tranches.filter((t) => сУчётомСторно || !(t.reversal_of_id && t.paid_at));
  return { видимые, скрыто: tranches.length - видимые.length };
}

/**
 * "Провести" stands on every undated tranche that is not reversed, reversal records included; a
 * carry-over (and the record that reverses one on reopening) is bookkeeping of closing, never paid.
 */
export const можноПровести = (t: TrancheOut) =>
  t.paid_at === null && !t.is_reversed && t.kind !== 'carry_over';
/** "Сторно" stands on every tranche that is neither reversed nor a reversal record. */
export const можноСторно = (t: TrancheOut) =>
  !t.is_reversed && t.reversal_of_id === null && t.kind !== 'carry_over';

/** The four inputs a new tranche's key is tied to. */
export interface ВводТранша {
  вид: ManualTrancheKind;
  неделя: number;
  сумма: string;
  выдан: boolean;
}

const НАЧАЛО: ВводТранша = { вид: 'main', неделя: 1, сумма: '', выдан: false };

/** The key a new tranche is sent with: the form's key tied to the four inputs. */
export const ключТранша = (ключФормы: string, в: ВводТранша) =>
  ключВвода(ключФормы, в.вид, в.неделя, в.сумма, в.выдан);

/** A repeat whose first press carried the tranche out: the tranche is paid, as asked. */
const ужеВыдан = (error: unknown) =>
  ApiError.is(error) && error.code === 'already_paid' ? 'Транш уже выдан.' : null;

/** The payment date as the panel's presses read it: the day, or null once its error is shown. */
type ДатаВыплаты = () => string | null;

/** The typed sum in kopecks, or the words under the field. */
export function суммаТранша(text: string): { ok: true; value: number } | { ok: false; error: string } {
  const r = parseRublesToKopecks(text);
  if (!r.ok) return { ok: false, error: moneyErrorText(r.reason, 'сумму транша') };
  if (r.value <= 0) return { ok: false, error: ТЕКСТЫ_СТРОКИ.нольТранш };
  return { ok: true, value: r.value };
}

export function TranchesPanel({ id }: PanelContentProps) {
  const { row, period, weeks, isPending, error, retry } = useRowFromGrid(id);
  const права = useAuthStore((s) => s.permissions);
  const положить = usePushPanel();
  const [дата, setДата] = useState(() => todayIso());
  const [датаНабрана, setДатаНабрана] = useState('');
  const [ошибкаДаты, setОшибкаДаты] = useState<string | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const [сУчётомСторно, setСУчётомСторно] = useState(false);
  const датаВыплаты: ДатаВыплаты = () => {
    const ошибка = ошибкаДатыВыплаты(дата, датаНабрана);
    setОшибкаДаты(ошибка);
    return ошибка ? null : дата;
  };

  if (!row || !period) {
    if (error && !row) {
      return <ErrorState subject="строку официального периода" error={error} onRetry={retry} />;
    }
    if (isPending) {
      return (
        <div className="flex flex-col gap-3">
          <Skeleton className="h-16 w-full" />
          <Skeleton className="h-40 w-full" />
        </div>
      );
    }
    return <p className="text-paragraph-sm text-text-sub-600">{ТЕКСТЫ_СТРОКИ.нетСтроки}</p>;
  }

  const правит = can(права, EDIT_PERMISSION) && period.can_edit;
  const сторнирует = can(права, REVERSE_PERMISSION) && period.can_edit;
  const { видимые, скрыто } = видимыеТранши(row.tranches, сУчётомСторно);
  const сторноЗаведено = row.tranches.filter((t) => t.reversal_of_id && t.paid_at === null).length;

  return (
    <div className="flex flex-col gap-5" data-панель-строки={row.id}>
      <div className="flex flex-col gap-1">
        <p className="text-label-lg text-text-strong-950">{row.employee_name}</p>
        <p className="text-paragraph-sm text-text-sub-600">
          {period.title}
          {row.is_carried_in &&
            ` · строка пришла переносом из ${row.carried_from_title ?? 'прошлого периода'}`}
        </p>
        <button
          type="button"
          className="w-fit text-paragraph-sm text-primary-base underline-offset-2 hover:underline"
          onClick={() => положить(PANEL_OFFICIAL_EMPLOYEE, row.employee_id)}
        >
          Вся официальная история этого человека
        </button>
      </div>

      <Деньги row={row} />

      {сторноЗаведено > 0 && (
        <p className="text-paragraph-sm text-text-strong-950" data-сторно-заведено="">
          {countLabel(сторноЗаведено, СТОРНО_ЗАВЕДЕНО)}, но не проведено. Выплаченное и остаток изменятся,
          когда вы проведёте обратную запись датой — как обычный транш.
        </p>
      )}

      {отказ && (
        <p role="alert" className="text-paragraph-sm text-warning-base" data-отказ="">
          {отказ}
        </p>
      )}

      <section className="flex flex-col gap-2" aria-label="Транши">
        <div className="flex items-center justify-between gap-2">
          <h3 className="text-label-md text-text-strong-950">Транши · {row.tranche_count}</h3>
          <Button.Root
            type="button"
            variant="neutral"
            mode="ghost"
            size="xxsmall"
            aria-pressed={сУчётомСторно}
            onClick={() => setСУчётомСторно((v) => !v)}
          >
            {сУчётомСторно ? 'Только действующие' : 'С учётом сторно'}
          </Button.Root>
        </div>
        {видимые.length === 0 ? (
          <p className="text-paragraph-sm text-text-sub-600">
            Траншей нет. Пока их не завели, к выдаче стоит вся сумма целиком.
            {скрыто > 0 && ` Скрыто сторнированных: ${скрыто}.`}
          </p>
        ) : (
          <ul className="flex flex-col divide-y divide-stroke-soft-200 rounded-lg ring-1 ring-inset ring-stroke-soft-200">
            {видимые.map((t) => (
              <TrancheItem
                key={t.id}
                t={t}
                датаВыплаты={датаВыплаты}
                правит={правит}
                сторнирует={сторнирует}
                отказать={setОтказ}
              />
            ))}
          </ul>
        )}
        {видимые.length > 0 && скрыто > 0 && !сУчётомСторно && (
          <p className="text-paragraph-xs text-text-sub-600">
            Скрыто проведённых обратных записей: {скрыто}. Переключатель выше показывает их.
          </p>
        )}
      </section>

      {правит && (
        <section className="flex flex-col gap-3" aria-label="Провести и завести">
          <h3 className="text-label-md text-text-strong-950">Провести и завести</h3>
          <DateField
            id={`дата-выплаты-${row.id}`}
            label="Дата выплаты"
            value={дата}
            onChange={(iso, набрано) => {
              setДата(iso);
              setДатаНабрана(набрано);
              setОшибкаДаты(null);
            }}
            error={ошибкаДаты}
            hint="Ставится на транш при нажатии «Провести». Заводить транш можно и без даты."
          />
          <ЗавестиТранш row={row} weeks={weeks} дата={дата} датаВыплаты={датаВыплаты} />
        </section>
      )}

      <Button.Root
        type="button"
        variant="neutral"
        mode="stroke"
        size="small"
        className="w-fit"
        onClick={() => положить(PANEL_WRITS, row.employee_id)}
      >
        Исполнительные документы
      </Button.Root>

      {правит && row.balance > 0 && <ОтказОтПереноса row={row} />}
    </div>
  );
}

function Деньги({ row }: { row: OfficialRowOut }) {
  return (
    <MetricRow columns={row.carried_out !== 0 ? 5 : 4} className="gap-y-3">
      <Metric label="К выдаче" value={formatRubles(row.payable)} tone="важный" />
      <Metric label="Выплачено" value={formatRubles(row.paid)} />
      <Metric
        label="Заведено, не выдано"
        value={formatRubles(row.planned)}
        tone={row.planned === 0 ? 'приглушённый' : 'обычный'}
        note={
          row.planned !== 0
            ? 'остаток эта сумма не уменьшает: пока деньги не выданы, человеку должны столько же'
            : undefined
        }
      />
      {row.balance < 0 ? (
        <Metric
          label="Переплата"
          value={formatRubles(-row.balance)}
          tone="тревожный"
          note="выдали больше начисленного; переносом это не является, разбирается вручную"
        />
      ) : (
        <Metric label="Остаток" value={formatRubles(row.balance)} />
      )}
      {row.carried_out !== 0 && <Metric label="Перенесено" value={formatRubles(row.carried_out)} />}
    </MetricRow>
  );
}

function TrancheItem({
  t,
  датаВыплаты,
  правит,
  сторнирует,
  отказать,
}: {
  t: TrancheOut;
  датаВыплаты: ДатаВыплаты;
  правит: boolean;
  сторнирует: boolean;
  отказать: (words: string | null) => void;
}) {
  const провести = useOneAction(usePayTranche(), {
    remember: `official.tranche-pay:${t.id}`,
    alreadyDone: ужеВыдан,
  });
  const сторно = useOneAction(useReverseTranche(), { remember: `official.tranche-reverse:${t.id}` });
  const [формаСторно, setФормаСторно] = useState(false);
  const [основание, setОснование] = useState('');

  const нажатьПровести = () => {
    if (!правит) return отказать(ТЕКСТЫ_СТРОКИ.безПраваПровести);
    отказать(null);
    провести.run(() => {
      const день = датаВыплаты();
      return день === null ? NOT_SENT : { trancheId: t.id, paidAt: вМоментВыплаты(день) };
    });
  };
  const нажатьСторно = () => {
    if (!сторнирует) return отказать(ТЕКСТЫ_СТРОКИ.безПраваСторно);
    отказать(null);
    setФормаСторно(true);
  };
  const сторнировать = () =>
    сторно.run(
      (idempotencyKey) => {
        const basis = основание.trim();
        if (basis.length < 3) {
          отказать(ТЕКСТЫ_СТРОКИ.основаниеСторно);
          return NOT_SENT;
        }
        отказать(null);
        return { trancheId: t.id, basis, idempotencyKey };
      },
      {
        onSuccess: () => {
          setФормаСторно(false);
          setОснование('');
        },
      },
    );

  return (
    <li className="flex flex-col gap-2 px-3 py-2" data-транш={t.id}>
      <div className="flex items-start justify-between gap-3">
        <div className="flex min-w-0 flex-col">
          <span
            className={
              t.is_reversed
                ? 'text-paragraph-sm text-text-soft-400 line-through'
                : 'text-paragraph-sm text-text-strong-950'
            }
          >
            {t.label} · <span className="tabular-nums">{formatRubles(t.amount)}</span>
          </span>
          <span className="text-paragraph-xs text-text-sub-600">
            {t.paid_at === null ? 'заведён, не выдан' : `выдан ${formatDateOnly(t.paid_at)}`}
            {t.reversal_basis && ` · ${t.reversal_basis}`}
          </span>
        </div>
        <div className="flex shrink-0 gap-1">
          {можноПровести(t) && (
            <Button.Root
              type="button"
              variant="primary"
              mode="lighter"
              size="xxsmall"
              onClick={нажатьПровести}
              aria-busy={провести.busy || undefined}
            >
              {провести.busy ? 'Проводим…' : 'Провести'}
            </Button.Root>
          )}
          {можноСторно(t) && !формаСторно && (
            <Button.Root type="button" variant="error" mode="ghost" size="xxsmall" onClick={нажатьСторно}>
              <Button.Icon as={RiArrowGoBackLine} />
              Сторно
            </Button.Root>
          )}
        </div>
      </div>
      <EarlierPress state={провести} />
      <EarlierPress state={сторно} />
      {формаСторно && (
        <div className="flex flex-col gap-2 rounded-lg bg-bg-weak-50 p-3" data-форма-сторно="">
          <TextField
            id={`основание-сторно-${t.id}`}
            label="Основание сторно"
            required
            value={основание}
            onChange={setОснование}
            placeholder="выдали дважды по забытому траншу, возвращаем"
            error={fieldError(сторно.error, 'basis')}
          />
          <p className="text-paragraph-xs text-text-sub-600">
            Обратная запись на {formatRubles(-t.amount)} появится в списке.
            {t.paid_at === null
              ? ' Транш не выдан, поэтому выплаченного и остатка это не касается — просто снимет обязательство.'
              : ' Пока вы не проведёте её датой, выплаченное и остаток не изменятся.'}
          </p>
          <div className="flex gap-2">
            <Button.Root
              type="button"
              variant="error"
              size="xsmall"
              onClick={сторнировать}
              aria-busy={сторно.busy || undefined}
            >
              {сторно.busy ? 'Сторнируем…' : 'Сторнировать'}
            </Button.Root>
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="xsmall"
              onClick={() => setФормаСторно(false)}
            >
              Отмена
            </Button.Root>
          </div>
        </div>
      )}
      <RefusalLine text={провести.refusal ?? сторно.refusal} />
      {провести.doneText && <p className="text-paragraph-xs text-text-sub-600">{провести.doneText}</p>}
      <ServerRefusal error={провести.error} />
      <ServerRefusal error={сторно.error} placed={формаСторно ? ['basis'] : []} />
    </li>
  );
}

const ВИДЫ: { value: ManualTrancheKind; label: string }[] = [
  { value: 'main', label: 'Основная выплата (15-30 числа)' },
  { value: 'weekly', label: 'Недельный транш' },
];

export function ЗавестиТранш({
  row,
  weeks,
  дата,
  датаВыплаты,
}: {
  row: OfficialRowOut;
  weeks: number[];
  дата: string;
  датаВыплаты: ДатаВыплаты;
}) {
  const завести = useOneAction(useAddTranche(), { remember: `official.tranche-new:${row.id}` });
  const [ввод, setВвод] = useState<ВводТранша>(НАЧАЛО);
  const [ошибкаСуммы, setОшибкаСуммы] = useState<string | null>(null);
  const { вид, неделя, сумма, выдан } = ввод;
  const изменить = (правка: Partial<ВводТранша>) => setВвод((в) => ({ ...в, ...правка }));
  const ошибка = (поле: string) => fieldError(завести.error, поле);

  const отправить = () =>
    завести.run(
      (ключ) => {
        const r = суммаТранша(сумма);
        setОшибкаСуммы(r.ok ? null : r.error);
        if (!r.ok) return NOT_SENT;
        const день = выдан ? датаВыплаты() : null;
        if (выдан && день === null) return NOT_SENT;
        return {
          rowId: row.id,
          idempotencyKey: ключТранша(ключ, ввод),
          body: {
            kind: вид,
            amount: r.value as TrancheOut['amount'],
            week_no: вид === 'weekly' ? неделя : null,
            paid_at: день === null ? null : вМоментВыплаты(день),
          },
        };
      },
      { onSuccess: () => setВвод((в) => ({ ...в, сумма: '' })) },
    );

  return (
    <div className="flex flex-col gap-3" data-новый-транш="">
      <EarlierPress state={завести} />
      <SelectField
        id={`вид-транша-${row.id}`}
        label="Вид транша"
        value={вид}
        onChange={(v) => изменить({ вид: v as ManualTrancheKind })}
        options={ВИДЫ}
        placeholder="выберите вид"
        hint="Перенос остатка через эту форму не заводится: его делает только закрытие периода."
        error={ошибка('kind')}
      />
      {вид === 'weekly' && (
        <SelectField
          id={`неделя-транша-${row.id}`}
          label="Неделя"
          value={String(неделя)}
          onChange={(v) => изменить({ неделя: Number(v) })}
          options={weeks.map((n) => ({ value: String(n), label: `Неделя ${n}` }))}
          placeholder="выберите неделю"
          error={ошибка('week_no')}
        />
      )}
      <TextField
        id={`сумма-транша-${row.id}`}
        label="Сумма"
        required
        value={сумма}
        onChange={(v) => изменить({ сумма: v })}
        placeholder="3 000"
        inputMode="decimal"
        error={ошибкаСуммы ?? ошибка('amount')}
      />
      <CheckboxField
        id={`выдан-транш-${row.id}`}
        label={`Сразу отметить выданным на ${formatDateOnly(дата)}`}
        checked={выдан}
        onCheckedChange={(v) => изменить({ выдан: v })}
        hint={
          выдан
            ? 'Транш ляжет выплаченным: остаток уменьшится сразу.'
            : 'Транш ляжет заведённым, но не выданным: остаток он НЕ уменьшит, пока вы его не проведёте.'
        }
      />
      {ошибка('paid_at') && (
        <Hint.Root hasError data-поле="paid_at">
          {ошибка('paid_at')}
        </Hint.Root>
      )}
      <Button.Root
        type="button"
        size="small"
        className="w-fit"
        onClick={отправить}
        aria-busy={завести.busy || undefined}
      >
        {завести.busy ? 'Заводим…' : 'Завести транш'}
      </Button.Root>
      <RefusalLine text={завести.refusal} />
      <ServerRefusal error={завести.error} placed={ПОЛЯ_ТРАНША} />
    </div>
  );
}

const ПОЛЯ_ТРАНША = ['kind', 'week_no', 'amount', 'paid_at'] as const;

export function ОтказОтПереноса({ row }: { row: OfficialRowOut }) {
  const отказаться = useOneAction(useRefuseCarry(), { remember: `official.carry-refusal:${row.id}` });
  const [открыта, setОткрыта] = useState(false);
  const [основание, setОснование] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);

  if (row.carry_refused_basis) {
    return (
      <p className="text-paragraph-sm text-warning-base" data-отказ-переноса="">
        Перенос остатка отменён: {row.carry_refused_basis}. Эти деньги в следующий период не уйдут.
      </p>
    );
  }
  if (!открыта) {
    return (
      <div className="flex flex-col gap-2">
        <EarlierPress state={отказаться} />
        <Button.Root
          type="button"
          variant="neutral"
          mode="lighter"
          size="small"
          className="w-fit"
          onClick={() => setОткрыта(true)}
        >
          Не переносить остаток {formatRubles(row.balance)}
        </Button.Root>
      </div>
    );
  }
  const отправить = () =>
    отказаться.run(
      () => {
        const basis = основание.trim();
        setОшибка(basis.length < 3 ? ТЕКСТЫ_СТРОКИ.основаниеОтказа : null);
        if (basis.length < 3) return NOT_SENT;
        return { rowId: row.id, basis, version: row.version };
      },
      { onSuccess: () => setОткрыта(false) },
    );
  return (
    <div className="flex flex-col gap-2 rounded-lg bg-bg-weak-50 p-3" data-форма-отказа="">
      <EarlierPress state={отказаться} />
      <TextField
        id={`основание-отказа-${row.id}`}
        label="Основание отказа"
        required
        value={основание}
        onChange={setОснование}
        placeholder="человек уволился и рассчитан наличными, переносить нечего"
        error={ошибка ?? fieldError(отказаться.error, 'basis')}
      />
      <p className="text-paragraph-xs text-text-sub-600">
        {formatRubles(row.balance)} останутся в этом периоде и в следующий не уйдут. Отказ пишется в журнал
        вместе с основанием.
      </p>
      <div className="flex gap-2">
        <Button.Root type="button" size="xsmall" onClick={отправить} aria-busy={отказаться.busy || undefined}>
          {отказаться.busy ? 'Отмечаем…' : 'Не переносить'}
        </Button.Root>
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="xsmall"
          onClick={() => setОткрыта(false)}
        >
          Отмена
        </Button.Root>
      </div>
      <RefusalLine text={отказаться.refusal} />
      <ServerRefusal error={отказаться.error} placed={['basis']} />
    </div>
  );
}
