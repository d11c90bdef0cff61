// The fake server's payouts: a person's payout-details applications (card or fast payment by
// phone) and the payout marks of the pay sheets, with the payouts module's routes.
// Decisions:
// - A full card number is accepted once, inside the application, and never kept: only its last
//   four digits are stored and answered. A number that is not 16 to 19 digits is refused.
// - A mark takes an idempotency key (another key is another payout) and is never edited: a
//   reversal is a counter-record with the negated amount and a basis; the mark stays listed.
// - A mark needs the sheet approved or paid, a positive amount and a transfer day that has come.
// - The bulk mark marks only people without a mark, for their whole total; with nobody left, or
//   the sheet back at work, it answers 409.
import type { ApplicationOut, FactOut, PayoutMethod } from '@/shared/api/endpoints/payouts';
import { kopecks } from '@/shared/api/types';
import { defineArea } from '../core/area';
import { fail, notFound, type RequestContext } from '../core/http';
import { listResponse } from '../core/list';
import type { FakeState } from '../core/state';
import { optionalText, queryFlag } from '../core/forms';
import { dayOf, momentOn, monthDays, shiftMonth } from '../core/calendar';
import { activeFacts, payoutMark } from './payroll-kit/links';
import { orgView } from './payroll-kit/org';
import { calcPerson, findPersonById, findSheet, markRest } from './payroll-kit/rules';

export interface PayoutsStore {
  applications: ApplicationOut[];
  facts: FactOut[];
}

const BANKS = ['Сбербанк', 'Т-Банк', 'ВТБ', 'Альфа-Банк', 'Газпромбанк'];

function seedPayouts(state: FakeState): PayoutsStore {
  const store = state.init('payouts', { applications: [], facts: [] });
  const view = orgView(state);
  view.employees.forEach((e, i) => {
    if (i % 9 === 8) return;
    const n = Number(e.id.replace(/\D/g, '')) || i;
    const sbp = n % 5 === 2;
    const made = (active: boolean, older: boolean): ApplicationOut => ({
      id: `pa-${e.id}${older ? '-old' : ''}`,
      employee_id: e.id,
      employee_name: e.display_name,
      method: (older ? 'card' : sbp ? 'sbp' : 'card') as PayoutMethod,
      application_date: older ? '2025-02-10' : `2026-0${1 + (n % 6)}-1${n % 9}`,
      bank_name: BANKS[n % BANKS.length]!,
      card_last4: sbp && !older ? null : String(1000 + ((n * 7919 + (older ? 13 : 0)) % 9000)),
      phone: sbp && !older ? e.phone_normalized ?? `+7900${String(1000000 + n).slice(-7)}` : null,
      recipient_name: n % 23 === 7 ? 'Иванова Мария Петровна' : null,
      bik: '044525225',
      corr_account: '30101810400000000225',
      settlement_account: null,
      doc_file_id: null,
      is_active: active,
      created_at: momentOn(older ? '2025-02-10' : `2026-0${1 + (n % 6)}-1${n % 9}`, 12),
    });
    if (n % 4 === 1) store.applications.push(made(false, true));
    store.applications.push(made(true, false));
  });

  for (const sheet of state.store('payroll').sheets) {
    if (sheet.status !== 'paid' && sheet.status !== 'approved') continue;
    const next = shiftMonth(sheet.year, sheet.month, 1);
    const day = dayOf(next.year, next.month, Math.min(8, monthDays(next.year, next.month)));
    sheet.persons.forEach((person, i) => {
      if (sheet.status === 'approved' && i > 1) return;
      const total = calcPerson(person).total;
      if (total <= 0) return;
      const application = store.applications.find((a) => a.employee_id === person.employee_id && a.is_active);
      const mark = (id: string, amount: number, paid_at: string) =>
        payoutMark(person, view.employee(person.employee_id)?.display_name, application, { id, amount, paid_at });
      const id = person.id.replace(/^pe-/, 'pf-');
      // One person of each paid sheet got the money in two transfers.
      if (sheet.status === 'paid' && i === 2) {
        const first = Math.floor(total / 2 / 100) * 100;
        store.facts.push(mark(id, first, day));
        store.facts.push(mark(`${id}-b`, total - first, dayOf(next.year, next.month, 12)));
      } else store.facts.push(mark(id, total, day));
    });
  }
  return store;
}

