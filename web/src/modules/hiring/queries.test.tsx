// The hiring query layer: exactly which keys each change makes stale (a spy on the cache), that
// changes never retry, that the duplicate warning survives the root invalidation unfetched, and
// that an erased blacklist entry leaves the cache that is kept in local storage.
import { dehydrate, QueryClient, QueryClientProvider, type QueryKey } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { list } from '@test/unit/answers';
import { newClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import * as q from './queries';
import { hiringServer, RECRUITER } from './test-kit';

afterEach(() => vi.unstubAllGlobals());

function wrapper(client: QueryClient) {
  return ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
}

type Row = [
  name: string,
  hook: () => { mutateAsync: (v: never) => Promise<unknown> },
  vars: unknown,
  answer: unknown,
  keys: QueryKey[],
];

const H = ['hiring'];
const ROWS: Row[] = [
  ['create a candidate', () => q.useCreateCandidateMutation(), { body: {}, key: 'k' }, { id: 'c1' }, [H]],
  ['patch a candidate', () => q.usePatchCandidateMutation('c1'), {}, { id: 'c1' }, [H]],
  [
    'change the stage',
    () => q.useCandidateStatusMutation('c1'),
    { body: { status: 'approved' }, key: 'k' },
    { id: 'c1' },
    [H],
  ],
  [
    'add a note',
    () => q.useAddNoteMutation('c1'),
    { text: 'текст', key: 'k' },
    { id: 'n1' },
    [['hiring', 'candidate', 'c1']],
  ],
  ['add tags', () => q.useAddTagsMutation('c1'), { tags: ['a'], key: 'k' }, { id: 'c1' }, [H]],
  [
    'promote',
    () => q.usePromoteMutation('c1'),
    { body: {}, key: 'k' },
    { employee_id: 'e' },
    [H, ['people']],
  ],
  ['merge', () => q.useMergeMutation(), { keepId: 'a', mergeId: 'b' }, {}, [H]],
  [
    'decide a duplicate',
    () => q.useDecideDuplicateMutation(),
    { reviewId: 'r', decision: 'separate', keepId: null, key: 'k' },
    {},
    [H],
  ],
  [
    'check a candidate',
    () => q.useCheckCandidateMutation('c1'),
    { stage: 'manual', key: 'k' },
    { result: 'clear' },
    [
      ['hiring', 'candidate', 'c1'],
      ['hiring', 'checks'],
      ['hiring', 'candidates'],
    ],
  ],
  ['create an entry', () => q.useCreateEntryMutation(), { body: {}, key: 'k' }, { id: 'e1' }, [H]],
  ['lift an entry', () => q.useLiftEntryMutation('e1'), { reason: 'причина', key: 'k' }, { id: 'e1' }, [H]],
  ['erase an entry', () => q.useEraseEntryMutation('e1'), { reason: 'причина', key: 'k' }, {}, [H]],
  [
    'create an import',
    () => q.useCreateImportMutation(),
    { groupKind: 'violators', fileId: null, key: 'k' },
    {},
    [['hiring', 'imports']],
  ],
  [
    'parse an import',
    () => q.useParseImportMutation(),
    { importId: 'i', text: 'x', key: 'k' },
    {},
    [
      ['hiring', 'imports'],
      ['hiring', 'drafts'],
    ],
  ],
  [
    'decide a proposal',
    () => q.useDecideDraftMutation(),
    { draftId: 'd', body: {}, key: 'k' },
    {},
    [
      ['hiring', 'drafts'],
      ['hiring', 'blacklist'],
      ['hiring', 'imports'],
    ],
  ],
  [
    'create an account',
    () => q.useCreateAccountMutation(),
    { body: { title: 't', note: null }, key: 'k' },
    {},
    [
      ['hiring', 'accounts'],
      ['hiring', 'assistant-settings'],
    ],
  ],
  [
    'store credentials',
    () => q.useSetCredentialsMutation('a1'),
    { kind: 'company', client_id: 'i', client_secret: 's' },
    {},
    [['hiring', 'accounts']],
  ],
  [
    'refresh a key',
    () => q.useRefreshTokenMutation('a1'),
    'company',
    {},
    [
      ['hiring', 'accounts'],
      ['hiring', 'exchange', 'a1'],
    ],
  ],
  ['pull applications', () => q.usePollApplicationsMutation('a1'), undefined, {}, [H]],
  [
    'create a vacancy',
    () => q.useCreateVacancyMutation(),
    { body: {}, key: 'k' },
    {},
    [['hiring', 'vacancies']],
  ],
  [
    'publish a vacancy',
    () => q.usePublishVacancyMutation(),
    { vacancyId: 'v1', key: 'k' },
    {},
    [
      ['hiring', 'vacancies'],
      ['hiring', 'exchange'],
    ],
  ],
  ['ask a status', () => q.useRefreshVacancyStatusMutation(), 'v1', {}, [['hiring', 'vacancies']]],
  ['preview a bulk edit', () => q.useBulkEditMutation(), { body: { apply: false } }, { применено: 0 }, []],
  [
    'apply a bulk edit',
    () => q.useBulkEditMutation(),
    { body: { apply: true }, key: 'k' },
    { применено: 2 },
    [['hiring', 'vacancies']],
  ],
  [
    'build the upload file',
    () => q.useBuildBulkUploadMutation(),
    { accountId: 'a1', key: 'k' },
    {},
    [['hiring', 'vacancies']],
  ],
  [
    'approve a proposal',
    () => q.useApproveMessageMutation('d1'),
    { messageId: 'm1', key: 'k' },
    {},
    [
      ['hiring', 'dialog', 'd1'],
      ['hiring', 'dialogs'],
    ],
  ],
  [
    'discard a proposal',
    () => q.useDiscardMessageMutation('d1'),
    { messageId: 'm1', key: 'k' },
    {},
    [
      ['hiring', 'dialog', 'd1'],
      ['hiring', 'dialogs'],
    ],
  ],
  [
    'write to the applicant',
    () => q.useSendMessageMutation('d1'),
    { текст: 'текст', key: 'k' },
    {},
    [
      ['hiring', 'dialog', 'd1'],
      ['hiring', 'dialogs'],
    ],
  ],
  [
    'resume the assistant',
    () => q.useResumeAssistantMutation('d1'),
    { key: 'k' },
    {},
    [
      ['hiring', 'dialog', 'd1'],
      ['hiring', 'dialogs'],
    ],
  ],
  [
    'save the assistant mode',
    () => q.useSaveAssistantSettingsMutation('a1'),
    {},
    {},
    [
      ['hiring', 'assistant-settings'],
      ['hiring', 'dialogs'],
    ],
  ],
  [
    'create a phrase',
    () => q.useCreatePhraseMutation(),
    { body: { step_code: 's', text: 't' }, key: 'k' },
    {},
    [['hiring', 'library']],
  ],
  [
    'edit a phrase',
    () => q.useEditPhraseMutation(),
    { entryId: 'l', text: 't' },
    {},
    [['hiring', 'library']],
  ],
  ['delete a phrase', () => q.useDeletePhraseMutation(), 'l', {}, [['hiring', 'library']]],
  [
    'approve a phrase',
    () => q.useApprovePhraseMutation(),
    { entryId: 'l', key: 'k' },
    {},
    [['hiring', 'library']],
  ],
  [
    'retire a phrase',
    () => q.useRetirePhraseMutation(),
    { entryId: 'l', key: 'k' },
    {},
    [['hiring', 'library']],
  ],
];

describe('what each change makes stale', () => {
  it.each(ROWS)('%s', async (_name, hook, vars, answer, keys) => {
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response(JSON.stringify(answer), { status: 200 })),
    );
    const client = newClient();
    const spy = vi.spyOn(client, 'invalidateQueries');
    const { result } = renderHook(hook, { wrapper: wrapper(client) });
    await act(() => result.current.mutateAsync(vars as never));
    expect(spy.mock.calls.map(([filters]) => filters?.queryKey)).toEqual(keys);
  });
});

