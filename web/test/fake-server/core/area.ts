// The contract of one server area of the fake server: its seed data and its routes. Files
// `areas/*.area.ts` default-export one and are found by the server at start, so adding an area
// touches no shared file.
import type { Rng } from './rng';
import type { Router } from './router';
import type { FakeState } from './state';

export interface SeedContext {
  state: FakeState;
  rng: Rng;
}

export interface FakeArea {
  name: string;
  /** Seeding order: lower seeds first (auth 0, organisation 10, people 20, money and payroll later). */
  order: number;
  seed?(ctx: SeedContext): void;
  routes(router: Router): void;
}

export function defineArea(area: FakeArea): FakeArea {
  return area;
}
