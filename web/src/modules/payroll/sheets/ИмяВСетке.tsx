// The name cell of the pay sheet: the person's name as a button that opens the person panel, with
// the small marks of an excluded row and of a continuation row on the same line.
// Decision: the marks never take a second line: the grid lays rows out at a fixed height, and a
// taller row makes the caret drift from the row the person sees on long sheets. The press stays
// the button's (the caret does not move and no refusal is shown). The name is the server's text:
// it is isolated for direction and cut at the cell's edge, never run out of it.
import type { MouseEvent } from 'react';
import { cn } from '@/utils/cn';

const себе = (e: MouseEvent) => e.stopPropagation();

export function ИмяВСетке({
  имя,
  первая,
  номер,
  внеРасчёта,
  открыть,
}: {
  имя: string;
  первая: boolean;
  номер: number;
  внеРасчёта: boolean;
  открыть: () => void;
}) {
  return (
    <button
      type="button"
      className="flex w-full min-w-0 items-center gap-1.5 text-left"
      onMouseDown={себе}
      onClick={(e) => {
        e.stopPropagation();
        открыть();
      }}
    >
      <span
        className={cn(
          'min-w-0 truncate [unicode-bidi:isolate]',
          первая
            ? 'text-text-strong-950 underline decoration-stroke-sub-300 underline-offset-2'
            : 'text-text-sub-600',
        )}
      >
        {имя}
      </span>
      {внеРасчёта && <span className="shrink-0 text-paragraph-xs text-warning-base">вне расчёта</span>}
      {!первая && <span className="shrink-0 text-paragraph-xs text-text-sub-600">строка {номер}</span>}
    </button>
  );
}
