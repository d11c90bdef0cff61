// The shared "Ещё" menu of rare actions on one record: the one frequent action stays outside, the
// others are listed here in words. Used by the settings' user list, the claim rows of daily
// expenses and the answer library of hiring; it imports nothing from any section.
// Decisions:
// - It lives in the kit, not in the settings section where it was first written: sections never
//   import each other, and three of them show this menu.
// - The panel opens and closes WITHOUT motion: on a narrow tablet a sliding panel moved the items
//   from under the finger, and a press meant for "Изменить роли" landed on "Удалить из системы".
// - Dangerous items stand apart at the bottom, red, below a line drawn only when both kinds are
//   present (a line under the name alone would mean nothing).
// - A group heading is printed only where the group changes from the item before it in the same
//   list, never above every item; headings appear above dangerous items too.
// - Items are 44 points tall and do not use the touch-target class: its boxes would overlap the
//   neighbours in a vertical list and catch the press meant for the next item.
// - Pressing an item closes the menu first and then runs its action, so a dialog the action opens
//   is not hidden behind the menu. The menu holds its own open state: the popover's close part
//   with `asChild` forces its corner position onto the item.
// - The hooks linter knows only Latin capitals as component names, hence the Latin inner name.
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

function ActionMenu({ пункты, подпись }: МенюДействийProps) {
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

export const МенюДействий = ActionMenu;
