// The action layer: one send per press, refusals in words, the key's life across answers, the lock
// after a success until the changed data is read again, validation before the latch, the press
// found again by a reopened form, a reopened form clean of what the closed one met, handlers that
// cannot hold the phase, one latch per record shared by every control, and rows that act apart.
import {
  MutationCache,
  QueryClient,
  QueryClientProvider,
  useMutation,
  useQuery,
  useQueryClient,
} from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/shared/errors/api-error';
import { изМеты, подтверждение } from '@/shared/ui/toast/подтверждение';
import { deferred, type Deferred } from '@test/unit/answers';
import {
  EARLIER_TEXT,
  forgetActions,
  NOT_SENT,
  PENDING_TEXT,
  READING_TEXT,
  RECORD_TEXT,
  recordInFlight,
  useOneAction,
  useOneActionPerItem,
  type OneActionOptions,
} from './one-action';

afterEach(() => forgetActions());

/** A server stand-in whose every call waits until the test answers it. */
function server() {
  const calls: { input: string; key: string; answer: Deferred<string> }[] = [];
  const send = (input: { text: string; key: string }) => {
    const answer = deferred<string>();
    calls.push({ input: input.text, key: input.key, answer });
    return answer.promise;
  };
  return { calls, send };
}

function setup(options: OneActionOptions = {}) {
  // The application's one confirmation handler, counted: what a person would see as a toast.
  const confirmations: string[] = [];
  const client = new QueryClient({
    mutationCache: new MutationCache({
      onSuccess: (data, variables, _r, mutation) => {
        const c = изМеты(mutation.options.meta, variables, data);
        if (c) confirmations.push(c.что);
      },
    }),
    defaultOptions: { queries: { retry: false }, mutations: { retry: false } },
  });
  const srv = server();
  const reads: Deferred<number>[] = [];
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
  const hook = renderHook(
    () => {
      const qc = useQueryClient();
      const list = useQuery({
        queryKey: ['things'],
        queryFn: () => {
          const g = deferred<number>();
          reads.push(g);
          return g.promise;
        },
      });
      const mutation = useMutation({
        mutationFn: srv.send,
        meta: подтверждение('Сохранено'),
        onSuccess: () => void qc.invalidateQueries({ queryKey: ['things'] }),
      });
      return { action: useOneAction(mutation, options), list };
    },
    { wrapper },
  );
  return { client, srv, reads, hook, wrapper, confirmations };
}

const err = (status: number | null) => new ApiError({ code: 'x', message: `отказ ${status}` }, status);

