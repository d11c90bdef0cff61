// One line of an item's price history: the price, its day, the reason and the author, with the
// withdrawal of a line entered in error.
// Decisions:
// - A withdrawal asks a written reason and leaves the line in the history struck through (not
//   paled, which fails contrast on a line still read); the only line in force cannot be withdrawn,
//   and the line says so before asking the server (`./checks`).
// - The withdrawal carries its form's key and is remembered by the line; an answer that the line
//   is already withdrawn counts as done.
// - The line reads its fields where it draws them; a line carried over from the old records has no
//   author and reads «перенос данных».
import { useState } from 'react';
import type { UniformItem, UniformPrice } from '@/shared/api/endpoints/losses';
import { readOptionalText, readText } from '@/shared/api/types';
import { fieldError, useOneAction } from '@/shared/forms';
import { formatRubles } from '@/shared/money/format';
import { isolate } from '@/shared/text/isolate';
import { formatDateOnly } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { TextField } from '@/shared/ui/text-field';
import { drawOr } from '@/shared/ui/unreadable';
import { cn } from '@/utils/cn';
import { Outcome } from '../components/Outcome';
import { SendButton } from '../components/SendButton';
import { alreadyAs, ЕЩЁ_ИДЁТ, Refusal, runChecked, useClearOnLeave } from '../press';
import { useCancelUniformPrice } from '../queries';
import { проверитьПричину, проверитьСнятиеСтроки } from './checks';

const ПОЛЯ_СНЯТИЯ = ['reason'] as const;

export function СтрокаИстории({
  позиция: п,
  строка: с,
  строки,
  можно,
}: {
  позиция: UniformItem;
  строка: UniformPrice;
  строки: readonly UniformPrice[];
  можно: boolean;
}) {
  const снятие = useOneAction(useCancelUniformPrice(), {
    remember: `uniform.cancel:${с.id}`,
    pendingText: ЕЩЁ_ИДЁТ,
    alreadyDone: alreadyAs({
      already_cancelled: 'Строка уже убрана: в цене на дату она больше не участвует.',
    }),
  });
  useClearOnLeave(снятие.clear);
  const [открыта, setОткрыта] = useState(false);
  const [причина, setПричина] = useState('');

  const открыть = () => {
    const итог = проверитьСнятиеСтроки(можно, строки);
    if (!итог.ok) return снятие.refuse(итог.отказ);
    снятие.clear();
    setОткрыта(true);
  };
  const отменить = () => {
    setПричина('');
    снятие.clear();
    setОткрыта(false);
  };
  const убрать = () =>
    runChecked(
      снятие,
      (key) => {
        const итог = проверитьПричину(причина);
        return итог.ok ? { id: п.id, priceId: с.id, reason: итог.тело, key } : new Refusal(итог.отказ);
      },
      {
        onSuccess: () => {
          setПричина('');
          setОткрыта(false);
        },
      },
    );

  const основание = readOptionalText(с.basis, 'basis');
  const причинаСнятия = readOptionalText(с.cancel_reason, 'cancel_reason');
  const слова = [
    `с ${formatDateOnly(readText(с.effective_from, 'effective_from'))}`,
    основание ? `· ${isolate(основание)}` : null,
    `· ${isolate(readOptionalText(с.author, 'author')) ?? 'перенос данных'}`,
  ].filter((ч): ч is string => ч !== null);

  return (
    <div className="flex flex-col gap-2" data-строка-цены={с.id}>
      <div className="flex items-start justify-between gap-3">
        <p
          className={cn(
            'min-w-0 text-paragraph-sm text-text-strong-950 [overflow-wrap:anywhere]',
            с.cancelled && 'line-through',
          )}
        >
          <span className="tabular-nums">{drawOr(() => formatRubles(с.price), 'price', с.id)}</span>{' '}
          {слова.join(' ')}
          {с.cancelled && (
            <>
              {' · убрана'}
              {причинаСнятия ? `: ${isolate(причинаСнятия)}` : ''}
            </>
          )}
        </p>
        {!с.cancelled && !открыта && (
          <Button.Root type="button" variant="neutral" mode="ghost" size="xxsmall" onClick={открыть}>
            Убрать
          </Button.Root>
        )}
      </div>
      {открыта && (
        <form
          className="flex flex-wrap items-start gap-3"
          noValidate
          aria-label="Убрать строку цены"
          onSubmit={(e) => {
            e.preventDefault();
            убрать();
          }}
        >
          <div className="min-w-64 flex-1">
            <TextField
              id={`uniform-price-${с.id}-reason`}
              label="Почему убираем"
              value={причина}
              onChange={setПричина}
              hint="Ошиблись датой, ошиблись позицией, цена не вступила в силу."
              error={fieldError(снятие.error, 'reason')}
            />
          </div>
          <div className="mt-6 flex gap-2">
            <SendButton pending={снятие.pending} pendingText="Убираем…" look="removal">
              Убрать строку
            </SendButton>
            <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={отменить}>
              Отмена
            </Button.Root>
          </div>
        </form>
      )}
      <Outcome action={снятие} fields={ПОЛЯ_СНЯТИЯ} />
    </div>
  );
}
