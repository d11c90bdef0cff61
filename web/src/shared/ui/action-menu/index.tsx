// The shared "Ещё" menu of rare actions on one record; the one frequent action stays outside.
// Used by settings' user list, daily-expense claim rows and hiring's answer library; it imports
// nothing from any section, since three sections show it and sections never import each other.
// Decisions:
// - The panel opens and closes WITHOUT motion, since on a narrow tablet a sliding panel moved the
//   items from under the finger and "Изменить роли" landed on "Удалить из системы".
// - Dangerous items stand apart at the bottom in red, below a line drawn only when both kinds are.
// - A group heading prints only where the group changes from the item before, dangerous too.
// - Items are 44 points tall without the touch-target class, whose boxes would overlap neighbours
//   and catch the next item's press.
// - Pressing an item closes the menu, then runs the action, so its dialog is not hidden; the menu
//   holds its own open state, since the popover's close part with `asChild` forces its position.
import { RiMoreLine } from '@remixicon/react';
import { Fragment, useState } from 'react';
import { cnExt } from '@/utils/cn';
import * as Button from '../button';
import * as Popover from '../popover';

export interface ПунктДействия {
  подпись: string;
  выполнить: () => void;
  опасное?: boolean;
  группа?: string;
}

export interface МенюДействийProps {
  пункты: ПунктДействия[];
  подпись: string;
}

/** Where group headings go: before an item whose group is set and differs from the previous item's. */
export function заголовкиГрупп(пункты: ПунктДействия[]): (string | null)[] {
  return пункты.map((п, i) => (п.группа && п.группа !== пункты[i - 1]?.группа ? п.группа : null));
}

const СТРОКА_ЗАГОЛОВКА = 'px-3 pb-1 pt-2 text-paragraph-xs text-text-sub-600';

export function МенюДействий({ пункты, подпись }: МенюДействийProps) {
  const [open, setOpen] = useState(false);
  if (пункты.length === 0) return null;
  const обычные = пункты.filter((п) => !п.опасное);
  const опасные = пункты.filter((п) => п.опасное);

  const список = (items: ПунктДействия[]) => {
    const заголовки = заголовкиГрупп(items);
    return items.map((п, i) => (
      <Fragment key={п.подпись}>
        {заголовки[i] && <div className={СТРОКА_ЗАГОЛОВКА}>{заголовки[i]}</div>}
        <button
          type="button"
          className={cnExt(
            'flex min-h-11 w-full items-center rounded-lg px-3 text-left text-paragraph-sm outline-none',
            'transition duration-200 ease-out hover:bg-bg-weak-50 focus-visible:bg-bg-weak-50',
            п.опасное ? 'text-error-base' : 'text-text-strong-950',
          )}
          onClick={() => {
            setOpen(false);
            п.выполнить();
          }}
        >
          {п.подпись}
        </button>
      </Fragment>
    ));
  };

  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger asChild>
        <Button.Root variant="neutral" mode="stroke" size="xxsmall" type="button">
          <Button.Icon as={RiMoreLine} />
          Ещё
        </Button.Root>
      </Popover.Trigger>
      <Popover.Content
        unstyled
        безДвижения
        showArrow={false}
        align="end"
        sideOffset={6}
        data-меню-действий=""
        className="rounded-2xl bg-bg-white-0 p-1 shadow-regular-md ring-1 ring-inset ring-stroke-soft-200"
      >
        <div className={СТРОКА_ЗАГОЛОВКА}>{подпись}</div>
        {обычные.length > 0 && <div className="flex min-w-52 flex-col">{список(обычные)}</div>}
        {обычные.length > 0 && опасные.length > 0 && (
          <div role="separator" className="my-1 h-px bg-stroke-soft-200" />
        )}
        {опасные.length > 0 && <div className="flex min-w-52 flex-col">{список(опасные)}</div>}
      </Popover.Content>
    </Popover.Root>
  );
}
