// The lines under the data grid, each pinned to its left edge: the grid's own error line, or,
// without an error, the touch button «Ещё» and what fill-down offers.
// Decisions:
// - Under touch input the cell menu has a button of its own: the long press alone is invisible,
//   and a person who does not know the gesture would never find the menu.
// - The fill-down hint (with a keyboard) and the «Заполнить вниз» button (on touch) show only
//   when fill-down is what the person is about to do, a selection over two or more rows of a grid
//   that takes pastes, never as a permanent line.
// - Touch buttons are 44 points high.
import type { ReactNode } from 'react';
import * as Button from '@/shared/ui/button';
import { ПОДСКАЗКА_ЗАПОЛНЕНИЯ } from './причины';

export interface GridNotesProps {
  /** The grid's own error line; it stands alone while there is one. */
  error: string | null;
  touch: boolean;
  keyboard: boolean;
  /** There is a cursor, so the menu has a cell to open on. */
  hasCursor: boolean;
  /** A selection over two or more rows that fill-down would fill. */
  canFill: boolean;
  openMenu: () => void;
  fillDown: () => void;
}

function КнопкаТача({ onClick, children }: { onClick: () => void; children: ReactNode }) {
  return (
    <Button.Root
      variant="neutral"
      mode="stroke"
      size="xsmall"
      type="button"
      className="h-11"
      onClick={onClick}
    >
      {children}
    </Button.Root>
  );
}

export function GridNotes({
  error,
  touch,
  keyboard,
  hasCursor,
  canFill,
  openMenu,
  fillDown,
}: GridNotesProps) {
  if (error !== null) {
    return (
      <p role="alert" className="pt-1 text-paragraph-xs text-error-base">
        {error}
      </p>
    );
  }
  if (!(touch && hasCursor) && !canFill) return null;
  return (
    <div className="flex flex-wrap items-center gap-2 pt-1">
      {touch && hasCursor && <КнопкаТача onClick={openMenu}>Ещё</КнопкаТача>}
      {canFill && keyboard && <p className="text-paragraph-xs text-text-sub-600">{ПОДСКАЗКА_ЗАПОЛНЕНИЯ}</p>}
      {canFill && touch && <КнопкаТача onClick={fillDown}>Заполнить вниз</КнопкаТача>}
    </div>
  );
}