describe('changes never retry', () => {
  it('a failed check is sent once, even where the cache would retry changes', async () => {
    const service = hiringServer({
      'POST /blacklist/check': { status: 500, json: { code: 'x', message: 'сбой' } },
    });
    const client = new QueryClient({ defaultOptions: { mutations: { retry: 3, retryDelay: 0 } } });
    const { result } = renderHook(() => q.useCheckCandidateMutation('c1'), { wrapper: wrapper(client) });
    await act(async () => {
      await result.current.mutateAsync({ stage: 'manual', key: 'k' }).catch(() => undefined);
    });
    await waitFor(() => expect(result.current.error?.envelope.message).toBe('сбой'));
    expect(service.calls).toHaveLength(1);
  });
});

describe('the duplicate warning of a new card', () => {
  const warning = {
    found: true,
    hits: [{ candidate_id: 'c0', display_name: 'Сидоров', status: 'new', matched_by: 'phone', score: 1 }],
  };

  it('is kept under its own key through the root invalidation, never fetched', async () => {
    signIn(['hiring.candidate.edit'], RECRUITER);
    const service = hiringServer({
      'POST /candidates': () => ({ status: 201, json: { id: 'c9', duplicate_warning: warning } }),
    });
    const client = newClient();
    const { result } = renderHook(
      () => ({ create: q.useCreateCandidateMutation(), warning: q.useDuplicateWarning('c9') }),
      { wrapper: wrapper(client) },
    );
    await act(() => result.current.create.mutateAsync({ body: { last_name: 'Осипов' }, key: 'k' }));
    await waitFor(() => expect(result.current.warning).toEqual(warning));
    const state = client.getQueryState(q.hiringKeys.duplicateWarning('c9'));
    expect(state?.isInvalidated).toBe(false);
    expect(service.calls.map((s) => `${s.method} ${s.path}`)).toEqual(['POST /api/v1/hiring/candidates']);
  });

  it('is not stored when nothing was found', async () => {
    hiringServer({ 'POST /candidates': () => ({ id: 'c9', duplicate_warning: { found: false, hits: [] } }) });
    const client = newClient();
    const { result } = renderHook(() => q.useCreateCandidateMutation(), { wrapper: wrapper(client) });
    await act(() => result.current.mutateAsync({ body: {}, key: 'k' }));
    expect(client.getQueryData(q.hiringKeys.duplicateWarning('c9'))).toBeUndefined();
  });
});

