// The theme chooser of the section rail, next to signing out: an icon button that opens three
// rows, "Как в системе", "Светлая" and "Тёмная".
// Decisions:
// - It stands in the rail, not in the settings section: settings are open to three roles of nine,
//   while time-keepers and HR sit at the same monitors.
// - The icon shows what is on the screen now, not the name of the choice: the moon while the dark
//   theme shows, else the sun; under "Как в системе" it follows the operating system live. It is
//   computed at each render from the choice and the system's answer, never kept beside them.
// - The button hands out its element (`ref`), so the rail can anchor the theme's first-time hint
//   to it without wrapping it.
// - The popover stays open after a choice, so the person sees the check mark move and can try the
//   other theme at once.
import {
  RiCheckLine,
  RiComputerLine,
  RiMoonLine,
  RiSunLine,
  type RemixiconComponentType,
} from '@remixicon/react';
import { useState, useSyncExternalStore, type Ref } from 'react';
import { CompactButton } from '@/shared/ui/compact-button';
import { Popover } from '@/shared/ui/popover';
import { Tooltip } from '@/shared/ui/tooltip';
import { выбраннаяТема, выбратьТему, подписатьсяНаТему, тёмнаяПоказана, type Тема } from '.';

const СТРОКИ: readonly { тема: Тема; подпись: string; значок: RemixiconComponentType }[] = [
  { тема: 'система', подпись: 'Как в системе', значок: RiComputerLine },
  { тема: 'светлая', подпись: 'Светлая', значок: RiSunLine },
  { тема: 'тёмная', подпись: 'Тёмная', значок: RiMoonLine },
];

export function ThemeSwitch({ ref }: { ref?: Ref<HTMLButtonElement> } = {}) {
  const [выбор, setВыбор] = useState<Тема>(выбраннаяТема);
  const тёмная = useSyncExternalStore(подписатьсяНаТему, () => тёмнаяПоказана(выбор));

  const Значок = тёмная ? RiMoonLine : RiSunLine;
  return (
    <Tooltip.Provider delayDuration={400}>
      <Popover.Root>
        <Tooltip.Root>
          <Tooltip.Trigger asChild>
            <Popover.Trigger asChild>
              <CompactButton.Root
                ref={ref}
                variant="ghost"
                className="size-8 rounded-lg"
                aria-label="Оформление"
                data-показана={тёмная ? 'тёмная' : 'светлая'}
              >
                <CompactButton.Icon as={Значок} />
              </CompactButton.Root>
            </Popover.Trigger>
          </Tooltip.Trigger>
          <Tooltip.Content side="top">Оформление</Tooltip.Content>
        </Tooltip.Root>
        <Popover.Content side="top" align="start" className="w-56 p-1" aria-label="Оформление">
          <ul className="flex flex-col" aria-label="Оформление">
            {СТРОКИ.map(({ тема, подпись, значок: ЗначокСтроки }) => (
              <li key={тема}>
                <button
                  type="button"
                  aria-pressed={выбор === тема}
                  onClick={() => {
                    выбратьТему(тема);
                    setВыбор(тема);
                  }}
                  className="цель-тача relative flex h-9 w-full items-center gap-2 rounded-lg px-2 text-left text-label-sm text-text-strong-950 transition duration-200 ease-out hover:bg-bg-weak-50 focus:outline-none focus-visible:bg-bg-weak-50"
                >
                  <ЗначокСтроки aria-hidden="true" className="size-5 shrink-0 text-text-sub-600" />
                  <span className="flex-1">{подпись}</span>
                  {выбор === тема && (
                    <RiCheckLine aria-hidden="true" className="size-5 shrink-0 text-primary-base" />
                  )}
                </button>
              </li>
            ))}
          </ul>
        </Popover.Content>
      </Popover.Root>
    </Tooltip.Provider>
  );
}