describe('useOneAction', () => {
  it('sends on the first press and refuses every press while pending, with words, sending nothing', async () => {
    const { srv, hook } = setup({ pendingText: 'Уже выдаём.' });
    await act(async () => {
      // two presses in one frame: the second meets the latch before any render
      hook.result.current.action.run((key) => ({ text: 'a', key }));
      hook.result.current.action.run((key) => ({ text: 'a', key }));
    });
    expect(srv.calls).toHaveLength(1);
    expect(hook.result.current.action.pending).toBe(true);
    expect(hook.result.current.action.refusal).toBe('Уже выдаём.');
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'b', key })));
    expect(srv.calls).toHaveLength(1);
  });

  it('the refusal of a press that met the latch goes when its phase ends; the form\'s own words stay', async () => {
    const { srv, reads, hook } = setup({ pendingText: 'Уже выдаём.' });
    await act(async () => reads[0]!.resolve(1));
    await act(async () => {
      hook.result.current.action.run((key) => ({ text: 'a', key }));
      hook.result.current.action.run((key) => ({ text: 'a', key }));
    });
    expect(hook.result.current.action.refusal).toBe('Уже выдаём.');
    await act(async () => srv.calls[0]!.answer.resolve('ok'));
    await waitFor(() => expect(hook.result.current.action.reading).toBe(true));
    expect(hook.result.current.action.refusal).toBeNull();
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    expect(hook.result.current.action.refusal).toBe(READING_TEXT);
    await act(async () => reads[1]!.resolve(2));
    await waitFor(() => expect(hook.result.current.action.busy).toBe(false));
    expect(hook.result.current.action.refusal).toBeNull();
    act(() => hook.result.current.action.refuse('Выберите юрлицо.'));
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'b', key })));
    act(() => hook.result.current.action.refuse('Выберите юрлицо.'));
    await act(async () => srv.calls[1]!.answer.reject(err(500)));
    await waitFor(() => expect(hook.result.current.action.error).not.toBeNull());
    expect(hook.result.current.action.refusal).toBe('Выберите юрлицо.');
  });

  it('drops the "on its way" refusal once the press fails, keeping the failure', async () => {
    const { srv, hook } = setup({ pendingText: 'Уже выдаём.' });
    await act(async () => {
      hook.result.current.action.run((key) => ({ text: 'a', key }));
      hook.result.current.action.run((key) => ({ text: 'a', key }));
    });
    expect(hook.result.current.action.refusal).toBe('Уже выдаём.');
    await act(async () => srv.calls[0]!.answer.reject(err(502)));
    await waitFor(() => expect(hook.result.current.action.pending).toBe(false));
    expect(hook.result.current.action.refusal).toBeNull();
    expect(hook.result.current.action.error).not.toBeNull();
  });

  it.each([
    ['no answer', err(null), 'kept'],
    ['a server failure', err(502), 'kept'],
    ['a conflict (the first request may still be processed)', err(409), 'kept'],
    ['a field refusal', err(422), 'renewed'],
    ['a rights refusal', err(403), 'renewed'],
  ])('after %s the key is %s and the failure shown in place', async (_name, failure, fate) => {
    const { srv, hook } = setup();
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    const first = srv.calls[0]!;
    await act(async () => first.answer.reject(failure));
    await waitFor(() => expect(hook.result.current.action.pending).toBe(false));
    expect(hook.result.current.action.error).toBe(failure);
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    expect(srv.calls).toHaveLength(2);
    if (fate === 'kept') expect(srv.calls[1]!.key).toBe(first.key);
    else expect(srv.calls[1]!.key).not.toBe(first.key);
    expect(hook.result.current.action.error).toBeNull();
  });

  it('after a success renews the key and stays locked until the changed data is read again', async () => {
    const { srv, reads, hook } = setup();
    await act(async () => reads[0]!.resolve(1));
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    const first = srv.calls[0]!;
    await act(async () => first.answer.resolve('ok'));
    await waitFor(() => expect(hook.result.current.action.reading).toBe(true));
    expect(reads).toHaveLength(2);
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    expect(srv.calls).toHaveLength(1);
    expect(hook.result.current.action.refusal).toBe(READING_TEXT);
    await act(async () => reads[1]!.resolve(2));
    await waitFor(() => expect(hook.result.current.action.busy).toBe(false));
    expect(hook.result.current.list.data).toBe(2);
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    expect(srv.calls).toHaveLength(2);
    expect(srv.calls[1]!.key).not.toBe(first.key);
  });

  it('a failed reread unlocks too', async () => {
    const { srv, reads, hook } = setup();
    await act(async () => reads[0]!.resolve(1));
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    await act(async () => srv.calls[0]!.answer.resolve('ok'));
    await waitFor(() => expect(reads).toHaveLength(2));
    await act(async () => reads[1]!.reject(new Error('сеть')));
    await waitFor(() => expect(hook.result.current.action.busy).toBe(false));
  });

  it.each([
    ['a field error (the form says NOT_SENT)', () => NOT_SENT, null],
    [
      'a check that throws',
      () => {
        throw new Error('Дата не дописана');
      },
      'Дата не дописана',
    ],
  ])('%s never latches: the next press sends', async (_name, build, shown) => {
    const { srv, hook } = setup();
    await act(async () => void hook.result.current.action.run(build as never));
    expect(srv.calls).toHaveLength(0);
    expect(hook.result.current.action.busy).toBe(false);
    expect((hook.result.current.action.error as Error | null)?.message ?? null).toBe(shown);
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    expect(srv.calls).toHaveLength(1);
  });

  it('an answer that the record is already as asked counts as a success with its words', async () => {
    const { srv, hook } = setup({
      alreadyDone: (e) => (ApiError.is(e) && e.code === 'already' ? 'Отчёт уже принят.' : null),
    });
    let succeeded = false;
    await act(
      async () =>
        void hook.result.current.action.run((key) => ({ text: 'a', key }), {
          onSuccess: () => {
            succeeded = true;
          },
        }),
    );
    await act(async () => srv.calls[0]!.answer.reject(new ApiError({ code: 'already', message: 'accepted' }, 409)));
    await waitFor(() => expect(hook.result.current.action.doneText).toBe('Отчёт уже принят.'));
    expect(succeeded).toBe(true);
    expect(hook.result.current.action.error).toBeNull();
  });

  it('a form opened again finds its press: refused while it travels, then told what became of it', async () => {
    const { srv, hook, wrapper } = setup({ remember: 'people.status:emp-1' });
    let closed = false;
    await act(
      async () =>
        void hook.result.current.action.run((key) => ({ text: 'a', key }), {
          onSuccess: () => {
            closed = true;
          },
        }),
    );
    const key = srv.calls[0]!.key;
    hook.unmount();
    const again = renderHook(
      () => useOneAction({ mutateAsync: srv.send }, { remember: 'people.status:emp-1' }),
      { wrapper },
    );
    await waitFor(() => expect(again.result.current.earlier).toBe('pending'));
    expect(again.result.current.key).toBe(key);
    await act(async () => void again.result.current.run((k) => ({ text: 'a', key: k })));
    expect(srv.calls).toHaveLength(1);
    expect(again.result.current.refusal).toBe(PENDING_TEXT);
    await act(async () => srv.calls[0]!.answer.resolve('ok'));
    await waitFor(() => expect(again.result.current.earlier).toBe('done'));
    // the closed form's own callback did not run: it might close a panel opened in its place
    expect(closed).toBe(false);
    expect(EARLIER_TEXT.done).toMatch(/дошло/);
  });

  it('a form opened again after its press succeeded, while the data is still read, says it went through', async () => {
    const { srv, reads, hook, wrapper } = setup({ remember: 'payroll.mark:pe-1' });
    await act(async () => reads[0]!.resolve(1));
    // the screen under the panel keeps the list on screen while the panel closes
    const screenReads: Deferred<number>[] = [];
    renderHook(
      () =>
        useQuery({
          queryKey: ['things'],
          queryFn: () => {
            const g = deferred<number>();
            screenReads.push(g);
            return g.promise;
          },
        }),
      { wrapper },
    );
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    hook.unmount();
    await act(async () => srv.calls[0]!.answer.resolve('ok'));
    // the reread of the list hangs: the lock stands, and so must the word of the press
    const again = renderHook(() => useOneAction({ mutateAsync: srv.send }, { remember: 'payroll.mark:pe-1' }), {
      wrapper,
    });
    await waitFor(() => expect(again.result.current.reading).toBe(true));
    expect(again.result.current.earlier).toBe('done');
    await act(async () => void again.result.current.run((k) => ({ text: 'a', key: k })));
    expect(srv.calls).toHaveLength(1);
    expect(again.result.current.refusal).toBe(READING_TEXT);
    await act(async () => [...reads, ...screenReads].forEach((g) => g.resolve(2)));
    await waitFor(() => expect(again.result.current.busy).toBe(false));
    expect(again.result.current.earlier).toBe('done');
  });
});

