// The fake server's assistant: the catalog of questions a person may ask by their rights, and
// answers in numbers taken from the seeded data, with the routes of the assistant module.
// Decisions:
// - An answer carries the values it was made of and the screen where they can be seen; here the
//   phrase is made by code (`by_model` false) and the numbers are the data's (`numbers_verified`).
// - A follow-up without a surname or a month takes them from the earlier questions, freshest first,
//   reading no more than five of them ("а за июнь?" after a question about one person).
// - A question that matches no query is answered so, with no numbers and `query_code` null.
// - The catalog offers only what the person's rights cover; a query's `hint` is a ready question
//   with a real surname and month, which the system answers today with a number.
import type { AssistantAnswer, AssistantFact, AssistantQuery } from '@/shared/api/endpoints/assistant';
import { defineArea } from '../core/area';
import type { FakeUser, RequestContext } from '../core/http';
import { listResponse } from '../core/list';
import type { FakeState } from '../core/state';
import { balanceOf } from './accountable-kit/rules';
import { staffingOf } from './org-kit/rules';
import { check } from '../core/forms';
import { addMonths, monthEnd, monthStart, monthTitle } from '../core/calendar';

export const HISTORY_READ = 5;

interface QueryDef extends AssistantQuery {
  right: string;
  /** Words that pick this query. */
  keys: RegExp;
}

const MONTHS = [
  'январ',
  'феврал',
  'март',
  'апрел',
  'ма[йяе]',
  'июн',
  'июл',
  'август',
  'сентябр',
  'октябр',
  'ноябр',
  'декабр',
];

function catalog(state: FakeState): QueryDef[] {
  const prev = addMonths(monthStart(+state.today.slice(0, 4), +state.today.slice(5, 7)), -1);
  const prevTitle = monthTitle(+prev.slice(0, 4), +prev.slice(5, 7)).toLowerCase();
  return [
    {
      code: 'cash_in_field',
      about: 'Сколько подотчётных денег на руках — у всех или у одного человека',
      examples: ['сколько денег в полях', 'сколько на руках у подотчётных'],
      hint: 'Сколько денег на руках у Иванова',
      right: 'core.accountable.view',
      keys: /(на руках|в полях|подотч)/,
    },
    {
      code: 'person_debt',
      about: 'Долг сотрудника перед компанией',
      examples: ['какой долг у Иванова', 'сколько должен сотрудник'],
      hint: 'Какой долг у Иванова Сергея',
      right: 'core.debt.view',
      keys: /(долг|долж)/,
    },
    {
      code: 'losses_month',
      about: 'Сколько денег списано в потери за месяц',
      examples: [`потери за ${prevTitle.split(' ')[0]}`, 'сколько списали'],
      hint: `Сколько списали в потери за ${prevTitle}`,
      right: 'core.loss.view',
      keys: /(потер|списал|списан)/,
    },
    {
      code: 'on_shift_count',
      about: 'Сколько людей сейчас на вахте',
      examples: ['сколько людей на вахте', 'сколько охранников на объектах'],
      hint: '  ',
      right: 'core.employee.view',
      keys: /(на вахте|охранник|людей)/,
    },
    {
      code: 'understaffed_sites',
      about: 'Где не хватает людей по штату',
      examples: ['где не хватает людей', 'недобор по объектам'],
      right: 'core.dictionary.view',
      keys: /(не хватает|недобор|укомплект)/,
    },
    {
      code: 'rates_missing',
      about: 'Назначения без тарифа',
      examples: [],
      hint: '',
      right: 'core.rate.view',
      keys: /тариф/,
    },
  ];
}

const rub = (k: number) =>
  `${k < 0 ? '−' : ''}${Math.round(Math.abs(k) / 100)
    .toLocaleString('ru-RU')
    .replace(/[\u00a0\s]/g, '\u00a0')} ₽`;

function surnameIn(state: FakeState, text: string): string | null {
  const words = text.toLowerCase().match(/[а-яё-]+/g) ?? [];
  const surnames = new Set(state.store('people').employees.map((e) => e.last_name.toLowerCase()));
  for (const w of words) {
    for (const cut of [w, w.replace(/(а|у|ым|ой|ом|е)$/, ''), w.replace(/(ой|ую|ы)$/, 'а')])
      if (surnames.has(cut)) return cut;
  }
  return null;
}

function monthIn(state: FakeState, text: string): { year: number; month: number } | null {
  const lower = text.toLowerCase();
  const index = MONTHS.findIndex((m) => new RegExp(`(^|[^а-яё])${m}`).test(lower));
  if (index < 0) return null;
  const year = Number(/\b(20\d\d)\b/.exec(lower)?.[1] ?? state.today.slice(0, 4));
  const month = index + 1;
  // A month named without a year that has not come yet this year is last year's.
  const y = !/\b20\d\d\b/.test(lower) && month > +state.today.slice(5, 7) ? year - 1 : year;
  return { year: y, month };
}

