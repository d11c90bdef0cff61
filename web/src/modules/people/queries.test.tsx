// The people cache: each change hook with the confirmation it shows, the roots it makes stale and
// the form's key handed to the call, as one table; a failed change shows nothing and refreshes nothing; the create change leaves the
// duplicate warning for the card; the duplicate check never reaches the stored copy; the payslip
// is asked once; the assignment of the open card is read with the card's own keys.
import { QueryClient, QueryClientProvider, MutationCache, dehydrate } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/shared/errors/api-error';
import { можноХранить } from '@/shared/api/не-хранить';
import { изМеты, type Подтверждение } from '@/shared/ui/toast/подтверждение';
import * as people from '@/shared/api/endpoints/people';
import * as losses from '@/shared/api/endpoints/losses';
import * as payouts from '@/shared/api/endpoints/payouts';
import * as payslip from '@/shared/api/endpoints/payslip';
import { вСозданнуюВедомость } from '@/shared/people/последний-день';
import * as q from './queries';

vi.mock('@/shared/api/endpoints/people', async (original) => {
  const real = await original<typeof people>();
  const fake: Record<string, unknown> = {};
  for (const [name, value] of Object.entries(real))
    fake[name] = typeof value === 'function' && !/^is|^has/.test(name) ? vi.fn() : value;
  return fake;
});
vi.mock('@/shared/api/endpoints/losses', () => ({
  decideDebt: vi.fn(),
  writeOffDebt: vi.fn(),
  createDebt: vi.fn(),
  issueUniform: vi.fn(),
  registerEarlyLeave: vi.fn(),
  fetchFinalSettlement: vi.fn(),
  fetchUniformItems: vi.fn(),
  fetchUniformIssues: vi.fn(),
  fetchTicketState: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/payouts', () => ({
  createApplication: vi.fn(),
  fetchApplications: vi.fn(),
  fetchFacts: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/payslip', () => ({ fetchPayslip: vi.fn() }));

let client: QueryClient;
let toasts: Подтверждение[];
let stale: unknown[][];

beforeEach(() => {
  toasts = [];
  stale = [];
  client = new QueryClient({
    mutationCache: new MutationCache({
      onSuccess: (data, variables, _r, mutation) => {
        const п = изМеты(mutation.options.meta, variables, data);
        if (п) toasts.push(п);
      },
    }),
    defaultOptions: { queries: { retry: 1, retryDelay: 0 } },
  });
  const invalidate = client.invalidateQueries.bind(client);
  vi.spyOn(client, 'invalidateQueries').mockImplementation((filters, options) => {
    stale.push([...((filters as { queryKey: unknown[] }).queryKey ?? [])]);
    return invalidate(filters, options);
  });
});
afterEach(() => vi.clearAllMocks());

function wrapper(path = '/people/employees') {
  return ({ children }: { children: ReactNode }) => (
    <MemoryRouter initialEntries={[path]}>
      <QueryClientProvider client={client}>{children}</QueryClientProvider>
    </MemoryRouter>
  );
}

const E = 'emp-7';
const A = 'as-3';
const card = (status: people.EmployeeStatus) => ({ id: E, status }) as people.EmployeeOut;

type Row = [
  name: string,
  hook: () => { mutateAsync: (v: never) => Promise<unknown> },
  call: () => ReturnType<typeof vi.fn>,
  variables: unknown,
  answer: unknown,
  toast: Подтверждение | null,
  roots: unknown[][],
];

const rows: Row[] = [
  [
    'create employee',
    () => q.useCreateEmployeeMutation(),
    () => vi.mocked(people.createEmployee),
    { тело: { last_name: 'А', first_name: 'Б' }, ключПовтора: 'k1' },
    card('reserve'),
    {
      что: 'Человек заведён в состоянии «Резерв»',
      подробность: 'Перевести на вахту можно кнопкой «Сменить статус»',
    },
    [['people']],
  ],
  [
    'patch employee',
    () => q.usePatchEmployeeMutation(E),
    () => vi.mocked(people.patchEmployee),
    { city: null },
    card('reserve'),
    { что: 'Карточка сохранена' },
    [['people']],
  ],
  [
    'state change from "Резерв"',
    () => q.useStatusMutation(E, 'reserve'),
    () => vi.mocked(people.changeEmployeeStatus),
    { тело: { status: 'leave' }, ключПовтора: 'k' },
    card('on_shift'),
    { что: 'Состояние изменено', подробность: 'Теперь: вкладка «На вахте»' },
    [['people']],
  ],
  [
    'state change from "Все"',
    () => q.useStatusMutation(E),
    () => vi.mocked(people.changeEmployeeStatus),
    { тело: { status: 'sick' }, ключПовтора: 'k' },
    card('sick'),
    { что: 'Состояние изменено' },
    [['people']],
  ],
  [
    'firing',
    () => q.useFireMutation(E),
    () => vi.mocked(people.fireEmployee),
    { тело: { fired_at: '2026-08-01', reason: 'x' }, ключПовтора: 'k' },
    card('fired'),
    { что: 'Увольнение оформлено', подробность: 'Теперь человек во вкладке «Уволены»' },
    [['people']],
  ],
  [
    'document',
    () => q.useAddDocumentMutation(E),
    () => vi.mocked(people.addDocument),
    { тело: { doc_type: 'inn' }, ключПовтора: 'k2' },
    {},
    { что: 'Документ добавлен' },
    [['people']],
  ],
  [
    'bulk state',
    () => q.useBulkStatusMutation('reserve'),
    () => vi.mocked(people.bulkStatus),
    { тело: { employee_ids: ['a'], status: 'on_shift' }, ключПовтора: 'k' },
    { updated: 3, skipped: 2 },
    {
      что: 'Состояние изменено у 3\u00a0человек',
      подробность: 'Теперь: вкладка «На вахте». Не тронуто: 2, они вне вашей области видимости',
    },
    [['people']],
  ],
  [
    'bulk state with nobody chosen',
    () => q.useBulkStatusMutation(),
    () => vi.mocked(people.bulkStatus),
    { тело: { employee_ids: [], status: 'on_shift' }, ключПовтора: 'k' },
    { updated: 0, skipped: 0 },
    null,
    [['people']],
  ],
  [
    'assignment',
    () => q.useCreateAssignmentMutation(),
    () => vi.mocked(people.createAssignment),
    { тело: {}, ключПовтора: 'k3' },
    {},
    null,
    [['people'], ['org'], ['payroll']],
  ],
  [
    'assignments in bulk',
    () => q.useCreateAssignmentsBulkMutation(),
    () => vi.mocked(people.createAssignmentsBulk),
    { тело: {}, ключПовтора: 'k4' },
    {},
    null,
    [['people'], ['org'], ['payroll']],
  ],
  [
    'closing',
    () => q.useCloseAssignmentMutation(),
    () => vi.mocked(people.closeAssignment),
    { assignmentId: A, dateTo: '2026-08-31', ключПовтора: 'k' },
    {},
    { что: 'Человек снят с объекта' },
    [['people'], ['org'], ['payroll']],
  ],
  [
    'extension',
    () => q.useExtendAssignmentMutation(),
    () => vi.mocked(people.extendAssignment),
    { assignmentId: A, body: { date_to: '2026-09-30' }, было: '2026-08-31' },
    { date_to: '2026-09-30' },
    { что: 'Назначение продлено', подробность: вСозданнуюВедомость('человек') },
    [['people'], ['org'], ['timesheet'], ['cases'], ['payroll']],
  ],
  [
    'extension repeating the shown day',
    () => q.useExtendAssignmentMutation(),
    () => vi.mocked(people.extendAssignment),
    { assignmentId: A, body: { date_to: '2026-08-31' }, было: '2026-08-31' },
    { date_to: '2026-08-31' },
    null,
    [['people'], ['org'], ['timesheet'], ['cases'], ['payroll']],
  ],
  [
    'extension with a warning',
    () => q.useExtendAssignmentMutation(),
    () => vi.mocked(people.extendAssignment),
    { assignmentId: A, body: { date_to: null } },
    { date_to: null, warnings: [{ code: 'blocking_debt', message: 'м' }] },
    null,
    [['people'], ['org'], ['timesheet'], ['cases'], ['payroll']],
  ],
  [
    'transfer',
    () => q.useTransferMutation(A),
    () => vi.mocked(people.transferAssignment),
    { тело: {}, ключПовтора: 'k5' },
    {},
    { что: 'Человек переведён' },
    [['people'], ['org'], ['payroll']],
  ],
  [
    'rate change',
    () => q.useRateChangeMutation(A),
    () => vi.mocked(people.changeRate),
    { тело: {}, ключПовтора: 'k6' },
    {},
    { что: 'Ставка изменена' },
    [['people']],
  ],
  [
    'payout requisites',
    () => q.useCreatePayoutApplicationMutation(E),
    () => vi.mocked(payouts.createApplication),
    { тело: {}, скан: null, key: 'k' },
    {},
    { что: 'Заявление о реквизитах сохранено' },
    [['people', 'payouts', E]],
  ],
  [
    'debt decision',
    () => q.useDecideDebt(E),
    () => vi.mocked(losses.decideDebt),
    { debtId: 'd', decision: 'keep_active', basis: 'b', ключПовтора: 'k' },
    {},
    { что: 'Решение по долгу записано' },
    [
      ['people', 'final-settlement', E],
      ['people', 'debts', E],
      ['people', 'ticket', E],
    ],
  ],
  [
    'write-off',
    () => q.useWriteOffDebt(E),
    () => vi.mocked(losses.writeOffDebt),
    { debtId: 'd', basis: 'b', ключПовтора: 'k' },
    {},
    { что: 'Долг списан: сумма ушла в невозвратные потери' },
    [['people', 'debts', E], ['people', 'final-settlement', E], ['payroll']],
  ],
  [
    'new debt',
    () => q.useCreateDebt(E),
    () => vi.mocked(losses.createDebt),
    {},
    {},
    { что: 'Долг заведён' },
    [['people', 'debts', E], ['people', 'final-settlement', E], ['payroll']],
  ],
  [
    'uniform',
    () => q.useIssueUniform(E),
    () => vi.mocked(losses.issueUniform),
    {},
    {},
    { что: 'Форма выдана: долг заведён тем же действием' },
    [
      ['uniform', 'issues', E],
      ['people', 'debts', E],
      ['people', 'final-settlement', E],
    ],
  ],
  [
    'early leave',
    () => q.useRegisterEarlyLeave(E),
    () => vi.mocked(losses.registerEarlyLeave),
    {},
    {},
    { что: 'Досрочный отъезд отмечен' },
    [
      ['people', 'ticket', E],
      ['people', 'debts', E],
    ],
  ],
];

describe('changes: confirmation and the roots made stale', () => {
  it.each(rows)('%s', async (_name, hook, call, variables, answer, toast, roots) => {
    call().mockResolvedValue(answer);
    const { result } = renderHook(hook, { wrapper: wrapper() });
    await act(() => result.current.mutateAsync(variables as never));
    expect(toasts).toEqual(toast ? [toast] : []);
    expect(stale).toEqual(roots);
    // the form's key reaches the call as its last argument
    const key = (variables as { ключПовтора?: string }).ключПовтора;
    if (key) expect(call().mock.calls[0]!.at(-1)).toBe(key);
  });

  it.each(rows)('%s: a failure shows nothing and refreshes nothing', async (_name, hook, call, variables) => {
    call().mockRejectedValue(new ApiError({ code: 'validation_error', message: 'Нет' }, 422));
    const { result } = renderHook(hook, { wrapper: wrapper() });
    await act(() => result.current.mutateAsync(variables as never).catch(() => undefined));
    expect(call()).toHaveBeenCalledTimes(1);
    expect(toasts).toEqual([]);
    expect(stale).toEqual([]);
  });
});

describe('the duplicate warning of a new card', () => {
  it.each([
    [
      'found',
      { found: true, hits: [{ employee_id: 'emp-2', display_name: 'Кузнецова А. В.', matched_by: 'phone' }] },
      true,
    ],
    ['not found', { found: false }, false],
    ['absent', undefined, false],
  ] as [string, people.DuplicateReport | undefined, boolean][])('%s', async (_name, warning, written) => {
    vi.mocked(people.createEmployee).mockResolvedValue({
      ...card('reserve'),
      ...(warning ? { duplicate_warning: warning } : {}),
    });
    const { result } = renderHook(
      () => ({ create: q.useCreateEmployeeMutation(), warning: q.useDuplicateWarning(E) }),
      { wrapper: wrapper() },
    );
    await act(() =>
      result.current.create.mutateAsync({ тело: { last_name: 'А', first_name: 'Б' }, ключПовтора: 'k' }),
    );
    await waitFor(() => expect(result.current.warning).toEqual(written ? warning : undefined));
    expect(people.createEmployee).toHaveBeenCalledWith({ last_name: 'А', first_name: 'Б' }, 'k');
  });
});

describe('reads', () => {
  it('keeps the duplicate check, which holds a passport number, out of the stored copy', async () => {
    vi.mocked(people.checkDuplicates).mockResolvedValue({ found: false });
    const query = { passport_series: '4510', passport_number: '918273' };
    renderHook(() => q.useDuplicatesQuery(query, true), { wrapper: wrapper() });
    await waitFor(() =>
      expect(client.getQueryData(q.peopleKeys.duplicates(query))).toEqual({ found: false }),
    );
    const stored = dehydrate(client, { shouldDehydrateQuery: (x) => можноХранить(x.meta) });
    expect(JSON.stringify(stored)).not.toContain('918273');
  });

  it('asks for a payslip month without a calculation once', async () => {
    vi.mocked(payslip.fetchPayslip).mockRejectedValue(
      new ApiError({ code: 'not_found', message: 'Нет расчёта' }, 404),
    );
    const { result } = renderHook(() => q.usePayslipQuery(E, 2026, 7), { wrapper: wrapper() });
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(payslip.fetchPayslip).toHaveBeenCalledTimes(1);
  });

  it('reads the assignment of the card it was opened over with the card keys, and nothing elsewhere', async () => {
    vi.mocked(people.listEmployeeAssignments).mockResolvedValue({
      items: [{ id: A } as people.AssignmentOut],
      total: 1,
      generated_at: '',
    });
    vi.mocked(people.getEmployee).mockResolvedValue(card('on_shift'));
    const over = renderHook(() => q.useAssignmentInOpenCard(A), {
      wrapper: wrapper(`/people/employees/r/${E}?p=asgn-extend:${A}`),
    });
    await waitFor(() => expect(over.result.current.assignment?.id).toBe(A));
    expect(over.result.current.employee?.id).toBe(E);
    expect(client.getQueryData(q.peopleKeys.assignments(E))).toBeDefined();
    vi.clearAllMocks();
    const elsewhere = renderHook(() => q.useAssignmentInOpenCard(A), {
      wrapper: wrapper(`/sites/list/r/site-1?p=asgn-extend:${A}`),
    });
    expect(elsewhere.result.current).toEqual({ assignment: undefined, employee: undefined });
    expect(people.listEmployeeAssignments).not.toHaveBeenCalled();
    expect(client.getQueryCache().find({ queryKey: ['people', 'assignments', 'нет'] })).toBeDefined();
  });

  it('keeps the previous rows while another filter loads', async () => {
    let release!: (v: unknown) => void;
    vi.mocked(people.listEmployees)
      .mockResolvedValueOnce({ items: [card('on_shift')], total: 1, generated_at: '' })
      .mockReturnValueOnce(new Promise((r) => (release = r)) as never);
    const { result, rerender } = renderHook(({ query }) => q.useEmployeesQuery(query), {
      wrapper: wrapper(),
      initialProps: { query: {} as people.EmployeesQuery },
    });
    await waitFor(() => expect(result.current.data?.items).toHaveLength(1));
    rerender({ query: { has_debt: true } });
    expect(result.current.data?.items).toHaveLength(1);
    expect(result.current.isPlaceholderData).toBe(true);
    release({ items: [], total: 0, generated_at: '' });
    await waitFor(() => expect(result.current.data?.items).toHaveLength(0));
  });
});
