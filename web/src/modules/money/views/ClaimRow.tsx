// One claim of the acceptance queue: the mark, the receipt thumbnail, the open area (amount,
// title, who spent, to whom, category, day) and, for a submitted claim, the decision bar under it
// with the reason typed in place for a rejection or a return.
// Decisions:
// - The open area is one button with the list-row marker, so arrows walk from claim to claim and
//   Enter opens one, never stopping on the decision buttons.
// - The bar stands on its own line, right-aligned, never covering the title; "Принять" is
//   outlined, since the queue's one filled action is the bulk button.
// - Rejection and return open the reason panel under the row, focus in the field; a reason of
//   spaces sends nothing; a refusal keeps the text.
// - The status badge shows only for a claim not submitted. The tail is ordered by importance
//   (who spent, to whom, category, day), since a narrow row cuts it.
// - While its decision travels, the row's buttons say so and a press is refused in words under
//   the row, with its own failure there. A bad field fails only its own place.
import { useEffect, useState } from 'react';
import type { ClaimOut } from '@/shared/api/endpoints/accountable';
import { fieldError, NOT_SENT, RefusalLine, ServerRefusal, type ActionState } from '@/shared/forms';
import { isolate } from '@/shared/text/isolate';
import { formatDateOnly } from '@/shared/time/format';
import { МенюДействий } from '@/shared/ui/action-menu';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import * as Checkbox from '@/shared/ui/checkbox';
import { ПРИЗНАК_СТРОКИ } from '@/shared/ui/list-row';
import { TextField } from '@/shared/ui/text-field';
import { cnExt } from '@/utils/cn';
import { titleWhenCut } from '@/utils/title-when-cut';
import { ReceiptThumb } from '../components/ReceiptThumb';
import { CLAIM_STATUS_TITLES, тонЗаявки } from '../dictionaries';
import { ВНЕШНИЙ_ТЕКСТ, названиеКода, сумма, текст } from '../показ';

export type РешениеСПричиной = 'reject' | 'return';

export const РЕШЕНИЯ: Readonly<
  Record<
    РешениеСПричиной,
    {
      поле: string;
      подсказка: string;
      пример: string;
      кнопка: string;
      ждём: string;
      тон: 'error' | 'primary';
    }
  >
> = {
  reject: {
    поле: 'Причина отклонения',
    подсказка: 'Человек увидит её в приложении. Сумма останется висеть на нём.',
    пример: 'расход не по работе',
    кнопка: 'Отклонить',
    ждём: 'Отклоняем…',
    тон: 'error',
  },
  return: {
    поле: 'Что исправить',
    подсказка: 'Человек увидит это в приложении и пришлёт заявку заново.',
    пример: 'чек нечитаемый, пришлите заново',
    кнопка: 'Вернуть',
    ждём: 'Возвращаем…',
    тон: 'primary',
  },
};

export const ПРИЧИНА_ОБЯЗАТЕЛЬНА = 'Причина обязательна: человеку в поле надо понять, что исправить.';

/** The refusal of a press while a decision on the same claim travels. */
export const РЕШЕНИЕ_В_ПУТИ = 'Решение уже отправлено, ждём ответ сервера.';

/** The tail line: who spent, to whom, the category and the day of spending. */
export function хвостЗаявки(c: ClaimOut): string {
  const кому = c.recipient_name ? ` → ${isolate(текст(c.recipient_name))}` : '';
  const день = c.spent_at ? ` · ${formatDateOnly(c.spent_at)}` : '';
  return `${isolate(текст(c.person_name))}${кому} · ${isolate(текст(c.category_title))}${день}`;
}

export interface ClaimRowProps {
  claim: ClaimOut;
  checked: boolean;
  /** The press of this very row: its decision in flight, its refusal and its failure. */
  press: Pick<ActionState, 'refusal' | 'error'> & { busy: boolean };
  canDecide: boolean;
  canReject: boolean;
  onToggle: (checked: boolean) => void;
  onAccept: () => void;
  /** Sends a reasoned decision; `reason` answers the trimmed reason, or NOT_SENT after showing why. */
  onDecide: (decision: РешениеСПричиной, reason: () => string | typeof NOT_SENT) => void;
  onOpen: () => void;
}

