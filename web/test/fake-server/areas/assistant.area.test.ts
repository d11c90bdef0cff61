// @vitest-environment node
// The assistant answers its own examples: every example the palette's assistant shows each role,
// and both questions of the first-time tip, get the answer the seed gives on the screen the
// answer links to. Cases it once got wrong: «у Иванова» answered about Иванова Анна (not
// accountable) instead of Иванов Сергей, «Иванова Сергея» found no debt over 3 700 ₽, «где не
// хватает людей» answered the count on shift, and the tip's two questions were not understood.
import { describe, expect, it } from 'vitest';
import { примерыКаталога } from '../../../src/shared/assistant/queries';
import { зависшие } from '../../../src/shared/money/hanging';
import { countLabel } from '../../../src/shared/text/plural';
import { serverForTests, type Json } from '../core/test-client';

const fake = serverForTests();

type Client = Awaited<ReturnType<typeof fake.as>>;

const rub = (k: number) => `${Math.round(k / 100).toLocaleString('ru-RU').replace(/\s/g, '\u00a0')} ₽`;
const PEOPLE = ['человек', 'человека', 'человек'] as const;

const ask = async (who: Client, question: string, history: string[] = []) => {
  const answer = await who.post('/api/v1/assistant/ask', { question, history });
  expect(answer.status).toBe(200);
  return answer.body;
};

/** What the seed says, read where the answer's screen reads it. */
const EXPECTED: Record<string, (who: Client, login: string) => Promise<{ answer: string | RegExp; link: string | RegExp | null }>> = {
  async cash_in_field(who) {
    const ivanov = (await who.get('/api/v1/accountable/persons/ap-01')).body;
    expect(ivanov.employee_name).toBe('Иванов Сергей Петрович');
    return { answer: `Иванов Сергей Петрович: на руках ${rub(ivanov.balance.unconfirmed_balance)}`, link: '/money/accountable/r/ap-01' };
  },
  async unreported(who) {
    const { люди, сумма } = зависшие((await who.get('/api/v1/accountable/persons?limit=200')).body.items);
    expect(люди.length).toBeGreaterThan(0);
    return { answer: `Не отчитались дольше 14 дней: ${countLabel(люди.length, PEOPLE)}, на руках у них ${rub(сумма)}`, link: '/money/accountable' };
  },
  async person_debt(who) {
    const open: Json[] = (await who.get('/api/v1/debts?employee_id=emp-0001&only_active=true')).body.items;
    const total = open.reduce((s, d) => s + d.outstanding, 0);
    expect(total).toBe(370_000);
    return { answer: `Иванов Сергей Петрович: долг ${rub(total)}`, link: '/people/employees/r/emp-0001?tab=debts' };
  },
  async losses_month(who) {
    const report = (await who.get('/api/v1/reports/losses?year=2026&month=7')).body;
    return { answer: `За июль 2026 списано в потери ${rub(report.total_amount)}`, link: '/payroll/summary?f.period=2026-07' };
  },
  async on_shift_count(who) {
    // The answer counts what the register it opens lists, for a site senior his own register.
    const listed = (await who.get('/api/v1/employees?status=on_shift&limit=500')).body;
    expect(listed.items).toHaveLength(listed.total);
    return { answer: `На вахте ${countLabel(listed.total, PEOPLE)}`, link: '/people/employees?f.status=on_shift' };
  },
  async understaffed_sites(who) {
    const staffing = (await who.get('/api/v1/reports/staffing')).body;
    const on = staffing.understaffed_sites === 1 ? 'объекте' : 'объектах';
    return { answer: `Не хватает ${countLabel(staffing.total_deficit, PEOPLE)} на ${staffing.understaffed_sites}\u00a0${on}`, link: '/sites/objects' };
  },
};

describe("the palette's examples", () => {
  it.each(['findir', 'director', 'deputy', 'hr', 'senior', 'timekeeper'])('as %s, each answered from the seed', async (login) => {
    const who = await fake.as(login);
    const catalog: Json[] = (await who.get('/api/v1/assistant/queries')).body.items;
    const examples = примерыКаталога(catalog as never);
    expect(examples.length).toBeGreaterThan(0);
    for (const example of examples) {
      const got = await ask(who, example);
      const entry = catalog.find((q) => (q.hint?.trim() || q.examples[0]) === example)!;
      expect({ example, code: got.query_code }).toEqual({ example, code: entry.code });
      const expected = await EXPECTED[entry.code]!(who, login);
      expect({ example, answer: got.answer, link: got.link }).toEqual({ example, answer: expected.answer, link: expected.link });
      expect(got.facts.length).toBeGreaterThan(0);
    }
  });
});

describe("the first-time tip's questions", () => {
  it('«сколько висит на Журавлёве» finds the accountable Журавлёв among his namesakes', async () => {
    const findir = await fake.as('findir');
    const persons: Json[] = (await findir.get('/api/v1/accountable/persons?limit=200')).body.items;
    const zhuravlev = persons.filter((p) => p.employee_name.startsWith('Журавлёв '));
    expect(zhuravlev).toHaveLength(1);
    const namesakes = (await findir.get(`/api/v1/employees?q=${encodeURIComponent('Журавлёв')}`)).body.items;
    expect(namesakes.length).toBeGreaterThan(1);
    const got = await ask(findir, 'сколько висит на Журавлёве');
    expect(got).toMatchObject({
      query_code: 'cash_in_field',
      answer: `${zhuravlev[0]!.employee_name}: на руках ${rub(zhuravlev[0]!.balance.unconfirmed_balance)}`,
      link: `/money/accountable/r/${zhuravlev[0]!.id}`,
    });
  });

  it('«кто не отчитывается» lists the hanging money, longest first', async () => {
    const findir = await fake.as('findir');
    const got = await ask(findir, 'кто не отчитывается');
    expect(got.query_code).toBe('unreported');
    expect(got.answer).toBe((await EXPECTED.unreported!(findir, 'findir')).answer);
    const days = got.facts.map((f: Json) => Number(/(\d+)\u00a0(день|дня|дней)$/.exec(f.value)![1]));
    expect(days).toEqual([...days].sort((a, b) => b - a));
  });
});

describe('questions it cannot settle alone', () => {
  it('lists namesakes with their figures and asks for the first name', async () => {
    const got = await ask(await fake.as('findir'), 'какой долг у Иванова');
    expect(got.answer).toMatch(/^Таких людей несколько: \d+\u00a0человека?\. Назовите и имя$/);
    const names = got.facts.map((f: Json) => f.title);
    expect(names).toContain('Иванов Сергей Петрович');
    expect(names.every((n: string) => n.startsWith('Иванов'))).toBe(true);
  });

  it('points an unknown question at an example in its own words, not at buttons gone from the screen', async () => {
    const got = await ask(await fake.as('findir'), 'как дела');
    expect(got).toMatchObject({ query_code: null, facts: [], note: 'Спросите иначе, например: «Сколько денег на руках у Иванова»' });
  });
});
