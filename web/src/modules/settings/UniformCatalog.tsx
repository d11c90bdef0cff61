// The block «Цены на спецодежду»: the catalog of uniform items issued to employees and charged to
// them as a debt, with a dated price for each and its history.
// Decisions:
// - A price has a day from which it applies and never applies to anything earlier, so the price is
//   changed only through the dated price form; the edit of an item has no price. The history
//   stands next to it, so finance can answer why a colleague's jacket was cheaper.
// - A name has no date: an issue refers to the item and takes its name from here, so a corrected
//   name is corrected in every debt already made. An item is never deleted (people would be left
//   with a sum for nothing); it is taken out of issue, stays in the history and the debts, and
//   can be brought back. Removed items are always at least counted under the list.
// - The right (`core.dictionary.edit`) is checked on pressing and said in words next to the
//   action; the buttons stand for everyone who sees the block.
// - Removing an item is confirmed in its row, not in a dialog: it is reversible, and dialogs are
//   kept for what cannot be undone. The confirmation names how many times the item was issued.
// - A price row is never edited: a wrong price is corrected by a second row of the same day, a
//   wrong day by withdrawing the row with a written reason. A withdrawn row stays, struck
//   through (not paled, which fails contrast on a line still read).
// - Every form, row and line keeps its own state and its own press through the action layer; the
//   server's field texts stand under their fields, the rest of a refusal under what was refused,
//   with the typed values kept. A price history is read only while its panel is open.
// - What creates or decides carries its form's key (a new item, a price line, a withdrawal): a
//   retry after a lost answer once made the item twice. A withdrawal the server says is already
//   made counts as done.
// - The row's edit, its return and removal, its price panel and a line's withdrawal remember their
//   press by the record: closed while the write travelled, opened again they say what became of it.
// - Each item and each price line stands in its own boundary and reads its fields where it draws
//   them: a price of 1.5 kopecks marks the price, not the item; an item without its title shows
//   the marker in its row; the price form of an item whose price cannot be read starts empty.
import { RiArrowDownSLine, RiTShirtLine } from '@remixicon/react';
import { useState } from 'react';
import type { UniformItem, UniformPrice } from '@/shared/api/endpoints/losses';
import { readCount, readList, readOptionalText, readText } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { isolate } from '@/shared/text/isolate';
import { countLabel } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { recordId, recordKey } from '@/layout/server-record';
import { NAME_BOX } from '@/shared/org/names';
import { cn } from '@/utils/cn';
import { fieldError, RefusalLine, useOneAction } from '@/shared/forms';
import { Outcome } from './components/Outcome';
import { SendButton } from './components/SendButton';
import { alreadyAs, ЕЩЁ_ИДЁТ, Refusal, runChecked, useClearOnLeave } from './press';
import {
  useCancelUniformPrice,
  useChangeUniformPrice,
  useSaveUniformItem,
  useSetUniformItemActive,
  useUniformCatalog,
  useUniformPrices,
} from './queries';
import {
  ПРАВО_СПЕЦОДЕЖДЫ,
  ТЕКСТЫ,
  проверитьНовуюПозицию,
  проверитьПравку,
  проверитьПричину,
  проверитьСнятиеСтроки,
  проверитьЦену,
} from './uniform-checks';

const РАЗ = ['раз', 'раза', 'раз'] as const;
const ПОЛЯ_НОВОЙ = ['title', 'price', 'price_since'] as const;
const ПОЛЯ_ПРАВКИ = ['title', 'sort_order'] as const;
const ПОЛЯ_ЦЕНЫ = ['price', 'effective_from', 'basis'] as const;
const ПОЛЯ_СНЯТИЯ = ['reason'] as const;

function useCanEdit(): boolean {
  return can(
    useAuthStore((s) => s.permissions),
    ПРАВО_СПЕЦОДЕЖДЫ,
  );
}

export function UniformCatalogBlock() {
  const каталог = useUniformCatalog();
  const [новая, setНовая] = useState(false);
  return (
    <Block
      title="Цены на спецодежду"
      icon={RiTShirtLine}
      note="Сколько стоит каждая вещь и с какого дня. Цена действует с указанного дня и на прошлое не распространяется"
      action={
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="xsmall"
          aria-expanded={новая}
          onClick={() => setНовая((v) => !v)}
        >
          {новая ? 'Не заводить' : 'Завести позицию'}
        </Button.Root>
      }
    >
      <div className="flex flex-col gap-4">
        {новая && <NewItemForm закрыть={() => setНовая(false)} />}
        <ScreenState
          data={каталог.data}
          error={каталог.error}
          subject="справочник спецодежды"
          isEmpty={(d) => readList(d.items).length === 0}
          loading={<Skeleton className="h-32 w-full" />}
          empty={
            <EmptyState
              icon={RiTShirtLine}
              title="В справочнике пусто"
              description="Пока в нём нет ни одной позиции, выдать форму нельзя ни одному человеку: цену брать неоткуда."
            />
          }
          onRetry={() => void каталог.refetch()}
        >
          {(d) => <ItemList позиции={readList(d.items)} />}
        </ScreenState>
      </div>
    </Block>
  );
}

