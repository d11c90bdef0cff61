// What the money section's component tests share beyond the unit kit (@test/unit): the section's
// full rights, the accountable desk and a person's card over one of its tabs rendered at their
// addresses, and small record builders (persons, cards, issues, archive messages, indicators).
// Imported only by tests.
import type {
  BalanceOut,
  IssueOut,
  KpiOut,
  PersonCardOut,
  PersonOut,
} from '@/shared/api/endpoints/accountable';
import type { ArchiveMessage } from '@/shared/api/endpoints/chat-archive';
import { kopecks } from '@/shared/api/types';
import { parseSearch } from '@/shared/routing/search';
import { renderAt } from '@test/unit/render';
import { PersonCard, type ПраваКарточки } from './card/PersonCard';
import type { PersonTab } from './route';
import { AccountableDesk } from './views/AccountableDesk';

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
