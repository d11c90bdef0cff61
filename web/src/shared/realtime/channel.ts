// The live channel: one WebSocket per signed-in run that only signals that something new is
// there to fetch. Its frames carry a kind and a high-water number, never data.
// Decisions:
// - The access token travels as the first frame, never in the address, which lands in proxy logs.
// - Liveness is checked here, since a transport can die without a close: 75 s without a frame
//   (the server beats every 30 s) closes and reconnects.
// - Reconnects wait 1 s doubling to 30 s; a "hello" resets the pause, else the next break after a
//   long outage would cost half a minute.
// - A page made visible with no connection reconnects at once with the pause reset, since the
//   tablet cuts background pages many times a day; a lost focus changes nothing.
// - Every socket handler first checks its socket is still current, so a late close of a dropped
//   connection neither replaces the new one nor schedules another attempt.
// - It never throws and never tells the person: the feed's regular fetch still brings the news.
import { apiBaseUrl } from '@/shared/api/client';

export type RealtimeKind = 'hello' | 'notifications' | 'ping' | 'chats';

export interface RealtimeFrame {
  type: RealtimeKind | (string & {});
  high_water: number;
}

export interface ChannelHandlers {
  onNews(highWater: number): void;
  onHello?(highWater: number): void;
}

export interface Channel {
  close(): void;
}

export const МОЛЧАНИЕ_МС = 75_000;
export const ПАУЗА_МИН_МС = 1_000;
export const ПАУЗА_МАКС_МС = 30_000;
export const ПУТЬ_КАНАЛА = '/api/v1/realtime';

/** The channel's address: the server address (or the page's origin) with http turned into ws. */
export function адресКанала(): string {
  const base = apiBaseUrl() || globalThis.location?.origin || '';
  return `${base.replace(/^http/i, 'ws')}${ПУТЬ_КАНАЛА}`;
}

export function openRealtimeChannel(getToken: () => string | null, handlers: ChannelHandlers): Channel {
  let socket: WebSocket | null = null;
  let silence: ReturnType<typeof setTimeout> | null = null;
  let reconnect: ReturnType<typeof setTimeout> | null = null;
  let pause = ПАУЗА_МИН_МС;
  let closed = false;

  const stopSilence = () => {
    if (silence !== null) clearTimeout(silence);
    silence = null;
  };
  const cancelReconnect = () => {
    if (reconnect !== null) clearTimeout(reconnect);
    reconnect = null;
  };
  const drop = (ws: WebSocket) => {
    try {
      ws.close();
    } catch {
      // a socket that cannot even close is forgotten all the same
    }
  };

  const watchSilence = (ws: WebSocket) => {
    stopSilence();
    silence = setTimeout(() => {
      silence = null;
      if (ws !== socket) return;
      // Closing leads to the close handler and a reconnect; a socket that never reports its close
      // is forgotten here so the reconnect still happens.
      socket = null;
      drop(ws);
      schedule();
    }, МОЛЧАНИЕ_МС);
  };

  function schedule() {
    if (closed || reconnect !== null) return;
    const wait = pause;
    pause = Math.min(pause * 2, ПАУЗА_МАКС_МС);
    reconnect = setTimeout(() => {
      reconnect = null;
      connect();
    }, wait);
  }

  function connect() {
    if (closed) return;
    const token = getToken();
    if (!token) {
      schedule();
      return;
    }
    let ws: WebSocket;
    try {
      ws = new WebSocket(адресКанала());
    } catch {
      schedule();
      return;
    }
    socket = ws;
    ws.onopen = () => {
      if (ws !== socket) return;
      try {
        ws.send(JSON.stringify({ type: 'auth', token }));
      } catch {
        // the close that follows brings the reconnect
      }
      watchSilence(ws);
    };
    ws.onmessage = (event: MessageEvent) => {
      if (ws !== socket) return;
      watchSilence(ws);
      let frame: Partial<RealtimeFrame>;
      try {
        frame = JSON.parse(typeof event.data === 'string' ? event.data : '') as Partial<RealtimeFrame>;
      } catch {
        return;
      }
      if (typeof frame !== 'object' || frame === null) return;
      const highWater = typeof frame.high_water === 'number' ? frame.high_water : 0;
      try {
        if (frame.type === 'hello') {
          pause = ПАУЗА_МИН_МС;
          handlers.onHello?.(highWater);
        } else if (frame.type === 'notifications') {
          handlers.onNews(highWater);
        }
      } catch {
        // a failing listener must not break the channel
      }
    };
    ws.onclose = () => {
      if (ws !== socket) return;
      stopSilence();
      socket = null;
      schedule();
    };
    ws.onerror = () => {
      if (ws !== socket) return;
      drop(ws);
    };
  }

  const onVisibility = () => {
    if (closed || document.visibilityState !== 'visible') return;
    if (socket && socket.readyState === WebSocket.OPEN) return;
    cancelReconnect();
    pause = ПАУЗА_МИН_МС;
    const stale = socket;
    socket = null;
    stopSilence();
    if (stale) drop(stale);
    connect();
  };

  if (typeof document !== 'undefined') document.addEventListener('visibilitychange', onVisibility);
  connect();

  return {
    close() {
      if (closed) return;
      closed = true;
      if (typeof document !== 'undefined') document.removeEventListener('visibilitychange', onVisibility);
      stopSilence();
      cancelReconnect();
      const ws = socket;
      socket = null;
      if (ws) drop(ws);
    },
  };
}
