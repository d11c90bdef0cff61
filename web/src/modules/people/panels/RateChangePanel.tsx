// The panel "Изменение тарифа" (`asgn-rate:<assignment id>`): a new tariff of one assignment from a
// date, with its written basis, and the tariff's history below the form.
// Decisions:
// - The current tariff is not preloaded: the whole pair is entered, from "От суммы за период",
//   since a half-copied pair (new amount, old norm) is how a wrong rate reaches the pay sheet.
// - The basis is mandatory, as on the server.
// - Changing a tariff is its own right (`core.rate.edit`), apart from keeping cards; without it the
//   form fills in and the press explains.
// - The history is asked and drawn only with `core.rate.view`, never a loading form for ever.
// - A norm line shows the old norm and the arrow only when one exists and differs as text.
// - One key per filled form; success closes the panel; the press outlives it
//   (`people.rate:<assignment id>`).
// - Each history entry stands in its own boundary; the basis is isolated and wraps. An older entry
//   may come without its basis, as the contract lets it: it says «основание не записано».
import { useState } from 'react';
import type { RateChangeOut } from '@/shared/api/endpoints/people';
import type { ApiError } from '@/shared/errors/api-error';
import type { PanelContentProps } from '@/layout/panel-registry';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { formatHours } from '@/shared/hours/format';
import { formatRateWholeRubles, formatRateRubles, formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import {
  buildRateValues,
  EMPTY_RATE_FORM,
  RateFields,
  rateServerErrors,
  безОшибки,
  type RateErrors,
} from '../components/RateFields';
import { ПОЛЯ_РЕЖИМА } from '../components/rate-values';
import { ПРАВО_ИСТОРИИ_ТАРИФА, ПРАВО_ТАРИФА } from '../components/права-назначений';
import { rateModeTitle } from '../dictionaries';
import { useRateChangeMutation, useRateChangesQuery } from '../queries';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { дата, необязательное, текст, ТекстСервера } from '../показ';
import { DASH } from '@/shared/money/decimal';

export const ТЕКСТЫ_ТАРИФА_ПАНЕЛИ = {
  безПрава:
    'Права на тарифы у вас нет: форму можно заполнить, но изменение не сохранится. Это отдельное право, его выдаёт администратор.',
  отказБезПрава:
    'Менять тариф может тот, у кого есть право на тарифы. Это отдельное право: деньги двигает не тот же человек, что ведёт карточки. Попросите администратора выдать его.',
  ждём: 'Изменение уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.',
  день: 'Укажите, с какого дня действует новый тариф.',
  основание:
    'Основание обязательно: через полгода никто не вспомнит, почему тариф изменился, а в ведомости это будут видеть все.',
} as const;

/** The three lines of one history entry. */
export function строкиИстории(r: RateChangeOut): [string, string, string] {
  let ставка = `ставка ${formatRateWholeRubles(r.old_hourly_rate)} → ${formatRateRubles(r.new_hourly_rate)}/час`;
  if (r.new_period_amount !== null && r.new_period_amount !== undefined)
    ставка += `, сумма за период ${formatRubles(r.new_period_amount)}`;
  if (r.new_norm_hours !== undefined && r.new_norm_hours !== null) {
    const старая = r.old_norm_hours;
    ставка +=
      старая !== undefined && старая !== null && старая !== r.new_norm_hours
        ? `, норма ${formatHours(старая)} → ${formatHours(r.new_norm_hours)} ч`
        : `, норма ${formatHours(r.new_norm_hours)} ч`;
  }
  const записано = необязательное(r, 'basis', текст)?.trim();
  const основание = записано ? `основание: ${записано}` : 'основание не записано';
  return [`с ${дата(r.effective_from) ?? DASH} · ${rateModeTitle(r.rate_mode)}`, ставка, основание];
}

function Изменение({ r }: { r: RateChangeOut }) {
  const [когда, что, почему] = строкиИстории(r);
  return (
    <>
      <span className="text-label-sm text-text-strong-950">{когда}</span>
      <span className="text-text-strong-950">{что}</span>
      <ТекстСервера className="text-paragraph-xs text-text-sub-600">{почему}</ТекстСервера>
    </>
  );
}

function RateHistory({ id }: { id: string }) {
  const история = useRateChangesQuery(id);
  return (
    <section className="flex flex-col gap-2" data-история-тарифа="">
      <h3 className="text-label-sm text-text-strong-950">История тарифа</h3>
      <ScreenState
        data={история.data}
        error={история.error as ApiError | null}
        subject="история тарифа"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void история.refetch()}
        loading={<Skeleton className="h-16 w-full" />}
        empty={
          <p className="text-paragraph-sm text-text-sub-600">
            Тариф ни разу не менялся: действует тот, что задали при постановке на объект.
          </p>
        }
      >
        {(d) => (
          <ul className="flex flex-col gap-3">
            {d.items.map((r, i) => (
              <li key={r?.id ?? i} className="flex flex-col gap-0.5 text-paragraph-sm" data-изменение={r?.id}>
                <RecordBoundary resetKey={r} record={r?.id}>
                  <Изменение r={r} />
                </RecordBoundary>
              </li>
            ))}
          </ul>
        )}
      </ScreenState>
    </section>
  );
}