describe('the seams of a press', () => {
  it('a success handler that throws ends the phase like any other: the write stands done and the control is free', async () => {
    const { srv, reads, hook } = setup();
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
    await act(async () => reads[0]!.resolve(1));
    await act(
      async () =>
        void hook.result.current.action.run((key) => ({ text: 'a', key }), {
          onSuccess: () => {
            throw new Error('копейки передаются целым числом, получено 4500000.5');
          },
        }),
    );
    await act(async () => srv.calls[0]!.answer.resolve('ok'));
    await waitFor(() => expect(hook.result.current.action.reading).toBe(true));
    expect(hook.result.current.action.succeeded).toBe(true);
    expect(hook.result.current.action.error).toBeNull();
    await act(async () => reads[1]!.resolve(2));
    await waitFor(() => expect(hook.result.current.action.busy).toBe(false));
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'b', key })));
    expect(srv.calls).toHaveLength(2);
    expect(srv.calls[1]!.key).not.toBe(srv.calls[0]!.key);
    quiet.mockRestore();
  });

  it.each([
    ['a failure handler', 'onError', err(500)],
    ['an already-done reading', 'alreadyDone', err(409)],
  ] as const)('%s that throws leaves the failure in place and the control free', async (_name, which, failure) => {
    const boom = () => {
      throw new Error('не читается');
    };
    const { srv, hook } = setup(which === 'alreadyDone' ? { alreadyDone: boom } : {});
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
    await act(
      async () =>
        void hook.result.current.action.run((key) => ({ text: 'a', key }), which === 'onError' ? { onError: boom } : {}),
    );
    await act(async () => srv.calls[0]!.answer.reject(failure));
    await waitFor(() => expect(hook.result.current.action.busy).toBe(false));
    expect(hook.result.current.action.error).toBe(failure);
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    expect(srv.calls).toHaveLength(2);
    quiet.mockRestore();
  });

  it.each([
    ['a field refusal', err(422), 'renewed'],
    ['a server failure', err(502), 'kept'],
  ])('a remembered form closed after %s opens clean, its key as the answer left it', async (_name, failure, fate) => {
    const { srv, hook, wrapper } = setup({ remember: 'people.extend:asg-1' });
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    await act(async () => srv.calls[0]!.answer.reject(failure));
    await waitFor(() => expect(hook.result.current.action.error).toBe(failure));
    const key = hook.result.current.action.key;
    hook.unmount();
    const again = renderHook(() => useOneAction({ mutateAsync: srv.send }, { remember: 'people.extend:asg-1' }), {
      wrapper,
    });
    expect(again.result.current).toMatchObject({ error: null, refusal: null, earlier: null, doneText: null });
    expect(again.result.current.key === srv.calls[0]!.key).toBe(fate === 'kept');
    expect(again.result.current.key).toBe(key);
  });

  it('only the fate of a press still travelling at the close is told on reopening, and once', async () => {
    const { srv, hook, wrapper } = setup({ remember: 'people.extend:asg-2' });
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key })));
    hook.unmount();
    await act(async () => srv.calls[0]!.answer.reject(err(409)));
    const open = () =>
      renderHook(() => useOneAction({ mutateAsync: srv.send }, { remember: 'people.extend:asg-2' }), { wrapper });
    const second = open();
    expect(second.result.current.earlier).toBe('failed');
    expect(second.result.current.error).not.toBeNull();
    second.unmount();
    const third = open();
    expect(third.result.current).toMatchObject({ error: null, earlier: null });
  });

  it('a press refused during a held success never takes its outcome: the first press is confirmed once', async () => {
    const { srv, reads, hook, confirmations } = setup();
    await act(async () => reads[0]!.resolve(1));
    const first = vi.fn();
    const refused = { onSuccess: vi.fn(), onError: vi.fn() };
    await act(async () => void hook.result.current.action.run((key) => ({ text: 'a', key }), { onSuccess: first }));
    let sent = true;
    await act(async () => {
      sent = hook.result.current.action.run((key) => ({ text: 'a', key }), refused);
    });
    expect(sent).toBe(false);
    expect(hook.result.current.action.refusal).toBe(PENDING_TEXT);
    await act(async () => srv.calls[0]!.answer.resolve('сделано'));
    await waitFor(() => expect(hook.result.current.action.reading).toBe(true));
    expect(first).toHaveBeenCalledTimes(1);
    expect(first).toHaveBeenCalledWith('сделано', { text: 'a', key: srv.calls[0]!.key });
    expect(refused.onSuccess).not.toHaveBeenCalled();
    expect(refused.onError).not.toHaveBeenCalled();
    expect(confirmations).toEqual(['Сохранено']);
    expect(hook.result.current.action.refusal).toBeNull();
    expect(srv.calls).toHaveLength(1);
  });
});

