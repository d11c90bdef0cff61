// One item row of the uniform catalog: its title, the price in force with its day, and the actions
// on it (price and history, edit of the title and the order, removal or return).
// Decisions:
// - The edit has no price: a price has a day it applies from and is changed only through the dated
//   price form (`./ЦеныПозиции`). A name has no date, so a corrected title is corrected in every
//   debt already made.
// - An item is never deleted: «Удалить» opens the confirmation in the row (`./ПодтверждениеСнятия`)
//   and takes it out of issue; a removed item is struck through and can be returned.
// - The right is checked on pressing and said in words beside the action.
// - The edit and the return remember their press by the item: the row drawn again while the write
//   travelled says what became of it.
// - The row reads its fields where it draws them: a price of 1.5 kopecks marks the price, not the
//   item; an item without its title shows the marker in its row.
import { useState } from 'react';
import type { UniformItem } from '@/shared/api/endpoints/losses';
import { readOptionalText, readText } from '@/shared/api/types';
import { fieldError, RefusalLine, useOneAction } from '@/shared/forms';
import { formatRubles } from '@/shared/money/format';
import { NAME_BOX } from '@/shared/org/names';
import { isolate } from '@/shared/text/isolate';
import { formatDateOnly } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { TextField } from '@/shared/ui/text-field';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { cn } from '@/utils/cn';
import { Outcome } from '../components/Outcome';
import { SendButton } from '../components/SendButton';
import { ЕЩЁ_ИДЁТ, Refusal, runChecked, useClearOnLeave } from '../press';
import { useSaveUniformItem, useSetUniformItemActive } from '../queries';
import { проверитьПравку, ТЕКСТЫ } from './checks';
import { ПодтверждениеСнятия } from './ПодтверждениеСнятия';
import { useCanEdit } from './useCanEdit';
import { ЦеныПозиции } from './ЦеныПозиции';

const ПОЛЯ_ПРАВКИ = ['title', 'sort_order'] as const;

