// The section block: a titled white card with the block's icon, note and action on its title line.
// Decisions:
// - It never shrinks: blocks lie in a scrolling column, where a flexible item would shrink and
//   clip its own content.
// - The `regular-xs` shadow stays: without it a white block on the light grey field loses its edge
//   on a poor office monitor.
// - The action sits on the title's line, so an export visibly belongs to its block.
// - What the block holds is drawn inside a boundary of its own: a block whose answer cannot be
//   drawn says so in place, and the blocks beside it keep working.
import type { ComponentType, ReactNode, Ref } from 'react';
import { cnExt } from '@/utils/cn';
import { RecordBoundary, Unreadable } from '../unreadable';

export { useФокус, ДЕРЖИМ_МС } from './фокус';

export interface BlockProps {
  title: string;
  icon?: ComponentType<{ className?: string }>;
  note?: ReactNode;
  action?: ReactNode;
  flush?: boolean;
  children?: ReactNode;
  className?: string;
  ref?: Ref<HTMLElement>;
}

export function Block({ title, icon: Icon, note, action, flush, children, className, ref }: BlockProps) {
  return (
    <section
      ref={ref}
      className={cnExt(
        'shrink-0 overflow-hidden rounded-2xl border border-stroke-soft-200 bg-bg-white-0 shadow-regular-xs transition-shadow duration-200',
        className,
      )}
    >
      <div className="flex min-h-12 items-center justify-between gap-4 border-b border-stroke-soft-200 px-5 py-3">
        <div className="flex min-w-0 items-center gap-3">
          {Icon && <Icon className="size-5 shrink-0 text-text-sub-600" aria-hidden />}
          <div className="flex min-w-0 flex-col">
            <h2 className="truncate text-label-sm text-text-strong-950">{title}</h2>
            {note && <div className="truncate text-paragraph-xs text-text-sub-600">{note}</div>}
          </div>
        </div>
        {action && <div className="flex shrink-0 items-center gap-2">{action}</div>}
      </div>
      <div className={flush ? undefined : 'p-5'}>
        <RecordBoundary
          resetKey={children}
          fallback={(error) => (
            <p className={cnExt('text-paragraph-sm text-text-sub-600', flush && 'p-5')} data-block-unreadable="">
              Блок не удалось показать: <Unreadable field={title} error={error} />. Остальные блоки работают.
            </p>
          )}
        >
          {children}
        </RecordBoundary>
      </div>
    </section>
  );
}
