// One area of the fake server: its name, the areas whose stores its seed reads, its seed, its
// routes and the questions it answers for others. `areas/*.area.ts` default-export one
// (`defineArea`), register their store's type in `AreaStores` and seed it with `state.init`.
// Decisions:
// - An area imports nothing of another (a lint zone refuses it): it reads another's store by name
//   (`state.store('people')`), uses shared rules from `areas/<name>-kit/`, and asks at request
//   time what only the other can tell (`state.ask`, answered by that area's `answers`).
// - Only the pay cascade calculates: hours (timesheet-kit) → the pay sheet (payroll-kit) →
//   payouts, payslip, settlement and reports, which keep no sums of their own; the official
//   contour derives its rows itself; org-, losses- and accountable-kit feed it. Every other area
//   answers from its seeded records and what its own writes stored.
// - Seeding follows `dependsOn` (ties by name); a missing dependency or a ring stops the start.
//   A seed reads only its dependencies; routes run after every seed and read any store.
// Shared mechanics, one copy each: forms, calendar, decimal, xlsx, list, journal, test-client.
import type { Rng } from './rng';
import type { Router } from './router';
import type { FakeState } from './state';

/** The store of each area by the area's name; every area file adds its own entry. */
// eslint-disable-next-line @typescript-eslint/no-empty-object-type -- filled by declaration merging
export interface AreaStores {}

/** The name of an area that keeps a store. */
export type StoreName = keyof AreaStores & string;

/**
 * The questions one area answers for another while a request runs, by name; the answering area
 * adds its own entry and gives the function in its `answers`.
 */
// eslint-disable-next-line @typescript-eslint/no-empty-object-type -- filled by declaration merging
export interface AreaAnswers {}

/** The name of a question an area answers. */
export type AnswerName = keyof AreaAnswers & string;

export interface SeedContext {
  state: FakeState;
  /** A generator of this area's own, derived from the server's seed and the area's name. */
  rng: Rng;
}

export interface FakeArea {
  name: string;
  /** The areas seeded before this one, because its seed reads their stores. */
  dependsOn?: readonly StoreName[];
  seed?(ctx: SeedContext): void;
  routes?(router: Router): void;
  /** The questions this area answers for others; the server keeps them in its state. */
  answers?: Partial<AreaAnswers>;
}

export function defineArea(area: FakeArea): FakeArea {
  return area;
}

/**
 * The order to seed `areas` in: every area after the areas it depends on, otherwise by name.
 * Throws on two areas of one name, a dependency that is not among `areas`, and a ring.
 */
export function seedingOrder(areas: readonly FakeArea[]): FakeArea[] {
  const byName = new Map<string, FakeArea>();
  for (const area of areas) {
    if (byName.has(area.name)) throw new Error(`two fake-server areas are named "${area.name}"`);
    byName.set(area.name, area);
  }
  for (const area of areas)
    for (const dep of area.dependsOn ?? [])
      if (!byName.has(dep))
        throw new Error(`fake-server area "${area.name}" depends on "${dep}", which is not loaded`);

  const ordered: FakeArea[] = [];
  const done = new Set<string>();
  const visiting: string[] = [];
  const visit = (area: FakeArea) => {
    if (done.has(area.name)) return;
    const at = visiting.indexOf(area.name);
    if (at >= 0)
      throw new Error(`fake-server areas depend on each other in a ring: ${[...visiting.slice(at), area.name].join(' → ')}`);
    visiting.push(area.name);
    for (const dep of [...(area.dependsOn ?? [])].sort()) visit(byName.get(dep)!);
    visiting.pop();
    done.add(area.name);
    ordered.push(area);
  };
  for (const area of [...areas].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))) visit(area);
  return ordered;
}
