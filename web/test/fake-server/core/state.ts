// The fake server's in-memory data and the contract of a server area.
// Decisions:
// - All data lives in one FakeState built from a seed; a reset builds a new one from the same seed,
//   so a test can return to the known organisation without restarting the server.
// - Each area keeps its own typed store under its own key and seeds it in a fixed order (`order`),
//   so an area can read what an earlier one seeded (payroll reads people) without importing its
//   internals beyond the store's type.
// - "Today" is fixed per state (an option, else the real date), so the seeded months and expiry
//   dates agree with each other for the whole run.

export interface StoredAnswer {
  status: number;
  headers: Record<string, string>;
  body: Buffer;
}

export class FakeState {
  private readonly stores = new Map<string, unknown>();
  /** Successful answers by method, path and Idempotency-Key. */
  readonly idempotency = new Map<string, StoredAnswer>();
  private counter = 0;

  constructor(
    readonly seed: number,
    /** The server's today as year-month-day. */
    readonly today: string,
  ) {}

  get<T>(key: string): T {
    if (!this.stores.has(key)) throw new Error(`the fake server has no store "${key}" (is its area seeded?)`);
    return this.stores.get(key) as T;
  }
  has(key: string): boolean {
    return this.stores.has(key);
  }
  set<T>(key: string, value: T): T {
    this.stores.set(key, value);
    return value;
  }
  /** A new id, unique within this state: prefix plus a running number. */
  nextId(prefix: string): string {
    this.counter += 1;
    return `${prefix}-${String(this.counter).padStart(6, '0')}`;
  }
  /** The current moment as an ISO timestamp (real time: expiry and slices move). */
  now(): string {
    return new Date().toISOString();
  }
}
