// «Тарифы: чего не хватает» (panel `sheet-tariff`, id a month or a month~site): the month's
// assignments that have nothing to accrue from, with a period sum and a norm to type or paste
// from the company's workbook per assignment, written as one batch with one basis and one date.
// Decisions:
// - Pasting never writes: «Разложить по строкам» only fills the fields and says how many lines
//   landed, which were not found and which are ambiguous; writing is the separate press, after the
//   person has seen the filled fields. A second paste merges over what was typed (rows it does not
//   hit keep their values) and replaces the report.
// - The norm is asked, never derived: beside the fields stand the hours by the timesheet and, when
//   the server has one, the person's previous decision on the same site, applied only by a press.
// - Every check runs before sending and the first failing one is the one sentence shown, naming the
//   person; nothing is sent then, and every entry is kept.
// - «Записать тариф» goes through the action layer: a second press while the write is pending, or
//   after its success until the list is read again, is refused in words and sends nothing. The
//   write carries no key on purpose (a repeat with the same numbers is a new entry of the rate
//   history), so only the latch keeps a double press from recording the change twice.
// - The server's texts stand under the fields they name: the date, the basis, and each item's sum
//   and norm under the row that item was built from.
// - After a write the entries, the paste report and the pasted text are cleared; the basis and the
//   date stay (the next batch of the same month takes the same ones). The result stays below the
//   list, also when the list has become empty.
// - The right is checked on pressing, not by greying: without it the list shows and can be filled,
//   and the press says who may write.
import { RiCheckboxCircleFill, RiCloseCircleFill } from '@remixicon/react';
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { BulkRateOut, IncompleteRateOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import { EarlierPress, fieldError, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { formatHours } from '@/shared/hours/format';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatPeriodKey, formatPeriodTitle } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import { DateField } from '@/shared/ui/date-field';
import { EmptyState, ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { TextArea } from '@/shared/ui/text-area';
import { TextField } from '@/shared/ui/text-field';
import { useChangeRateBulk, useIncompleteRate } from '../queries';
import { месяцИОбъект } from './ид-панели';
import {
  ПРАВО_ТАРИФА,
  разложить,
  разобратьТарифы,
  собрать,
  type ОтчётВставки,
  type Черновик,
} from './вставка-тарифов';

export const ВВЕДЕНИЕ_ТАРИФОВ =
  'Пока у назначения нет суммы за период и нормы часов, начислять не из чего: ведомость по такому человеку не считается, и месяц не утвердить. Норму задаёте вы — вывести её из данных нельзя, поэтому рядом показано, сколько человек отработал по табелю.';

export const ТАРИФ_ЗАПИСЫВАЕТСЯ = 'Тариф уже записывается, ждём ответ сервера. Второй раз не отправляем.';

const ОБРАЗЕЦ = 'Ершов Н.\t85 000\t744\nБелкин Д.\t62 000\t372';
const СТРОКУ: PluralForms = ['строку', 'строки', 'строк'];
const СПОРНЫХ: PluralForms = ['строка', 'строки', 'строк'];

const ПУСТО: Черновик = { сумма: '', норма: '' };

/** "Легло в 3 строки, не нашли 1 строку, спорных 1 строка". */
export function строкаОтчёта(отчёт: ОтчётВставки): string {
  let т = `Легло в ${countLabel(отчёт.легло, СТРОКУ)}`;
  if (отчёт.неНашли.length > 0) т += `, не нашли ${countLabel(отчёт.неНашли.length, СТРОКУ)}`;
  if (отчёт.спорные.length > 0) т += `, спорных ${countLabel(отчёт.спорные.length, СПОРНЫХ)}`;
  return т;
}

/** Site, post and what is missing, then the timesheet's hours. */
export function подписьНазначения(r: IncompleteRateOut): string {
  const часы = r.hours_fact ? ` · по табелю ${formatHours(r.hours_fact)} ч` : ' · смен в табеле нет';
  return `${[r.site_name, r.post_name, r.missing].join(' · ')}${часы}`;
}

export function TariffPanel({ id }: Pick<PanelContentProps, 'id'>) {
  const { месяц, объект } = месяцИОбъект(id);
  const названиеМесяца = formatPeriodTitle(месяц).toLocaleLowerCase('ru');
  const список = useIncompleteRate(месяц, объект);
  const запись = useOneAction(useChangeRateBulk(), {
    remember: `payroll.tariffs:${id}`,
    pendingText: ТАРИФ_ЗАПИСЫВАЕТСЯ,
  });
  const права = useAuthStore((s) => s.permissions);

  const [черновики, setЧерновики] = useState<Record<string, Черновик>>({});
  const [основание, setОснование] = useState('');
  const [сДаты, setСДаты] = useState(() => `${formatPeriodKey(месяц)}-01`);
  const [вставка, setВставка] = useState('');
  const [вставкаОткрыта, setВставкаОткрыта] = useState(false);
  const [отчёт, setОтчёт] = useState<ОтчётВставки | null>(null);
  const [итог, setИтог] = useState<BulkRateOut | null>(null);
  /** The assignments of the last batch sent, in its order: the server names an item by its place. */
  const [отправлено, setОтправлено] = useState<readonly string[]>([]);

  const строки = список.data?.items ?? [];

  const поставить = (assignmentId: string, поле: keyof Черновик, значение: string) =>
    setЧерновики((было) => ({
      ...было,
      [assignmentId]: { ...(было[assignmentId] ?? ПУСТО), [поле]: значение },
    }));

  const разложитьВставку = () => {
    const { черновики: новые, отчёт: новый } = разложить(разобратьТарифы(вставка), строки);
    setЧерновики((было) => ({ ...было, ...новые }));
    setОтчёт(новый);
  };

  const записать = () => {
    const собрано = собрать(черновики, строки, {
      можноПравить: can(права, ПРАВО_ТАРИФА),
      основание,
      сДаты,
    });
    if ('отказ' in собрано) return запись.refuse(собрано.отказ);
    запись.run(
      () => {
        setОтправлено(собрано.items.map((i) => i.assignment_id));
        return { effective_from: сДаты, basis: основание.trim(), items: собрано.items };
      },
      {
        onSuccess: (ответ) => {
          if (ответ) setИтог(ответ);
          setЧерновики({});
          setОтчёт(null);
          setВставка('');
        },
      },
    );
  };
  const поляПункта = отправлено.flatMap((_, i) => [`items.${i}.period_amount`, `items.${i}.norm_hours`]);
  const ошибкаПункта = (assignmentId: string, поле: 'period_amount' | 'norm_hours') => {
    const i = отправлено.indexOf(assignmentId);
    return i < 0 ? undefined : fieldError(запись.error, `items.${i}.${поле}`);
  };

  return (
    <div className="flex flex-col gap-4" data-тарифы={id}>
      <p className="text-paragraph-sm text-text-sub-600">{ВВЕДЕНИЕ_ТАРИФОВ}</p>
      {список.data ? (
        строки.length === 0 ? (
          <EmptyState
            icon={RiCheckboxCircleFill}
            title="Тариф заполнен везде"
            description={`За ${названиеМесяца} назначений без суммы за период и нормы часов не осталось. Пересчитайте период — суммы появятся.`}
          />
        ) : (
          <>
            <p className="text-label-sm text-text-strong-950" data-сводка-тарифов="">
              {список.data.summary}
            </p>
            <section className="flex flex-col gap-2" data-вставка-тарифов="">
              {!вставкаОткрыта ? (
                <div>
                  <Button.Root
                    type="button"
                    variant="neutral"
                    mode="stroke"
                    size="xsmall"
                    onClick={() => setВставкаОткрыта(true)}
                  >
                    Вставить из книги
                  </Button.Root>
                </div>
              ) : (
                <>
                  <p className="text-paragraph-sm text-text-sub-600">
                    Три колонки в таком порядке: фамилия, сумма за период, норма часов. Порядок задан жёстко и
                    не угадывается: из двух чисел в строке нельзя надёжно понять, где деньги, а где часы.
                  </p>
                  <TextArea
                    id="tariff-paste"
                    label="Вставьте из Excel"
                    rows={5}
                    monospace
                    value={вставка}
                    placeholder={ОБРАЗЕЦ}
                    onChange={setВставка}
                  />
                  <div>
                    <Button.Root
                      type="button"
                      variant="neutral"
                      mode="stroke"
                      size="small"
                      onClick={разложитьВставку}
                    >
                      Разложить по строкам
                    </Button.Root>
                  </div>
                  {отчёт && (
                    <div className="flex flex-col gap-1 text-paragraph-sm" data-отчёт-вставки="">
                      <p className="text-label-sm text-text-strong-950">{строкаОтчёта(отчёт)}</p>
                      <p className="text-text-sub-600">
                        Пока только заполнили поля — ничего не записано. Проверьте и нажмите «Записать».
                      </p>
                      {отчёт.неНашли.map((л, i) => (
                        <p key={`н${i}`} className="text-text-sub-600" data-не-нашли="">
                          · не нашли в списке: {л}
                        </p>
                      ))}
                      {отчёт.спорные.map((л, i) => (
                        <p key={`с${i}`} className="text-text-sub-600" data-спорная="">
                          · однофамильцы, разберите руками: {л}
                        </p>
                      ))}
                    </div>
                  )}
                </>
              )}
            </section>
            <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Назначения без тарифа">
              {строки.map((r) => (
                <Назначение
                  key={r.assignment_id}
                  строка={r}
                  черновик={черновики[r.assignment_id] ?? ПУСТО}
                  поставить={(поле, значение) => поставить(r.assignment_id, поле, значение)}
                  ошибкаСуммы={ошибкаПункта(r.assignment_id, 'period_amount')}
                  ошибкаНормы={ошибкаПункта(r.assignment_id, 'norm_hours')}
                />
              ))}
            </ul>
            <section
              className="flex flex-col gap-3 border-t border-stroke-soft-200 pt-4"
              data-запись-тарифа=""
            >
              <div className="flex flex-wrap items-end gap-3">
                <div className="w-40">
                  <DateField
                    id="tariff-from"
                    label="Тариф действует с"
                    value={сДаты}
                    onChange={(iso) => setСДаты(iso)}
                    error={fieldError(запись.error, 'effective_from')}
                  />
                </div>
                <div className="min-w-48 flex-1">
                  <TextField
                    id="tariff-basis"
                    label="Основание"
                    value={основание}
                    onChange={setОснование}
                    placeholder={`тариф за ${названиеМесяца} по книге заказчика`}
                    error={fieldError(запись.error, 'basis')}
                  />
                </div>
                <Button.Root type="button" size="small" onClick={записать}>
                  {запись.busy ? 'Записываем…' : 'Записать тариф'}
                </Button.Root>
              </div>
              <p className="text-paragraph-xs text-text-sub-600">
                Основание и дата — одни на всю пачку: писать одно и то же основание у каждого человека никто
                не станет, а без основания тариф не меняется. Ведомости, уже созданные за месяцы раньше этой
                даты, тариф не заполнит: вносите прошлый месяц — ставьте дату с его первого числа.
              </p>
            </section>
          </>
        )
      ) : список.error ? (
        <ErrorState
          subject="назначения без тарифа"
          error={список.error}
          onRetry={() => void список.refetch()}
        />
      ) : (
        <Skeleton className="h-40 w-full" />
      )}
      <EarlierPress state={запись} />
      <RefusalLine text={запись.refusal} />
      <ServerRefusal error={запись.error} placed={['effective_from', 'basis', ...поляПункта]} />
      {итог && <ИтогТарифов итог={итог} />}
    </div>
  );
}

function Назначение({
  строка: r,
  черновик,
  поставить,
  ошибкаСуммы,
  ошибкаНормы,
}: {
  строка: IncompleteRateOut;
  черновик: Черновик;
  поставить: (поле: keyof Черновик, значение: string) => void;
  ошибкаСуммы?: string;
  ошибкаНормы?: string;
}) {
  const естьПрежнее = r.suggested_period_amount != null && Boolean(r.suggested_norm_hours);
  return (
    <li className="flex flex-col gap-2 py-3" data-строка-тарифа={r.assignment_id}>
      <div className="flex flex-col">
        <span className="text-label-sm text-text-strong-950">{r.employee_name}</span>
        <span className="text-paragraph-xs text-text-sub-600">{подписьНазначения(r)}</span>
      </div>
      <div className="flex flex-wrap items-end gap-3">
        <div className="w-36">
          <TextField
            id={`tariff-amount-${r.assignment_id}`}
            label="Сумма за период"
            inputMode="decimal"
            value={черновик.сумма}
            onChange={(v) => поставить('сумма', v)}
            error={ошибкаСуммы}
          />
        </div>
        <div className="w-28">
          <TextField
            id={`tariff-norm-${r.assignment_id}`}
            label="Норма часов"
            inputMode="decimal"
            value={черновик.норма}
            onChange={(v) => поставить('норма', v)}
            error={ошибкаНормы}
          />
        </div>
        {естьПрежнее && (
          <Button.Root
            type="button"
            variant="neutral"
            mode="ghost"
            size="xsmall"
            onClick={() => {
              поставить('сумма', formatKopecks(r.suggested_period_amount));
              поставить('норма', r.suggested_norm_hours!);
            }}
          >
            Как было: {formatRubles(r.suggested_period_amount)} / {formatHours(r.suggested_norm_hours)}
          </Button.Root>
        )}
      </div>
    </li>
  );
}

function ИтогТарифов({ итог }: { итог: BulkRateOut }) {
  return (
    <section className="flex flex-col gap-2" role="status" data-итог-тарифов="">
      <p className="flex items-center gap-1.5 text-label-sm text-text-strong-950">
        <RiCheckboxCircleFill className="size-5 shrink-0 text-success-base" aria-hidden />
        {итог.summary}
      </p>
      {итог.applied > 0 && (
        <p className="text-paragraph-sm text-text-sub-600">
          Теперь пересчитайте период — суммы появятся в ведомостях.
        </p>
      )}
      {итог.skipped.length > 0 && (
        <ul className="flex flex-col gap-1 text-paragraph-sm">
          {итог.skipped.map((s) => (
            <li
              key={s.assignment_id}
              className="flex items-start gap-1.5"
              data-пропущено-тарифа={s.assignment_id}
            >
              <RiCloseCircleFill className="mt-0.5 size-4 shrink-0 text-error-base" aria-hidden />
              <span>
                <strong className="text-label-sm text-text-strong-950">{s.label}</strong> — {s.reason}
              </span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
