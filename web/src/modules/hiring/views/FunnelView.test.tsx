// The funnel: days and shares rounded on the decimal text (never by multiplying floats), the stuck
// threshold read from the address (a fraction as it stands), what the screen asks for, the dashes with their one sentence,
// and the recruiters' block with its own loading and failure.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { list } from '@test/unit/answers';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { FunnelOut } from '../api/candidates';
import { hiringServer, RECRUITER } from '../test-kit';
import { formatDays, formatShare, roundDecimalText, stuckDaysFromFilter } from './funnel-numbers';
import { FunnelView } from './FunnelView';
import { parseSearch } from '@/shared/routing/search';

afterEach(() => vi.unstubAllGlobals());

describe('rounding on the decimal text', () => {
  it.each([
    ['4.35 is 4,4, not the binary 4,3', 4.35, '4,4 дн.'],
    ['4.25 rounds its half up', 4.25, '4,3 дн.'],
    ['a whole number has no decimal part', 3, '3 дн.'],
    ['2.96 rounds up to a whole', 2.96, '3 дн.'],
    ['a stage passed at once is zero, not a dash', 0, '0 дн.'],
    ['1.05 is 1,1', 1.05, '1,1 дн.'],
    ['a tiny number in exponent form', 1e-7, '0 дн.'],
    ['nothing to count is a dash', null, '—'],
    ['not a number is a dash', Number.NaN, '—'],
  ])('days: %s', (_name, value, text) => {
    expect(formatDays(value)).toBe(text);
  });

  it.each([
    ['0.285 is 29%, not the binary 28%', 0.285, '29%'],
    ['0.005 is 1%', 0.005, '1%'],
    ['a whole share', 1, '100%'],
    ['nothing reached', 0, '0%'],
    ['0.1449 stays 14%', 0.1449, '14%'],
    ['missing', undefined, '—'],
  ])('share: %s', (_name, value, text) => {
    expect(formatShare(value)).toBe(text);
  });

  it('keeps big numbers exact and rounds negatives away from zero', () => {
    expect(roundDecimalText(123456789.45, 1)).toBe('123456789,5');
    expect(roundDecimalText(-1.25, 1)).toBe('−1,3');
    expect(roundDecimalText(-0.04, 1)).toBe('0');
  });

  it.each([
    ['no filter', undefined, 7],
    ['a whole number', '5', 5],
    ['zero', '0', 7],
    ['a negative', '-3', 7],
    ['not a number', 'abc', 7],
    ['an exponent', '1e2', 7],
    ['a hexadecimal', '0x10', 7],
    ['a decimal comma', '5,5', 7],
    ['a fraction, as it stands', '5.5', 5.5],
    ['a fraction below one', '0.5', 0.5],
    ['a number outside the four choices', '45', 45],
  ])('stuck threshold: %s', (_name, text, days) => {
    expect(stuckDaysFromFilter(text)).toBe(days);
  });
});

const stage = (status: string, title: string, over: Partial<FunnelOut['stages'][number]> = {}) => ({
  status,
  status_title: title,
  count: 0,
  reached: 0,
  stuck: 0,
  avg_days: null,
  max_days: null,
  ...over,
});

const funnel = (over: Partial<FunnelOut> = {}): FunnelOut => ({
  stages: [
    stage('new', 'Новый', { count: 5, reached: 9, stuck: 2, avg_days: 4.35, max_days: 9 }),
    stage('approved', 'Согласован', { count: 2, reached: 4, avg_days: 0, max_days: 0 }),
    stage('hired', 'Оформлен'),
  ] as FunnelOut['stages'],
  conversions: [],
  stuck_candidates: [
    {
      candidate_id: 'c1',
      last_name: 'Белов',
      first_name: 'Вадим',
      status: 'new',
      status_title: 'Новый',
      days: 12.25,
      owner_user_id: 'u-recruiter',
    },
    { candidate_id: 'c2', last_name: null, first_name: ' ', status: 'new', status_title: 'Новый', days: 8 },
  ] as FunnelOut['stuck_candidates'],
  stuck_days: 5,
  generated_at: '2026-08-14T09:30:00Z',
  note: 'Цифры описывают, что уже случилось.',
  ...over,
});

const route = (search: string) => ({ view: 'funnel' as const, search: parseSearch(search) });

