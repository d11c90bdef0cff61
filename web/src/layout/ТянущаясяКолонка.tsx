// A list column whose width the person drags by its right edge, remembered per device.
// Decisions:
// - The width belongs to a monitor, not to a person: it is kept in local storage under
//   "zarn.column-width." + key as decimal pixels, like the theme. A stored value that is not a
//   finite number of at least 320 is ignored; one above 720 is used as 720.
// - 320 is the narrowest (four filters stand in pairs and fit no narrower), 720 the widest, and
//   480 stays for the content on the right: a width dragged on a large monitor still leaves the
//   grid its room on half a laptop screen. The row limit is applied by the style, so the column
//   follows a window resize without being measured; the narrowest limit wins over the row limit.
// - Dragging only in the medium and wide classes; in the narrow class the column is one surface
//   of full width with no edge, and the stored width is not applied.
// - The stored width on release is the last width a move set, never a position taken from the
//   release event (a cancelled touch reports 0 and would collapse the column). A move that arrives
//   with no button pressed (released in another window) counts as the release.
// - A failed write to storage is silent: the width holds in this window until restart.
import {
  useRef,
  useState,
  type KeyboardEvent as ReactKeyboardEvent,
  type CSSProperties,
  type PointerEvent as ReactPointerEvent,
  type ReactNode,
} from 'react';
import { Tooltip } from '@/shared/ui/tooltip';
import { useСреда } from '@/shared/среда';
import { cn } from '@/utils/cn';

export const САМАЯ_УЗКАЯ = 320;
export const САМАЯ_ШИРОКАЯ = 720;
const МЕСТО_СПРАВА = 480;
const ШАГ_КЛАВИШИ = 16;
const КЛЮЧ_ШИРИНЫ = 'zarn.column-width.';

/** The stored width of a column, or null when none usable is stored. */
export function прочитатьШирину(ключ: string): number | null {
  let значение: string | null;
  try {
    значение = window.localStorage.getItem(КЛЮЧ_ШИРИНЫ + ключ);
  } catch {
    return null;
  }
  if (значение == null || значение.trim() === '') return null;
  const число = Number(значение);
  if (!Number.isFinite(число) || число < САМАЯ_УЗКАЯ) return null;
  return Math.min(число, САМАЯ_ШИРОКАЯ);
}

/** A width clamped to 320..min(ceiling, 720), in whole pixels. */
export function вПределах(ширина: number, потолок: number = САМАЯ_ШИРОКАЯ): number {
  const верх = Math.max(САМАЯ_УЗКАЯ, Math.min(САМАЯ_ШИРОКАЯ, потолок));
  return Math.round(Math.max(САМАЯ_УЗКАЯ, Math.min(верх, ширина)));
}

function сохранить(ключ: string, ширина: number | null) {
  try {
    if (ширина == null) window.localStorage.removeItem(КЛЮЧ_ШИРИНЫ + ключ);
    else window.localStorage.setItem(КЛЮЧ_ШИРИНЫ + ключ, String(ширина));
  } catch {
    // Holds in this window until restart.
  }
}

function потолокРяда(колонка: HTMLElement | null): number {
  const ряд = колонка?.parentElement;
  const ширинаРяда = ряд ? ряд.getBoundingClientRect().width : 0;
  return ширинаРяда > 0 ? ширинаРяда - МЕСТО_СПРАВА : САМАЯ_ШИРОКАЯ;
}

export interface ТянущаясяКолонкаProps {
  /** The name under which the width is remembered. */
  ключ: string;
  /** What is being dragged, for screen readers and the tooltip ("Ширина списка ведомостей"). */
  подпись: string;
  /** The column's own classes: default width token, layout, narrow behaviour. */
  className?: string;
  children: ReactNode;
}

interface Тяга {
  id: number;
  x: number;
  начало: number;
  потолок: number;
  последняя: number | null;
}

