// Contract rows of the losses module: debts, decisions, losses, opening balances, uniform, tickets.
// Decisions:
// - Issuing uniform and the uniform catalog's new item, new price line and cancellation carry a
//   required key; the rows with an optional key send one when given; every other row sends none.
// - `include_hidden` travels only as "true"; without the flag the catalog call has no query.
// - The shapes of what the reads answer live beside the endpoint module (../shapes/losses), which
//   reads real answers by them; only the shapes of what writes alone answer are defined here.
import { kopecks } from '@/shared/api/types';
import * as losses from '../losses';
import { defineContract } from './harness';
import { s } from '@/shared/api/shape';
import {
  debtScheduleTypeShape,
  debtShape,
  debtTypeShape,
  finalSettlementShape,
  lossesReportShape,
  openingBalancesShape,
  repaymentShape,
  ticketShape,
  uniformIssueShape,
  uniformItemShape,
  uniformPriceShape,
} from '../shapes/losses';

const decision = s.object<losses.DecisionOut>({
  debt_id: s.text,
  employee_id: s.text,
  decision: s.literal('deduct_from_final', 'write_off', 'keep_active', 'external_collection'),
  basis: s.text,
  amount: s.kopecks,
  loss_id: s.optional(s.nullable(s.text)),
  decided_at: s.moment,
});

const planRow = s.object<losses.OpeningBalanceRowOut>({
  index: s.integer,
  line: s.string,
  state: s.literal('ready', 'written', 'not_found', 'ambiguous', 'repeated', 'exists'),
  employee_id: s.optional(s.nullable(s.text)),
  employee_name: s.optional(s.nullable(s.string)),
  debt_type: s.string,
  debt_type_title: s.string,
  amount: s.kopecks,
  reason: s.optional(s.nullable(s.string)),
  candidates: s.array(s.object<losses.OpeningBalanceCandidate>({ employee_id: s.text, label: s.text })),
});

