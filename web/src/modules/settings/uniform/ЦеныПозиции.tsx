// The price panel of one uniform item: the form of a new dated price and the history of prices,
// read only while the panel is open.
// Decisions:
// - A new price applies from the day named and never to anything earlier; the form says so under
//   its fields. A price row is never edited: a wrong price is corrected by a second row of the same
//   day, a wrong day by withdrawing the row (`./СтрокаИстории`).
// - The press carries the form's key and is remembered by the item: the panel closed while the
//   write travelled, opened again, says what became of it.
// - The form starts at the price in force; an item whose price cannot be read starts it empty.
//   Each price line stands in its own boundary.
import { useState } from 'react';
import type { UniformItem } from '@/shared/api/endpoints/losses';
import { readList } from '@/shared/api/types';
import { fieldError, useOneAction } from '@/shared/forms';
import { formatKopecks } from '@/shared/money/format';
import { isolate } from '@/shared/text/isolate';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { recordId, recordKey } from '@/layout/server-record';
import { Outcome } from '../components/Outcome';
import { SendButton } from '../components/SendButton';
import { ЕЩЁ_ИДЁТ, Refusal, runChecked, useClearOnLeave } from '../press';
import { useChangeUniformPrice, useUniformPrices } from '../queries';
import { проверитьЦену } from './checks';
import { СтрокаИстории } from './СтрокаИстории';
import { useCanEdit } from './useCanEdit';

const ПОЛЯ_ЦЕНЫ = ['price', 'effective_from', 'basis'] as const;

export function ЦеныПозиции({ позиция: п }: { позиция: UniformItem }) {
  const можно = useCanEdit();
  const история = useUniformPrices(п.id);
  const запись = useOneAction(useChangeUniformPrice(), {
    remember: `uniform.price:${п.id}`,
    pendingText: ЕЩЁ_ИДЁТ,
  });
  useClearOnLeave(запись.clear);
  const [цена, setЦена] = useState(() => {
    try {
      return formatKopecks(п.price);
    } catch {
      return '';
    }
  });
  const [с, setС] = useState(() => todayIso());
  const [почему, setПочему] = useState('');

  const записать = () =>
    runChecked(запись, (key) => {
      const итог = проверитьЦену({ можно, цена, с, почему });
      return итог.ok ? { id: п.id, body: итог.тело, key } : new Refusal(итог.отказ);
    });

  return (
    <div
      className="flex flex-col gap-3 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200"
      role="group"
      aria-label={`Цены: ${isolate(п.title)}`}
    >
      <form
        className="flex flex-col gap-2"
        noValidate
        onSubmit={(e) => {
          e.preventDefault();
          записать();
        }}
      >
        <div className="flex flex-wrap items-start gap-3">
          <div className="min-w-32 flex-1">
            <TextField
              id={`uniform-${п.id}-price`}
              label="Новая цена"
              inputMode="decimal"
              value={цена}
              onChange={setЦена}
              error={fieldError(запись.error, 'price')}
            />
          </div>
          <div className="min-w-36 flex-1">
            <DateField
              id={`uniform-${п.id}-from`}
              label="Действует с"
              value={с}
              onChange={(iso) => setС(iso)}
              error={fieldError(запись.error, 'effective_from')}
            />
          </div>
          <div className="min-w-56 flex-[2]">
            <TextField
              id={`uniform-${п.id}-basis`}
              label="Почему поменяли"
              placeholder="подорожал поставщик, новый договор, ошибка в прайсе"
              value={почему}
              onChange={setПочему}
              error={fieldError(запись.error, 'basis')}
            />
          </div>
          <SendButton pending={запись.pending} pendingText="Записываем…" className="mt-6">
            Записать цену
          </SendButton>
        </div>
        <p className="text-paragraph-xs text-text-sub-600">
          Новая цена действует с указанного дня. На всё, что было раньше, она не применяется: заведённые долги
          не меняются ни на рубль.
        </p>
        <Outcome action={запись} fields={ПОЛЯ_ЦЕНЫ} />
      </form>
      <ScreenState
        data={история.data}
        error={история.error}
        subject="история цен"
        isEmpty={(d) => readList(d.items).length === 0}
        loading={<Skeleton className="h-16 w-full" />}
        empty={
          <p className="text-paragraph-sm text-text-sub-600">
            Цену этой позиции ещё не меняли: она такая с того дня, как позицию завели.
          </p>
        }
        onRetry={() => void история.refetch()}
      >
        {(d) => (
          <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="История цен">
            {readList(d.items).map((строка, i, строки) => (
              <li key={recordKey(строка, i)} className="py-2">
                <RecordBoundary record={recordId(строка)} resetKey={строка}>
                  <СтрокаИстории позиция={п} строка={строка} строки={строки} можно={можно} />
                </RecordBoundary>
              </li>
            ))}
          </ul>
        )}
      </ScreenState>
    </div>
  );
}
