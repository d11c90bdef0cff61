// Where the sign-in screen sends a person after a successful sign-in: the `next` parameter when
// it is an in-app path, else the address the gate remembered, else the person's start route,
// else "/" (where the shell explains that no section is assigned, never a loop back to sign-in).
// Decision: a `next` is followed only when it is an in-app path (`этоПутьПрограммы`): anything
// else is a planted link ("//evil.example", "/\evil.example", "https://…") that would carry the
// person, just signed in, to another site.
import { startRoute, type StartRoutePerson } from '@/shared/auth/start-route';
import { этоПутьПрограммы } from '@/shared/routing/paths';

interface Remembered {
  pathname?: unknown;
  search?: unknown;
}

/** The remembered location of the gate, as path and query, when it is an in-app path. */
function запомненный(state: unknown): string | null {
  const from = (state as { from?: Remembered } | null)?.from;
  if (!from || typeof from.pathname !== 'string') return null;
  const path = `${from.pathname}${typeof from.search === 'string' ? from.search : ''}`;
  return этоПутьПрограммы(path) ? path : null;
}

export function адресПослеВхода(search: string, state: unknown, person: StartRoutePerson): string {
  const next = new URLSearchParams(search).get('next');
  if (этоПутьПрограммы(next)) return next;
  return запомненный(state) ?? startRoute(person) ?? '/';
}
