// First-time hints: the protected shell's coordinator, which chooses the shell's one hint, and
// the bubble a screen places beside an element.
// Decisions:
// - The coordinator chooses the first lesson in list order that is on screen and unseen, since
//   elements appear in render order and first-drawn-wins would show only the rail's hints.
// - It waits until nothing is being read and then 700 ms after the last announcement (a bubble
//   during loading looks like a defect). Counted from the last announcement alone, a work screen
//   whose answer came later than the pause lost its lesson to the rail's, which is on screen from
//   the start: on a loaded machine the queue's lesson never showed, the palette's did. Without a
//   query client (a screen drawn alone) nothing counts as being read.
// - One hint per shell mount, since two in a row keep the person from work; the mark clears when
//   the person changes. A lesson counts as shown when chosen (the person may leave or press the
//   button it points at); a bubble whose condition does not hold does not announce.
// - The bubble anchors through a reference, never a wrapper (none sends it to the corner, a real
//   one breaks flex and grid); without a coordinator it does nothing.
// - Without a known keyboard the step text is the keyboardless one, matching the palette button.
// - A hint never takes focus (700 ms after load it stole typing, and Space pressed «Понятно»);
//   only «Понятно», a press outside or Esc close it; it is the page's last Tab stop.
import { RiLightbulbLine } from '@remixicon/react';
import { QueryClient, QueryClientContext, useIsFetching } from '@tanstack/react-query';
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

/** Stands in for the query client of a screen drawn without one: it never reads anything. */
const БЕЗ_ЧТЕНИЙ = new QueryClient();

/** Whether any query of the shell is being read now; without a query client, never. */
function useЧтениеИдёт(): boolean {
  const client = useContext(QueryClientContext);
  return useIsFetching(undefined, client ?? БЕЗ_ЧТЕНИЙ) > 0;
}

interface Координатор {
  объявить: (урок: КлючУрока) => () => void;
  открыт: КлючУрока | null;
  закрыть: () => void;
}

const КонтекстПодсказок = createContext<Координатор | null>(null);

export function ПодсказкиНаЭкране({ children }: { children: ReactNode }) {
  const userId = useAuthStore((s) => s.user?.id ?? null);
  const наЭкране = useRef(new Map<КлючУрока, number>());
  const показан = useRef(false);
  const прежний = useRef(userId);
  const [открыт, setОткрыт] = useState<КлючУрока | null>(null);
  const [объявлений, setОбъявлений] = useState(0);
  const читается = useЧтениеИдёт();

  useEffect(() => {
    if (прежний.current === userId) return;
    прежний.current = userId;
    показан.current = false;
    setОткрыт(null);
  }, [userId]);

  useEffect(() => {
    if (userId === null || показан.current || открыт !== null || читается || !подсказкиРазрешены()) return;
    const таймер = setTimeout(() => {
      const урок = УРОКИ.find((у) => наЭкране.current.has(у.ключ) && !ужеВидел(userId, у.ключ));
      if (!урок) return;
      показан.current = true;
      запомнитьПоказ(userId, урок.ключ);
      setОткрыт(урок.ключ);
    }, ПАУЗА_ПОДСКАЗКИ_МС);
    return () => clearTimeout(таймер);
  }, [объявлений, userId, открыт, читается]);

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

export function Подсказка({ урок, якорь, когда = true }: ПодсказкаProps) {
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
