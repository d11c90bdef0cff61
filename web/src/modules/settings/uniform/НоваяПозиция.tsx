// The new-item form of the uniform catalog: the title, the first price and the day it applies from.
// Decisions:
// - The day is asked because items enter the catalog later than they were first issued: without
//   it every past issue would stay without a price. It starts at today.
// - The checks run before sending, the first failing one under the row (`./checks`); the server's
//   field texts stand under their fields, the rest of a refusal under the form, typed values kept.
// - The press carries the form's key: a retry after a lost answer once made the item twice.
import { useState } from 'react';
import { fieldError, useOneAction } from '@/shared/forms';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { TextField } from '@/shared/ui/text-field';
import { Outcome } from '../components/Outcome';
import { SendButton } from '../components/SendButton';
import { ЕЩЁ_ИДЁТ, Refusal, runChecked } from '../press';
import { useSaveUniformItem } from '../queries';
import { проверитьНовуюПозицию } from './checks';
import { useCanEdit } from './useCanEdit';

const ПОЛЯ_НОВОЙ = ['title', 'price', 'price_since'] as const;

export function НоваяПозиция({ закрыть }: { закрыть: () => void }) {
  const можно = useCanEdit();
  const action = useOneAction(useSaveUniformItem(), { pendingText: ЕЩЁ_ИДЁТ });
  const [название, setНазвание] = useState('');
  const [цена, setЦена] = useState('');
  const [с, setС] = useState(() => todayIso());

  const завести = () =>
    runChecked(
      action,
      (key) => {
        const итог = проверитьНовуюПозицию({ можно, название, цена, с, сегодня: todayIso() });
        return итог.ok ? { ...итог.тело, key } : new Refusal(итог.отказ);
      },
      {
        onSuccess: () => {
          setНазвание('');
          setЦена('');
          setС(todayIso());
          закрыть();
        },
      },
    );

  return (
    <form
      className="flex flex-col gap-2 rounded-xl bg-bg-weak-50 p-4"
      aria-label="Новая позиция спецодежды"
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        завести();
      }}
    >
      <div className="flex flex-wrap items-start gap-3">
        <div className="min-w-56 flex-[2]">
          <TextField
            id="uniform-new-title"
            label="Название"
            placeholder="Ботинки зимние"
            value={название}
            onChange={setНазвание}
            error={fieldError(action.error, 'title')}
          />
        </div>
        <div className="min-w-32 flex-1">
          <TextField
            id="uniform-new-price"
            label="Цена"
            placeholder="16 140"
            inputMode="decimal"
            value={цена}
            onChange={setЦена}
            error={fieldError(action.error, 'price')}
          />
        </div>
        <div className="min-w-36 flex-1">
          <DateField
            id="uniform-new-since"
            label="Цена действует с"
            value={с}
            onChange={(iso) => setС(iso)}
            error={fieldError(action.error, 'price_since')}
          />
        </div>
        <SendButton pending={action.pending} pendingText="Заводим…" className="mt-6">
          Завести
        </SendButton>
      </div>
      <p className="text-paragraph-xs text-text-sub-600">
        Выдавали и раньше? Поставьте тот день, с которого цена такая: иначе прошлые выдачи останутся без цены.
      </p>
      <Outcome action={action} fields={ПОЛЯ_НОВОЙ} />
    </form>
  );
}
