// The report widgets: the change label, the folding and shares of a sum's parts, the unknown whole,
// the comparison's height, the sentences of the money in the field, the age of accountable money
// and the cost of a month.
import { render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { describe, expect, it } from 'vitest';
import type { AgeBucketOut } from '@/shared/api/endpoints/accountable';
import type { CashTrendOut, PayrollMonthRow, PayrollTrendOut } from '@/shared/api/endpoints/reports';
import type { Kopecks } from '@/shared/api/types';
import { ДавностьПодотчёта } from './ДавностьПодотчёта';
import { ДеньгиВПолях, выводОДеньгах, ходОстатка } from './ДеньгиВПолях';
import { ДоляОтЦелого, ЦЕЛОЕ_НЕИЗВЕСТНО } from './ДоляОтЦелого';
import { Сравнение } from './Сравнение';
import { СтоимостьМесяца, вместоГрафика, выводПоМесяцам, оПропущенных } from './СтоимостьМесяца';
import { СтруктураСуммы, разложитьСтроки, фразаОГлавном, type СтрокаСтруктуры } from './СтруктураСуммы';
import { дельтаКПрошлому } from './дельта';

const k = (n: number) => n as Kopecks;
/** An expected text: "_" stands for U+00A0 and "~" for U+2212. */
const shown = (s: string) => s.replace(/_/g, '\u00a0').replace(/~/g, '\u2212');
/** The same for the page, whose text the queries read with every space as an ordinary one. */
const onPage = (s: string) => shown(s).replace(/\u00a0/g, ' ');

describe('дельтаКПрошлому', () => {
  it.each([
    [110, 100, 'рост', { text: '+10% к прошлому месяцу', tone: 'плохо' }],
    [110, 100, 'падение', { text: '+10% к прошлому месяцу', tone: 'хорошо' }],
    [90, 100, 'рост', { text: shown('~10% к прошлому месяцу'), tone: 'хорошо' }],
    [90, 100, 'падение', { text: shown('~10% к прошлому месяцу'), tone: 'плохо' }],
    [100.4, 100, 'рост', { text: 'как в прошлом месяце', tone: 'ровно' }],
    [97.5, 100, 'рост', { text: shown('~2% к прошлому месяцу'), tone: 'хорошо' }],
    [1005, 1000, 'рост', { text: '+1% к прошлому месяцу', tone: 'плохо' }],
    [-50, -100, 'рост', { text: '+50% к прошлому месяцу', tone: 'плохо' }],
    [5, 0, 'рост', null],
    [5, null, 'рост', null],
    [5, undefined, 'рост', null],
  ] as const)('%s against %s, bad on %s', (стало, было, плохоЕсли, expected) => {
    expect(дельтаКПрошлому(стало, было, плохоЕсли)).toEqual(expected);
  });
});

const row = (id: string, amount: number, extra: Partial<СтрокаСтруктуры> = {}): СтрокаСтруктуры => ({
  id,
  title: `Статья ${id}`,
  amount,
  ...extra,
});

describe('СтруктураСуммы', () => {
  it('folds nine rows into five and "Ещё 4" that keeps the amount and adds the shares', () => {
    const rows = [40, 20, 10, 8, 7, 6, 4, 3, 2].map((a, i) => row(String(i + 1), a * 100));
    const shownRows = разложитьСтроки(rows, 10_000);
    expect(shownRows.map((r) => [r.title, r.amount, r.percent, r.цвет])).toEqual([
      ['Статья 1', 4000, 40, 'bg-information-base'],
      ['Статья 2', 2000, 20, 'bg-away-base'],
      ['Статья 3', 1000, 10, 'bg-feature-base'],
      ['Статья 4', 800, 8, 'bg-verified-base'],
      ['Статья 5', 700, 7, 'bg-stable-base'],
      ['Ещё 4', 1500, 15, 'bg-faded-base'],
    ]);
    expect(shownRows.reduce((s, r) => s + r.amount, 0)).toBe(10_000);
  });

  it('keeps a share the server computed and divides only where none came; a zero total gives 0 %', () => {
    expect(разложитьСтроки([row('a', 1, { percent: 33.3 }), row('b', 2)], 3).map((r) => r.percent)).toEqual([
      33.3, 67,
    ]);
    expect(разложитьСтроки([row('a', 5), row('b', 0)], 0).map((r) => r.percent)).toEqual([0, 0]);
    expect(разложитьСтроки([row('a', 5), row('b', 6)], 11, 2).map((r) => r.title)).toEqual([
      'Статья a',
      'Статья b',
    ]);
  });

  it('names the largest row, the first of equals and a folded row among them', () => {
    expect(фразаОГлавном(разложитьСтроки([row('a', 300_000), row('b', 300_000)], 600_000))).toBe(
      shown('Больше всего — Статья a: 3_000_₽, это 50% от всей суммы'),
    );
    const folded = разложитьСтроки([row('a', 10), row('b', 45), row('c', 45)], 100, 2);
    expect(фразаОГлавном(folded)).toBe(shown('Больше всего — Ещё 2: 1_₽, это 90% от всей суммы'));
    expect(фразаОГлавном(разложитьСтроки([row('a', 10)], 10))).toBeNull();
  });

  it('with one row shows neither the bar, nor the sentence, nor the share column', () => {
    render(
      <MemoryRouter>
        <СтруктураСуммы
          label="Удержано"
          total={10}
          rows={[row('a', 10, { href: '/people/employees/r/emp-1' })]}
          nameHeader="Человек"
        />
      </MemoryRouter>,
    );
    expect(screen.queryByText(/Больше всего/)).not.toBeInTheDocument();
    expect(screen.queryByText('Доля')).not.toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Статья a' })).toHaveAttribute(
      'href',
      '/people/employees/r/emp-1',
    );
  });

  it('with several rows shows the share, the note column when named, and the badge', () => {
    render(
      <СтруктураСуммы
        label="Расходы за месяц"
        total={1000}
        rows={[row('a', 600, { note: '3 заявки' }), row('b', 400, { note: '5 заявок', subtitle: 'двое' })]}
        nameHeader="Статья"
        noteHeader="Заявок"
        badge={{ text: '+10% к прошлому месяцу', tone: 'плохо' }}
      />,
    );
    expect(screen.getByText('Доля')).toBeInTheDocument();
    expect(screen.getByText('60%')).toBeInTheDocument();
    expect(screen.getByText('5 заявок')).toBeInTheDocument();
    expect(screen.getByText('двое')).toBeInTheDocument();
    expect(screen.getByText('+10% к прошлому месяцу')).toHaveAttribute('data-тон', 'плохо');
  });
});

