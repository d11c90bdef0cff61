// Frames of the live channel as other areas send them: a frame is a kind and the high-water
// number, and "notifications" raises that number before it goes out.
// Decisions:
// - A frame goes only to sockets that have authenticated (or to one person's), so a socket that
//   has not yet sent its token learns nothing; the count answered is how many got it.
// - The connections live in the realtime area's store (`state.store('realtime')`), so the
//   notifications area announces a new item without importing the realtime area.
import type { WebSocket } from 'ws';
import type { FakeState } from '../../core/state';

/** One socket of the live channel; `login` is set once its first frame has authenticated it. */
export interface Connection {
  socket: WebSocket;
  login: string | null;
  pulse: ReturnType<typeof setInterval> | null;
}

/** Sends one frame to one socket while it is open. */
export function send(connection: Connection, type: string, highWater: number) {
  if (connection.socket.readyState === connection.socket.OPEN) {
    connection.socket.send(JSON.stringify({ type, high_water: highWater }));
  }
}

/** Sends a frame to every authenticated connection (or one person's); answers how many got it. */
export function broadcast(state: FakeState, type = 'notifications', login: string | null = null): number {
  const realtime = state.store('realtime');
  if (type === 'notifications') realtime.highWater += 1;
  let sent = 0;
  for (const connection of realtime.connections) {
    if (!connection.login || (login && connection.login !== login)) continue;
    send(connection, type, realtime.highWater);
    sent += 1;
  }
  return sent;
}
