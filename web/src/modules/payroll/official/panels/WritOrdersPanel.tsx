// The writ-order panel («Исполнительные документы»): a person's enforcement documents, in force or
// not, and a new one.
// Decisions:
// - A failed list shows only its error state, never "no documents": a withholding the bailiffs
//   ordered must not look absent because a request failed.
// - The percent is checked on its text: a comma becomes a point, then one to three digits with up
//   to two decimals, and the value is compared with 100 as whole hundredths read from the digits,
//   never through a floating-point number ("1e1" and "0x10" are refused by the pattern first).
// - Both rules of the form are tested at once and each refusal stands under its field; nothing is
//   sent while either fails. "Отмена" keeps what was typed, a success empties all but the start date.
// - Both dates are checked before sending: an empty or half-typed «Действует с» is refused, and a
//   half-typed «Действует по» too, since the field gives out nothing for it and nothing means
//   open-ended (a document once went out as open-ended for «31.12.20» and with `date_from` '').
// - A document does not change the period's rows by itself; the form says how the percent gets there.
// - The write goes through the action layer with the form's idempotency key, remembered by the
//   person: a second press while it travels is refused with words, and the panel opened again
//   says what became of a press made before it was closed. The server's field texts stand under
//   their fields.
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { WritOrderOut } from '@/shared/api/endpoints/official';
import { decimalString } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import {
  EarlierPress,
  NOT_SENT,
  RefusalLine,
  ServerRefusal,
  fieldError,
  useOneAction,
} from '@/shared/forms';
import { ДАТА_ПО_НЕДОПИСАНА, датаПоНедописана } from '@/shared/people/последний-день';
import { ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { formatPercent } from '../columns';
import { useCreateWritOrder, useGrid, useWritOrders } from '../queries';
import { EDIT_PERMISSION } from '../права';
import { useCurrentPeriodId } from './context';

const ДОКУМЕНТЫ: PluralForms = [
  'исполнительный документ',
  'исполнительных документа',
  'исполнительных документов',
];

export const ТЕКСТЫ_ДОКУМЕНТА = {
  процент: 'Процент пишется числом от 0 до 100: 25, 50, 70.',
  основание:
    'Основание обязательно: удержание из зарплаты без записанной причины не объяснить ни человеку, ни проверке.',
  начало: 'Укажите, с какого дня действует документ: без этого удержание не к чему привязать.',
  началоНедописано: 'Дата набрана не целиком или такой даты нет. Допишите её как 01.08.2026.',
  конецНедописан: ДАТА_ПО_НЕДОПИСАНА,
} as const;

const ДЕНЬ = /^\d{4}-\d{2}-\d{2}$/;

/** The field errors of the two dates: the ISO values and what was typed. */
export function ошибкиДат(с: string, сНабрано: string, по: string, поНабрано: string) {
  return {
    ...(ДЕНЬ.test(с)
      ? {}
      : { с: /\d/.test(сНабрано) ? ТЕКСТЫ_ДОКУМЕНТА.началоНедописано : ТЕКСТЫ_ДОКУМЕНТА.начало }),
    ...(датаПоНедописана(по, поНабрано) ? { по: ТЕКСТЫ_ДОКУМЕНТА.конецНедописан } : {}),
  };
}

const ПОЛЯ_ДОКУМЕНТА = ['percent', 'document_number', 'basis', 'date_from', 'date_to'] as const;

const ПРОЦЕНТ = /^(\d{1,3})(?:\.(\d{1,2}))?$/;

/** The percent as it is sent ("12,5" → "12.5"), or null when it is not a number above 0 and at most 100. */
export function процентДокумента(text: string): string | null {
  const value = text.trim().replace(',', '.');
  const m = ПРОЦЕНТ.exec(value);
  if (!m) return null;
  const сотых = Number(m[1]) * 100 + Number((m[2] ?? '').padEnd(2, '0'));
  return сотых > 0 && сотых <= 10_000 ? value : null;
}

export function WritOrdersPanel({ id }: PanelContentProps) {
  const документы = useWritOrders(id, false);
  const periodId = useCurrentPeriodId();
  const сетка = useGrid(periodId);
  const правит = can(
    useAuthStore((s) => s.permissions),
    EDIT_PERMISSION,
  );
  const items = документы.data?.items;
  const имя =
    items?.[0]?.employee_name ||
    сетка.data?.rows.find((r) => r.employee_id === id)?.employee_name ||
    'Человек';

  return (
    <div className="flex flex-col gap-4" data-панель-документов={id}>
      <div className="flex flex-col gap-1">
        <p className="text-label-lg text-text-strong-950">{имя}</p>
        <p className="text-paragraph-sm text-text-sub-600">
          Процент считается от полной официальной суммы и вычитается до формирования траншей.
        </p>
      </div>
      {документы.isError && (
        <ErrorState
          subject="исполнительные документы человека"
          error={документы.error}
          onRetry={() => void документы.refetch()}
        />
      )}
      {!items && документы.isPending && <Skeleton className="h-24 w-full" />}
      {items &&
        (items.length === 0 ? (
          <p className="text-paragraph-sm text-text-sub-600">
            Исполнительных документов у этого человека нет. Пока их нет, удержание не считается, и вся
            официальная сумма идёт к выдаче.
          </p>
        ) : (
          <section className="flex flex-col gap-2">
            <h3 className="text-label-md text-text-strong-950">{countLabel(items.length, ДОКУМЕНТЫ)}</h3>
            {items.map((d) => (
              <Документ key={d.id} d={d} />
            ))}
          </section>
        ))}
      {правит && <NewWritOrderForm employeeId={id} />}
    </div>
  );
}

function Документ({ d }: { d: WritOrderOut }) {
  return (
    <div
      className="flex flex-col gap-1 rounded-lg p-3 ring-1 ring-inset ring-stroke-soft-200"
      data-документ={d.id}
    >
      <div className="flex items-center gap-2">
        <span className="text-label-md tabular-nums text-text-strong-950">{formatPercent(d.percent)}</span>
        <Badge.Root variant="lighter" color={d.is_active ? 'green' : 'gray'} size="small">
          {d.is_active ? 'Действует' : 'Не действует'}
        </Badge.Root>
      </div>
      <p className="text-paragraph-sm text-text-strong-950">{d.basis}</p>
      <p className="text-paragraph-xs text-text-sub-600">
        № {d.document_number ?? 'без номера'} · с {formatDateOnly(d.date_from)}
        {d.date_to ? ` по ${formatDateOnly(d.date_to)}` : ' бессрочно'}
      </p>
    </div>
  );
}

function NewWritOrderForm({ employeeId }: { employeeId: string }) {
  const завести = useOneAction(useCreateWritOrder(), { remember: `official.writ-new:${employeeId}` });
  const [открыта, setОткрыта] = useState(false);
  const [процент, setПроцент] = useState('');
  const [номер, setНомер] = useState('');
  const [основание, setОснование] = useState('');
  const [с, setС] = useState(() => todayIso());
  const [сНабрано, setСНабрано] = useState('');
  const [по, setПо] = useState('');
  const [поНабрано, setПоНабрано] = useState('');
  const [ошибки, setОшибки] = useState<{ процент?: string; основание?: string; с?: string; по?: string }>({});
  const сервер = (поле: string) => fieldError(завести.error, поле);

  if (!открыта) {
    return (
      <div className="flex flex-col gap-2">
        <EarlierPress state={завести} />
        <Button.Root
          type="button"
          variant="primary"
          mode="lighter"
          size="small"
          className="w-fit"
          onClick={() => setОткрыта(true)}
        >
          Завести исполнительный документ
        </Button.Root>
      </div>
    );
  }

  const отправить = () =>
    завести.run(
      (idempotencyKey) => {
        const percent = процентДокумента(процент);
        const basis = основание.trim();
        const новые = {
          ...(percent === null ? { процент: ТЕКСТЫ_ДОКУМЕНТА.процент } : {}),
          ...(basis.length < 3 ? { основание: ТЕКСТЫ_ДОКУМЕНТА.основание } : {}),
          ...ошибкиДат(с, сНабрано, по, поНабрано),
        };
        setОшибки(новые);
        if (percent === null || Object.keys(новые).length > 0) return NOT_SENT;
        return {
          idempotencyKey,
          body: {
            employee_id: employeeId,
            percent: decimalString(percent),
            basis,
            date_from: с,
            date_to: по || null,
            document_number: номер.trim() || null,
          },
        };
      },
      {
        onSuccess: () => {
          setОткрыта(false);
          setПроцент('');
          setНомер('');
          setОснование('');
          setПо('');
          setПоНабрано('');
        },
      },
    );

  return (
    <div className="flex flex-col gap-3 rounded-lg bg-bg-weak-50 p-3" data-новый-документ="">
      <EarlierPress state={завести} />
      <TextField
        id={`процент-документа-${employeeId}`}
        label="Процент удержания"
        required
        value={процент}
        onChange={setПроцент}
        placeholder="70"
        inputMode="decimal"
        hint="От 0 до 100. Считается от полной официальной суммы человека."
        error={ошибки.процент ?? сервер('percent')}
      />
      <TextField
        id={`номер-документа-${employeeId}`}
        label="Номер документа"
        value={номер}
        onChange={setНомер}
        placeholder="ИП 70431/25/39062"
        error={сервер('document_number')}
      />
      <TextField
        id={`основание-документа-${employeeId}`}
        label="Основание"
        required
        value={основание}
        onChange={setОснование}
        placeholder="постановление судебного пристава об удержании алиментов"
        error={ошибки.основание ?? сервер('basis')}
      />
      <DateField
        id={`документ-с-${employeeId}`}
        label="Действует с"
        required
        value={с}
        onChange={(iso, набрано) => {
          setС(iso);
          setСНабрано(набрано);
        }}
        error={ошибки.с ?? сервер('date_from')}
      />
      <DateField
        id={`документ-по-${employeeId}`}
        label="Действует по"
        value={по}
        onChange={(iso, набрано) => {
          setПо(iso);
          setПоНабрано(набрано);
        }}
        hint="Пусто — бессрочно."
        error={ошибки.по ?? сервер('date_to')}
      />
      <div className="flex gap-2">
        <Button.Root type="button" size="small" onClick={отправить} aria-busy={завести.busy || undefined}>
          {завести.busy ? 'Заводим…' : 'Завести документ'}
        </Button.Root>
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="small"
          onClick={() => setОткрыта(false)}
        >
          Отмена
        </Button.Root>
      </div>
      <p className="text-paragraph-xs text-text-sub-600">
        Документ сам по себе строки периода не меняет. Чтобы процент встал в строки, нажмите «Проставить
        проценты» в шапке экрана.
      </p>
      <RefusalLine text={завести.refusal} />
      <ServerRefusal error={завести.error} placed={ПОЛЯ_ДОКУМЕНТА} />
    </div>
  );
}
