// The stack of panels over the section area, drawn from the address (`p` of the query string).
// Decisions:
// - The stack has no state besides the address: a reload or a link reproduces it exactly, and
//   closing the top panel is a navigation to the same path with the rebuilt query (a new history
//   entry, so Back reopens it; the rebuilt query holds only the grammar's parameters). A panel
//   that was opened in place of its entry (the history entry marked `ПАНЕЛЬ_НА_МЕСТЕ`, as the
//   one-time what's-new notice opens itself) closes in place too: that entry never existed
//   without it, and Back after closing must not bring it back.
// - Each panel is keyed by its kind and id, so a new id gives a fresh panel with fresh form state
//   instead of the previous person's half-typed form.
// - Esc anywhere closes only the top panel, unless another handler (a dialog inside the panel,
//   a select) has already claimed the key by preventing its default; the stack claims it in turn.
// - The dimming layer is hidden from screen readers: the close button and Esc are the accessible
//   exits. The whole layer never prints: a sheet half covered by a wizard is useless.
// - Depth shows as a 16-pixel step to the left per panel below the top; in the narrow class panels
//   are full-width and not shifted (a shifted full-width panel reads as broken layout).
// - Swipe to close only for a finger on the top panel in the narrow class; a mostly vertical drag
//   is scrolling and puts the panel back; the release closes it past a third of its width.
// - A failing panel shows its own failure in place of its body, so one broken wizard does not take
//   the section rail and the other panels with it.
// - While a section's chunk is still loading, a kind nobody registered yet waits instead of being
//   announced as unknown.
import { RiCloseLine } from '@remixicon/react';
import { useCallback, useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { buildSearch, parseSearch, popPanel, type PanelRef } from '@/shared/routing/search';
import { CompactButton } from '@/shared/ui/compact-button';
import { useСреда } from '@/shared/среда';
import { cn } from '@/utils/cn';
import { panelDef, usePanelRegistryVersion, загрузкаИдёт } from './panel-registry';
import { ГраницаСбоя } from './СбойОтрисовки';

const СДВИГ_ГЛУБИНЫ = ['right-0', 'right-4 узко:right-0', 'right-8 узко:right-0'] as const;

/** History state of an entry whose top panel replaced the entry it was opened on. */
export const ПАНЕЛЬ_НА_МЕСТЕ = 'zarn.панель-на-месте';

function открытаНаМесте(state: unknown): boolean {
  return (
    typeof state === 'object' &&
    state !== null &&
    (state as Record<string, unknown>)[ПАНЕЛЬ_НА_МЕСТЕ] === true
  );
}

export function PanelStack() {
  const location = useLocation();
  const navigate = useNavigate();
  usePanelRegistryVersion();
  const panels = parseSearch(location.search).panels;

  const закрытьВерхнюю = useCallback(() => {
    const state = popPanel(parseSearch(location.search));
    navigate(
      { pathname: location.pathname, search: buildSearch(state) },
      { replace: открытаНаМесте(location.state) },
    );
  }, [location.pathname, location.search, location.state, navigate]);

  const есть = panels.length > 0;
  useEffect(() => {
    if (!есть) return;
    const поКлавише = (e: KeyboardEvent) => {
      if (e.key !== 'Escape' || e.defaultPrevented) return;
      e.preventDefault();
      закрытьВерхнюю();
    };
    window.addEventListener('keydown', поКлавише);
    return () => window.removeEventListener('keydown', поКлавише);
  }, [есть, закрытьВерхнюю]);

  if (!есть) return null;
  return (
    <div
      className="pointer-events-none absolute inset-0 z-40 overflow-hidden"
      data-печать="скрыть"
      data-стопка-панелей=""
    >
      <div
        data-затемнение=""
        aria-hidden="true"
        className="pointer-events-auto absolute inset-0 bg-overlay duration-200 animate-in fade-in-0"
        onClick={закрытьВерхнюю}
      />
      {panels.map((panel, i) => (
        <Panel
          key={`${panel.view}:${panel.id}`}
          panel={panel}
          глубина={panels.length - 1 - i}
          onClose={закрытьВерхнюю}
        />
      ))}
    </div>
  );
}

interface PanelProps {
  panel: PanelRef;
  глубина: number;
  onClose: () => void;
}

function Panel({ panel, глубина, onClose }: PanelProps) {
  const среда = useСреда();
  const def = panelDef(panel.view);
  const ждём = !def && загрузкаИдёт();
  const верхняя = глубина === 0;
  const заголовок = def ? def.title(panel.id) : ждём ? '' : `Панель «${panel.view}»`;
  const свайп = верхняя && среда.ввод === 'тач' && среда.ширина === 'узко';
  const { сдвиг, тянем, обработчики } = useSwipe(свайп, onClose);

  return (
    <section
      aria-label={заголовок || undefined}
      data-панель={`${panel.view}:${panel.id}`}
      data-верхняя={верхняя ? '' : undefined}
      className={cn(
        'pointer-events-auto absolute inset-y-0 flex w-panel flex-col border-l border-stroke-sub-300 bg-bg-white-0 shadow-regular-md',
        'средне:w-panel-wide узко:w-full узко:border-l-0',
        'duration-200 animate-in slide-in-from-right-4 узко:slide-in-from-right-full',
        !тянем && 'transition-transform duration-200 ease-out',
        свайп && 'touch-pan-y',
        СДВИГ_ГЛУБИНЫ[Math.min(глубина, 2)],
      )}
      style={сдвиг > 0 ? { transform: `translateX(${сдвиг}px)` } : undefined}
      {...обработчики}
    >
      <header className="flex min-h-14 shrink-0 items-start gap-3 border-b border-stroke-soft-200 px-4 py-3">
        <div className="min-w-0 flex-1">
          <h2 className="truncate text-label-md text-text-strong-950">{заголовок}</h2>
          {!def && !ждём && <p className="truncate text-paragraph-xs text-text-sub-600">{panel.id}</p>}
        </div>
        {верхняя && (
          <CompactButton.Root
            variant="ghost"
            size="large"
            onClick={onClose}
            aria-label="Закрыть панель (Esc)"
            title="Закрыть панель (Esc)"
          >
            <CompactButton.Icon as={RiCloseLine} />
          </CompactButton.Root>
        )}
      </header>
      {def ? (
        <div className="min-h-0 flex-1 overflow-y-auto p-4">
          <ГраницаСбоя>{def.render({ id: panel.id, onClose })}</ГраницаСбоя>
        </div>
      ) : ждём ? (
        <div className="flex-1" />
      ) : (
        <div className="flex flex-1 items-center justify-center p-6 text-center">
          <p className="max-w-prose text-paragraph-sm text-text-sub-600">
            Содержимое панели «{panel.view}» появится вместе с экранами своего раздела. Адрес уже настоящий:
            эта ссылка откроет ту же стопку.
          </p>
        </div>
      )}
    </section>
  );
}

interface Жест {
  x: number;
  y: number;
  ширина: number;
  dx: number;
}

function useSwipe(включён: boolean, закрыть: () => void) {
  const жест = useRef<Жест | null>(null);
  const [сдвиг, setСдвиг] = useState(0);
  const [тянем, setТянем] = useState(false);

  const отпустить = () => {
    const ж = жест.current;
    жест.current = null;
    setСдвиг(0);
    setТянем(false);
    if (ж && ж.dx > ж.ширина / 3) закрыть();
  };

  if (!включён) return { сдвиг: 0, тянем: false, обработчики: {} };
  return {
    сдвиг,
    тянем,
    обработчики: {
      onPointerDown: (e: ReactPointerEvent<HTMLElement>) => {
        if (e.pointerType !== 'touch') return;
        жест.current = { x: e.clientX, y: e.clientY, ширина: e.currentTarget.offsetWidth, dx: 0 };
      },
      onPointerMove: (e: ReactPointerEvent<HTMLElement>) => {
        const ж = жест.current;
        if (!ж || e.pointerType !== 'touch') return;
        const dx = e.clientX - ж.x;
        const dy = e.clientY - ж.y;
        if (Math.abs(dy) > Math.abs(dx)) {
          жест.current = null;
          setСдвиг(0);
          setТянем(false);
          return;
        }
        ж.dx = Math.max(0, dx);
        setТянем(true);
        setСдвиг(ж.dx);
      },
      onPointerUp: отпустить,
      onPointerCancel: отпустить,
    },
  };
}