function answer(ctx: RequestContext, user: FakeUser, question: string, history: string[]): AssistantAnswer {
  const queries = catalog(ctx.state).filter((q) => user.permissions.includes(q.right));
  const lower = question.toLowerCase();
  const context = [question, ...history.slice(0, HISTORY_READ)];
  const query =
    queries.find((q) => q.keys.test(lower)) ??
    queries.find((q) => history.slice(0, HISTORY_READ).some((h) => q.keys.test(h.toLowerCase())));
  const surname = context.map((t) => surnameIn(ctx.state, t)).find(Boolean) ?? null;
  const period = context.map((t) => monthIn(ctx.state, t)).find(Boolean) ?? null;
  const none: AssistantAnswer = {
    answer: 'Такой вопрос помощник пока не понимает',
    facts: [],
    source: 'Каталог вопросов',
    link: null,
    query_code: null,
    by_model: false,
    numbers_verified: true,
    note: 'Нажмите один из примеров или спросите иначе',
  };
  if (!query) return none;
  const done = (
    text: string,
    facts: AssistantFact[],
    source: string,
    link: string | null,
    note: string | null = null,
  ): AssistantAnswer => ({
    answer: text,
    facts,
    source,
    link,
    query_code: query.code,
    by_model: false,
    numbers_verified: true,
    note,
  });
  const people = ctx.state.store('people').employees;
  const person = surname ? people.find((e) => e.last_name.toLowerCase() === surname) : undefined;
  switch (query.code) {
    case 'cash_in_field': {
      if (!ctx.state.has('accountable')) return none;
      const store = ctx.state.store('accountable');
      const persons = person ? store.persons.filter((p) => p.employee_id === person.id) : store.persons;
      if (person && persons.length === 0)
        return done(`${person.display_name} не подотчётное лицо`, [], 'Подотчёт', null);
      const balances = persons.map((p) => ({ p, b: balanceOf(store, p.id) }));
      const total = balances.reduce((n, x) => n + Math.max(0, x.b.unconfirmed_balance), 0);
      return done(
        person
          ? `На руках у ${person.last_name} ${rub(balances[0]!.b.unconfirmed_balance)}`
          : `На руках у подотчётных ${rub(total)}`,
        person
          ? [
              { title: 'Выдано', value: rub(balances[0]!.b.issued) },
              { title: 'Принято по отчётам', value: rub(balances[0]!.b.confirmed) },
              { title: 'На руках', value: rub(balances[0]!.b.unconfirmed_balance) },
            ]
          : [
              { title: 'На руках', value: rub(total) },
              {
                title: 'Людей с остатком',
                value: String(balances.filter((x) => x.b.unconfirmed_balance > 0).length),
              },
            ],
        'Подотчёт: остатки на руках',
        person ? `/money/accountable/r/${encodeURIComponent(persons[0]!.id)}` : '/money/accountable',
      );
    }
    case 'person_debt': {
      if (!person) return done('Уточните, чей долг: назовите фамилию', [], 'Долги', null);
      const debts = ctx.state.has('losses')
        ? ctx.state.store('losses').debts.filter((d) => d.employee_id === person.id && d.is_blocking)
        : [];
      const total = debts.reduce((n, d) => n + d.outstanding, 0);
      return done(
        debts.length === 0
          ? `У ${person.last_name} долгов нет`
          : `${person.display_name} должен ${rub(total)}`,
        debts.map((d) => ({ title: d.debt_type_title, value: rub(d.outstanding) })),
        'Долги сотрудника',
        `/people/employees/r/${encodeURIComponent(person.id)}?tab=debts`,
      );
    }
    case 'losses_month': {
      const today = ctx.state.today;
      const p =
        period ??
        (() => {
          const prev = addMonths(monthStart(+today.slice(0, 4), +today.slice(5, 7)), -1);
          return { year: +prev.slice(0, 4), month: +prev.slice(5, 7) };
        })();
      const [from, to] = [monthStart(p.year, p.month), monthEnd(p.year, p.month)];
      const losses = ctx.state.has('losses')
        ? ctx.state.store('losses').losses.filter(
            (l) => l.decided_at.slice(0, 10) >= from && l.decided_at.slice(0, 10) <= to,
          )
        : [];
      const total = losses.reduce((n, l) => n + l.amount, 0);
      return done(
        `За ${monthTitle(p.year, p.month).toLowerCase()} списано в потери ${rub(total)}`,
        [
          { title: 'Списано', value: rub(total) },
          { title: 'Случаев', value: String(losses.length) },
        ],
        'Отчёт о потерях',
        `/payroll/debts?f.period=${p.year}-${String(p.month).padStart(2, '0')}`,
        period ? null : 'Месяц не назван: взят прошлый месяц',
      );
    }
    case 'on_shift_count': {
      const count = people.filter((e) => e.status === 'on_shift').length;
      return done(
        `На вахте ${count} человек`,
        [{ title: 'На вахте', value: String(count) }],
        'Реестр сотрудников',
        '/people/employees?tab=on_shift',
      );
    }
    case 'understaffed_sites': {
      const short = ctx.state.store('org')
        .sites.filter((s) => s.is_active)
        .map((s) => ({ s, st: staffingOf(ctx.state, s.id) }))
        .filter((x) => x.st.assigned < x.st.required);
      return done(
        short.length === 0
          ? 'Людей хватает на всех объектах'
          : `Не хватает людей на ${short.length} объектах`,
        short.slice(0, 5).map((x) => ({ title: x.s.name, value: `${x.st.assigned} из ${x.st.required}` })),
        'Укомплектованность объектов',
        '/sites/objects',
        short.length > 5 ? `Показаны первые 5 из ${short.length}` : null,
      );
    }
    default:
      return none;
  }
}

export default defineArea({
  name: 'assistant',
  routes(router) {
    router.get('/api/v1/assistant/queries', (ctx) => {
      const user = ctx.user();
      const items = catalog(ctx.state)
        .filter((q) => user.permissions.includes(q.right))
        .map(({ right: _r, keys: _k, ...q }) => q);
      return listResponse(ctx.state, items);
    });
    router.post('/api/v1/assistant/ask', (ctx) => {
      const user = ctx.user();
      const body = ctx.objectBody();
      if (typeof body.question !== 'string' || !body.question.trim()) check({ question: 'Напишите вопрос' });
      const history = Array.isArray(body.history)
        ? body.history.filter((h): h is string => typeof h === 'string')
        : [];
      return answer(ctx, user, String(body.question).trim(), history);
    });
  },
});
