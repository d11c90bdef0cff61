// What the money section's component tests share: a scripted server, a fresh query cache, a
// signed-in person with the given rights, a router over the frame's address shapes (and the sign-in
// screen behind the session gate) whose address and history the test can read, the presses a form
// test makes, a person's card over one of its tabs, and small record builders (persons, cards,
// issues, archive messages, indicators). Imported only by tests.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { configure, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { expect, vi } from 'vitest';
import type {
  BalanceOut,
  IssueOut,
  KpiOut,
  PersonCardOut,
  PersonOut,
} from '@/shared/api/endpoints/accountable';
import type { ArchiveMessage } from '@/shared/api/endpoints/chat-archive';
import { installScriptedFetch, type ScriptedFetch } from '@/shared/api/scripted-fetch';
import { kopecks, type UserPayload } from '@/shared/api/types';
import { RequireAuth } from '@/shared/auth/RequireAuth';
import { useAuthStore } from '@/shared/auth/store';
import { parseSearch } from '@/shared/routing/search';
import { PersonCard, type ПраваКарточки } from './card/PersonCard';
import type { PersonTab } from './route';
import { AccountableDesk } from './views/AccountableDesk';

// A screen here renders a list column, a summary and a card at once; on a loaded machine that takes
// longer than the library's default second to appear.
configure({ asyncUtilTimeout: 20_000 });

export const ВСЕ_ПРАВА = [
  'core.accountable.view',
  'core.accountable.issue',
  'core.accountable.return',
  'core.accountable.transfer',
  'core.accountable.reverse',
  'core.accountable.claim_create',
  'core.accountable.claim_accept',
  'core.report.view',
  'core.report.export',
  'core.chat_archive.view',
];

export function signIn(permissions: readonly string[] = ВСЕ_ПРАВА) {
  useAuthStore.getState().setSession({
    accessToken: 't',
    expiresInSeconds: 600,
    user: {
      id: 'u-test',
      display_name: 'Лебедева Марина Сергеевна',
      login: 'findir',
      employee_id: null,
      roles: [],
      permissions: [...permissions],
      hidden_fields: [],
    } as unknown as UserPayload,
  });
}

let where = '';
function Where() {
  const l = useLocation();
  where = decodeURIComponent(l.pathname + l.search);
  return null;
}

/** The address the router stands at now, percent-decoded. */
export const address = () => where;

/** The scripted server of a test; undo with `vi.unstubAllGlobals()`. */
export function scriptedServer(): ScriptedFetch {
  return installScriptedFetch(vi.stubGlobal);
}

export function renderAt(path: string, element: ReactNode) {
  const client = new QueryClient({
    defaultOptions: { queries: { retry: false }, mutations: { retry: false } },
  });
  const page = (
    <>
      <Where />
      {element}
    </>
  );
  const router = createMemoryRouter(
    [
      { path: '/login', element: <p>Экран входа</p> },
      {
        element: <RequireAuth />,
        children: [
          { path: '/:section', element: page },
          { path: '/:section/:view', element: page },
          { path: '/:section/:view/r/:rowId', element: page },
        ],
      },
    ],
    { initialEntries: [path] },
  );
  const view = render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return { ...view, client, router };
}

/** A field's accessible name, with or without the required star. */
export const named = (label: string) => new RegExp(`^${label}\\*?$`);
export const type = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(named(label)), { target: { value } });
export const press = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
/** Waits for the select to be usable, opens it and picks the option. */
export async function choose(label: string, option: string) {
  const box = await screen.findByRole('combobox', { name: named(label) });
  await waitFor(() => expect(box).toBeEnabled());
  fireEvent.click(box);
  fireEvent.click(await screen.findByRole('option', { name: option }));
}
export const selected = (label: string, text: string) =>
  waitFor(() => expect(screen.getByRole('combobox', { name: named(label) })).toHaveTextContent(text));

