// The fake server's assistant: the catalog of questions a person may ask by their rights, and
// answers in numbers taken from the seeded data, with the routes of the assistant module.
// Decisions:
// - An answer carries the values it was made of and the screen where they can be seen; here the
//   phrase is made by code (`by_model` false) and the numbers are the data's (`numbers_verified`).
//   Accountable money is read from the desk's own records (`accountablePersons`), so the assistant
//   and the desk never disagree on a sum or a day.
// - Every question the catalog offers, and both questions of the palette's first-time tip, get
//   the right answer from the seed; the catalog's order is what is shown first.
// - A question picks its query by the first of `MATCH_ORDER` whose words it holds, not by the
//   catalog's order: «где не хватает людей» once matched "людей" of the count on shift first.
// - A person is named by the surname in any case and, when given, the first name ("у Иванова
//   Сергея"): «у Иванова» is both Иванов and Иванова, and once answered about Иванова Анна. Among
//   namesakes a question about money in hand takes the accountable ones; who remains ambiguous is
//   listed and asked to be named, never guessed.
// - A follow-up without a surname or a month takes them from the earlier questions, freshest first,
//   reading no more than five of them ("а за июнь?" after a question about one person).
// - A question that matches no query is answered so, with no numbers and `query_code` null; its
//   note points at what is on screen (an example in its own words), since the examples are gone
//   once an answer shows.
// - The catalog offers only what the person's rights cover, and a site senior's counts stay within
//   his sites; a count that opens a list counts what that list shows (the senior's on-shift answer
//   once said 27 over a register of 29); a query's `hint` is a ready question with a real surname and month, which the
//   system answers today with a number.
import type { AssistantAnswer, AssistantFact, AssistantQuery } from '@/shared/api/endpoints/assistant';
import type { PersonOut } from '@/shared/api/endpoints/accountable';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { defineArea } from '../core/area';
import type { FakeUser, RequestContext } from '../core/http';
import { listResponse } from '../core/list';
import type { FakeState } from '../core/state';
import { staffingOf } from './org-kit/rules';
import { isSiteScoped, seesEmployee, siteScope, visibleSites } from './org-kit/visibility';
import { check } from '../core/forms';
import { addMonths, monthEnd, monthStart, monthTitle } from '../core/calendar';

export const HISTORY_READ = 5;

/** Days after which unreported money hangs (the server's `unreported_alert_days`). */
export const UNREPORTED_ALERT_DAYS = 14;

/** At most this many people or sites are listed as an answer's figures. */
const FACTS_SHOWN = 5;

interface QueryDef extends AssistantQuery {
  right: string;
  /** Words that pick this query. */
  keys: RegExp;
}

/** The order queries are tried in: a word naming the subject wins over a word every query has. */
const MATCH_ORDER = ['losses_month', 'person_debt', 'unreported', 'understaffed_sites', 'cash_in_field', 'on_shift_count', 'rates_missing'];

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

const PEOPLE: PluralForms = ['человек', 'человека', 'человек'];
const DAYS: PluralForms = ['день', 'дня', 'дней'];
/** After "на": "на 1 объекте", "на 5 объектах". */
const ON_SITES: PluralForms = ['объекте', 'объектах', 'объектах'];