describe('an erased blacklist entry', () => {
  it('leaves the cache before anything is fetched again, and so the kept copy', async () => {
    hiringServer({ 'POST /blacklist/:id/erasure': () => ({ erased: true }) });
    const client = newClient();
    const person = { id: 'e1', last_name: 'Шилов', phone_normalized: '79120077001' };
    client.setQueryData(q.hiringKeys.entry('e1'), person);
    client.setQueryData(q.hiringKeys.blacklist({}), list([person, { id: 'e2', last_name: 'Рябов' }], 7));
    client.setQueryData(q.hiringKeys.blacklist({ status: 'lifted' }), list([{ id: 'e3' }]));
    const { result } = renderHook(() => q.useEraseEntryMutation('e1'), { wrapper: wrapper(client) });
    await act(() => result.current.mutateAsync({ reason: 'по требованию человека', key: 'k' }));
    expect(client.getQueryState(q.hiringKeys.entry('e1'))).toBeUndefined();
    expect(client.getQueryData(q.hiringKeys.blacklist({}))).toMatchObject({
      items: [{ id: 'e2' }],
      total: 6,
    });
    expect(client.getQueryData(q.hiringKeys.blacklist({ status: 'lifted' }))).toMatchObject({ total: 1 });
    const kept = JSON.stringify(dehydrate(client));
    expect(kept).not.toContain('Шилов');
    expect(kept).not.toContain('79120077001');
  });
});

describe('the user directory', () => {
  it('is asked only with the right to it', async () => {
    const service = hiringServer({ 'GET /api/v1/users': () => list([]) });
    const client = newClient();
    renderHook(() => q.useUserDirectoryQuery(false), { wrapper: wrapper(client) });
    const { result } = renderHook(() => q.useUserDirectoryQuery(true), { wrapper: wrapper(newClient()) });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(service.callsTo('GET /api/v1/users')).toHaveLength(1);
    expect(service.calls[0]!.query.get('active_only')).toBe('true');
  });
});