const VIEW = ['core.payroll.view', 'core.payout.edit', 'core.payout.mark_fact', 'core.employee.view'];

function paidOnOf(state: FakeState, value: unknown): string {
  if (value === null || value === undefined || value === '') return state.today;
  if (typeof value !== 'string' || !/^\d{4}-\d{2}-\d{2}$/.test(value))
    fail(422, 'validation_error', 'День перевода передаётся как год-месяц-день', { fields: { paid_on: 'Проверьте дату' } });
  if (value > state.today)
    fail(422, 'date_in_future', 'День перевода ещё не наступил', { fields: { paid_on: 'Выберите сегодняшний или прошедший день' } });
  return value;
}

function methodOf(value: unknown, field: string, allowNull: boolean): PayoutMethod | null {
  if ((value === null || value === undefined) && allowNull) return null;
  if (value !== 'card' && value !== 'sbp') fail(422, 'validation_error', 'Способ выплаты: карта или СБП', { fields: { [field]: 'card или sbp' } });
  return value;
}

declare module '../core/area' {
  interface AreaStores {
    payouts: PayoutsStore;
  }
}

export default defineArea({
  name: 'payouts',
  dependsOn: ['org', 'payroll', 'people'],
  seed({ state }) {
    seedPayouts(state);
  },
  routes(router) {
    router.get('/api/v1/payouts/applications', (ctx) => {
      ctx.requireAny(...VIEW);
      const employee = ctx.query.get('employee_id');
      const onlyActive = queryFlag(ctx.query, 'only_active');
      const items = ctx.state.store('payouts')
        .applications.filter((a) => (!employee || a.employee_id === employee) && (onlyActive !== true || a.is_active))
        .sort((a, b) => Number(b.is_active) - Number(a.is_active) || b.created_at.localeCompare(a.created_at));
      return listResponse(ctx.state, items);
    });

    router.post('/api/v1/payouts/applications', (ctx) => {
      ctx.requireAny('core.payout.edit');
      const body = ctx.objectBody();
      const employee = orgView(ctx.state).employee(String(body.employee_id ?? '')) ?? fail(422, 'validation_error', 'Сотрудник не найден', { fields: { employee_id: 'Выберите сотрудника' } });
      const method = methodOf(body.method, 'method', false)!;
      let last4: string | null = null;
      if (method === 'card') {
        const digits = String(body.card_number ?? '').replace(/[\s-]/g, '');
        if (!/^\d{16,19}$/.test(digits)) fail(422, 'validation_error', 'Номер карты — от 16 до 19 цифр', { fields: { card_number: 'Проверьте номер карты' } });
        last4 = digits.slice(-4);
      }
      const phone = optionalText(body, 'phone');
      if (method === 'sbp' && !phone) fail(422, 'validation_error', 'Для СБП нужен телефон', { fields: { phone: 'Укажите телефон' } });
      const store = ctx.state.store('payouts');
      for (const a of store.applications) if (a.employee_id === employee.id) a.is_active = false;
      const application: ApplicationOut = {
        id: ctx.state.nextId('pa'),
        employee_id: employee.id,
        employee_name: employee.display_name,
        method,
        application_date: optionalText(body, 'application_date') ?? ctx.state.today,
        bank_name: optionalText(body, 'bank_name'),
        card_last4: last4,
        phone: method === 'sbp' ? phone : null,
        recipient_name: optionalText(body, 'recipient_name'),
        bik: optionalText(body, 'bik'),
        corr_account: optionalText(body, 'corr_account'),
        settlement_account: optionalText(body, 'settlement_account'),
        doc_file_id: optionalText(body, 'doc_file_id'),
        is_active: true,
        created_at: ctx.state.now(),
      };
      store.applications.push(application);
      return application;
    }, { idempotent: true });

    router.get('/api/v1/payouts/facts', (ctx) => {
      ctx.requireAny(...VIEW);
      const employee = ctx.query.get('employee_id');
      const calculation = ctx.query.get('payroll_employee_id');
      const items = ctx.state.store('payouts').facts.filter(
        (f) => (!employee || f.employee_id === employee) && (!calculation || f.payroll_employee_id === calculation),
      );
      return listResponse(ctx.state, items);
    });

    router.post('/api/v1/payouts/facts/:factId/reverse', (ctx) => {
      const user = ctx.requireAny('core.payout.reverse');
      const store = ctx.state.store('payouts');
      const fact = store.facts.find((f) => f.id === ctx.params.factId) ?? notFound('Отметка о выплате не найдена');
      const body = ctx.objectBody();
      const basis = typeof body.basis === 'string' ? body.basis.trim() : '';
      if (!basis) fail(422, 'basis_required', 'Нужно основание сторно', { fields: { basis: 'Напишите, что случилось с переводом' } });
      if (fact.reversal_of_id || !activeFacts(ctx.state, fact.payroll_employee_id).some((f) => f.id === fact.id))
        fail(409, 'already_reversed', 'Эта отметка уже сторнирована или сама является сторно');
      const reversal: FactOut = {
        ...fact,
        id: ctx.state.nextId('pf'),
        amount: kopecks(-fact.amount),
        paid_at: ctx.state.today,
        reversal_of_id: fact.id,
        reversal_basis: `${basis} (${user.display_name})`,
      };
      store.facts.push(reversal);
      return reversal;
    });

    router.post('/api/v1/payouts/facts/bulk', (ctx) => {
      ctx.requireAny('core.payout.mark_fact');
      const body = ctx.objectBody();
      const sheet = findSheet(ctx.state, String(body.payroll_id ?? ''));
      if (sheet.status !== 'approved' && sheet.status !== 'paid')
        fail(409, 'payroll_state', 'Ведомость не утверждена: отмечать выплату нельзя', { next_action: 'Откройте ведомость снова' });
      const day = paidOnOf(ctx.state, body.paid_on);
      const rows = markRest(ctx, sheet, day, optionalText(body, 'proof_file_id'));
      const created = rows.filter((r) => r.skipped === null);
      if (created.length === 0)
        fail(409, 'already_marked', 'Всем в ведомости выплата уже отмечена', { next_action: 'Обновите ведомость' });
      const view = orgView(ctx.state);
      return {
        created: created.length,
        skipped: rows.length - created.length,
        total_amount: kopecks(created.reduce((s, r) => s + r.amount, 0)),
        rows: rows.map((r) => ({
          payroll_employee_id: r.person.id,
          employee_id: r.person.employee_id,
          employee_name: view.employee(r.person.employee_id)?.display_name ?? r.person.employee_id,
          amount: kopecks(r.amount),
          skipped_reason: r.skipped,
        })),
      };
    });

    router.post(
      '/api/v1/payouts/facts',
      (ctx: RequestContext) => {
        ctx.requireAny('core.payout.mark_fact');
        const body = ctx.objectBody();
        const found = findPersonById(ctx.state, String(body.payroll_employee_id ?? ''));
        if (!found) fail(422, 'validation_error', 'Расчёт сотрудника не найден', { fields: { payroll_employee_id: 'Выберите сотрудника ведомости' } });
        const { sheet, person } = found;
        if (sheet.status !== 'approved' && sheet.status !== 'paid')
          fail(409, 'payroll_state', 'Ведомость не утверждена: отмечать выплату нельзя', { next_action: 'Откройте ведомость снова' });
        const amount = body.amount;
        if (typeof amount !== 'number' || !Number.isSafeInteger(amount) || amount <= 0)
          fail(422, 'validation_error', 'Сумма выплаты — целые копейки больше нуля', { fields: { amount: 'Проверьте сумму' } });
        const method = methodOf(body.method_used, 'method_used', true);
        const day = paidOnOf(ctx.state, body.paid_on);
        const application = ctx.state.store('payouts').applications.find((a) => a.employee_id === person.employee_id && a.is_active);
        const fact = payoutMark(person, orgView(ctx.state).employee(person.employee_id)?.display_name, application, {
          id: ctx.state.nextId('pf'),
          amount,
          paid_at: day,
          method_used: method,
          proof_file_id: optionalText(body, 'proof_file_id'),
        });
        ctx.state.store('payouts').facts.push(fact);
        return fact;
      },
      { idempotent: true },
    );
  },
});