export function ТянущаясяКолонка({ ключ, подпись, className, children }: ТянущаясяКолонкаProps) {
  const среда = useСреда();
  const тянется = среда.ширина === 'средне' || среда.ширина === 'широко';
  const колонка = useRef<HTMLDivElement | null>(null);
  const тяга = useRef<Тяга | null>(null);
  const [своя, setСвоя] = useState<number | null>(() => прочитатьШирину(ключ));
  const [тянем, setТянем] = useState(false);
  const [мера, setМера] = useState({ сейчас: своя ?? САМАЯ_УЗКАЯ, предел: САМАЯ_ШИРОКАЯ });

  const измерить = () => {
    const сейчас = Math.round(колонка.current?.getBoundingClientRect().width ?? своя ?? САМАЯ_УЗКАЯ);
    const потолок = потолокРяда(колонка.current);
    setМера({ сейчас, предел: вПределах(САМАЯ_ШИРОКАЯ, потолок) });
    return { сейчас, потолок };
  };

  const поставить = (ширина: number) => {
    setСвоя(ширина);
    setМера((м) => ({ ...м, сейчас: ширина }));
  };

  const закончить = () => {
    const т = тяга.current;
    if (!т) return;
    тяга.current = null;
    setТянем(false);
    if (т.последняя != null) сохранить(ключ, т.последняя);
  };

  const края = {
    onPointerDown: (e: ReactPointerEvent<HTMLDivElement>) => {
      if (e.button !== 0) return;
      e.preventDefault();
      e.currentTarget.setPointerCapture?.(e.pointerId);
      const { сейчас, потолок } = измерить();
      тяга.current = { id: e.pointerId, x: e.clientX, начало: сейчас, потолок, последняя: null };
      setТянем(true);
    },
    onPointerMove: (e: ReactPointerEvent<HTMLDivElement>) => {
      const т = тяга.current;
      if (!т || e.pointerId !== т.id) return;
      if (e.buttons === 0) {
        закончить();
        return;
      }
      const ширина = вПределах(т.начало + (e.clientX - т.x), т.потолок);
      т.последняя = ширина;
      поставить(ширина);
    },
    onPointerUp: закончить,
    onPointerCancel: закончить,
    onLostPointerCapture: закончить,
    onFocus: () => {
      измерить();
    },
    onKeyDown: (e: ReactKeyboardEvent<HTMLDivElement>) => {
      const { сейчас, потолок } = измерить();
      let ширина: number;
      if (e.key === 'ArrowLeft') ширина = сейчас - ШАГ_КЛАВИШИ;
      else if (e.key === 'ArrowRight') ширина = сейчас + ШАГ_КЛАВИШИ;
      else if (e.key === 'Home') ширина = САМАЯ_УЗКАЯ;
      else if (e.key === 'End') ширина = САМАЯ_ШИРОКАЯ;
      else return;
      e.preventDefault();
      ширина = вПределах(ширина, потолок);
      поставить(ширина);
      сохранить(ключ, ширина);
    },
    onDoubleClick: () => {
      setСвоя(null);
      сохранить(ключ, null);
      измерить();
    },
  };

  // The percentage refers to the row, which is the column's parent; 320 and 480 are the limits above.
  const естьСвоя = тянется && своя != null;
  return (
    <div
      ref={колонка}
      className={cn('relative', className)}
      style={
        естьСвоя
          ? ({
              '--ширина-колонки': `${своя}px`,
              width: `max(${САМАЯ_УЗКАЯ}px, min(var(--ширина-колонки), calc(100% - ${МЕСТО_СПРАВА}px)))`,
            } as CSSProperties)
          : undefined
      }
      data-колонка={ключ}
    >
      {children}
      {тянется && (
        <Tooltip.Provider delayDuration={600}>
          <Tooltip.Root>
            <Tooltip.Trigger asChild>
              <div
                role="separator"
                aria-orientation="vertical"
                aria-label={подпись}
                aria-valuemin={САМАЯ_УЗКАЯ}
                aria-valuemax={мера.предел}
                aria-valuenow={мера.сейчас}
                tabIndex={0}
                data-край-колонки=""
                className="group absolute inset-y-0 -right-1 z-10 flex w-2 cursor-col-resize touch-none justify-center focus:outline-none тач:-right-3 тач:w-6"
                {...края}
              >
                <span
                  aria-hidden="true"
                  className={cn(
                    'h-full w-0.5 bg-primary-base transition-opacity duration-200',
                    тянем
                      ? 'opacity-100'
                      : 'opacity-0 group-hover:opacity-100 group-focus-visible:opacity-100',
                  )}
                />
              </div>
            </Tooltip.Trigger>
            <Tooltip.Content side="right" className="max-w-xs">
              {подпись}: потяните край, чтобы сделать шире или уже. Двойной щелчок вернёт как было.
            </Tooltip.Content>
          </Tooltip.Root>
        </Tooltip.Provider>
      )}
    </div>
  );
}