export default defineContract({
  module: 'losses',
  ids: {
    employee: 'emp-0001',
    ticketHolder: 'emp-0003',
    debt: 'debt-001',
    pendingDebt: 'debt-002',
    item: 'ui-1',
    price: 'up-1-1',
    legalEntity: 'le-1',
  },
  cases: [
    {
      name: 'fetchFinalSettlement',
      call: (id) => losses.fetchFinalSettlement(id.employee),
      method: 'GET',
      path: (id) => `/api/v1/employees/${id.employee}/final-settlement`,
      shape: finalSettlementShape,
    },
    {
      name: 'decideDebt sends the decision and its basis',
      call: (id, key) =>
        losses.decideDebt(id.pendingDebt, 'keep_active', 'Вернётся на вахту в октябре', key!),
      method: 'POST',
      path: (id) => `/api/v1/debts/${id.pendingDebt}/decision`,
      body: { decision: 'keep_active', basis: 'Вернётся на вахту в октябре' },
      idempotency: 'required',
      shape: decision,
    },
    {
      name: 'writeOffDebt sends the basis',
      call: (id, key) => losses.writeOffDebt(id.debt, 'Взыскание нецелесообразно', key!),
      method: 'POST',
      path: (id) => `/api/v1/debts/${id.debt}/write-off`,
      body: { basis: 'Взыскание нецелесообразно' },
      idempotency: 'required',
      shape: decision,
    },
    {
      name: 'fetchLosses sends the month',
      call: () => losses.fetchLosses({ month: 7, year: 2026 }),
      method: 'GET',
      path: '/api/v1/reports/losses',
      query: '?year=2026&month=7',
      shape: lossesReportShape,
    },
    {
      name: 'fetchDebtScheduleTypes',
      call: () => losses.fetchDebtScheduleTypes(),
      method: 'GET',
      path: '/api/v1/debt-schedule-types',
      shape: s.list(debtScheduleTypeShape),
    },
    {
      name: 'fetchDebtTypes',
      call: () => losses.fetchDebtTypes(),
      method: 'GET',
      path: '/api/v1/debt-types',
      shape: s.list(debtTypeShape),
    },
    {
      name: 'createDebt',
      call: (id, key) =>
        losses.createDebt(
          {
            employee_id: id.employee,
            legal_entity_id: id.legalEntity,
            debt_type: 'car_repair',
            initial_amount: kopecks(2_500_000),
            schedule_type: 'equal_parts',
            schedule_value: 5,
            description: null,
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/debts',
      body: {
        employee_id: 'employee/1 ?#',
        legal_entity_id: 'legalEntity/1 ?#',
        debt_type: 'car_repair',
        initial_amount: 2_500_000,
        schedule_type: 'equal_parts',
        schedule_value: 5,
        description: null,
      },
      idempotency: 'required',
      shape: debtShape,
    },
    {
      name: 'setDebtSchedule',
      call: (id) =>
        losses.setDebtSchedule(id.debt, {
          schedule_type: 'percent_of_payout',
          schedule_value: 20,
          basis: 'Заявление работника',
        }),
      method: 'PUT',
      path: (id) => `/api/v1/debts/${id.debt}/schedule`,
      body: { schedule_type: 'percent_of_payout', schedule_value: 20, basis: 'Заявление работника' },
      shape: debtShape,
    },
    {
      name: 'fetchEmployeeDebts',
      call: (id) => losses.fetchEmployeeDebts(id.employee),
      method: 'GET',
      path: (id) => `/api/v1/employees/${id.employee}/debts`,
      shape: s.list(debtShape),
    },
    {
      name: 'fetchDebts without a filter sends no query string',
      call: () => losses.fetchDebts(),
      method: 'GET',
      path: '/api/v1/debts',
      shape: s.list(debtShape),
    },
    {
      name: 'fetchDebts sends the filter in order with the quick switch',
      call: (id) =>
        losses.fetchDebts({
          only_active: false,
          status: 'active',
          debt_type: 'uniform',
          legal_entity_id: id.legalEntity,
          employee_id: id.employee,
        }),
      method: 'GET',
      path: '/api/v1/debts',
      query:
        '?employee_id=employee%2F1%20%3F%23&legal_entity_id=legalEntity%2F1%20%3F%23&debt_type=uniform&status=active&only_active=false',
      shape: s.list(debtShape, { mayBeEmpty: true }),
    },
    {
      name: 'fetchRepayments',
      call: (id) => losses.fetchRepayments(id.debt),
      method: 'GET',
      path: (id) => `/api/v1/debts/${id.debt}/repayments`,
      shape: s.list(repaymentShape),
    },
    {
      name: 'fetchOpeningBalances',
      call: () => losses.fetchOpeningBalances(),
      method: 'GET',
      path: '/api/v1/debts/opening-balances',
      shape: openingBalancesShape,
    },
    {
      name: 'planOpeningBalances sends the sheet with the dry-run flag',
      call: (id) =>
        losses.planOpeningBalances({
          legal_entity_id: id.legalEntity,
          basis: 'Остатки из старой таблицы на 01.07.2026',
          dry_run: true,
          rows: [
            {
              line: 'Иванов С. П.\tФорма\t5 700',
              name: 'Иванов С. П.',
              debt_type: 'uniform',
              amount: kopecks(570_000),
              employee_id: null,
            },
          ],
        }),
      method: 'POST',
      path: '/api/v1/debts/opening-balances',
      body: {
        legal_entity_id: 'legalEntity/1 ?#',
        basis: 'Остатки из старой таблицы на 01.07.2026',
        dry_run: true,
        rows: [
          {
            line: 'Иванов С. П.\tФорма\t5 700',
            name: 'Иванов С. П.',
            debt_type: 'uniform',
            amount: 570_000,
            employee_id: null,
          },
        ],
      },
      shape: s.object<losses.OpeningBalancesPlanOut>({
        dry_run: s.boolean,
        rows: s.array(planRow, { nonEmpty: true }),
        ready: s.integer,
        ready_total: s.kopecks,
        by_type: s.array(
          s.object<losses.OpeningBalanceTypeOut>({
            debt_type: s.text,
            title: s.text,
            count: s.integer,
            total: s.kopecks,
            withheld_by_default: s.boolean,
          }),
        ),
        summary: s.text,
      }),
    },
    {
      name: 'cancelOpeningBalances sends the basis and the dry-run flag',
      call: () => losses.cancelOpeningBalances({ basis: 'Перенесли не тот лист', dry_run: true }),
      method: 'POST',
      path: '/api/v1/debts/opening-balances/cancel',
      body: { basis: 'Перенесли не тот лист', dry_run: true },
      shape: s.object<losses.OpeningBalancesCancelOut>({
        dry_run: s.boolean,
        cancelled: s.integer,
        cancelled_total: s.kopecks,
        kept: s.array(
          s.object<losses.OpeningBalanceKept>({
            employee_name: s.text,
            debt_type_title: s.text,
            reason: s.text,
            outstanding: s.kopecks,
          }),
        ),
        summary: s.text,
      }),
    },
    {
      name: 'fetchUniformItems without hidden items sends no query string',
      call: () => losses.fetchUniformItems(),
      method: 'GET',
      path: '/api/v1/uniform/items',
      shape: s.list(uniformItemShape),
    },
    {
      name: 'fetchUniformItems with hidden items sends the flag as "true"',
      call: () => losses.fetchUniformItems(true),
      method: 'GET',
      path: '/api/v1/uniform/items',
      query: '?include_hidden=true',
      shape: s.list(uniformItemShape),
    },
    {
      name: 'createUniformItem',
      call: (_id, key) =>
        losses.createUniformItem({ title: 'Перчатки', price: kopecks(35_000), price_since: '2026-06-01' }, key!),
      method: 'POST',
      path: '/api/v1/uniform/items',
      body: { title: 'Перчатки', price: 35_000, price_since: '2026-06-01' },
      idempotency: 'required',
      shape: uniformItemShape,
    },
    {
      name: 'updateUniformItem',
      call: (id) => losses.updateUniformItem(id.item, { is_active: false }),
      method: 'PATCH',
      path: (id) => `/api/v1/uniform/items/${id.item}`,
      body: { is_active: false },
      shape: uniformItemShape,
    },
    {
      name: 'fetchUniformPrices',
      call: (id) => losses.fetchUniformPrices(id.item),
      method: 'GET',
      path: (id) => `/api/v1/uniform/items/${id.item}/prices`,
      shape: s.list(uniformPriceShape),
    },
    {
      name: 'changeUniformPrice',
      call: (id, key) =>
        losses.changeUniformPrice(
          id.item,
          { price: kopecks(470_000), effective_from: '2026-09-01', basis: 'Новый прайс' },
          key!,
        ),
      method: 'POST',
      path: (id) => `/api/v1/uniform/items/${id.item}/prices`,
      body: { price: 470_000, effective_from: '2026-09-01', basis: 'Новый прайс' },
      idempotency: 'required',
      shape: uniformItemShape,
    },
    {
      name: 'cancelUniformPrice sends the reason',
      call: (id, key) => losses.cancelUniformPrice(id.item, id.price, 'Ошиблись датой', key!),
      method: 'POST',
      path: (id) => `/api/v1/uniform/items/${id.item}/prices/${id.price}/cancel`,
      body: { reason: 'Ошиблись датой' },
      idempotency: 'required',
      shape: uniformItemShape,
    },
    {
      name: 'fetchUniformIssues',
      call: (id) => losses.fetchUniformIssues(id.employee),
      method: 'GET',
      path: (id) => `/api/v1/employees/${id.employee}/uniform`,
      shape: s.list(uniformIssueShape),
    },
    {
      name: 'issueUniform carries the key and lines from the catalog and outside it',
      call: (id, key) =>
        losses.issueUniform(
          {
            employee_id: id.employee,
            lines: [
              { quantity: 1, uniform_item_id: id.item },
              { quantity: 2, title_manual: 'Фонарь', price_manual: kopecks(80_000) },
            ],
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/uniform/issues',
      body: {
        employee_id: 'employee/1 ?#',
        lines: [
          { quantity: 1, uniform_item_id: 'item/1 ?#' },
          { quantity: 2, title_manual: 'Фонарь', price_manual: 80_000 },
        ],
      },
      idempotency: 'required',
      shape: uniformIssueShape,
    },
    {
      name: 'fetchTicketState',
      call: (id) => losses.fetchTicketState(id.ticketHolder),
      method: 'GET',
      path: (id) => `/api/v1/employees/${id.ticketHolder}/ticket`,
      shape: ticketShape,
    },
    {
      name: 'registerEarlyLeave sends the three fields',
      call: (id, key) =>
        losses.registerEarlyLeave(
          id.ticketHolder,
          { left_at: '2026-08-10', reason: 'Семейные обстоятельства', reason_confirmed: false },
          key!,
        ),
      method: 'POST',
      path: (id) => `/api/v1/employees/${id.ticketHolder}/early-leave`,
      body: { left_at: '2026-08-10', reason: 'Семейные обстоятельства', reason_confirmed: false },
      idempotency: 'required',
      shape: ticketShape,
    },
  ],
});