export function NewItemForm({ закрыть }: { закрыть: () => void }) {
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

export function ItemList({ позиции }: { позиции: readonly UniformItem[] }) {
  const [показатьУбранные, setПоказатьУбранные] = useState(false);
  const вВыдаче = позиции.filter((п) => п?.is_active !== false);
  const убранные = позиции.filter((п) => п?.is_active === false);
  return (
    <div className="flex flex-col gap-2">
      <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Позиции в выдаче">
        {вВыдаче.map((п, i) => (
          <li key={recordKey(п, i)} className="py-3 first:pt-0">
            <RecordBoundary record={recordId(п)} resetKey={п}>
              <ItemRow позиция={п} />
            </RecordBoundary>
          </li>
        ))}
      </ul>
      {убранные.length > 0 && (
        <div className="flex flex-col gap-2 border-t border-stroke-soft-200 pt-3">
          <button
            type="button"
            className="inline-flex items-center gap-1 self-start text-label-sm text-text-sub-600 цель-тача hover:text-text-strong-950"
            aria-expanded={показатьУбранные}
            onClick={() => setПоказатьУбранные((v) => !v)}
          >
            {показатьУбранные ? 'Скрыть убранные' : `Убрано из выдачи: ${убранные.length}`}
            <RiArrowDownSLine
              className={cn('size-4 transition-transform', показатьУбранные && 'rotate-180')}
              aria-hidden
            />
          </button>
          {показатьУбранные && (
            <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Убранные из выдачи">
              {убранные.map((п, i) => (
                <li key={recordKey(п, i)} className="py-3">
                  <RecordBoundary record={recordId(п)} resetKey={п}>
                    <ItemRow позиция={п} />
                  </RecordBoundary>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
    </div>
  );
}

export function ItemRow({ позиция: п }: { позиция: UniformItem }) {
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
          <RemovalConfirmation позиция={п} закрыть={() => setСнятие(false)} />
        </RecordBoundary>
      )}
      {цены && <ItemPrices позиция={п} />}
      <RefusalLine text={отказ} />
      <Outcome action={сохранение} fields={ПОЛЯ_ПРАВКИ} />
      <Outcome action={выдача} />
    </div>
  );
}

export function RemovalConfirmation({ позиция: п, закрыть }: { позиция: UniformItem; закрыть: () => void }) {
  const выдача = useOneAction(useSetUniformItemActive(), {
    remember: `uniform.remove:${п.id}`,
    pendingText: ЕЩЁ_ИДЁТ,
  });
  useClearOnLeave(выдача.clear);
  const n = п.issues_count == null ? 0 : readCount(п.issues_count, 'issues_count');
  const title = isolate(readText(п.title, 'title'));
  const убрать = () =>
    выдача.run(() => ({ id: п.id, title: п.title, is_active: false }), { onSuccess: закрыть });
  return (
    <div
      className="flex flex-col gap-2 rounded-xl bg-bg-weak-50 p-4"
      role="group"
      aria-label={`Убрать «${title}»`}
    >
      {n === 0 ? (
        <>
          <p className="text-paragraph-sm text-text-strong-950">
            «{title}» ещё никому не выдавали. Уберём из справочника: при выдаче её больше не предложат.
          </p>
          <p className="text-paragraph-xs text-text-sub-600">
            Передумаете — вернёте её здесь же, строкой «Убрано из выдачи» под списком.
          </p>
        </>
      ) : (
        <>
          <p className="text-paragraph-sm text-text-strong-950">
            «{title}» выдавали {countLabel(n, РАЗ)}. Стереть совсем нельзя: её название стоит в долгах этих
            людей, и они остались бы с суммой без предмета.
          </p>
          <p className="text-paragraph-xs text-text-sub-600">
            Уберём из выбора: новые выдачи по ней делать будет нельзя, история и долги останутся как есть.
            Вернуть можно здесь же.
          </p>
        </>
      )}
      <div className="flex flex-wrap gap-2">
        <Button.Root
          type="button"
          variant="error"
          size="xsmall"
          aria-busy={выдача.pending || undefined}
          onClick={убрать}
        >
          {выдача.pending ? 'Убираем…' : n === 0 ? 'Убрать' : 'Убрать из выбора'}
        </Button.Root>
        <Button.Root type="button" variant="neutral" mode="stroke" size="xsmall" onClick={закрыть}>
          Не убирать
        </Button.Root>
      </div>
      <Outcome action={выдача} />
    </div>
  );
}

export function ItemPrices({ позиция: п }: { позиция: UniformItem }) {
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
                  <HistoryLine позиция={п} строка={строка} строки={строки} можно={можно} />
                </RecordBoundary>
              </li>
            ))}
          </ul>
        )}
      </ScreenState>
    </div>
  );
}

export function HistoryLine({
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

export {
  UniformCatalogBlock as СправочникСпецодежды,
  RemovalConfirmation as ПодтверждениеСнятия,
  HistoryLine as СтрокаИстории,
  NewItemForm as НоваяПозиция,
  ItemPrices as ЦеныПозиции,
  ItemRow as Позиция,
  ItemList as Список,
};
