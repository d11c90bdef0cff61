// The review panel («Разбор замечаний»): what stands in the way of closing, by name, with carrying
// out every due tranche of the period in one confirmed step.
// Decisions:
// - Every section names its rows, each with its sum and a way into the row: a count is work, not
//   an answer. Headings use the server's counters.
// - The first section lists the rows that have a tranche to carry out, not the rows whose planned
//   sum is non-zero: an entered tranche and its entered reversal cancel out to zero, and that row
//   would otherwise be carried out without being listed.
// - The tranches to carry out are every undated tranche that is not reversed, entered reversal
//   records included (carry-overs are closing's bookkeeping, never paid). The window names the
//   ordinary ones and the reversal records apart: the latter reduce what was paid.
// - The overpayment heading is a magnitude, so the sums under it are too.
// - The window keeps its answer until it is closed; closing clears it, so a window opened again
//   offers «Провести» for what is left (the skipped tranches, for instance).
// - The payment date is checked before the window opens and again on its press, with the error
//   under the date field: a half-typed date once threw inside the press, said nothing, and left
//   every later press refused as if a request were on its way.
// - The bulk call goes through the action layer, remembered by the period: a second press while it
//   is pending sends nothing and says so, and a window closed meanwhile, opened again, says what
//   became of it.
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { BulkPayOut, OfficialRowOut, TrancheOut } from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { EarlierPress, NOT_SENT, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import * as Modal from '@/shared/ui/modal';
import { ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { PANEL_TRANCHES } from '../../route';
import { useGrid, usePayTranches } from '../queries';
import { ТРАНШИ } from '../TotalsBar';
import { EDIT_PERMISSION } from '../права';
import { usePushPanel, вМоментВыплаты, ошибкаДатыВыплаты } from './context';
import { можноПровести } from './TranchesPanel';

const ОБРАТНЫЕ: PluralForms = ['обратная запись', 'обратные записи', 'обратных записей'];
const БЕЗ_ПРАВА = 'Проводить транши может финансовый отдел или администратор.';

/** Every tranche of the period to carry out, in row order. */
export function траншиКПроведению(rows: readonly OfficialRowOut[]): TrancheOut[] {
  return rows.flatMap((r) => r.tranches.filter(можноПровести));
}

/** The two lines of the window: the ordinary tranches and, apart, the reversal records. */
export function составПроведения(tranches: readonly TrancheOut[]) {
  const обычные = tranches.filter((t) => t.reversal_of_id === null);
  const обратные = tranches.filter((t) => t.reversal_of_id !== null);
  const сумма = (list: TrancheOut[]) => list.reduce((s, t) => s + t.amount, 0);
  return {
    обычные: { n: обычные.length, сумма: сумма(обычные) },
    обратные: { n: обратные.length, сумма: сумма(обратные) },
  };
}

/** The answer in words: "Проведено 3, уже были отмечены раньше: 1. Не легло 1: … — …." */
export function итогПроведения(answer: Pick<BulkPayOut, 'paid' | 'already_paid' | 'skipped'>): string {
  let words = `Проведено ${answer.paid}`;
  if (answer.already_paid > 0) words += `, уже были отмечены раньше: ${answer.already_paid}`;
  if (answer.skipped.length > 0)
    words += `. Не легло ${answer.skipped.length}: ${answer.skipped.map((s) => `${s.label} — ${s.reason}`).join('; ')}`;
  return `${words}.`;
}

interface Раздел {
  ключ: string;
  заголовок: string;
  текст: string;
  строки: OfficialRowOut[];
  сумма: (r: OfficialRowOut) => number;
}

export function ReviewPanel({ id }: PanelContentProps) {
  const сетка = useGrid(id);
  const права = useAuthStore((s) => s.permissions);
  const положить = usePushPanel();
  const [дата, setДата] = useState(() => todayIso());
  const [датаНабрана, setДатаНабрана] = useState('');
  const [ошибкаДаты, setОшибкаДаты] = useState<string | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const [окно, setОкно] = useState(false);
  const датаВыплаты = (): string | null => {
    const ошибка = ошибкаДатыВыплаты(дата, датаНабрана);
    setОшибкаДаты(ошибка);
    return ошибка ? null : дата;
  };
  const data = сетка.data && сетка.data.period.id === id ? сетка.data : undefined;

  if (!data) {
    if (сетка.error) {
      return (
        <ErrorState
          subject="строки официального периода"
          error={сетка.error}
          onRetry={() => void сетка.refetch()}
        />
      );
    }
    return (
      <div className="flex flex-col gap-3">
        <Skeleton className="h-16 w-full" />
        <Skeleton className="h-40 w-full" />
      </div>
    );
  }

  const { review, rows } = data;
  const кПроведению = траншиКПроведению(rows);
  const разделы: Раздел[] = [
    {
      ключ: 'заведено',
      заголовок: `Заведено, но не проведено: ${review.unpaid_tranches} на ${formatRubles(review.unpaid_total)}`,
      текст:
        'Пока дата выплаты не стоит, остаток эти деньги не уменьшают. Закрыть период с ними нельзя: в закрытом периоде провести их будет нечем.',
      строки: rows.filter((r) => r.tranches.some(можноПровести)),
      сумма: (r) => r.planned,
    },
    {
      ключ: 'переплаты',
      заголовок: `Переплаты: ${review.overpaid_rows} на ${formatRubles(review.overpaid_total)}`,
      текст:
        'Выдали больше начисленного. Переносом это не является и в следующий период не уйдёт — разбирается вручную.',
      строки: rows.filter((r) => r.balance < 0),
      сумма: (r) => -r.balance,
    },
    {
      ключ: 'перенос',
      заголовок: `Пришло переносом: ${review.carried_in_rows} на ${formatRubles(review.carried_in_total)}`,
      текст:
        'Это непогашенный остаток прошлого периода. Процент по исполнительному документу к нему не применяется: удержание уже сделали там, где деньги начислялись.',
      строки: rows.filter((r) => r.is_carried_in),
      сумма: (r) => r.payable,
    },
    {
      ключ: 'отказы',
      заголовок: `Отказы от переноса: ${review.refused_rows} на ${formatRubles(review.refused_total)}`,
      текст: 'Эти деньги в новый период не уйдут. Основание записано в журнал.',
      строки: rows.filter((r) => r.carry_refused_basis),
      сумма: (r) => r.balance,
    },
    {
      ключ: 'реквизиты',
      заголовок: `Без реквизитов: ${review.no_details_rows}`,
      текст: 'Строки в состоянии «уточнить реквизиты». Закрытию они не мешают, но деньги по ним не уйдут.',
      строки: rows.filter((r) => r.state === 'check_details'),
      сумма: (r) => r.balance,
    },
  ];

  const нажатьПровестиВсе = () => {
    if (!can(права, EDIT_PERMISSION) || !data.can_edit) return setОтказ(data.blocked_reason ?? БЕЗ_ПРАВА);
    setОтказ(null);
    if (датаВыплаты() !== null) setОкно(true);
  };

  return (
    <div className="flex flex-col gap-5" data-разбор-панель={id}>
      <div className="flex flex-col gap-1">
        <p className="text-label-lg text-text-strong-950">{data.period.title}</p>
        <p className="text-paragraph-sm text-text-sub-600">
          {review.nothing_to_check ? 'Проверять нечего: замечаний по периоду нет.' : review.summary}
        </p>
        {review.nothing_to_check && (
          <p className="text-paragraph-sm text-text-sub-600">
            Непроведённых траншей, переплат, отказов от переноса и строк без реквизитов нет. Закрытию периода
            ничего не мешает.
          </p>
        )}
      </div>
      {отказ && (
        <p role="alert" className="text-paragraph-sm text-warning-base">
          {отказ}
        </p>
      )}
      {разделы.map(
        (раздел, i) =>
          (i === 0 ? кПроведению.length > 0 : раздел.строки.length > 0) && (
            <section key={раздел.ключ} className="flex flex-col gap-2" data-раздел={раздел.ключ}>
              <h3 className="text-label-md text-text-strong-950">{раздел.заголовок}</h3>
              <p className="text-paragraph-xs text-text-sub-600">{раздел.текст}</p>
              {i === 0 && (
                <div className="flex flex-wrap items-end gap-3">
                  <DateField
                    id={`дата-разбора-${id}`}
                    label="Дата выплаты"
                    value={дата}
                    onChange={(iso, набрано) => {
                      setДата(iso);
                      setДатаНабрана(набрано);
                      setОшибкаДаты(null);
                    }}
                    error={ошибкаДаты}
                  />
                  <Button.Root type="button" size="small" onClick={нажатьПровестиВсе}>
                    Провести все · {countLabel(кПроведению.length, ТРАНШИ)}
                  </Button.Root>
                </div>
              )}
              <ul className="flex flex-col divide-y divide-stroke-soft-200 rounded-lg ring-1 ring-inset ring-stroke-soft-200">
                {раздел.строки.map((r) => (
                  <li key={r.id}>
                    <button
                      type="button"
                      className="flex w-full items-start justify-between gap-3 px-3 py-2 text-left hover:bg-bg-weak-50"
                      onClick={() => положить(PANEL_TRANCHES, r.id)}
                    >
                      <span className="flex min-w-0 flex-col">
                        <span className="text-paragraph-sm text-text-strong-950">{r.employee_name}</span>
                        {r.review_reason && (
                          <span className="text-paragraph-xs text-text-sub-600">{r.review_reason}</span>
                        )}
                      </span>
                      <span className="shrink-0 text-paragraph-sm tabular-nums">
                        {formatRubles(раздел.сумма(r))}
                      </span>
                    </button>
                  </li>
                ))}
              </ul>
            </section>
          ),
      )}
      {окно && (
        <BulkPayWindow
          periodId={id}
          tranches={кПроведению}
          дата={дата}
          датаВыплаты={датаВыплаты}
          закрыть={() => setОкно(false)}
        />
      )}
    </div>
  );
}

function BulkPayWindow({
  periodId,
  tranches,
  дата,
  датаВыплаты,
  закрыть,
}: {
  periodId: string;
  tranches: TrancheOut[];
  дата: string;
  датаВыплаты: () => string | null;
  закрыть: () => void;
}) {
  const провести = usePayTranches(periodId);
  const действие = useOneAction(провести, { remember: `official.bulk-pay:${periodId}` });
  // The tranches are fixed when the window opens: the grid refreshes behind it after the answer.
  const [состав] = useState(() => ({ ids: tranches.map((t) => t.id), ...составПроведения(tranches) }));
  const ответ = провести.data;

  const нажать = () =>
    действие.run(() => {
      const день = датаВыплаты();
      return день === null ? NOT_SENT : { trancheIds: состав.ids, paidAt: вМоментВыплаты(день) };
    });
  const закрытьОкно = () => {
    действие.clear();
    провести.reset();
    закрыть();
  };

  return (
    <Modal.Root open onOpenChange={(open) => !open && закрытьОкно()}>
      <Modal.Content>
        <Modal.Header title="Отметить транши выплаченными?" />
        <Modal.Body
          className="flex flex-col gap-2 text-paragraph-sm text-text-strong-950"
          data-окно-проведения=""
        >
          <p>
            {countLabel(состав.обычные.n, ТРАНШИ)} на {formatRubles(состав.обычные.сумма)}, дата выплаты{' '}
            {formatDateOnly(дата)}.
          </p>
          {состав.обратные.n > 0 && (
            <p>
              Из них {countLabel(состав.обратные.n, ОБРАТНЫЕ)} на {formatRubles(состав.обратные.сумма)} — они
              уменьшат выплаченное и вернут остаток.
            </p>
          )}
          <p className="text-text-sub-600">
            Дата выплаты ставится один раз и назад не отматывается. Ошиблись — снимать придётся сторно, с
            основанием.
          </p>
          {ответ && (
            <p role="status" className="text-label-sm" data-итог-проведения="">
              {итогПроведения(ответ)}
            </p>
          )}
          <EarlierPress state={действие} />
          <RefusalLine text={действие.refusal} />
          <ServerRefusal error={действие.error} />
        </Modal.Body>
        <Modal.Footer>
          <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={закрытьОкно}>
            {ответ ? 'Закрыть окно' : 'Отмена'}
          </Button.Root>
          {!ответ && (
            <Button.Root type="button" size="small" onClick={нажать} aria-busy={действие.busy || undefined}>
              {действие.busy ? 'Проводим…' : 'Провести'}
            </Button.Root>
          )}
        </Modal.Footer>
      </Modal.Content>
    </Modal.Root>
  );
}