describe('ДоляОтЦелого and Сравнение', () => {
  it('an unknown whole draws no ring, only the sentence', () => {
    const { container } = render(<ДоляОтЦелого value={3} max={0} подпись="постов занято" />);
    expect(screen.getByText(ЦЕЛОЕ_НЕИЗВЕСТНО)).toBeInTheDocument();
    expect(container.querySelector('.recharts-responsive-container')).toBeNull();
  });

  it('a value above the whole says how far beyond it', () => {
    render(<ДоляОтЦелого value={12} max={10} подпись="человек на постах из нужных" />);
    expect(screen.getByText('120%')).toBeInTheDocument();
    expect(screen.getByText('человек на постах из нужных')).toBeInTheDocument();
  });

  it('eight rows are 200 pixels high', () => {
    const rows = Array.from({ length: 8 }, (_, i) => ({ id: String(i), name: `Объект ${i}`, value: i }));
    const { container } = render(<Сравнение rows={rows} formatValue={String} />);
    expect(container.querySelector('[data-отчёт="сравнение"]')).toHaveStyle({ height: '200px' });
  });
});

const trend = (days: [number, number, number][]): CashTrendOut => ({
  period_from: '2026-11-18',
  period_to: '2026-12-17',
  items: days.map(([issued, returned, spent], i) => ({
    day: `2026-12-${String(i + 1).padStart(2, '0')}`,
    issued: k(issued),
    returned: k(returned),
    spent: k(spent),
  })),
  total_issued: k(days.reduce((s, d) => s + d[0], 0)),
  total_returned: k(days.reduce((s, d) => s + d[1], 0)),
  total_spent: k(days.reduce((s, d) => s + d[2], 0)),
  generated_at: '2026-12-17T09:00:00Z',
});

describe('ДеньгиВПолях', () => {
  it('draws the running balance, not the daily issues', () => {
    expect(
      ходОстатка(
        trend([
          [1000, 0, 400],
          [0, 100, 0],
          [500, 0, 1000],
        ]).items,
      ).map((p) => p.running),
    ).toEqual([600, 500, 0]);
  });

  it('over 30 days that cancel out says nothing changed, with no plus and the day count agreeing', () => {
    const days = Array.from({ length: 30 }, (_, i): [number, number, number] =>
      i % 2 ? [0, 50_000, 50_000] : [100_000, 0, 0],
    );
    render(<ДеньгиВПолях data={trend(days)} />);
    expect(screen.getByText('= Не изменилось')).toBeInTheDocument();
    expect(screen.getByText(onPage('0 ₽'))).toBeInTheDocument();
    expect(screen.getByText(onPage('30 дней назад'))).toBeInTheDocument();
    expect(screen.getByText(выводОДеньгах(0))).toBeInTheDocument();
  });

  it.each([
    [
      [[100_000, 0, 0]] as [number, number, number][],
      '= Стало больше на',
      '+1 000 ₽',
      '1 день назад',
      'Выдавали быстрее',
    ],
    [
      [
        [0, 100_000, 0],
        [0, 0, 100_000],
      ] as [number, number, number][],
      '= Стало меньше на',
      '~2 000 ₽',
      '2 дня назад',
      'Отчитывались и возвращали быстрее',
    ],
  ])('a change of %j reads as "%s %s"', (days, label, value, ago, sentence) => {
    render(<ДеньгиВПолях data={trend(days)} />);
    expect(screen.getByText(label)).toBeInTheDocument();
    expect(screen.getByText(onPage(value))).toBeInTheDocument();
    expect(screen.getByText(onPage(ago))).toBeInTheDocument();
    expect(screen.getByText(new RegExp(`^${sentence}`))).toBeInTheDocument();
  });
});

