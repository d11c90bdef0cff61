// The bar that stands between a paste (or a fill-down, or a clear) and its writing: what will land
// and what is refused, in the plan's own words, with «Применить» and «Отменить».
// Decisions:
// - Nothing is written until «Применить»: a block copied from a spreadsheet may be shifted by a
//   column, and the person must see where it lands before dozens of cells change.
// - A card of its own above the grid on screens where the bar stands among other notices (the
//   timesheet, the official period), a strip flush under the grid where it is the grid's own footer
//   (the pay sheet); the words and the buttons are the same in both.
// - The mark (`data-…`) is the caller's: end-to-end tests of each screen find its bar by it.
import * as Button from '@/shared/ui/button';

export interface ПланВставкиProps {
  план: { summary: string };
  применить: () => void;
  отменить: () => void;
  /** 'карточка' above the grid (default) or 'полоса' flush under it. */
  вид?: 'карточка' | 'полоса';
  /** The data attribute that marks the bar, without "data-". */
  метка?: string;
}

export function ПланВставки({
  план,
  применить,
  отменить,
  вид = 'карточка',
  метка = 'план',
}: ПланВставкиProps) {
  const полоса = вид === 'полоса';
  return (
    <div
      className={
        полоса
          ? 'flex flex-wrap items-center gap-3 border-t border-stroke-soft-200 bg-bg-weak-50 px-5 py-2'
          : 'flex flex-wrap items-center gap-3 rounded-xl bg-bg-white-0 p-3 ring-1 ring-inset ring-stroke-soft-200'
      }
      {...{ [`data-${метка}`]: '' }}
    >
      <p className={`min-w-0 flex-1 text-paragraph-sm ${полоса ? 'text-text-strong-950' : ''}`}>
        {план.summary}
      </p>
      <Button.Root type="button" size="xsmall" onClick={применить}>
        Применить
      </Button.Root>
      <Button.Root type="button" variant="neutral" mode="stroke" size="xsmall" onClick={отменить}>
        Отменить
      </Button.Root>
    </div>
  );
}
