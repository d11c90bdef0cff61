// A deep copy of an area's store, for the seeded copy the server hands out on every reset.
// Decisions:
// - Plain data only: objects, arrays, Map, Set, Date, Buffer and typed arrays. A function or an
//   instance of a class of its own in a store throws at the server's start, naming the path, since
//   a copy could not keep its behaviour and a reset would silently share it between tests.
// - An object reached twice is copied once, so two records that share a list still share it.
// - Buffers stay Buffers (structuredClone would hand back a bare Uint8Array, and the exports write
//   them as files).

export function copyData<T>(value: T, path = 'store'): T {
  const seen = new Map<object, unknown>();
  const copy = (v: unknown, at: string): unknown => {
    if (v === null || typeof v !== 'object') {
      if (typeof v === 'function') throw new Error(`the fake server cannot copy a function at ${at}`);
      return v;
    }
    const known = seen.get(v);
    if (known !== undefined) return known;
    if (Buffer.isBuffer(v)) {
      const b = Buffer.from(v);
      seen.set(v, b);
      return b;
    }
    if (ArrayBuffer.isView(v)) {
      const view = v as unknown as { slice(): unknown };
      const c = view.slice();
      seen.set(v, c);
      return c;
    }
    if (v instanceof Date) {
      const d = new Date(v.getTime());
      seen.set(v, d);
      return d;
    }
    if (Array.isArray(v)) {
      const a: unknown[] = new Array(v.length);
      seen.set(v, a);
      for (let i = 0; i < v.length; i++) a[i] = copy(v[i], `${at}[${i}]`);
      return a;
    }
    if (v instanceof Map) {
      const m = new Map();
      seen.set(v, m);
      for (const [k, x] of v) m.set(k, copy(x, `${at}.get(${String(k)})`));
      return m;
    }
    if (v instanceof Set) {
      const s = new Set();
      seen.set(v, s);
      for (const x of v) s.add(copy(x, `${at}{}`));
      return s;
    }
    const proto = Object.getPrototypeOf(v) as unknown;
    if (proto !== Object.prototype && proto !== null)
      throw new Error(
        `the fake server cannot copy a ${(v as { constructor?: { name?: string } }).constructor?.name ?? 'class instance'} at ${at}; keep plain data in stores`,
      );
    const o: Record<string, unknown> = proto === null ? Object.create(null) : {};
    seen.set(v, o);
    for (const k of Object.keys(v)) o[k] = copy((v as Record<string, unknown>)[k], `${at}.${k}`);
    return o;
  };
  return copy(value, path) as T;
}
