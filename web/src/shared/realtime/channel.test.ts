// @vitest-environment jsdom
// The live channel's schedule with fake timers and a fake socket: the back-off, the silence
// watch, the reset by "hello", visibility, late closes of dropped sockets, and a clean close.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { адресКанала, openRealtimeChannel, type Channel } from './channel';

class FakeSocket {
  static readonly CONNECTING = 0;
  static readonly OPEN = 1;
  static readonly CLOSING = 2;
  static readonly CLOSED = 3;
  static all: FakeSocket[] = [];
  readyState = FakeSocket.CONNECTING;
  sent: string[] = [];
  onopen: (() => void) | null = null;
  onmessage: ((e: { data: unknown }) => void) | null = null;
  onclose: (() => void) | null = null;
  onerror: (() => void) | null = null;
  constructor(readonly url: string) {
    FakeSocket.all.push(this);
  }
  send(data: string) {
    this.sent.push(data);
  }
  close() {
    this.readyState = FakeSocket.CLOSING;
  }
  // what the server or the network does
  open() {
    this.readyState = FakeSocket.OPEN;
    this.onopen?.();
  }
  frame(data: unknown) {
    this.onmessage?.({ data: typeof data === 'string' ? data : JSON.stringify(data) });
  }
  closed() {
    this.readyState = FakeSocket.CLOSED;
    this.onclose?.();
  }
}

let channel: Channel | null = null;
let token: string | null;
const news = vi.fn();
const hello = vi.fn();
const last = () => FakeSocket.all.at(-1)!;

function setVisibility(state: 'visible' | 'hidden') {
  Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}

function open() {
  channel = openRealtimeChannel(() => token, { onNews: news, onHello: hello });
}

/** Moments (ms since the start) at which sockets were created while failing every attempt. */
async function attemptTimes(until: number, fail: boolean, from = FakeSocket.all.length) {
  const times: number[] = [];
  const start = Date.now();
  let seen = from;
  for (let t = 0; t <= until; t += 500) {
    while (FakeSocket.all.length > seen) {
      times.push(Date.now() - start);
      if (fail) FakeSocket.all[seen]!.closed();
      seen += 1;
    }
    await vi.advanceTimersByTimeAsync(500);
  }
  return times;
}

beforeEach(() => {
  vi.useFakeTimers();
  FakeSocket.all = [];
  token = 'AT1';
  news.mockReset();
  hello.mockReset();
  vi.stubGlobal('WebSocket', FakeSocket);
  localStorage.setItem('zarn.server-address', 'https://zarn.example');
});

