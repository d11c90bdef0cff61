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
// - The new tranche's idempotency key is tied to kind, week, the sum's text and the checkbox: the
//   same inputs after a lost answer return the tranche already made, any change or a success takes
//   a new key, and so does a refusal that made nothing (4xx). The payment date is not an input.
// - A sum is read by the shared money parser, which rounds to whole roubles: "0,40" reads as zero
//   and is refused like any sum of zero.
// - The new-tranche form is `NewTrancheForm` (also exported as `ЗавестиТранш`) and the carry refusal
//   `CarryRefusal` (`ОтказОтПереноса`): the hooks linter takes only Latin capitals for components.
// - Each action refuses a second press while its request is pending, with words, and sends nothing.
import { RiArrowGoBackLine } from '@remixicon/react';
import { useRef, useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { ManualTrancheKind, OfficialRowOut, TrancheOut } from '@/shared/api/endpoints/official';
import { keyRenewsAfter, newIdempotencyKey } from '@/shared/api/idempotency';
import { useAuthStore } from '@/shared/auth/store';
import { formatRubles } from '@/shared/money/format';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { PANEL_OFFICIAL_EMPLOYEE, PANEL_WRITS } from '../../route';
import { ЗАПРОС_В_ПУТИ } from '../PeriodRows';
import { useAddTranche, usePayTranche, useRefuseCarry, useReverseTranche } from '../queries';
import { EDIT_PERMISSION, REVERSE_PERMISSION } from '../права';
import { usePushPanel, useRowFromGrid, вМоментВыплаты } from './context';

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

export interface ФормаТранша {
  ввод: ВводТранша;
  ключ: string;
}

export const новаяФорма = (новый: () => string = newIdempotencyKey): ФормаТранша => ({
  ввод: { вид: 'main', неделя: 1, сумма: '', выдан: false },
  ключ: новый(),
});

/** A change of the inputs: the same values keep the key, any other value takes a new one. */
export function изменитьФорму(
  форма: ФормаТранша,
  правка: Partial<ВводТранша>,
  новый: () => string = newIdempotencyKey,
): ФормаТранша {
  const ввод = { ...форма.ввод, ...правка };
  const тот = (Object.keys(ввод) as (keyof ВводТранша)[]).every((k) => ввод[k] === форма.ввод[k]);
  return тот ? форма : { ввод, ключ: новый() };
}

/** After a success the sum empties and the next tranche is another operation with its own key. */
export const послеУспеха = (форма: ФормаТранша, новый: () => string = newIdempotencyKey): ФормаТранша => ({
  ввод: { ...форма.ввод, сумма: '' },
  ключ: новый(),
});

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
  const [отказ, setОтказ] = useState<string | null>(null);
  const [сУчётомСторно, setСУчётомСторно] = useState(false);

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
                дата={дата}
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
            onChange={(iso) => setДата(iso)}
            hint="Ставится на транш при нажатии «Провести». Заводить транш можно и без даты."
          />
          <NewTrancheForm row={row} weeks={weeks} дата={дата} />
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

      {правит && row.balance > 0 && <CarryRefusal row={row} />}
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
  дата,
  правит,
  сторнирует,
  отказать,
}: {
  t: TrancheOut;
  дата: string;
  правит: boolean;
  сторнирует: boolean;
  отказать: (words: string | null) => void;
}) {
  const провести = usePayTranche();
  const сторно = useReverseTranche();
  const проводим = useRef(false);
  const сторнируем = useRef(false);
  const [формаСторно, setФормаСторно] = useState(false);
  const [основание, setОснование] = useState('');

  const нажатьПровести = () => {
    if (!правит) return отказать(ТЕКСТЫ_СТРОКИ.безПраваПровести);
    if (проводим.current) return отказать(ЗАПРОС_В_ПУТИ);
    отказать(null);
    проводим.current = true;
    провести.mutate(
      { trancheId: t.id, paidAt: вМоментВыплаты(дата) },
      {
        onSettled: () => {
          проводим.current = false;
        },
      },
    );
  };
  const нажатьСторно = () => {
    if (!сторнирует) return отказать(ТЕКСТЫ_СТРОКИ.безПраваСторно);
    отказать(null);
    setФормаСторно(true);
  };
  const сторнировать = () => {
    if (сторнируем.current) return отказать(ЗАПРОС_В_ПУТИ);
    const basis = основание.trim();
    if (basis.length < 3) return отказать(ТЕКСТЫ_СТРОКИ.основаниеСторно);
    отказать(null);
    сторнируем.current = true;
    сторно.mutate(
      { trancheId: t.id, basis },
      {
        onSuccess: () => {
          setФормаСторно(false);
          setОснование('');
        },
        onSettled: () => {
          сторнируем.current = false;
        },
      },
    );
  };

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
            >
              {провести.isPending ? 'Проводим…' : 'Провести'}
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
      {формаСторно && (
        <div className="flex flex-col gap-2 rounded-lg bg-bg-weak-50 p-3" data-форма-сторно="">
          <TextField
            id={`основание-сторно-${t.id}`}
            label="Основание сторно"
            required
            value={основание}
            onChange={setОснование}
            placeholder="выдали дважды по забытому траншу, возвращаем"
          />
          <p className="text-paragraph-xs text-text-sub-600">
            Обратная запись на {formatRubles(-t.amount)} появится в списке.
            {t.paid_at === null
              ? ' Транш не выдан, поэтому выплаченного и остатка это не касается — просто снимет обязательство.'
              : ' Пока вы не проведёте её датой, выплаченное и остаток не изменятся.'}
          </p>
          <div className="flex gap-2">
            <Button.Root type="button" variant="error" size="xsmall" onClick={сторнировать}>
              {сторно.isPending ? 'Сторнируем…' : 'Сторнировать'}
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
      {провести.error != null && <ErrorAlert error={провести.error} />}
      {сторно.error != null && <ErrorAlert error={сторно.error} />}
    </li>
  );
}

const ВИДЫ: { value: ManualTrancheKind; label: string }[] = [
  { value: 'main', label: 'Основная выплата (15-30 числа)' },
  { value: 'weekly', label: 'Недельный транш' },
];

export function NewTrancheForm({ row, weeks, дата }: { row: OfficialRowOut; weeks: number[]; дата: string }) {
  const завести = useAddTranche();
  const [форма, setФорма] = useState(() => новаяФорма());
  const [ошибкаСуммы, setОшибкаСуммы] = useState<string | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const заводим = useRef(false);
  const { вид, неделя, сумма, выдан } = форма.ввод;
  const изменить = (правка: Partial<ВводТранша>) => setФорма((ф) => изменитьФорму(ф, правка));

  const отправить = () => {
    if (заводим.current) return setОтказ(ЗАПРОС_В_ПУТИ);
    setОтказ(null);
    const r = суммаТранша(сумма);
    if (!r.ok) return setОшибкаСуммы(r.error);
    setОшибкаСуммы(null);
    заводим.current = true;
    const ключ = форма.ключ;
    завести.mutate(
      {
        rowId: row.id,
        idempotencyKey: ключ,
        body: {
          kind: вид,
          amount: r.value as TrancheOut['amount'],
          week_no: вид === 'weekly' ? неделя : null,
          paid_at: выдан ? вМоментВыплаты(дата) : null,
        },
      },
      {
        onSuccess: () => setФорма((ф) => (ф.ключ === ключ ? послеУспеха(ф) : ф)),
        onError: (error) => {
          if (keyRenewsAfter(error))
            setФорма((ф) => (ф.ключ === ключ ? { ...ф, ключ: newIdempotencyKey() } : ф));
        },
        onSettled: () => {
          заводим.current = false;
        },
      },
    );
  };

  return (
    <div className="flex flex-col gap-3" data-новый-транш="">
      <SelectField
        id={`вид-транша-${row.id}`}
        label="Вид транша"
        value={вид}
        onChange={(v) => изменить({ вид: v as ManualTrancheKind })}
        options={ВИДЫ}
        placeholder="выберите вид"
        hint="Перенос остатка через эту форму не заводится: его делает только закрытие периода."
      />
      {вид === 'weekly' && (
        <SelectField
          id={`неделя-транша-${row.id}`}
          label="Неделя"
          value={String(неделя)}
          onChange={(v) => изменить({ неделя: Number(v) })}
          options={weeks.map((n) => ({ value: String(n), label: `Неделя ${n}` }))}
          placeholder="выберите неделю"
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
        error={ошибкаСуммы}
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
      <Button.Root type="button" size="small" className="w-fit" onClick={отправить}>
        {завести.isPending ? 'Заводим…' : 'Завести транш'}
      </Button.Root>
      {отказ && <p className="text-paragraph-sm text-warning-base">{отказ}</p>}
      {завести.error != null && <ErrorAlert error={завести.error} />}
    </div>
  );
}

export function CarryRefusal({ row }: { row: OfficialRowOut }) {
  const отказаться = useRefuseCarry();
  const [открыта, setОткрыта] = useState(false);
  const [основание, setОснование] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);
  const отмечаем = useRef(false);

  if (row.carry_refused_basis) {
    return (
      <p className="text-paragraph-sm text-warning-base" data-отказ-переноса="">
        Перенос остатка отменён: {row.carry_refused_basis}. Эти деньги в следующий период не уйдут.
      </p>
    );
  }
  if (!открыта) {
    return (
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
    );
  }
  const отправить = () => {
    if (отмечаем.current) return setОшибка(ЗАПРОС_В_ПУТИ);
    const basis = основание.trim();
    if (basis.length < 3) return setОшибка(ТЕКСТЫ_СТРОКИ.основаниеОтказа);
    setОшибка(null);
    отмечаем.current = true;
    отказаться.mutate(
      { rowId: row.id, basis, version: row.version },
      {
        onSuccess: () => setОткрыта(false),
        onSettled: () => {
          отмечаем.current = false;
        },
      },
    );
  };
  return (
    <div className="flex flex-col gap-2 rounded-lg bg-bg-weak-50 p-3" data-форма-отказа="">
      <TextField
        id={`основание-отказа-${row.id}`}
        label="Основание отказа"
        required
        value={основание}
        onChange={setОснование}
        placeholder="человек уволился и рассчитан наличными, переносить нечего"
        error={ошибка}
      />
      <p className="text-paragraph-xs text-text-sub-600">
        {formatRubles(row.balance)} останутся в этом периоде и в следующий не уйдут. Отказ пишется в журнал
        вместе с основанием.
      </p>
      <div className="flex gap-2">
        <Button.Root type="button" size="xsmall" onClick={отправить}>
          {отказаться.isPending ? 'Отмечаем…' : 'Не переносить'}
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
      {отказаться.error != null && <ErrorAlert error={отказаться.error} />}
    </div>
  );
}

export const ЗавестиТранш = NewTrancheForm;
export const ОтказОтПереноса = CarryRefusal;
