// The block «Цены на спецодежду»: the catalog of uniform items issued to employees and charged to
// them as a debt, with a dated price for each and its history.
// The block's parts live in `./uniform`: the new-item form, the list, an item's row with its removal,
// the price panel and a line of the price history, with the checks they run before sending.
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
// - Every form, row and line keeps its own state and its own press through the action layer; what
//   creates or decides carries its form's key, and a press on a record is remembered by it.
import { RiTShirtLine } from '@remixicon/react';
import { useState } from 'react';
import { readList } from '@/shared/api/types';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { useUniformCatalog } from './queries';
import { НоваяПозиция } from './uniform/НоваяПозиция';
import { Список } from './uniform/Список';

export function СправочникСпецодежды() {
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
        {новая && <НоваяПозиция закрыть={() => setНовая(false)} />}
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
          {(d) => <Список позиции={readList(d.items)} />}
        </ScreenState>
      </div>
    </Block>
  );
}