export function Позиция({ позиция: п }: { позиция: UniformItem }) {
  const title = readText(п.title, 'title');
  readText(п.id, 'id');
  const можно = useCanEdit();
  const сохранение = useOneAction(useSaveUniformItem(), {
    remember: `uniform.item:${п.id}`,
    pendingText: ЕЩЁ_ИДЁТ,
  });
  const выдача = useOneAction(useSetUniformItemActive(), {
    remember: `uniform.return:${п.id}`,
    pendingText: ЕЩЁ_ИДЁТ,
  });
  useClearOnLeave(сохранение.clear);
  useClearOnLeave(выдача.clear);
  const [правка, setПравка] = useState(false);
  const [название, setНазвание] = useState(п.title);
  const [порядок, setПорядок] = useState(String(п.sort_order));
  const [цены, setЦены] = useState(false);
  const [снятие, setСнятие] = useState(false);
  const [отказ, setОтказ] = useState<string | null>(null);
  const убрана = п.is_active === false;

  const начатьПравку = () => {
    setНазвание(п.title);
    setПорядок(String(п.sort_order));
    сохранение.clear();
    setПравка(true);
  };
  const отменить = () => {
    setНазвание(п.title);
    setПорядок(String(п.sort_order));
    сохранение.clear();
    setПравка(false);
  };
  const сохранить = () =>
    runChecked(
      сохранение,
      () => {
        const итог = проверитьПравку({ можно, название, порядок });
        return итог.ok ? { id: п.id, ...итог.тело } : new Refusal(итог.отказ);
      },
      { onSuccess: () => setПравка(false) },
    );
  const вернуть = () => {
    if (!можно) return setОтказ(ТЕКСТЫ.вернутьБезПрава);
    setОтказ(null);
    выдача.run(() => ({ id: п.id, title: п.title, is_active: true }));
  };
  const удалить = () => {
    if (!можно) return setОтказ(ТЕКСТЫ.убратьБезПрава);
    setОтказ(null);
    setСнятие(true);
  };

  return (
    <div className="flex flex-col gap-3" data-позиция={п.id} aria-label={isolate(title)} role="group">
      {правка ? (
        <form
          className="flex flex-wrap items-start gap-3"
          noValidate
          aria-label={`Правка: ${isolate(title)}`}
          onSubmit={(e) => {
            e.preventDefault();
            сохранить();
          }}
        >
          <div className="min-w-56 flex-[2]">
            <TextField
              id={`uniform-${п.id}-title`}
              label="Название"
              value={название}
              onChange={setНазвание}
              hint="Это же название человек видит в своём долге и в выдаче."
              error={fieldError(сохранение.error, 'title')}
            />
          </div>
          <div className="w-40">
            <TextField
              id={`uniform-${п.id}-order`}
              label="Порядок"
              inputMode="numeric"
              value={порядок}
              onChange={setПорядок}
              hint="Меньше — выше в списке выдачи."
              error={fieldError(сохранение.error, 'sort_order')}
            />
          </div>
          <div className="mt-6 flex gap-2">
            <SendButton pending={сохранение.pending} pendingText="Сохраняем…">
              Сохранить
            </SendButton>
            <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={отменить}>
              Отмена
            </Button.Root>
          </div>
        </form>
      ) : (
        <div className="flex flex-wrap items-start justify-between gap-3">
          <div className="flex min-w-0 flex-col gap-0.5">
            <span
              className={cn(
                'text-label-sm',
                NAME_BOX,
                убрана ? 'text-text-sub-600 line-through' : 'text-text-strong-950',
              )}
            >
              {title}
            </span>
            {убрана && (
              <span className="text-paragraph-xs text-text-sub-600">
                убрана из выдачи, в истории осталась
              </span>
            )}
          </div>
          <div className="flex flex-wrap items-start gap-4">
            <div className="flex flex-col items-end gap-0.5">
              <span className="text-label-sm tabular-nums text-text-strong-950">
                {drawOr(() => formatRubles(п.price), 'price', п.id)}
              </span>
              <span className="text-paragraph-xs text-text-sub-600">
                {drawOr(
                  () => {
                    const с = readOptionalText(п.price_since, 'price_since');
                    return с ? `действует с ${formatDateOnly(с)}` : 'дата начала неизвестна';
                  },
                  undefined,
                  п.id,
                )}
              </span>
            </div>
            <div className="flex flex-wrap gap-2">
              <Button.Root
                type="button"
                variant="neutral"
                mode="stroke"
                size="xxsmall"
                aria-expanded={цены}
                onClick={() => setЦены((v) => !v)}
              >
                {цены ? 'Скрыть цены' : 'Цена и история'}
              </Button.Root>
              <Button.Root
                type="button"
                variant="neutral"
                mode="stroke"
                size="xxsmall"
                onClick={начатьПравку}
              >
                Править
              </Button.Root>
              {убрана ? (
                <Button.Root
                  type="button"
                  variant="neutral"
                  mode="stroke"
                  size="xxsmall"
                  aria-busy={выдача.pending || undefined}
                  onClick={вернуть}
                >
                  {выдача.pending ? 'Возвращаем…' : 'Вернуть'}
                </Button.Root>
              ) : (
                <Button.Root type="button" variant="error" mode="stroke" size="xxsmall" onClick={удалить}>
                  Удалить
                </Button.Root>
              )}
            </div>
          </div>
        </div>
      )}
      {снятие && (
        <RecordBoundary record={п.id} resetKey={п}>
          <ПодтверждениеСнятия позиция={п} закрыть={() => setСнятие(false)} />
        </RecordBoundary>
      )}
      {цены && <ЦеныПозиции позиция={п} />}
      <RefusalLine text={отказ} />
      <Outcome action={сохранение} fields={ПОЛЯ_ПРАВКИ} />
      <Outcome action={выдача} />
    </div>
  );
}
