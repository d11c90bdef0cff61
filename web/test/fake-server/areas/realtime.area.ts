// The fake server's live channel at /api/v1/realtime: the client's first frame authenticates it,
// the server answers "hello", beats with "ping" every 30 s, and sends "notifications" (or any
// other kind) when a test or the demo asks for it through a control route.
// Decisions:
// - The token arrives as the first frame, never in the address; a first frame that is not a
//   valid auth frame closes the socket with 4401, and a socket that says nothing for 10 s is
//   closed too, so a stray connection does not linger.
// - Frames carry only a kind and the high-water number, which grows with every "notifications".
// - Control routes: POST /__fake/realtime/send {type?, login?} sends a frame (default
//   "notifications") to every authenticated socket or to one person's; POST /__fake/realtime/drop
//   cuts every connection without a close handshake; POST /__fake/realtime/settings {ping_ms?}
//   changes the pulse (0 stops it, so a test can watch the client's silence limit);
//   GET /__fake/realtime answers the number of connections and the high-water number.
import { defineArea } from '../core/area';
import { fail, json } from '../core/http';
import type { FakeState } from '../core/state';
import { broadcast, send, type Connection } from './realtime-kit/rules';

export interface RealtimeStore {
  connections: Set<Connection>;
  highWater: number;
  pingMs: number;
}

const AUTH_WAIT_MS = 10_000;

function store(state: FakeState): RealtimeStore {
  return state.store('realtime');
}

function startPulse(connection: Connection, realtime: RealtimeStore) {
  if (connection.pulse) clearInterval(connection.pulse);
  connection.pulse =
    realtime.pingMs > 0
      ? setInterval(() => send(connection, 'ping', realtime.highWater), realtime.pingMs)
      : null;
}

declare module '../core/area' {
  interface AreaStores {
    realtime: RealtimeStore;
  }
}

export default defineArea({
  name: 'realtime',
  seed({ state }) {
    state.init('realtime', { connections: new Set(), highWater: 0, pingMs: 30_000 });
  },
  routes(router) {
    router.socket('/api/v1/realtime', (socket, ctx) => {
      const realtime = store(ctx.state);
      const connection: Connection = { socket, login: null, pulse: null };
      realtime.connections.add(connection);
      const waiting = setTimeout(() => socket.close(4401, 'no auth'), AUTH_WAIT_MS);
      socket.on('message', (data) => {
        if (connection.login) return; // after the auth frame the client has nothing to say
        clearTimeout(waiting);
        let frame: { type?: unknown; token?: unknown } | null;
        try {
          frame = JSON.parse(String(data)) as { type?: unknown; token?: unknown };
        } catch {
          frame = null;
        }
        const user =
          frame?.type === 'auth' && typeof frame.token === 'string' ? ctx.authenticate(frame.token) : null;
        if (!user) {
          socket.close(4401, 'unauthorized');
          return;
        }
        connection.login = user.login;
        send(connection, 'hello', realtime.highWater);
        startPulse(connection, realtime);
      });
      socket.on('close', () => {
        clearTimeout(waiting);
        if (connection.pulse) clearInterval(connection.pulse);
        realtime.connections.delete(connection);
      });
      socket.on('error', () => socket.terminate());
    });

    router.post('/__fake/realtime/send', (ctx) => {
      const body = (ctx.body ?? {}) as Record<string, unknown>;
      const type = typeof body.type === 'string' ? body.type : 'notifications';
      const login = typeof body.login === 'string' ? body.login : null;
      return json({ sent: broadcast(ctx.state, type, login), high_water: store(ctx.state).highWater });
    });

    router.post('/__fake/realtime/drop', (ctx) => {
      const realtime = store(ctx.state);
      const dropped = realtime.connections.size;
      for (const connection of realtime.connections) connection.socket.terminate();
      return json({ dropped });
    });

    router.post('/__fake/realtime/settings', (ctx) => {
      const body = ctx.objectBody();
      const realtime = store(ctx.state);
      if (body.ping_ms !== undefined) {
        const ms = Number(body.ping_ms);
        if (!Number.isFinite(ms) || ms < 0)
          fail(422, 'validation_error', 'ping_ms must be a non-negative number');
        realtime.pingMs = ms;
        for (const connection of realtime.connections) if (connection.login) startPulse(connection, realtime);
      }
      return json({ ping_ms: realtime.pingMs });
    });

    router.get('/__fake/realtime', (ctx) => {
      const realtime = store(ctx.state);
      const authenticated = [...realtime.connections].filter((c) => c.login).length;
      return json({ connections: realtime.connections.size, authenticated, high_water: realtime.highWater });
    });
  },
});
