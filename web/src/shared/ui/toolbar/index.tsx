// The header band of a full-width view: what narrows the selection on the left, actions on the
// whole view on the right.
// Decisions:
// - Items are aligned to the BOTTOM, so bare buttons and labelled fields stand on one line.
// - A minimum height, not a fixed one: two rows of filters must not be cut.
// - The actions are pushed to the right edge also after wrapping, so a wrapped action never ends
//   up beside another field's caption.
// - `ToolbarField` uses the same label primitive as the select field beside it, so captions share
//   a baseline.
import type { ReactNode } from 'react';
import { cnExt } from '@/utils/cn';
import * as Label from '../label';

export interface ToolbarProps {
  children?: ReactNode;
  actions?: ReactNode;
  className?: string;
}

export function Toolbar({ children, actions, className }: ToolbarProps) {
  return (
    <header
      className={cnExt(
        'flex min-h-14 shrink-0 flex-wrap items-end justify-between gap-x-5 gap-y-3 border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-3 узко:px-4',
        className,
      )}
    >
      <div className="flex flex-wrap items-end gap-x-5 gap-y-3">{children}</div>
      {actions && <div className="ml-auto flex items-end gap-2">{actions}</div>}
    </header>
  );
}

export function ToolbarField({
  label,
  children,
  className,
}: {
  label: string;
  children: ReactNode;
  className?: string;
}) {
  return (
    <div className={cnExt('flex flex-col gap-1', className)}>
      <Label.Root asChild>
        <span>{label}</span>
      </Label.Root>
      <div className="flex min-h-9 items-center text-label-sm text-text-strong-950">{children}</div>
    </div>
  );
}
