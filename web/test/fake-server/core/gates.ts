// Gates of the fake server: a test holds the requests to a route until it releases them, so a
// transient state of the interface stays on screen as long as the test needs, on any machine.
// Reached in process (`server.hold`) or over HTTP under /__fake/gates (../README.md).
// Decisions:
// - A gate is a state, not a time: it holds every match (a method and an exact path, or a prefix)
//   from being set until released; then held requests go on in order and new ones pass.
// - `reached(n)` resolves once n requests wait, so a test can wait for the interface to ask.
// - Control routes never pass through a gate, so a test can always release one.
import { fail } from './http';
import type { Router } from './router';

export interface GateMatch {
  /** A name to release it by over HTTP; a generated one when absent. */
  name?: string;
  /** Only requests of this method (any when absent). */
  method?: string;
  /** Requests to exactly this path. */
  path?: string;
  /** Requests to any path that starts with this. */
  prefix?: string;
}

export interface Gate {
  readonly name: string;
  /** How many requests wait at the gate now. */
  readonly held: number;
  /** Resolves once `count` requests wait at the gate at the same time. */
  reached(count?: number): Promise<void>;
  /** Lets every held request go on and removes the gate. */
  release(): void;
}

export interface Gates {
  hold(match: GateMatch): Gate;
  /** Waits while a gate holds the request. */
  pass(method: string, path: string): Promise<void>;
  /** Releases every gate (a reset, the server's close). */
  openAll(): void;
  addRoutes(router: Router): void;
}

interface OpenGate extends Gate {
  matches(method: string, path: string): boolean;
  wait(): Promise<void>;
}

export function createGates(): Gates {
  const gates = new Map<string, OpenGate>();
  let counter = 0;

  function hold(match: GateMatch): Gate {
    if (!match.path === !match.prefix) throw new Error('a gate needs exactly one of path and prefix');
    const name = match.name ?? `gate-${++counter}`;
    gates.get(name)?.release();
    const method = match.method?.toUpperCase();
    const waiting: (() => void)[] = [];
    const watchers: { count: number; resolve: () => void }[] = [];
    let released = false;
    const notify = () => {
      for (const w of [...watchers])
        if (waiting.length >= w.count) {
          watchers.splice(watchers.indexOf(w), 1);
          w.resolve();
        }
    };
    const gate: OpenGate = {
      name,
      get held() {
        return waiting.length;
      },
      matches: (m, path) =>
        (!method || method === m) && (match.path ? path === match.path : path.startsWith(match.prefix!)),
      wait: () =>
        new Promise<void>((resolve) => {
          waiting.push(resolve);
          notify();
        }),
      reached: (count = 1) =>
        released || waiting.length >= count
          ? Promise.resolve()
          : new Promise<void>((resolve) => watchers.push({ count, resolve })),
      release: () => {
        if (released) return;
        released = true;
        if (gates.get(name) === gate) gates.delete(name);
        for (const go of waiting.splice(0)) go();
        for (const w of watchers.splice(0)) w.resolve();
      },
    };
    gates.set(name, gate);
    return gate;
  }

  async function pass(method: string, path: string): Promise<void> {
    if (path.startsWith('/__fake/')) return;
    for (const gate of gates.values()) if (gate.matches(method, path)) await gate.wait();
  }

  function named(name: string): OpenGate {
    const gate = gates.get(name);
    if (!gate) fail(404, 'not_found', `Нет заслонки «${name}»`);
    return gate;
  }

  return {
    hold,
    pass,
    openAll: () => {
      for (const gate of [...gates.values()]) gate.release();
    },
    addRoutes(router) {
      router.post('/__fake/gates', (ctx) => {
        const body = ctx.objectBody();
        const str = (k: string) => (typeof body[k] === 'string' && body[k] !== '' ? (body[k] as string) : undefined);
        const path = str('path');
        const prefix = str('prefix');
        if (!path === !prefix) fail(422, 'validation_error', 'a gate needs exactly one of path and prefix');
        const gate = hold({ name: str('name'), method: str('method'), path, prefix });
        return { name: gate.name };
      });
      router.get('/__fake/gates', () => ({
        items: [...gates.values()].map((g) => ({ name: g.name, held: g.held })),
      }));
      router.post('/__fake/gates/:name/reached', async (ctx) => {
        const gate = named(ctx.params.name!);
        const count = Number((ctx.body as { count?: unknown } | undefined)?.count ?? 1);
        if (!Number.isSafeInteger(count) || count < 1) fail(422, 'validation_error', 'count must be a positive integer');
        await gate.reached(count);
        return { name: gate.name, held: gate.held };
      });
      router.post('/__fake/gates/:name/release', (ctx) => {
        const gate = named(ctx.params.name!);
        const held = gate.held;
        gate.release();
        return { name: gate.name, released: held };
      });
    },
  };
}