describe('one latch per record', () => {
  /** Two controls deciding claims: a remembered panel and a queue's rows, each with its own server. */
  function twoControls() {
    const client = new QueryClient();
    const panelSrv = server();
    const rowsSrv = server();
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={client}>{children}</QueryClientProvider>
    );
    const panel = renderHook(
      () => useOneAction({ mutateAsync: panelSrv.send }, { remember: 'money.claim:cl-1', recordText: 'Решение уже отправлено.' }),
      { wrapper },
    );
    const rows = renderHook(() => useOneActionPerItem({ mutateAsync: rowsSrv.send }), { wrapper });
    return { panel, rows, panelSrv, rowsSrv, wrapper };
  }
  const CL1 = ['money.claim:cl-1'];

  it('a second control on the same record is refused with words and sends nothing, the holder closed or not', async () => {
    const { panel, rows, panelSrv, rowsSrv } = twoControls();
    await act(
      async () => void panel.result.current.run((key) => ({ text: 'reject cl-1', key }), { records: CL1 }),
    );
    expect(recordInFlight(CL1[0]!)).toBe(true);
    // the panel closed while its rejection travels: the record stays held
    panel.unmount();
    let sent = true;
    await act(async () => {
      sent = rows.result.current.run('cl-1', (key) => ({ text: 'accept cl-1', key }), { records: CL1 });
    });
    expect(sent).toBe(false);
    expect(rowsSrv.calls).toHaveLength(0);
    expect(rows.result.current.of('cl-1').refusal).toBe(RECORD_TEXT);
    // another record is free
    await act(async () => void rows.result.current.run('cl-2', (key) => ({ text: 'accept cl-2', key }), { records: ['money.claim:cl-2'] }));
    expect(rowsSrv.calls.map((c) => c.input)).toEqual(['accept cl-2']);
    await act(async () => panelSrv.calls[0]!.answer.reject(err(500)));
    await waitFor(() => expect(recordInFlight(CL1[0]!)).toBe(false));
    expect(rows.result.current.of('cl-1').refusal).toBeNull();
    await act(async () => void rows.result.current.run('cl-1', (key) => ({ text: 'accept cl-1', key }), { records: CL1 }));
    expect(rowsSrv.calls.map((c) => c.input)).toEqual(['accept cl-2', 'accept cl-1']);
  });

  it('a bulk press holds every record it sends until its phase ends, through the reread', async () => {
    const { panel, rows, rowsSrv, panelSrv } = twoControls();
    await act(
      async () =>
        void rows.result.current.run('bulk', (key) => ({ text: 'accept cl-1 cl-2', key }), {
          records: ['money.claim:cl-1', 'money.claim:cl-2'],
        }),
    );
    await act(async () => void panel.result.current.run((key) => ({ text: 'reject cl-1', key }), { records: CL1 }));
    expect(panelSrv.calls).toHaveLength(0);
    expect(panel.result.current.refusal).toBe('Решение уже отправлено.');
    await act(async () => rowsSrv.calls[0]!.answer.resolve('ok'));
    await waitFor(() => expect(recordInFlight('money.claim:cl-2')).toBe(false));
    expect(panel.result.current.refusal).toBeNull();
  });
});

describe('useOneActionPerItem', () => {
  it('each row has its own latch and failure; a decision on B never unlocks A', async () => {
    const client = new QueryClient();
    const srv = server();
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={client}>{children}</QueryClientProvider>
    );
    const { result } = renderHook(() => useOneActionPerItem({ mutateAsync: srv.send }), { wrapper });
    await act(async () => void result.current.run('A', (key) => ({ text: 'accept A', key })));
    await act(async () => void result.current.run('A', (key) => ({ text: 'reject A', key })));
    await act(async () => void result.current.run('B', (key) => ({ text: 'accept B', key })));
    expect(srv.calls.map((c) => c.input)).toEqual(['accept A', 'accept B']);
    expect(result.current.of('A').refusal).toBe(PENDING_TEXT);
    await act(async () => srv.calls[1]!.answer.resolve('ok'));
    await waitFor(() => expect(result.current.of('B').busy).toBe(false));
    expect(result.current.of('A').pending).toBe(true);
    await act(async () => srv.calls[0]!.answer.reject(err(500)));
    await waitFor(() => expect(result.current.of('A').error).not.toBeNull());
    expect(result.current.of('B').error).toBeNull();
  });
});
