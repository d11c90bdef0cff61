// The cell menu of the data grid: copy, paste, clear, "where this number comes from" and the
// screen's own items about the row, offered to the mouse (right button), the finger (long press,
// the "Ещё" button) and the keyboard (the context-menu key, Shift+F10).
// Decisions:
// - A kit popover anchored to a zero-size box at the point, below it and aligned to its start,
//   without an arrow and without motion: on a tablet a sliding panel moves the item from under the
//   finger.
// - On opening the focus goes to the first item, not to the panel: a keyboard user who came by
//   Shift+F10 would otherwise stand in an empty layer. The popover's own focus moves are
//   suppressed; the grid puts the focus back on itself when the menu closes, so the person is on
//   their cell with working arrows.
// - Pressing an item closes the menu and runs the action at once, with nothing awaited between:
//   the browser gives the clipboard only within the person's gesture, which ends at the first wait.
// - Items are 44 points tall, without the touch-target class (its boxes would overlap the
//   neighbours in a vertical list). The label is also the item's key, so labels are unique.
import { Fragment, useId, useRef, type KeyboardEvent } from 'react';
import * as Popover from '@/shared/ui/popover';
import { cnExt } from '@/utils/cn';

/** One item of the cell menu: its whole words, its action, and a line before it when it answers another question. */
export interface ПунктМеню {
  подпись: string;
  выполнить: () => void;
  черта?: boolean;
}

/** Window coordinates where the menu opens. */
export interface ТочкаМеню {
  x: number;
  y: number;
}

export interface МенюЯчейкиProps {
  точка: ТочкаМеню | null;
  подпись: string;
  пункты: readonly ПунктМеню[];
  закрыть: () => void;
}

export function МенюЯчейки({ точка, подпись, пункты, закрыть }: МенюЯчейкиProps) {
  const список = useRef<HTMLDivElement>(null);
  const заголовок = useId();
  const кнопки = () => [...(список.current?.querySelectorAll<HTMLButtonElement>('[role="menuitem"]') ?? [])];

  const поКлавише = (e: KeyboardEvent<HTMLDivElement>) => {
    const все = кнопки();
    if (все.length === 0) return;
    const сейчас = все.indexOf(document.activeElement as HTMLButtonElement);
    let следующая: number;
    if (e.key === 'ArrowDown') следующая = сейчас < 0 ? 0 : (сейчас + 1) % все.length;
    else if (e.key === 'ArrowUp') следующая = сейчас <= 0 ? все.length - 1 : сейчас - 1;
    else if (e.key === 'Home') следующая = 0;
    else if (e.key === 'End') следующая = все.length - 1;
    else return;
    e.preventDefault();
    все[следующая]!.focus();
  };

  return (
    <Popover.Root
      open={точка !== null}
      onOpenChange={(open) => {
        if (!open) закрыть();
      }}
    >
      <Popover.Anchor asChild>
        <div
          aria-hidden
          className="pointer-events-none fixed size-0"
          style={{ left: точка?.x ?? 0, top: точка?.y ?? 0 }}
        />
      </Popover.Anchor>
      <Popover.Content
        unstyled
        безДвижения
        showArrow={false}
        side="bottom"
        align="start"
        sideOffset={2}
        data-меню-ячейки=""
        onOpenAutoFocus={(e) => {
          e.preventDefault();
          кнопки()[0]?.focus();
        }}
        onCloseAutoFocus={(e) => e.preventDefault()}
        className="rounded-2xl bg-bg-white-0 p-1 shadow-regular-md ring-1 ring-inset ring-stroke-soft-200"
      >
        <div id={заголовок} className="max-w-72 truncate px-3 pb-1 pt-2 text-paragraph-xs text-text-sub-600">
          {подпись}
        </div>
        <div
          ref={список}
          role="menu"
          aria-labelledby={заголовок}
          onKeyDown={поКлавише}
          className="flex min-w-52 flex-col"
        >
          {пункты.map((п) => (
            <Fragment key={п.подпись}>
              {п.черта && <div role="separator" className="my-1 h-px bg-stroke-soft-200" />}
              <button
                type="button"
                role="menuitem"
                className={cnExt(
                  'flex min-h-11 w-full items-center rounded-lg px-3 text-left text-paragraph-sm text-text-strong-950 outline-none',
                  'transition duration-200 ease-out hover:bg-bg-weak-50 focus-visible:bg-bg-weak-50',
                )}
                onClick={() => {
                  закрыть();
                  п.выполнить();
                }}
              >
                {п.подпись}
              </button>
            </Fragment>
          ))}
        </div>
      </Popover.Content>
    </Popover.Root>
  );
}