const bucket = (code: AgeBucketOut['code'], amount: number, people: number): AgeBucketOut => ({
  code,
  title: code,
  amount: k(amount),
  people,
});

describe('ДавностьПодотчёта', () => {
  it('leads with the stale money and the one person it hangs on, in red', () => {
    render(
      <ДавностьПодотчёта
        buckets={[
          bucket('fresh', 0, 0),
          bucket('week', 100_000, 2),
          bucket('month', 0, 0),
          bucket('stale', 300_000, 1),
        ]}
        total={400_000}
      />,
    );
    const sentence = screen.getByText(/^Дольше месяца висит/);
    expect(sentence).toHaveTextContent(
      onPage('Дольше месяца висит 3 000 ₽ у 1 человека — с этого и начинать.'),
    );
    expect(sentence.querySelector('.text-error-base')).toHaveTextContent(onPage('3 000 ₽'));
    expect(screen.getAllByText('0% · никого')).toHaveLength(2);
    expect(screen.getByText(onPage('25% · 2 человека'))).toBeInTheDocument();
    expect(screen.getByText(onPage('75% · 1 человек'))).toBeInTheDocument();
  });

  it('says nothing hangs longer than a month when the stale bucket is zero', () => {
    render(<ДавностьПодотчёта buckets={[bucket('fresh', 0, 0), bucket('stale', 0, 0)]} total={0} />);
    expect(screen.getByText('Дольше месяца не висит ничего: отчитываются вовремя.')).toBeInTheDocument();
    expect(screen.getAllByText(onPage('0 ₽'))).toHaveLength(2);
  });
});

const month = (label: string, accrued: number): PayrollMonthRow => ({
  period_year: 2026,
  period_month: 1,
  label,
  employees: 10,
  accrued: k(accrued),
  official_total: k(0),
  deductions_total: k(0),
  total_payout: k(accrued),
});
const payrollTrend = (items: PayrollMonthRow[]): PayrollTrendOut => ({ items, months: 12, generated_at: '' });

describe('СтоимостьМесяца', () => {
  it.each([
    [0, 'Ряд по месяцам появится, когда будет посчитана хотя бы одна ведомость.'],
    [1, 'Ряд по месяцам появится, когда наберётся три посчитанных месяца. Пока посчитан 1 месяц.'],
    [2, 'Ряд по месяцам появится, когда наберётся три посчитанных месяца. Пока посчитаны 2 месяца.'],
    [3, null],
  ])('with %i counted months', (n, expected) => {
    expect(вместоГрафика(n)).toBe(expected?.replace(/ (\d) (месяц)/, ' $1\u00a0$2') ?? null);
  });

  it('two counted months among five uncounted give the sentence and no count of the uncounted', () => {
    const items = [
      month('май 26', 0),
      month('июн 26', 0),
      month('июл 26', 100),
      month('авг 26', 0),
      month('сен 26', 200),
      month('окт 26', 0),
      month('ноя 26', 0),
    ];
    render(<СтоимостьМесяца data={payrollTrend(items)} />);
    expect(screen.getByText(/Пока посчитаны 2/)).toBeInTheDocument();
    expect(screen.queryByText(/в графике не показан/)).not.toBeInTheDocument();
    expect(screen.getByText('Начислено за сен 26 — последний посчитанный месяц')).toBeInTheDocument();
    expect(screen.getByText('+100% к прошлому месяцу')).toHaveAttribute('data-тон', 'плохо');
  });

  it('with no month counted names no month and shows zero', () => {
    render(<СтоимостьМесяца data={payrollTrend([month('ноя 26', 0)])} />);
    expect(screen.getByText('Начислено по месяцам')).toBeInTheDocument();
    expect(screen.getByText(onPage('0 ₽'))).toBeInTheDocument();
  });

  it('compares the last two counted months in words', () => {
    expect(выводПоМесяцам(month('окт 26', 110_000_00), month('сен 26', 100_000_00))).toBe(
      shown('Окт 26 дороже сен 26 на 10% — это 10_000_₽.'),
    );
    expect(выводПоМесяцам(month('окт 26', 90_000_00), month('сен 26', 100_000_00))).toBe(
      shown('Окт 26 дешевле сен 26 на 10% — это 10_000_₽.'),
    );
    expect(выводПоМесяцам(month('окт 26', 5), month('сен 26', 5))).toBe(
      'Окт 26 обошёлся ровно во столько же, сколько сен 26.',
    );
  });

  it.each([
    [0, null],
    [1, 'Ещё один месяц в графике не показан: ведомости за него заведены, но не посчитаны.'],
    [2, shown('Ещё 2_месяца в графике не показаны: ведомости за них заведены, но не посчитаны.')],
    [5, shown('Ещё 5_месяцев в графике не показаны: ведомости за них заведены, но не посчитаны.')],
  ])('%i months left out', (n, expected) => expect(оПропущенных(n)).toBe(expected));
});