afterEach(() => {
  channel?.close();
  channel = null;
  setVisibility('visible');
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('connecting', () => {
  it('sends the token as the first frame, never in the address', () => {
    open();
    expect(last().url).toBe('wss://zarn.example/api/v1/realtime');
    last().open();
    expect(last().sent).toEqual([JSON.stringify({ type: 'auth', token: 'AT1' })]);
  });

  it.each([
    ['http://10.0.0.1:8000', 'ws://10.0.0.1:8000/api/v1/realtime'],
    ['https://a.example/zarn', 'wss://a.example/zarn/api/v1/realtime'],
  ])('address %s gives %s', (address, expected) => {
    localStorage.setItem('zarn.server-address', address);
    expect(адресКанала()).toBe(expected);
  });

  it('calls onNews for notifications and onHello for hello, nothing for the rest', () => {
    open();
    last().open();
    last().frame({ type: 'hello', high_water: 3 });
    last().frame({ type: 'notifications', high_water: 4 });
    for (const f of [
      { type: 'ping', high_water: 4 },
      { type: 'chats', high_water: 9 },
      { type: 'новое', high_water: 1 },
      'не json',
      '[1]',
      'null',
    ])
      last().frame(f);
    expect(hello.mock.calls).toEqual([[3]]);
    expect(news.mock.calls).toEqual([[4]]);
  });
});

describe('reconnecting', () => {
  it('without a token retries after 1, 2, 4, 8, 16 and then every 30 s, opening nothing', async () => {
    token = null;
    const getToken = vi.fn(() => token);
    channel = openRealtimeChannel(getToken, { onNews: news });
    const asked: number[] = [];
    for (let t = 0; t <= 121_000; t += 1000) {
      if (getToken.mock.calls.length > asked.length) asked.push(t);
      await vi.advanceTimersByTimeAsync(1000);
    }
    expect(asked).toEqual([0, 1000, 3000, 7000, 15_000, 31_000, 61_000, 91_000, 121_000]);
    expect(FakeSocket.all).toHaveLength(0);
    token = 'AT1';
    await vi.advanceTimersByTimeAsync(30_000);
    expect(FakeSocket.all).toHaveLength(1);
  });

  it('backs off on failed connections, and a hello resets the pause', async () => {
    open();
    expect(await attemptTimes(31_500, true, 0)).toEqual([0, 1000, 3000, 7000, 15_000, 31_000]);
    // the next attempt succeeds and says hello; a break then costs one second again
    await vi.advanceTimersByTimeAsync(30_000);
    last().open();
    last().frame({ type: 'hello', high_water: 1 });
    const before = FakeSocket.all.length;
    last().closed();
    await vi.advanceTimersByTimeAsync(999);
    expect(FakeSocket.all).toHaveLength(before);
    await vi.advanceTimersByTimeAsync(1);
    expect(FakeSocket.all).toHaveLength(before + 1);
  });

  it('closes a silent connection after 75 s and reconnects; pings keep it open', async () => {
    open();
    const first = last();
    first.open();
    for (let i = 0; i < 10; i++) {
      await vi.advanceTimersByTimeAsync(30_000);
      first.frame({ type: 'ping', high_water: 0 });
    }
    expect(FakeSocket.all).toHaveLength(1);
    expect(news).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(74_999);
    expect(first.readyState).toBe(FakeSocket.OPEN);
    await vi.advanceTimersByTimeAsync(1);
    expect(first.readyState).toBe(FakeSocket.CLOSING);
    await vi.advanceTimersByTimeAsync(1000);
    expect(FakeSocket.all).toHaveLength(2);
    // the late close of the silent socket changes nothing
    first.closed();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(FakeSocket.all).toHaveLength(2);
  });

  it('uses the token of the moment at every attempt', async () => {
    open();
    last().closed();
    token = 'AT2';
    await vi.advanceTimersByTimeAsync(1000);
    last().open();
    expect(last().sent).toEqual([JSON.stringify({ type: 'auth', token: 'AT2' })]);
  });
});

describe('visibility and close', () => {
  it('showing the page while open changes nothing; while waiting it connects at once', async () => {
    open();
    last().open();
    setVisibility('hidden');
    setVisibility('visible');
    expect(FakeSocket.all).toHaveLength(1);
    const dropped = last();
    dropped.closed();
    await attemptTimes(16_000, true); // the pause has grown
    const before = FakeSocket.all.length;
    setVisibility('visible');
    expect(FakeSocket.all).toHaveLength(before + 1);
  });

  it('a socket dropped on return neither replaces the new one nor schedules another', async () => {
    open();
    const connecting = last(); // never opens: the tablet froze the page mid-connect
    setVisibility('visible');
    const fresh = last();
    expect(fresh).not.toBe(connecting);
    fresh.open();
    connecting.closed();
    connecting.frame({ type: 'notifications', high_water: 1 });
    await vi.advanceTimersByTimeAsync(60_000);
    expect(FakeSocket.all).toHaveLength(2);
    expect(news).not.toHaveBeenCalled();
  });

  it('leaves no timer and no connection after close', async () => {
    const timersBefore = vi.getTimerCount();
    open();
    const ws = last();
    ws.open();
    channel!.close();
    expect(ws.readyState).toBe(FakeSocket.CLOSING);
    ws.closed();
    expect(vi.getTimerCount()).toBe(timersBefore);
    setVisibility('visible');
    await vi.advanceTimersByTimeAsync(120_000);
    expect(FakeSocket.all).toHaveLength(1);
  });
});