export function RateChangePanel({ id, onClose }: PanelContentProps) {
  const права = useAuthStore((s) => s.permissions);
  const можно = can(права, ПРАВО_ТАРИФА);
  const видитИсторию = can(права, ПРАВО_ИСТОРИИ_ТАРИФА);
  const изменить = useRateChangeMutation(id);
  const action = useOneAction(изменить, {
    pendingText: ТЕКСТЫ_ТАРИФА_ПАНЕЛИ.ждём,
    remember: `people.rate:${id}`,
  });
  const сервер = (name: string) => fieldError(action.error, name);
  const [с, setС] = useState(todayIso);
  const [тариф, setТариф] = useState(EMPTY_RATE_FORM);
  const [основание, setОснование] = useState('');
  const [ошибки, setОшибки] = useState<{ с?: string; основание?: string }>({});
  const [ошибкиТарифа, setОшибкиТарифа] = useState<RateErrors>({});

  const отправить = () =>
    action.run(
      (key) => {
        const найдено: typeof ошибки = {};
        if (!с) найдено.с = ТЕКСТЫ_ТАРИФА_ПАНЕЛИ.день;
        if (!основание.trim()) найдено.основание = ТЕКСТЫ_ТАРИФА_ПАНЕЛИ.основание;
        const значения = buildRateValues(тариф);
        setОшибки(найдено);
        setОшибкиТарифа(значения.ok ? {} : значения.errors);
        if (Object.keys(найдено).length > 0 || !значения.ok) return NOT_SENT;
        return { тело: { effective_from: с, basis: основание.trim(), ...значения.values }, ключПовтора: key };
      },
      { onSuccess: () => onClose() },
    );

  return (
    <div className="flex flex-col gap-6">
      <PanelForm
        label="Изменение тарифа"
        action={action}
        onSubmit={отправить}
        onCancel={onClose}
        noRight={
          можно
            ? null
            : { warning: ТЕКСТЫ_ТАРИФА_ПАНЕЛИ.безПрава, refusal: ТЕКСТЫ_ТАРИФА_ПАНЕЛИ.отказБезПрава }
        }
        fields={['effective_from', 'basis', ...ПОЛЯ_РЕЖИМА[тариф.mode]]}
        submitText="Изменить тариф"
        busyText="Сохраняем…"
      >
        <DateField
          id={`тариф-с-${id}`}
          label="Действует с"
          required
          value={с}
          onChange={(v) => {
            setС(v);
            setОшибки(({ с: _, ...rest }) => rest);
          }}
          error={ошибки.с ?? сервер('effective_from')}
          hint="Прежний тариф действует до этого дня: расчёт за прошлые периоды не поедет."
        />
        <RateFields
          idPrefix={`тариф-${id}`}
          value={тариф}
          onChange={(next, edited) => {
            setТариф(next);
            setОшибкиТарифа((e) => безОшибки(e, edited));
          }}
          errors={{ ...rateServerErrors(action.error, тариф.mode), ...ошибкиТарифа }}
        />
        <TextField
          id={`тариф-основание-${id}`}
          label="Основание изменения"
          required
          placeholder="Например: повышение по итогам вахты, приказ № 14"
          value={основание}
          onChange={(v) => {
            setОснование(v);
            setОшибки(({ основание: _, ...rest }) => rest);
          }}
          error={ошибки.основание ?? сервер('basis')}
          hint="Обязательно. Останется в истории тарифа рядом со старым и новым значением."
        />
      </PanelForm>
      {видитИсторию && <RateHistory id={id} />}
    </div>
  );
}