/** The accountable desk at `path`, its search read from the address; its setters do nothing. */
export function renderDesk(path = '/money/accountable') {
  return renderAt(
    path,
    <AccountableDesk
      search={parseSearch(path.split('?')[1] ?? '')}
      rowId={null}
      onFilter={() => {}}
      onSearch={() => {}}
      onClearSelection={() => {}}
    />,
  );
}

/** The card of `ap-1` over one tab, with the given rights; its head's buttons do nothing. */
export function renderCard(tab: PersonTab, rights: ПраваКарточки) {
  return renderAt(
    `/money/accountable/r/ap-1?tab=${tab}`,
    <PersonCard
      person={карточка('ap-1')}
      tab={tab}
      onTab={() => {}}
      rights={rights}
      onIssue={() => {}}
      onReturn={() => {}}
      onTransfer={() => {}}
      onClaim={() => {}}
      onSettings={() => {}}
    />,
  );
}

const нольБаланс: BalanceOut = {
  issued: kopecks(0),
  written_off: kopecks(0),
  confirmed: kopecks(0),
  under_review: kopecks(0),
  rejected: kopecks(0),
  unconfirmed_balance: kopecks(0),
  not_reported: kopecks(0),
  in_transit_out: kopecks(0),
  in_transit_in: kopecks(0),
  company_owes: false,
  explanation: '',
};

export function человек(
  id: string,
  изменения: Partial<Omit<PersonOut, 'balance'>> & { balance?: Partial<BalanceOut> } = {},
): PersonOut {
  const { balance, ...rest } = изменения;
  return {
    id,
    employee_id: `emp-${id}`,
    employee_name: `Иванов ${id}`,
    level: 'field',
    is_active: true,
    soft_limit: null,
    over_soft_limit: false,
    oldest_unreported_days: null,
    ...rest,
    balance: { ...нольБаланс, ...(balance as Partial<BalanceOut>) } as BalanceOut,
  };
}

export function карточка(
  id: string,
  изменения: Partial<Omit<PersonCardOut, 'balance'>> & { balance?: Partial<BalanceOut> } = {},
): PersonCardOut {
  const { invariant_ok = true, invariant_text = 'Сверка сошлась', ...rest } = изменения;
  return { ...человек(id, rest), invariant_ok, invariant_text, invariant_delta: kopecks(0) };
}

export const список = <T,>(items: T[], total = items.length) => ({
  items,
  total,
  generated_at: '2026-12-17T09:00:00Z',
});

export const значение = (
  amount: number | null,
  count: number | null = null,
  reason: string | null = null,
): KpiOut => ({
  state: 'value',
  amount: amount === null ? null : kopecks(amount),
  count,
  reason,
  expected_from: null,
});

export const неизвестно = (reason: string, expected_from: string): KpiOut => ({
  state: 'unknown',
  amount: null,
  count: null,
  reason,
  expected_from,
});

/** An issue of 12 000 ₽ in cash to Громов on 12 May 2026. */
export function выдача(id: string, свои: Partial<IssueOut> = {}): IssueOut {
  return {
    id,
    accountable_person_id: 'ap-1',
    employee_name: 'Громов Павел Сергеевич',
    legal_entity_id: 'le-1',
    number: null,
    amount: kopecks(1_200_000),
    method: 'cash',
    purpose: null,
    status: 'posted',
    issued_at: '2026-05-12T07:15:00Z',
    issued_on: '2026-05-12',
    reversal_of_id: null,
    reversal_basis: null,
    created_at: '2026-05-12T07:15:00Z',
    balance_after: null,
    warning: null,
    idempotent_replay: false,
    ...свои,
  };
}

/** The archive's message number `n` in the chat «Авансы». */
export function сообщениеАрхива(n: number, свои: Partial<ArchiveMessage> = {}): ArchiveMessage {
  return {
    id: `m-${n}`,
    source_chat: 'Авансы',
    author: 'Ира бухгалтерия',
    sent_on: '2025-03-14',
    sent_at: '09:41',
    body: `Выдала ${n} на бензин`,
    source_ref: `Авансы.txt:${1000 + n}`,
    edited: false,
    ...свои,
  };
}
