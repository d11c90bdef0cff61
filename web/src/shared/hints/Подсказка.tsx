// First-time hints: the coordinator of the protected shell, which chooses the one hint of a shell,
// and the bubble that an element's screen places beside it.
// Decisions:
// - The coordinator chooses, bubbles do not race: elements appear in rendering order (the rail
//   before a section's content), so letting the first drawn win would show the rail's hints for a
//   year and none about the work. It takes the first lesson in the list's order that is on screen
//   and not yet seen by this person.
// - It waits 700 ms after the last announcement (a bubble during loading looks like a drawing
//   defect); every new announcement restarts the wait.
// - One hint per mount of the shell: two in a row read as the program keeping the person from work.
//   The mark is cleared when the signed-in person changes, not by moving between sections.
// - A lesson counts as shown when it is chosen, before it is drawn, not when "Понятно" is pressed:
//   the person may leave the screen, close the window or press the very button it points at.
// - A bubble whose condition does not hold does not announce, so its lesson stays unseen until it
//   means something (a desk of one person would waste the lesson's only showing).
// - The bubble is anchored to the element through a reference, never by wrapping it: a wrapper
//   without a box sends the bubble to the corner of the screen, a real one breaks flexible and grid
//   layouts. Without a coordinator (a screen drawn outside the shell) a bubble does nothing.
// - The step text is the keyboardless variant when no real keyboard is known: a hint must not
//   contradict the palette button, which hides "Ctrl K" by the same sign.
// - A hint never takes the keyboard: it opens without moving focus, and focus moving elsewhere
//   does not close it ("Понятно", a press outside or Esc do). A hint that opened 700 ms after a
//   screen loaded took focus from the field being typed in, and the next Space or Enter pressed
//   «Понятно» unread. It stays reachable by Tab: it is the last stop of the page.
import { RiLightbulbLine } from '@remixicon/react';
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
  type RefObject,
} from 'react';
import { useAuthStore } from '@/shared/auth/store';
import * as Button from '@/shared/ui/button';
import { Popover } from '@/shared/ui/popover';
import { useСреда } from '@/shared/среда';
import { запомнитьПоказ, подсказкиРазрешены, ужеВидел } from './память';
import { УРОКИ, текстУрока, type КлючУрока } from './уроки';

export const ПАУЗА_ПОДСКАЗКИ_МС = 700;

interface Координатор {
  объявить: (урок: КлючУрока) => () => void;
  открыт: КлючУрока | null;
  закрыть: () => void;
}

const КонтекстПодсказок = createContext<Координатор | null>(null);

function HintsCoordinator({ children }: { children: ReactNode }) {
  const userId = useAuthStore((s) => s.user?.id ?? null);
  const наЭкране = useRef(new Map<КлючУрока, number>());
  const показан = useRef(false);
  const прежний = useRef(userId);
  const [открыт, setОткрыт] = useState<КлючУрока | null>(null);
  const [объявлений, setОбъявлений] = useState(0);

  useEffect(() => {
    if (прежний.current === userId) return;
    прежний.current = userId;
    показан.current = false;
    setОткрыт(null);
  }, [userId]);

  useEffect(() => {
    if (userId === null || показан.current || открыт !== null || !подсказкиРазрешены()) return;
    const таймер = setTimeout(() => {
      const урок = УРОКИ.find((у) => наЭкране.current.has(у.ключ) && !ужеВидел(userId, у.ключ));
      if (!урок) return;
      показан.current = true;
      запомнитьПоказ(userId, урок.ключ);
      setОткрыт(урок.ключ);
    }, ПАУЗА_ПОДСКАЗКИ_МС);
    return () => clearTimeout(таймер);
  }, [объявлений, userId, открыт]);

  const объявить = useCallback((урок: КлючУрока) => {
    const карта = наЭкране.current;
    карта.set(урок, (карта.get(урок) ?? 0) + 1);
    setОбъявлений((н) => н + 1);
    return () => {
      const осталось = (карта.get(урок) ?? 1) - 1;
      if (осталось > 0) карта.set(урок, осталось);
      else карта.delete(урок);
    };
  }, []);
  const закрыть = useCallback(() => setОткрыт(null), []);
  const значение = useMemo(() => ({ объявить, открыт, закрыть }), [объявить, открыт, закрыть]);

  return <КонтекстПодсказок.Provider value={значение}>{children}</КонтекстПодсказок.Provider>;
}

export interface ПодсказкаProps {
  урок: КлючУрока;
  якорь: RefObject<HTMLElement | null>;
  /** The lesson means something here now; false keeps it unseen. */
  когда?: boolean;
}

function HintBubble({ урок, якорь, когда = true }: ПодсказкаProps) {
  const координатор = useContext(КонтекстПодсказок);
  const объявить = координатор?.объявить;
  const { клавиатура } = useСреда();
  useEffect(() => {
    if (!объявить || !когда) return;
    return объявить(урок);
  }, [объявить, урок, когда]);

  const запись = УРОКИ.find((у) => у.ключ === урок);
  if (!координатор || координатор.открыт !== урок || !запись) return null;
  return (
    <Popover.Root open onOpenChange={(open) => !open && координатор.закрыть()}>
      <Popover.Anchor virtualRef={якорь as RefObject<HTMLElement>} />
      <Popover.Content
        side="bottom"
        align="start"
        className="flex w-80 flex-col gap-2 p-4"
        aria-label={запись.заголовок}
        data-подсказка={урок}
        onOpenAutoFocus={(e) => e.preventDefault()}
        onFocusOutside={(e) => e.preventDefault()}
      >
        <div className="flex items-start gap-2">
          <RiLightbulbLine className="size-5 shrink-0 text-warning-base" aria-hidden />
          <p className="text-label-sm text-text-strong-950">{запись.заголовок}</p>
        </div>
        <p className="text-paragraph-sm text-text-sub-600">{текстУрока(запись, клавиатура)}</p>
        <div className="flex justify-end">
          <Button.Root
            variant="neutral"
            mode="stroke"
            size="xsmall"
            type="button"
            onClick={координатор.закрыть}
          >
            Понятно
          </Button.Root>
        </div>
      </Popover.Content>
    </Popover.Root>
  );
}

export { HintsCoordinator as ПодсказкиНаЭкране, HintBubble as Подсказка };
