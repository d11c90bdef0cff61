// The panel "Заявка подотчёта": one claim shown large with its receipt and its decision (accept,
// return or reject while submitted; reverse with a basis once accepted), following its new state.
// Decisions:
// - The receipt is fetched with the session's token and shown from a local address; a claim
//   without one says the person marked it so. "Причина решения" shows only after a decision.
// - A reversal shows its consequences in a sheet; an accepted claim has no "Изменить", since a
//   money record is only reversed.
// - Presses are checked in order (right, decision in flight, the text); buttons never grey out
//   for a missing right but say whom to ask; any non-empty text will do.
// - One action of the layer per claim, remembered under it, so one decision at a time; a refusal
//   finding the claim as asked is told as done with the state's title, never its code. Its press
//   shares the claim's latch with the queue's row and bulk and the card's reversal: a rejection
//   held here, the panel closed, once let the row send an acceptance of the same claim.
// - Enter does nothing (no form), so typing a reason never rejects by a stray key.
// - Server data is shown with care: an unshowable sum marks its place, an unknown state its code
//   in grey, texts isolated and wrapped, a claim without its receipt list reads as receiptless.
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { ClaimOut } from '@/shared/api/endpoints/accountable';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { EarlierPress, fieldError, NOT_SENT, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { formatDateOnly } from '@/shared/time/format';
import * as Alert from '@/shared/ui/alert';
import { AttachmentImage } from '@/shared/ui/attachment';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { КЕГЛЬ_ВЕЛИЧИНЫ } from '@/shared/ui/metric';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { cnExt } from '@/utils/cn';
import { CLAIM_STATUS_TITLES, тонЗаявки } from '../dictionaries';
import { ВНЕШНИЙ_ТЕКСТ, вФразе, названиеКода, сумма, суммаВТексте, текст } from '../показ';
import { claimRecord, decisionAlreadyDone, useClaim, useDecideClaim, type РешениеПоЗаявке } from '../queries';
import { PANEL_CLAIM } from '../route';
import { ПРИЧИНА_ОБЯЗАТЕЛЬНА, РЕШЕНИЕ_В_ПУТИ } from '../views/ClaimRow';
import { ResultLine, type FormResult } from './AmountField';

export const ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ = {
  безПраваСторно:
    'Сторно принятой заявки делают руководство и администратор. Скопируйте ссылку на эту заявку из адресной строки и передайте им.',
  безПрава: 'Принимать и отклонять заявки может финансовый отдел.',
  ждём: РЕШЕНИЕ_В_ПУТИ,
  основаниеСторно:
    'Основание сторно обязательно: без него в журнале останется отмена без единого слова о том, почему.',
  безЧека: 'Расход без подтверждающего документа: человек отметил это явно.',
  нетАдреса:
    'Адрес снимка не пришёл вместе с заявкой. Запись о чеке есть, открыть его нечем — сообщите администратору.',
} as const;

const ПРАВО: Readonly<Record<РешениеПоЗаявке, string>> = {
  accept: 'core.accountable.claim_accept',
  reject: 'core.accountable.claim_reject',
  return: 'core.accountable.claim_reject',
  reverse: 'core.accountable.reverse',
};

/** The body fields whose server texts stand under the panel's reason or basis. */
const ПОЛЯ_РЕШЕНИЯ = ['reason', 'basis'] as const;

/** What stops a decision before it is sent, in the panel's order (a decision in flight is the layer's); null when it may go. */
export function отказРешения(
  decision: РешениеПоЗаявке,
  права: readonly string[],
  текст: string,
): { где: 'строка' | 'поле'; текст: string } | null {
  if (!can(права, ПРАВО[decision]))
    return {
      где: 'строка',
      текст: decision === 'reverse' ? ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.безПраваСторно : ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.безПрава,
    };
  if (decision !== 'accept' && текст.trim() === '')
    return {
      где: 'поле',
      текст: decision === 'reverse' ? ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.основаниеСторно : ПРИЧИНА_ОБЯЗАТЕЛЬНА,
    };
  return null;
}

export function итогРешения(ответ: ClaimOut): FormResult {
  const остаток =
    ответ.balance_after != null ? ` Остаток человека стал ${суммаВТексте(ответ.balance_after)}.` : '';
  return {
    text: `Состояние заявки: ${названиеКода(CLAIM_STATUS_TITLES, ответ.status)}.${остаток}`,
    tone: 'success',
  };
}

/** The line about the recipient's debt, when the claim created one. */
export function строкаДолга(c: ClaimOut): string | null {
  if (!c.debt_id) return null;
  const основа = c.debt_annulled
    ? 'Долг получателя аннулирован вместе со сторно заявки.'
    : 'При приёмке получателю заведён долг на эту сумму.';
  const удержано =
    c.debt_repaid !== null && c.debt_repaid > 0
      ? ` По нему уже удержано ${суммаВТексте(c.debt_repaid)} — возврат этих денег оформляется отдельно.`
      : '';
  return `${основа}${удержано}`;
}

export function ClaimPanel({ id, onClose }: PanelContentProps) {
  const claim = useClaim(id);
  return (
    <ScreenState
      data={claim.data}
      error={claim.error as ApiError | null}
      subject="заявку подотчёта"
      isEmpty={() => false}
      empty={null}
      onRetry={() => void claim.refetch()}
      loading={<Skeleton className="h-60 w-full" />}
    >
      {(c) => <ClaimView claim={c} onClose={onClose} />}
    </ScreenState>
  );
}

function Поле({ подпись, children }: { подпись: string; children: unknown }) {
  return (
    <div className="flex min-w-0 flex-col gap-0.5">
      <dt className="text-paragraph-xs text-text-sub-600">{подпись}</dt>
      <dd className={cnExt('text-paragraph-sm text-text-strong-950', ВНЕШНИЙ_ТЕКСТ)}>{текст(children)}</dd>
    </div>
  );
}

function ClaimView({ claim, onClose }: { claim: ClaimOut; onClose: () => void }) {
  const права = useAuthStore((s) => s.permissions);
  const action = useOneAction(useDecideClaim(), {
    pendingText: ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.ждём,
    recordText: ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.ждём,
    remember: `money.${PANEL_CLAIM}:${claim.id}`,
    alreadyDone: decisionAlreadyDone,
  });
  const [текст, setТекст] = useState('');
  const [ошибкаПоля, setОшибкаПоля] = useState<string | null>(null);
  const [итог, setИтог] = useState<FormResult | null>(null);
  const подана = claim.status === 'submitted';
  const принята = claim.status === 'accepted';
  const чек = claim.receipts?.[0];
  const долг = строкаДолга(claim);

  const нажать = (decision: РешениеПоЗаявке) => {
    const нельзя = отказРешения(decision, права, текст);
    if (нельзя?.где === 'строка') return action.refuse(нельзя.текст);
    action.run(
      (key) => {
        setОшибкаПоля(нельзя?.текст ?? null);
        if (нельзя) return NOT_SENT;
        setИтог(null);
        return { claimId: claim.id, decision, reason: текст.trim(), idempotencyKey: key };
      },
      {
        records: [claimRecord(claim.id)],
        onSuccess: (ответ) => {
          setИтог(ответ ? итогРешения(ответ) : null);
          setТекст('');
        },
      },
    );
  };
  const поле = {
    value: текст,
    onChange: (v: string) => {
      setТекст(v);
      setОшибкаПоля(null);
    },
  };

  return (
    <div className="flex flex-col gap-4" data-заявка-панель={claim.id}>
      {чек ? (
        <AttachmentImage
          url={чек.url || null}
          alt={`Чек по заявке «${вФразе(claim.title)}»`}
          что="чек"
          нетАдреса={ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.нетАдреса}
        />
      ) : (
        <Alert.Root variant="lighter" status="information" size="small">
          <Alert.Icon />
          {ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.безЧека}
        </Alert.Root>
      )}
      <div className="flex flex-wrap items-center gap-3">
        <span
          className={cnExt(КЕГЛЬ_ВЕЛИЧИНЫ.важный, 'tabular-nums text-text-strong-950')}
          data-сумма-заявки=""
        >
          {сумма(claim.amount, 'amount', claim.id, formatRubles)}
        </span>
        <Badge.Root variant="lighter" size="medium" color={тонЗаявки(claim.status)}>
          {названиеКода(CLAIM_STATUS_TITLES, claim.status)}
        </Badge.Root>
      </div>
      <dl className="flex flex-col gap-2">
        <Поле подпись="Наименование">{claim.title}</Поле>
        <Поле подпись="Категория">{claim.category_title}</Поле>
        <Поле подпись="Подотчётное лицо">{claim.person_name}</Поле>
        <Поле подпись="Кому выдано">
          {claim.recipient_name ?? 'получатель не указан: встречной проводки не будет'}
        </Поле>
        <Поле подпись="Дата траты">
          {claim.spent_at ? formatDateOnly(claim.spent_at) : 'не указана, взята дата подачи'}
        </Поле>
        {!подана && (
          <Поле подпись="Причина решения">
            {claim.reject_reason ?? 'решение вынесено без письменной причины'}
          </Поле>
        )}
      </dl>
      {долг && (
        <Alert.Root variant="lighter" status="information" size="small">
          <Alert.Icon />
          {долг}
        </Alert.Root>
      )}
      <EarlierPress state={action} />
      {подана && (
        <TextField
          id="claim-reason"
          label="Причина отклонения или возврата"
          placeholder="чек нечитаемый, пришлите заново"
          {...поле}
          error={ошибкаПоля ?? fieldError(action.error, 'reason') ?? null}
          hint="Для приёмки не нужна. Для отклонения и возврата обязательна."
        />
      )}
      {принята && (
        <>
          <TextField
            id="claim-basis"
            label="Основание сторно"
            placeholder="расход отнесён не на то юрлицо"
            {...поле}
            error={ошибкаПоля ?? fieldError(action.error, 'basis') ?? null}
          />
          <Alert.Root variant="lighter" status="warning" size="small">
            <Alert.Icon />
            {`Что произойдёт: заявка останется в списке перечёркнутой, рядом появится обратная запись на ${суммаВТексте(claim.amount)}, а остаток ${вФразе(claim.person_name)} увеличится на эту же сумму. Отменить сторно нельзя — оно само и есть отмена.`}
          </Alert.Root>
        </>
      )}
      <RefusalLine text={action.refusal} />
      <ServerRefusal error={action.error} placed={ПОЛЯ_РЕШЕНИЯ} />
      <ResultLine result={итог ?? (action.doneText ? { text: action.doneText, tone: 'success' } : null)} />
      <div className="flex flex-wrap items-center gap-2">
        {подана && (
          <>
            <Button.Root
              variant="primary"
              mode="filled"
              size="small"
              type="button"
              aria-busy={action.busy || undefined}
              onClick={() => нажать('accept')}
            >
              {action.busy ? 'Принимаем…' : 'Принять'}
            </Button.Root>
            <Button.Root
              variant="neutral"
              mode="stroke"
              size="small"
              type="button"
              onClick={() => нажать('return')}
            >
              Вернуть на доработку
            </Button.Root>
            <Button.Root
              variant="error"
              mode="stroke"
              size="small"
              type="button"
              onClick={() => нажать('reject')}
            >
              Отклонить
            </Button.Root>
          </>
        )}
        {принята && (
          <Button.Root
            variant="error"
            mode="stroke"
            size="small"
            type="button"
            onClick={() => нажать('reverse')}
          >
            Сторнировать
          </Button.Root>
        )}
        <Button.Root variant="neutral" mode="ghost" size="small" type="button" onClick={onClose}>
          Закрыть
        </Button.Root>
      </div>
    </div>
  );
}