export function ClaimRow({
  claim,
  checked,
  press,
  canDecide,
  canReject,
  onToggle,
  onAccept,
  onDecide,
  onOpen,
}: ClaimRowProps) {
  const [решение, setРешение] = useState<РешениеСПричиной | null>(null);
  const [нажато, setНажато] = useState<'accept' | РешениеСПричиной | null>(null);
  const [причина, setПричина] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);
  const полеId = `claim-reason-${claim.id}`;
  const название = текст(claim.title);
  const поданa = claim.status === 'submitted';
  const идёт = (что: 'accept' | РешениеСПричиной) => press.busy && нажато === что;

  useEffect(() => {
    if (решение) document.getElementById(полеId)?.focus();
  }, [решение, полеId]);

  const открыть = (что: РешениеСПричиной) => {
    setРешение(что);
    setПричина('');
    setОшибка(null);
  };
  const принять = () => {
    if (!press.busy) setНажато('accept');
    onAccept();
  };
  const решить = () => {
    if (!решение) return;
    if (!press.busy) setНажато(решение);
    onDecide(решение, () => {
      const текст = причина.trim();
      setОшибка(текст === '' ? ПРИЧИНА_ОБЯЗАТЕЛЬНА : null);
      return текст === '' ? NOT_SENT : текст;
    });
  };
  const слова = решение ? РЕШЕНИЯ[решение] : null;

  return (
    <li className="border-b border-stroke-soft-200" data-заявка={claim.id}>
      <div className="flex min-w-0 items-start gap-3 px-4 py-2">
        <div className="flex h-10 shrink-0 items-center">
          <Checkbox.Root
            checked={checked}
            onCheckedChange={(v) => onToggle(v === true)}
            aria-label={`Отметить заявку «${isolate(название)}»`}
          />
        </div>
        <ReceiptThumb
          url={claim.receipts?.[0]?.thumb_url ?? null}
          alt={`Чек по заявке «${isolate(название)}»`}
        />
        <button
          type="button"
          {...{ [ПРИЗНАК_СТРОКИ]: '' }}
          onClick={onOpen}
          className={cnExt(
            'flex min-w-0 flex-1 flex-col items-start gap-0.5 rounded-md text-left outline-none',
            'focus-visible:ring-2 focus-visible:ring-primary-base',
          )}
        >
          <span
            className={cnExt(
              'text-label-lg tabular-nums text-text-strong-950',
              claim.status === 'reversed' && 'line-through',
            )}
          >
            {сумма(claim.amount, 'amount', claim.id)}
          </span>
          <span
            className={cnExt('w-full truncate text-label-sm text-text-strong-950', ВНЕШНИЙ_ТЕКСТ)}
            onMouseEnter={titleWhenCut}
          >
            {название}
          </span>
          <span className="w-full truncate text-paragraph-xs text-text-sub-600" onMouseEnter={titleWhenCut}>
            {хвостЗаявки(claim)}
          </span>
        </button>
        {!поданa && (
          <Badge.Root variant="lighter" size="medium" color={тонЗаявки(claim.status)}>
            {названиеКода(CLAIM_STATUS_TITLES, claim.status)}
          </Badge.Root>
        )}
      </div>
      {поданa && (canDecide || canReject) && (
        <div className="flex flex-wrap items-center justify-end gap-2 px-4 pb-2">
          {canDecide && (
            <>
              <Button.Root
                variant="primary"
                mode="stroke"
                size="xxsmall"
                type="button"
                aria-busy={идёт('accept') || undefined}
                onClick={принять}
              >
                {идёт('accept') ? 'Принимаем…' : 'Принять'}
              </Button.Root>
              <Button.Root variant="neutral" mode="stroke" size="xxsmall" type="button" onClick={onOpen}>
                Разобрать
              </Button.Root>
            </>
          )}
          {canReject && (
            <МенюДействий
              подпись={название}
              пункты={[
                { подпись: 'Вернуть на доработку', выполнить: () => открыть('return') },
                { подпись: 'Отклонить с причиной', выполнить: () => открыть('reject'), опасное: true },
              ]}
            />
          )}
        </div>
      )}
      {поданa && !canDecide && !canReject && (
        <p className="px-4 pb-2 text-right text-paragraph-xs text-text-soft-400">на проверке у финотдела</p>
      )}
      {решение && слова && (
        <div className="flex flex-col gap-2 px-4 pb-3" data-причина={решение}>
          <TextField
            id={полеId}
            label={слова.поле}
            required
            placeholder={слова.пример}
            value={причина}
            onChange={(v) => {
              setПричина(v);
              setОшибка(null);
            }}
            error={ошибка ?? fieldError(press.error, 'reason') ?? null}
            hint={слова.подсказка}
          />
          <div className="flex items-center justify-end gap-2">
            <Button.Root
              variant="neutral"
              mode="ghost"
              size="xxsmall"
              type="button"
              onClick={() => setРешение(null)}
            >
              Отмена
            </Button.Root>
            <Button.Root
              variant={слова.тон}
              mode="stroke"
              size="xxsmall"
              type="button"
              aria-busy={идёт(решение) || undefined}
              onClick={решить}
            >
              {идёт(решение) ? слова.ждём : слова.кнопка}
            </Button.Root>
          </div>
        </div>
      )}
      {(press.refusal || press.error != null) && (
        <div className="flex flex-col gap-2 px-4 pb-3" data-сбой-строки={claim.id}>
          <RefusalLine text={press.refusal} />
          <ServerRefusal error={press.error} placed={решение ? ['reason'] : []} />
        </div>
      )}
    </li>
  );
}
