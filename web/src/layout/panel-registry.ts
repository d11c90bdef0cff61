// The registry of panel kinds: each section announces its panels here when its module loads, and
// the frame draws the stack from the address. The frame never imports the sections' panels (the
// rail would otherwise pull in every section's code).
// Decisions:
// - A second registration of a kind replaces the first (a module reloaded in development, or the
//   post-staffing wizard that both the people and the sites sections register).
// - Sections load as their own chunks, so a registration may arrive after the first frame. The
//   registry is therefore observable: the stack re-renders when a kind appears. While a section's
//   chunk is still loading (`ждатьЗагрузку`), an unknown kind is not yet called unknown: the stack
//   waits instead of flashing the "no such panel" placeholder for a panel that is about to exist.
import type { ReactNode } from 'react';
import { useSyncExternalStore } from 'react';

export interface PanelContentProps {
  /** The id from the address. */
  id: string;
  /** Closes the top panel, the same as Esc. */
  onClose: () => void;
}

export interface PanelDef {
  /** The text of the panel's header for an id. */
  title: (id: string) => string;
  render: (props: PanelContentProps) => ReactNode;
}

const панели = new Map<string, PanelDef>();
const слушатели = new Set<() => void>();
let версия = 0;
let загрузок = 0;

function известить() {
  версия += 1;
  for (const f of [...слушатели]) f();
}

export function registerPanel(kind: string, def: PanelDef): void {
  панели.set(kind, def);
  известить();
}

export function panelDef(kind: string): PanelDef | undefined {
  return панели.get(kind);
}

/** Marks a section chunk as loading until the promise settles; returns the same promise. */
export function ждатьЗагрузку<T>(обещание: Promise<T>): Promise<T> {
  загрузок += 1;
  известить();
  const конец = () => {
    загрузок -= 1;
    известить();
  };
  обещание.then(конец, конец);
  return обещание;
}

/** Whether a section chunk that may still register panels is loading. */
export function загрузкаИдёт(): boolean {
  return загрузок > 0;
}

function подписаться(f: () => void) {
  слушатели.add(f);
  return () => {
    слушатели.delete(f);
  };
}

/** A number that changes with every registration or chunk load; for re-rendering on change. */
export function usePanelRegistryVersion(): number {
  return useSyncExternalStore(
    подписаться,
    () => версия,
    () => версия,
  );
}
