// One server area of the fake server: its name, the areas whose data it reads while seeding, its
// seed and its routes. Files `areas/*.area.ts` default-export one and are found by the server at
// start, so adding an area touches no shared file.
//
// Adding an area (say, hiring):
//   1. Create `areas/hiring.area.ts`, declare the type of its store and register it by name:
//        export interface HiringStore { candidates: CandidateOut[] }
//        declare module '../core/area' { interface AreaStores { hiring: HiringStore } }
//   2. Default-export the area:
//        export default defineArea({
//          name: 'hiring',                 // the same name as in AreaStores
//          dependsOn: ['people', 'org'],   // areas whose stores the seed reads
//          seed({ state, rng }) { state.init('hiring', seedHiring(state, rng)); },
//          routes(router) {
//            router.get('/api/v1/hiring/candidates', (ctx) => ctx.state.store('hiring').candidates);
//          },
//        });
//   3. Reach another area's store by its name: `state.store('people')` is typed as PeopleStore
//      and throws when that area is not loaded; `state.find('losses')` answers undefined then.
//      Nothing is imported from the other area for that, so two areas may read each other.
//   Shared helpers are in this folder, one copy each: forms.ts (body readers, field refusals),
//   calendar.ts (year-month-day arithmetic), decimal.ts (exact hours and rates), xlsx.ts
//   (workbooks for exports), list.ts (list answers), test-client.ts (the areas' own tests).
//
// Decisions:
// - Seeding order is sorted from `dependsOn` (ties by name), never from hand-picked numbers: a
//   new area cannot land between two others by accident, and a dependency on an area that is not
//   loaded, or a ring of dependencies, stops the server at start with both names.
// - Only routes read other areas' stores freely: a route runs after every seed. A seed may read
//   only the areas it depends on, which are seeded before it.
// - Stores are registered by name in `AreaStores` (a type merged from every area file), so the
//   type of another area's store comes from that area's own declaration, never from a cast at the
//   place that reads it, and reading needs no import that would close a ring between two areas.
// - A seed creates only its own area's store (`state.init` refuses any other name), so what an
//   area owns is plain from its name.
import type { Rng } from './rng';
import type { Router } from './router';
import type { FakeState } from './state';

/** The store of each area by the area's name; every area file adds its own entry. */
// eslint-disable-next-line @typescript-eslint/no-empty-object-type -- filled by declaration merging
export interface AreaStores {}

/** The name of an area that keeps a store. */
export type StoreName = keyof AreaStores & string;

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
