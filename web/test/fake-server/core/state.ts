// The fake server's in-memory data: one store per area, the stored idempotent answers, the id
// counters and the server's today.
// Decisions:
// - All data lives in one FakeState from a seed; the server keeps a `copy()` and a reset hands out
//   a fresh copy, since tests reset before each case and seeding again is slow.
// - A store is reached by its area's name and typed by that area's `AreaStores` entry; there is
//   no untyped getter to cast through.
// - Ids count per prefix ("debt-000001"), independent of which areas load or their order.
// - Answers one area gives another during a request are kept here from `answers` at start: two
//   servers in one process never share them; an area not loaded answers undefined.
// - "Today" is fixed per state (an option, else the real date), so seeded months and expiry
//   dates agree for the whole run.
import type { AnswerName, AreaAnswers, AreaStores, StoreName } from './area';
import { copyData } from './copy';

export interface StoredAnswer {
  status: number;
  headers: Record<string, string>;
  body: Buffer;
}

export class FakeState {
  private readonly stores = new Map<string, unknown>();
  /** Successful answers by method, path and Idempotency-Key. */
  readonly idempotency = new Map<string, StoredAnswer>();
  private readonly counters = new Map<string, number>();
  /** The areas' answers to each other's questions, by question. */
  private readonly answers = new Map<string, { area: string; answer: unknown }>();
  /** The area whose seed runs now; only it may create a store, and only its own. */
  private seeding: string | null = null;

  constructor(
    readonly seed: number,
    /** The server's today as year-month-day. */
    readonly today: string,
  ) {}

  /** The store of a loaded area; throws when the area is not loaded. */
  store<N extends StoreName>(name: N): AreaStores[N] {
    if (!this.stores.has(name)) throw new Error(`the fake server has no "${name}" area loaded`);
    return this.stores.get(name) as AreaStores[N];
  }

  /** The store of an area when it is loaded (servers of a few areas, in tests). */
  find<N extends StoreName>(name: N): AreaStores[N] | undefined {
    return this.stores.get(name) as AreaStores[N] | undefined;
  }

  has(name: StoreName): boolean {
    return this.stores.has(name);
  }

  /** Every loaded store with its area's name, in seeding order (the journal looks records up). */
  storeEntries(): readonly [string, unknown][] {
    return [...this.stores.entries()];
  }

  /** Creates the seeding area's own store; answers it. */
  init<N extends StoreName>(name: N, value: AreaStores[N]): AreaStores[N] {
    if (this.seeding !== name)
      throw new Error(
        this.seeding === null
          ? `the "${name}" store can be created only while its area seeds`
          : `the "${this.seeding}" area cannot create the "${name}" store`,
      );
    this.stores.set(name, value);
    return value;
  }

  /** Runs one area's seed with the right to create its own store. */
  seedArea(name: string, seed: () => void): void {
    this.seeding = name;
    try {
      seed();
    } finally {
      this.seeding = null;
    }
  }

  /** Keeps an area's answer to a question; a question has one answering area. */
  answer<N extends AnswerName>(area: string, name: N, answer: AreaAnswers[N]): void {
    const taken = this.answers.get(name);
    if (taken && taken.area !== area)
      throw new Error(`fake-server areas "${taken.area}" and "${area}" both answer "${name}"`);
    this.answers.set(name, { area, answer });
  }

  /** The answer to a question, or undefined when no loaded area gives it. */
  ask<N extends AnswerName>(name: N): AreaAnswers[N] | undefined {
    return this.answers.get(name)?.answer as AreaAnswers[N] | undefined;
  }

  /** A new id, unique within this state for its prefix: prefix plus a running number. */
  nextId(prefix: string): string {
    const n = (this.counters.get(prefix) ?? 0) + 1;
    this.counters.set(prefix, n);
    return `${prefix}-${String(n).padStart(6, '0')}`;
  }

  /** The current moment as an ISO timestamp (real time: expiry and slices move). */
  now(): string {
    return new Date().toISOString();
  }

  /** An independent copy: changing one never changes the other. */
  copy(): FakeState {
    const copy = new FakeState(this.seed, this.today);
    for (const [name, value] of this.stores) copy.stores.set(name, copyData(value, name));
    for (const [key, answer] of this.idempotency)
      copy.idempotency.set(key, { ...answer, headers: { ...answer.headers }, body: Buffer.from(answer.body) });
    for (const [prefix, n] of this.counters) copy.counters.set(prefix, n);
    for (const [name, given] of this.answers) copy.answers.set(name, given);
    return copy;
  }
}
