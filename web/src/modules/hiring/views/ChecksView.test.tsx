// The journal of checks and the check result: what a row says about its sign, the filter named in
// words with its way back, the two empty states, the short-page hint, and a never-checked person
// who is never shown as clear.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { list } from '@test/unit/answers';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { BlacklistCheckLogOut } from '../api/blacklist';
import {
  BlacklistBadge,
  BlacklistResultCard,
  НЕ_СВЕРЯЛИ,
  ЧТО_ДЕЛАТЬ,
  ЧТО_НАЙДЕНО,
} from '../components/BlacklistResult';
import { HiringSection } from '../HiringSection';
import { hiringServer, RECRUITER } from '../test-kit';
import { признакСверки } from './ChecksView';

afterEach(() => vi.unstubAllGlobals());

const row = (n: number, over: Partial<BlacklistCheckLogOut> = {}): BlacklistCheckLogOut => ({
  id: `chk-${n}`,
  result: 'clear',
  result_title: 'Чисто',
  stage: 'manual',
  stage_title: 'Ручная сверка',
  created_at: '2026-08-14T07:05:00Z',
  ...over,
});

function mount(path: string, rows: BlacklistCheckLogOut[], total = rows.length) {
  signIn(['hiring.blacklist.review'], RECRUITER);
  const service = hiringServer({ 'GET /blacklist/checks': () => list(rows, total) });
  return { service, ...renderAt(path, <HiringSection />) };
}

describe('a journal row', () => {
  it.each([
    [
      'names the sign that matched',
      { result: 'exact', signal_title: ' Телефон ' },
      'сработало по признаку «Телефон»',
    ],
    ['says a clear check found nothing', { result: 'clear', signal_title: null }, 'совпадений не нашлось'],
    [
      'says a match without a sign kept none',
      { result: 'possible', signal_title: '  ' },
      'признак совпадения не записан',
    ],
  ])('%s', (_name, over, text) => {
    expect(признакСверки(over)).toBe(text);
  });

  it('reads its moment, stage, sign, links and badge; an unreadable moment says so', async () => {
    mount('/hiring/checks', [
      row(1, {
        result: 'exact',
        result_title: 'Точное совпадение',
        candidate_id: 'c1',
        entry_id: 'bl/1',
        signal_title: 'Телефон',
      }),
      row(2, { created_at: 'вчера', result: 'odd', result_title: 'Странное' }),
    ]);
    expect(await screen.findByText('Ручная сверка · сработало по признаку «Телефон»')).toBeInTheDocument();
    expect(screen.getByText(/^\d{2}\.\d{2}\.2026 в \d{2}:\d{2}$/)).toBeInTheDocument();
    expect(screen.getByText('дата сверки не записана')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Кандидат' })).toHaveAttribute('href', '/hiring/candidates/r/c1');
    expect(screen.getByRole('link', { name: 'Запись чёрного списка' })).toHaveAttribute(
      'href',
      '/hiring/blacklist/r/bl%2F1',
    );
    expect(screen.getByText('Странное')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: '2\u00a0сверки' })).toBeInTheDocument();
  });

  it('says how many rows of how many are shown', async () => {
    mount('/hiring/checks', [row(1), row(2)], 450);
    expect(await screen.findByText(/Показаны последние 2 сверок из 450/)).toBeInTheDocument();
  });
});

describe('the filter by candidate', () => {
  it('asks for one candidate, names the filter in words and leads back to all checks', async () => {
    const { service } = mount('/hiring/checks?f.candidate=c1', []);
    expect(await screen.findByText('По этому кандидату сверок ещё не было')).toBeInTheDocument();
    expect(screen.getByText('Сверки одного кандидата')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Показать все сверки' })).toHaveAttribute(
      'href',
      '/hiring/checks',
    );
    const query = service.callsTo('GET /blacklist/checks')[0]!.query;
    expect([...query.entries()]).toEqual([
      ['candidate_id', 'c1'],
      ['limit', '200'],
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Показать все сверки' }));
    await waitFor(() => expect(screen.getByTestId('адрес')).toHaveTextContent(/^\/hiring\/checks$/));
  });

  it('offers nothing on an empty journal and says nobody was checked, not that all are clean', async () => {
    mount('/hiring/checks', []);
    expect(await screen.findByText('Сверок ещё не было')).toBeInTheDocument();
    expect(screen.getByText(/Это не значит, что все чисты/)).toBeInTheDocument();
    expect(screen.queryByRole('link')).not.toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Показать все сверки' })).not.toBeInTheDocument();
  });
});

describe('the check result', () => {
  it('shows a never-checked person as «Не сверялся», never as clear', () => {
    render(
      <>
        <BlacklistBadge result={null} />
        <BlacklistResultCard result={null} checkedAt={null} />
      </>,
    );
    expect(screen.getAllByText('Не сверялся')).toHaveLength(2);
    expect(screen.getByText(НЕ_СВЕРЯЛИ)).toBeInTheDocument();
    expect(screen.queryByText('Чисто')).not.toBeInTheDocument();
  });

  it('takes the service words over its own, and its own when they are absent', () => {
    const { rerender } = render(
      <BlacklistResultCard
        result="possible"
        checkedAt="2026-08-14T07:05:09Z"
        message="Похож на запись bl-2"
        nextAction="Посмотрите её"
        reasonTitle="Кража"
      />,
    );
    expect(screen.getByText('Похож на запись bl-2')).toBeInTheDocument();
    expect(screen.getByText('Посмотрите её')).toBeInTheDocument();
    expect(screen.getByText('Причина записи: Кража')).toBeInTheDocument();
    expect(screen.getByText(/^Сверено \d{2}\.\d{2}\.2026, \d{2}:\d{2}:09$/)).toBeInTheDocument();
    rerender(<BlacklistResultCard result="exact" checkedAt={null} message=" " />);
    expect(screen.getByText(ЧТО_НАЙДЕНО.exact)).toBeInTheDocument();
    expect(screen.getByText(ЧТО_ДЕЛАТЬ.exact)).toBeInTheDocument();
    expect(screen.queryByText(/^Сверено/)).not.toBeInTheDocument();
  });
});