function catalog(state: FakeState): QueryDef[] {
  const prev = addMonths(monthStart(+state.today.slice(0, 4), +state.today.slice(5, 7)), -1);
  const prevTitle = monthTitle(+prev.slice(0, 4), +prev.slice(5, 7)).toLowerCase();
  return [
    {
      code: 'cash_in_field',
      about: 'Сколько подотчётных денег на руках — у всех или у одного человека',
      examples: ['сколько денег в полях', 'сколько на руках у подотчётных', 'сколько висит на Иванове'],
      hint: 'Сколько денег на руках у Иванова',
      right: 'core.accountable.view',
      keys: /(на руках|в полях|подотч|висит)/,
    },
    {
      code: 'unreported',
      about: `Кто не отчитался за подотчётные деньги дольше ${UNREPORTED_ALERT_DAYS} дней`,
      examples: ['кто не отчитывается', 'кто давно не отчитывался'],
      hint: 'Кто не отчитывается',
      right: 'core.accountable.view',
      keys: /не отчит/,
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

const normal = (text: string) => text.toLowerCase().replace(/ё/g, 'е');

const wordsOf = (text: string) => new Set(normal(text).match(/[а-я-]+/g) ?? []);

/** A surname in the cases a question puts it in ("Иванов": иванова, иванову, ивановым, иванове). */
function surnameForms(surname: string): string[] {
  const s = normal(surname);
  if (/(ова|ева|ина|ына)$/.test(s)) return [s, `${s.slice(0, -1)}ой`, `${s.slice(0, -1)}у`];
  if (/(ская|цкая)$/.test(s)) return [s, `${s.slice(0, -2)}ой`, `${s.slice(0, -2)}ую`];
  if (/(ский|цкий)$/.test(s)) return [s, `${s.slice(0, -2)}ого`, `${s.slice(0, -2)}ому`, `${s.slice(0, -2)}им`, `${s.slice(0, -2)}ом`];
  if (/(ов|ев|ин|ын)$/.test(s)) return [s, `${s}а`, `${s}у`, `${s}ым`, `${s}е`];
  if (/[ьй]$/.test(s)) return [s, `${s.slice(0, -1)}я`, `${s.slice(0, -1)}ю`, `${s.slice(0, -1)}ем`, `${s.slice(0, -1)}е`];
  if (/[бвгджзклмнпрстфхцчшщ]$/.test(s)) return [s, `${s}а`, `${s}у`, `${s}ом`, `${s}е`];
  return [s];
}

/** A first name in the cases a question puts it in ("Сергей": сергея, сергею, сергеем, сергее). */
function firstNameForms(name: string): string[] {
  const s = normal(name);
  const stem = s.slice(0, -1);
  if (/[йь]$/.test(s)) return [s, `${stem}я`, `${stem}ю`, `${stem}ем`, `${stem}е`];
  if (/а$/.test(s)) return [s, /[гкхжшщч]$/.test(stem) ? `${stem}и` : `${stem}ы`, `${stem}е`, `${stem}у`, `${stem}ой`];
  if (/я$/.test(s)) return [s, `${stem}и`, `${stem}е`, `${stem}ю`, `${stem}ей`];
  return [s, `${s}а`, `${s}у`, `${s}ом`, `${s}е`];
}

/** The people a text names: by surname, narrowed by the first name when one is given. */
function peopleNamed(people: readonly EmployeeOut[], text: string): EmployeeOut[] {
  const words = wordsOf(text);
  const bySurname = people.filter((e) => surnameForms(e.last_name).some((f) => words.has(f)));
  const byName = bySurname.filter((e) => firstNameForms(e.first_name).some((f) => words.has(f)));
  return byName.length > 0 ? byName : bySurname;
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

/** The query of a text, by `MATCH_ORDER`. */
function queryOf(queries: readonly QueryDef[], text: string): QueryDef | undefined {
  const lower = normal(text);
  for (const code of MATCH_ORDER) {
    const q = queries.find((x) => x.code === code);
    if (q && q.keys.test(lower)) return q;
  }
  return undefined;
}

/** The text of a query's button, as the palette's assistant shows it. */
const offered = (q: AssistantQuery) => q.hint?.trim() || q.examples[0];

function answer(ctx: RequestContext, user: FakeUser, question: string, history: string[]): AssistantAnswer {
  const queries = catalog(ctx.state).filter((q) => user.permissions.includes(q.right));
  const earlier = history.slice(0, HISTORY_READ);
  const context = [question, ...earlier];
  const query = queryOf(queries, question) ?? earlier.map((h) => queryOf(queries, h)).find(Boolean);
  const people = ctx.state.store('people').employees;
  const named = context.map((t) => peopleNamed(people, t)).find((list) => list.length > 0) ?? [];
  const period = context.map((t) => monthIn(ctx.state, t)).find(Boolean) ?? null;
  const example = queries.map(offered).find(Boolean);
  const none: AssistantAnswer = {
    answer: 'Такой вопрос помощник пока не понимает',
    facts: [],
    source: 'Каталог вопросов',
    link: null,
    query_code: null,
    by_model: false,
    numbers_verified: true,
    note: example ? `Спросите иначе, например: «${example}»` : 'По вашим правам помощник не отвечает ни на один вопрос',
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
  /** Namesakes left after narrowing: listed with their figure, and asked to be named. */
  const clarify = (list: EmployeeOut[], figure: (e: EmployeeOut) => string, source: string) =>
    done(
      `Таких людей несколько: ${countLabel(list.length, PEOPLE)}. Назовите и имя`,
      list.slice(0, FACTS_SHOWN).map((e) => ({ title: e.display_name, value: figure(e) })),
      source,
      null,
      list.length > FACTS_SHOWN ? `Показаны первые ${FACTS_SHOWN} из ${list.length}` : null,
    );
  const desk = (): PersonOut[] => ctx.state.ask('accountablePersons')?.(ctx.state) ?? [];
  switch (query.code) {
    case 'cash_in_field': {
      const persons = desk();
      if (named.length > 0) {
        const holders = named.filter((e) => persons.some((p) => p.employee_id === e.id));
        if (holders.length === 0)
          return named.length === 1
            ? done(`${named[0]!.display_name} не подотчётное лицо: денег на руках у него не бывает`, [], 'Подотчёт', null)
            : clarify(named, () => 'не подотчётное лицо', 'Подотчёт');
        const onHand = (e: EmployeeOut) => persons.find((p) => p.employee_id === e.id)!.balance;
        if (holders.length > 1) return clarify(holders, (e) => rub(onHand(e).unconfirmed_balance), 'Подотчёт: остатки на руках');
        const p = persons.find((x) => x.employee_id === holders[0]!.id)!;
        const b = p.balance;
        const facts: AssistantFact[] = [
          { title: 'Выдано', value: rub(b.issued) },
          { title: 'Сдано и передано', value: rub(b.written_off) },
          { title: 'Принято по отчётам', value: rub(b.confirmed) },
          ...(b.in_transit_out > 0 ? [{ title: 'Передаётся другому', value: rub(b.in_transit_out) }] : []),
          { title: 'На руках', value: rub(b.unconfirmed_balance) },
          ...(b.under_review > 0 ? [{ title: 'Из них в отчётах на проверке', value: rub(b.under_review) }] : []),
          ...(p.oldest_unreported_days !== null && p.oldest_unreported_days !== undefined
            ? [{ title: 'Не отчитано', value: `${rub(b.not_reported)} · ${countLabel(p.oldest_unreported_days, DAYS)}` }]
            : []),
        ];
        return done(
          b.company_owes
            ? `${p.employee_name}: потрачено больше, чем выдано, компания должна ${rub(-b.unconfirmed_balance)}`
            : `${p.employee_name}: на руках ${rub(b.unconfirmed_balance)}`,
          facts,
          'Подотчёт: остатки на руках',
          `/money/accountable/r/${encodeURIComponent(p.id)}`,
        );
      }
      const holding = persons.filter((p) => p.balance.unconfirmed_balance > 0);
      const total = holding.reduce((n, p) => n + p.balance.unconfirmed_balance, 0);
      return done(
        `На руках у подотчётных ${rub(total)}`,
        [
          { title: 'На руках', value: rub(total) },
          { title: 'Людей с остатком', value: String(holding.length) },
        ],
        'Подотчёт: остатки на руках',
        '/money/accountable',
      );
    }
    case 'unreported': {
      const late = desk()
        .filter((p) => (p.oldest_unreported_days ?? -1) >= UNREPORTED_ALERT_DAYS && p.balance.unconfirmed_balance > 0)
        .sort((a, b) => b.oldest_unreported_days! - a.oldest_unreported_days! || b.balance.unconfirmed_balance - a.balance.unconfirmed_balance);
      const total = late.reduce((n, p) => n + p.balance.unconfirmed_balance, 0);
      return done(
        late.length === 0
          ? `Все отчитываются вовремя: ни у кого деньги не висят дольше ${UNREPORTED_ALERT_DAYS} дней`
          : `Не отчитались дольше ${UNREPORTED_ALERT_DAYS} дней: ${countLabel(late.length, PEOPLE)}, на руках у них ${rub(total)}`,
        late.slice(0, FACTS_SHOWN).map((p) => ({
          title: p.employee_name,
          value: `${rub(p.balance.unconfirmed_balance)} · ${countLabel(p.oldest_unreported_days!, DAYS)}`,
        })),
        'Подотчёт: давность остатков',
        '/money/accountable',
        late.length > FACTS_SHOWN ? `Показаны первые ${FACTS_SHOWN} из ${late.length}, дольше всех — сверху` : null,
      );
    }
    case 'person_debt': {
      if (named.length === 0) return done('Уточните, чей долг: назовите фамилию', [], 'Долги', null);
      const debtsOf = (e: EmployeeOut) =>
        ctx.state.has('losses') ? ctx.state.store('losses').debts.filter((d) => d.employee_id === e.id && d.is_blocking) : [];
      const owed = (e: EmployeeOut) => debtsOf(e).reduce((n, d) => n + d.outstanding, 0);
      if (named.length > 1) return clarify(named, (e) => (owed(e) > 0 ? rub(owed(e)) : 'долгов нет'), 'Долги сотрудников');
      const person = named[0]!;
      const debts = debtsOf(person);
      return done(
        debts.length === 0 ? `У ${person.display_name} долгов нет` : `${person.display_name}: долг ${rub(owed(person))}`,
        debts.map((d) => ({ title: d.description ? `${d.debt_type_title}: ${d.description}` : d.debt_type_title, value: rub(d.outstanding) })),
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
        `/payroll/summary?f.period=${p.year}-${String(p.month).padStart(2, '0')}`,
        period ? null : 'Месяц не назван: взят прошлый месяц',
      );
    }
    case 'on_shift_count': {
      // The figure is the count of the register it opens: a site senior's register lists the people
      // his sites are linked to (`seesEmployee`), so the answer counts the same people.
      const scope = isSiteScoped(user) ? siteScope(ctx.state, user, ctx.state.store('org').sites) : null;
      const count = people.filter((e) => e.status === 'on_shift' && seesEmployee(ctx.state, user, e.id, scope)).length;
      return done(
        `На вахте ${countLabel(count, PEOPLE)}`,
        [{ title: 'На вахте', value: String(count) }],
        'Реестр сотрудников',
        '/people/employees?f.status=on_shift',
      );
    }
    case 'understaffed_sites': {
      const short = visibleSites(ctx, user)
        .filter((s) => s.is_active)
        .map((s) => ({ s, st: staffingOf(ctx.state, s.id) }))
        .map((x) => ({ ...x, deficit: Math.max(0, x.st.required - x.st.assigned) }))
        .filter((x) => x.deficit > 0)
        .sort((a, b) => b.deficit - a.deficit || a.s.name.localeCompare(b.s.name, 'ru'));
      const deficit = short.reduce((n, x) => n + x.deficit, 0);
      return done(
        short.length === 0
          ? 'Людей хватает на всех объектах: недобора нет'
          : `Не хватает ${countLabel(deficit, PEOPLE)} на ${countLabel(short.length, ON_SITES)}`,
        short.slice(0, FACTS_SHOWN).map((x) => ({ title: x.s.name, value: `не хватает ${x.deficit} · ${x.st.assigned} из ${x.st.required}` })),
        'Укомплектованность объектов',
        '/sites/objects',
        short.length > FACTS_SHOWN ? `Показаны первые ${FACTS_SHOWN} из ${short.length}, где не хватает больше всего` : null,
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
