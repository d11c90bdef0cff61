// The debt card («Долг», panel `debt-card:<debt id>`) over the registry: the remainder, what was
// withheld, the schedule in the server's words, the write-off, the schedule change and the history
// of repayments.
// Decisions:
// - The debt is taken from the unfiltered registry request, the very cache entry of the registry
//   screen without filters: the server has no request for one debt, and a second source of one sum
//   is not wanted.
// - When that request failed and nothing is cached, the card shows the failure with «Повторить»,
//   never "Долг не найден": a network fault must not read as a debt that is gone.
// - The actions stand right under the head, none of them primary: the decision is taken looking at
//   the remainder, not after scrolling the history.
// - Without the right to change the schedule the form is replaced by words saying who changes it,
//   never by a greyed button or a hidden form.
// - «Сохранить график» goes through the action layer, remembered by the debt: a second press while
//   the first is pending is refused with words and sends nothing (the request carries no
//   idempotency key, and two equal changes would write two entries to the debt's journal), and a
//   card closed while it travelled says, once reopened, what became of it. The server's field
//   refusals stand under the schedule's fields and under «Почему меняем».
// - "Как гасим" is the server's phrase, never composed here: the unit of the value depends on the
//   type, and a client phrase would one day call six months six roubles.
import { RiCalendarLine, RiUserLine } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import type { DebtOut, RepaymentOut } from '@/shared/api/endpoints/losses';
import type { ListResponse } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { WriteOffDialog } from '@/shared/debts/WriteOffDialog';
import { ПоляГрафика, разобратьГрафик, type СостояниеГрафика } from '@/shared/debts/ПоляГрафика';
import { useDebtScheduleTypes } from '@/shared/dictionaries/debt-schedule-types';
import { useDebtTypes } from '@/shared/dictionaries/debt-types';
import type { ApiError } from '@/shared/errors/api-error';
import { EarlierPress, NOT_SENT, RefusalLine, ServerRefusal, fieldError, useOneAction } from '@/shared/forms';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { countLabel } from '@/shared/text/plural';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { EmptyState, ErrorState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { useDebtsRegistry, useRepayments, useSetDebtSchedule } from '../../queries';
import { датаДня } from '../дата';
import { графикДолга } from '../реестр';

export const WRITE_OFF_PERMISSION = 'core.debt.write_off';
export const EDIT_PERMISSION = 'core.debt.edit';

export const ТЕКСТЫ_ГРАФИКА = {
  нетПрава:
    'График погашения меняет финотдел. Своего доступа к этому у вас нет: попросите их или администратора.',
  основание: 'Основание обязательно: через месяц по нему объясняют, почему удерживают именно столько.',
  ждём: 'График уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.',
} as const;

export const НЕ_НАЙДЕН = {
  title: 'Долг не найден',
  description:
    'Он мог быть погашен и уйти из отбора «только непогашенные», либо его списали. Снимите отбор в реестре и откройте заново.',
} as const;

export function DebtPanel({ id }: { id: string }) {
  const реестр = useDebtsRegistry({});
  if (реестр.data === undefined) {
    if (реестр.isError)
      return (
        <ErrorState subject="реестр долгов" error={реестр.error} onRetry={() => void реестр.refetch()} />
      );
    return (
      <div className="flex flex-col gap-3" aria-label="Загружаем долг">
        <Skeleton className="h-10 w-full" />
        <Skeleton className="h-40 w-full" />
      </div>
    );
  }
  const долг = реестр.data.items.find((d) => d.id === id);
  if (!долг) return <EmptyState title={НЕ_НАЙДЕН.title} description={НЕ_НАЙДЕН.description} />;
  return <DebtCard долг={долг} />;
}

function Поле({ название, children }: { название: string; children: React.ReactNode }) {
  return (
    <div className="flex flex-col gap-0.5">
      <dt className="text-paragraph-xs text-text-sub-600">{название}</dt>
      <dd className="text-paragraph-sm text-text-strong-950">{children}</dd>
    </div>
  );
}

function DebtCard({ долг }: { долг: DebtOut }) {
  const права = useAuthStore((s) => s.permissions);
  const [формаОткрыта, setФормаОткрыта] = useState(false);
  const активен = долг.status === 'active';
  const удержано = долг.initial_amount - долг.outstanding;
  return (
    <div className="flex flex-col gap-5" data-карточка-долга={долг.id}>
      <header className="flex items-start justify-between gap-3">
        <div className="flex min-w-0 flex-col">
          <span className="text-label-md text-text-strong-950">{долг.employee_name}</span>
          <span className="text-paragraph-sm text-text-sub-600">{долг.debt_type_title}</span>
        </div>
        <Badge.Root variant="lighter" size="medium" color={долг.is_blocking ? 'orange' : 'gray'}>
          {долг.status_title || долг.status}
        </Badge.Root>
      </header>
      <div className="flex flex-wrap items-center gap-2">
        {активен && долг.outstanding > 0 && (
          <WriteOffDialog
            долг={долг}
            employeeId={долг.employee_id}
            можно={can(права, WRITE_OFF_PERMISSION)}
          />
        )}
        {активен && (
          <Button.Root
            type="button"
            variant="neutral"
            mode="stroke"
            size="xsmall"
            aria-expanded={формаОткрыта}
            onClick={() => setФормаОткрыта((v) => !v)}
          >
            <Button.Icon as={RiCalendarLine} />
            {формаОткрыта ? 'Не менять график' : 'Изменить график'}
          </Button.Root>
        )}
        <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
          <Link to={`/people/employees/r/${encodeURIComponent(долг.employee_id)}?tab=debts`}>
            <Button.Icon as={RiUserLine} />
            Карточка человека
          </Link>
        </Button.Root>
      </div>
      <dl className="grid grid-cols-2 gap-3">
        <Поле название="Остаток">
          <span className="tabular-nums" data-остаток-долга="">
            {formatRubles(долг.outstanding)}
          </span>
        </Поле>
        <Поле название="Удержано">
          <span className="tabular-nums">
            {formatRubles(удержано)} из {formatRubles(долг.initial_amount)}
          </span>
        </Поле>
        <Поле название="Как гасим">{долг.schedule_note}</Поле>
        <Поле название="Заведён">{датаДня(долг.created_at)}</Поле>
        <Поле название="Основание">
          {долг.basis ? долг.basis : <span className="text-text-soft-400">основание не записано</span>}
        </Поле>
        {долг.description && <Поле название="Описание">{долг.description}</Поле>}
      </dl>
      {формаОткрыта && активен && (
        <ScheduleForm
          key={долг.id}
          долг={долг}
          можно={can(права, EDIT_PERMISSION)}
          закрыть={() => setФормаОткрыта(false)}
        />
      )}
      <RepaymentHistory debtId={долг.id} />
    </div>
  );
}

/** The body's fields the schedule form shows the server's texts under. */
const ПОЛЯ_ГРАФИКА = ['schedule_type', 'schedule_value', 'basis'] as const;

function ScheduleForm({ долг, можно, закрыть }: { долг: DebtOut; можно: boolean; закрыть: () => void }) {
  const способы = useDebtScheduleTypes();
  const типы = useDebtTypes();
  const [график, setГрафик] = useState<СостояниеГрафика>(() => графикДолга(долг));
  const [основание, setОснование] = useState('');
  const [ошибки, setОшибки] = useState<{ тип?: string; значение?: string; основание?: string }>({});
  const сохранить = useOneAction(useSetDebtSchedule(долг.employee_id), {
    pendingText: ТЕКСТЫ_ГРАФИКА.ждём,
    remember: `debts.schedule:${долг.id}`,
  });
  const сервер = (поле: string) => fieldError(сохранить.error, поле);
  const видимые = {
    тип: ошибки.тип ?? сервер('schedule_type'),
    значение: ошибки.значение ?? сервер('schedule_value'),
    основание: ошибки.основание ?? сервер('basis'),
  };

  if (!можно) {
    return (
      <p
        className="rounded-lg bg-bg-weak-50 p-3 text-paragraph-sm text-text-sub-600"
        data-нет-права-графика=""
      >
        {ТЕКСТЫ_ГРАФИКА.нетПрава}
      </p>
    );
  }

  const умолчание = типы.data?.items.find((t) => t.code === долг.debt_type)?.default_schedule_value ?? null;

  const отправить = () => {
    сохранить.run(
      () => {
        const найдено: typeof ошибки = {};
        const разбор = разобратьГрафик(график, способы.data);
        if (!разбор.ok) найдено[разбор.поле] = разбор.ошибка;
        const текст = основание.trim();
        if (текст.length < 3) найдено.основание = ТЕКСТЫ_ГРАФИКА.основание;
        setОшибки(найдено);
        if (!разбор.ok || Object.keys(найдено).length > 0) return NOT_SENT;
        return {
          debtId: долг.id,
          body: { schedule_type: разбор.schedule_type, schedule_value: разбор.schedule_value, basis: текст },
        };
      },
      { onSuccess: закрыть },
    );
  };

  return (
    <form
      noValidate
      className="flex flex-col gap-3 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200"
      aria-label="Новый график погашения"
      onSubmit={(e) => {
        e.preventDefault();
        отправить();
      }}
    >
      <EarlierPress state={сохранить} />
      <ПоляГрафика
        id="debt-panel"
        состояние={график}
        onChange={setГрафик}
        способы={способы.data}
        загружаются={способы.isPending}
        ошибкаСправочника={(способы.error as ApiError | null) ?? null}
        умолчаниеКопеек={умолчание}
        ошибки={видимые}
      />
      <TextField
        id="debt-panel-schedule-basis"
        label="Почему меняем"
        required
        placeholder="договорились гасить за полгода, заявление от 12.09"
        value={основание}
        onChange={setОснование}
        error={видимые.основание ?? null}
        hint="Останется в журнале вместе с прежним и новым условием."
      />
      <ServerRefusal error={сохранить.error} placed={ПОЛЯ_ГРАФИКА} />
      <RefusalLine text={сохранить.refusal} />
      <div className="flex gap-2">
        <Button.Root type="submit" size="small">
          {сохранить.busy ? 'Сохраняем…' : 'Сохранить график'}
        </Button.Root>
        <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={закрыть}>
          Отмена
        </Button.Root>
      </div>
    </form>
  );
}

const УДЕРЖАНИЯ = ['удержание', 'удержания', 'удержаний'] as const;

function RepaymentHistory({ debtId }: { debtId: string }) {
  const история = useRepayments(debtId);
  return (
    <section className="flex flex-col gap-2" aria-label="История удержаний">
      <h3 className="text-label-sm text-text-strong-950">История удержаний</h3>
      <ScreenState<ListResponse<RepaymentOut>>
        data={история.data}
        error={история.error as ApiError | null}
        subject="историю удержаний по долгу"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void история.refetch()}
        loading={<Skeleton className="h-16 w-full" />}
        empty={
          <p className="text-paragraph-sm text-text-sub-600" data-пусто="история-удержаний">
            По этому долгу пока ничего не удерживали. Удержание появится здесь, когда пройдёт ближайший
            расчёт: график применяется при расчёте ведомости, а не в день заведения.
          </p>
        }
      >
        {(d) => (
          <>
            <p className="text-paragraph-sm text-text-sub-600">
              {countLabel(d.items.length, УДЕРЖАНИЯ)} на{' '}
              {formatRubles(d.items.reduce((s, r) => s + r.amount, 0))}
            </p>
            <ul className="flex flex-col divide-y divide-stroke-soft-200 rounded-lg ring-1 ring-inset ring-stroke-soft-200">
              {d.items.map((r) => (
                <li key={r.id} className="flex items-start justify-between gap-3 px-3 py-2">
                  <div className="flex flex-col">
                    <span className="text-paragraph-sm text-text-strong-950">{датаДня(r.created_at)}</span>
                    <span className="text-paragraph-xs text-text-sub-600">
                      {r.payroll_employee_id ? 'из расчёта по ведомости' : 'вне ведомости'}
                    </span>
                  </div>
                  <span className="text-paragraph-sm tabular-nums text-text-strong-950">
                    {formatKopecks(r.amount)}
                  </span>
                </li>
              ))}
            </ul>
          </>
        )}
      </ScreenState>
    </section>
  );
}