describe('the funnel view', () => {
  it('asks with a fraction from the address as it stands and names it with a comma', async () => {
    signIn(['hiring.candidate.funnel'], RECRUITER);
    const service = hiringServer({
      'GET /analytics/funnel': () => funnel({ stuck_days: 2.5 }),
      'GET /analytics/recruiters': () => ({ items: [], total: 0, generated_at: '2026-08-14T09:30:00Z' }),
    });
    renderAt('/hiring/funnel?f.stuck=2.5', <FunnelView route={route('?f.stuck=2.5')} />);
    expect(await screen.findByRole('columnheader', { name: 'Застряло дольше 2,5 дней' })).toBeInTheDocument();
    expect(service.callsTo('GET /analytics/funnel')[0]!.query.get('stuck_days')).toBe('2.5');
    expect(screen.getByRole('combobox', { name: 'Считать застрявшим после' })).toHaveTextContent('2,5 дней');
  });

  it('asks with the threshold in force and reads the answer’s own threshold and dashes', async () => {
    signIn(['hiring.candidate.funnel'], RECRUITER);
    const service = hiringServer({
      'GET /analytics/funnel': () => funnel(),
      'GET /analytics/recruiters': () => ({ items: [], total: 0, generated_at: '2026-08-14T09:30:00Z' }),
    });
    renderAt(
      '/hiring/funnel?f.since=2026-08-01&f.stuck=5',
      <FunnelView route={route('?f.stuck=5&f.since=2026-08-01')} />,
    );
    expect(await screen.findByRole('columnheader', { name: 'Застряло дольше 5 дней' })).toBeInTheDocument();
    const [ask] = service.callsTo('GET /analytics/funnel');
    expect(ask!.query.get('stuck_days')).toBe('5');
    expect(ask!.query.get('since')).toBe('2026-08-01');
    expect(service.callsTo('GET /analytics/recruiters')[0]!.query.get('since')).toBe('2026-08-01');

    const newRow = screen.getByRole('row', { name: /^Новый/ });
    expect(within(newRow).getByText('4,4 дн.')).toBeInTheDocument();
    const approved = screen.getByRole('row', { name: /^Согласован/ });
    expect(within(approved).getAllByText('0 дн.')).toHaveLength(2);
    expect(within(screen.getByRole('row', { name: /^Оформлен/ })).getAllByText('—')).toHaveLength(2);
    expect(screen.getAllByText(/^Прочерк во времени стоит там/)).toHaveLength(1);
    expect(screen.getByRole('link', { name: 'Новый' })).toHaveAttribute(
      'href',
      '/hiring/candidates?f.status=new',
    );

    expect(
      screen.getByText('Переходов между этапами за период не было: людей ещё никуда не двигали.'),
    ).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Белов Вадим' })).toHaveAttribute(
      'href',
      '/hiring/candidates/r/c1',
    );
    expect(screen.getByText('Новый · 12,3 дн. · ведёт Морозова Ирина Павловна')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Имя не заполнено' })).toBeInTheDocument();
    expect(
      await screen.findByText('Ни за кем из кандидатов ответственный не закреплён.'),
    ).toBeInTheDocument();
  });

  it('says there is nothing to count when no stage has anybody', async () => {
    signIn(['hiring.candidate.funnel'], RECRUITER);
    hiringServer({
      'GET /analytics/funnel': () => funnel({ stages: [stage('new', 'Новый')] as FunnelOut['stages'] }),
      'GET /analytics/recruiters': () => ({ items: [], total: 0, generated_at: '' }),
    });
    renderAt('/hiring/funnel', <FunnelView route={route('')} />);
    expect(await screen.findByText('Считать пока нечего')).toBeInTheDocument();
  });

  it('writes the chosen threshold into the address, replacing the entry', async () => {
    signIn(['hiring.candidate.funnel'], RECRUITER);
    hiringServer({
      'GET /analytics/funnel': () => funnel(),
      'GET /analytics/recruiters': () => ({ items: [], total: 0, generated_at: '' }),
    });
    const { router } = renderAt('/hiring/funnel', <FunnelView route={route('')} />);
    await screen.findByText('Этапы воронки');
    fireEvent.click(screen.getByRole('combobox', { name: 'Считать застрявшим после' }));
    fireEvent.click(await screen.findByRole('option', { name: '14 дней' }));
    await waitFor(() => expect(router.state.location.search).toBe('?f.stuck=14'));
    expect(router.state.historyAction).toBe('REPLACE');
  });

  it('shows a skeleton while the recruiters load and an inline error when they fail', async () => {
    signIn(['hiring.candidate.funnel'], RECRUITER);
    let fail!: (v: { status: number; json: unknown }) => void;
    hiringServer({
      'GET /analytics/funnel': () => funnel(),
      'GET /analytics/recruiters': () => new Promise((r) => (fail = r)),
    });
    const { container } = renderAt('/hiring/funnel', <FunnelView route={route('')} />);
    await screen.findByText('Нагрузка по рекрутёрам');
    expect(container.querySelector('[data-скелет="рекрутёры"]')).not.toBeNull();
    await act(async () => fail({ status: 500, json: { code: 'boom', message: 'Отчёт не собрался' } }));
    expect(await screen.findByText('Отчёт не собрался')).toBeInTheDocument();
    expect(container.querySelector('[data-скелет="рекрутёры"]')).toBeNull();
  });

  it('names the recruiters’ rows without ids and explains the dash', async () => {
    signIn(['hiring.candidate.funnel'], RECRUITER);
    hiringServer({
      'GET /analytics/funnel': () => funnel(),
      'GET /analytics/recruiters': () =>
        list([
          { user_id: null, total: 3, in_work: 3, hired: 0, rejected: 0, avg_days_to_hire: null },
          {
            user_id: 'u-left',
            user_name: null,
            total: 4,
            in_work: 1,
            hired: 2,
            rejected: 1,
            hired_share: 0.285,
            avg_days_to_hire: 10.05,
          },
        ]),
    });
    renderAt('/hiring/funnel', <FunnelView route={route('')} />);
    expect(await screen.findByRole('rowheader', { name: 'Без ответственного' })).toBeInTheDocument();
    const other = screen.getByRole('row', { name: /^Другой рекрутёр/ });
    expect(within(other).getByText('доводит до оформления 29%')).toBeInTheDocument();
    expect(within(other).getByText(/^10,1 дн\./)).toBeInTheDocument();
    expect(screen.queryByText(/u-left/)).not.toBeInTheDocument();
    expect(screen.getByText(/^Прочерк — рекрутёр ещё никого не довёл/)).toBeInTheDocument();
  });
});
