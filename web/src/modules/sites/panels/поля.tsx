// What the section's panel forms share: how a typed text is sent, how a legal entity is named, the
// refusal of a date typed only in part, two fields side by side and the skeleton of a form.
// Decisions:
// - A blank text is sent as null, which removes the value on the server: a value that left is
//   worse shown than absent. Everything else is sent trimmed.
// - A date typed only in part is refused rather than sent as none, which would remove a date the
//   person was in the middle of typing.
import { RiSearchLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import type { LegalEntityOut } from '@/shared/api/endpoints/org';
import { EmptyState, Skeleton } from '@/shared/ui/screen-state';

export const ДАТА_НЕ_ДОПИСАНА = 'Дата набрана не до конца — допишите её или сотрите.';

export const илиНичего = (v: string): string | null => (v.trim() === '' ? null : v.trim());

/** A legal entity by its short name, else its full name (a short name of another kind is none). */
export const имяЮрлица = (l: Pick<LegalEntityOut, 'name' | 'short_name'>): string =>
  typeof l.short_name === 'string' && l.short_name.trim() !== '' ? l.short_name : l.name;

export function Рядом({ children }: { children: ReactNode }) {
  return <div className="grid grid-cols-2 gap-3 тесно:grid-cols-1">{children}</div>;
}

/** Three bars in the place of a form whose record is on its way. */
export function СкелетФормы() {
  return (
    <div aria-hidden className="flex flex-col gap-4">
      <Skeleton className="h-9 w-full" />
      <Skeleton className="h-9 w-full" />
      <Skeleton className="h-9 w-2/3" />
    </div>
  );
}

/** Whether a date field holds a date typed only in part. */
export const недописана = (iso: string, набрано: string) => iso === '' && набрано.trim() !== '';

/**
 * The record an edit panel is addressed to, found in a list read: three bars while the list is on
 * its way (also when it never arrives), the panel's own words when the list came without it.
 */
export function ЗаписьСписка<T extends { id: string }>({
  список,
  id,
  нет,
  children,
}: {
  список: { items: T[] } | undefined;
  id: string;
  нет: { title: string; description: string };
  children: (запись: T) => ReactNode;
}) {
  if (!список) return <СкелетФормы />;
  const запись = список.items.find((r) => r.id === id);
  if (!запись) return <EmptyState icon={RiSearchLine} title={нет.title} description={нет.description} />;
  return <>{children(запись)}</>;
}
