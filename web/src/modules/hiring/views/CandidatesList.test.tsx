// The candidates list: the address becomes the whole request, the caption counts the selection,
// a short page says so, the tag filter stays removable, an empty list says why, and a row reads
// with its warning first.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { CandidateBrief } from '../api/candidates';
import { HiringSection } from '../HiringSection';
import { hiringServer, RECRUITER } from '../test-kit';
import { queryFromRoute, подписьКандидата } from './CandidatesList';

afterEach(() => vi.unstubAllGlobals());

const row = (n: number, over: Partial<CandidateBrief> = {}): CandidateBrief => ({
  id: `c${n}`,
  display_name: `Кандидат ${n}`,
  status: 'new',
  phone_normalized: '79120001122',
  city: 'Пермь',
  region: null,
  owner_user_id: null,
  owner_name: null,
  blacklist_result: null,
  employee_id: null,
  first_seen_at: null,
  created_at: '2026-08-01T10:00:00Z',
  ...over,
});

function mount(
  path: string,
  rows: CandidateBrief[],
  total = rows.length,
  rights = ['hiring.candidate.view'],
) {
  signIn(rights, RECRUITER);
  const service = hiringServer({
    'GET /candidates': () => list(rows, total),
    'GET /candidates/:id': () => ({ ...rows[0], tags: [], notes: [] }),
    'GET /duplicates': () => list([]),
  });
  return { service, ...renderAt(path, <HiringSection />) };
}

describe('the request', () => {
  it('takes every filter of the view and the search from the address, nothing else', () => {
    const search = parseSearch(
      '?q=%D0%B8%D0%B2&f.status=new&f.owner=u-1&f.city=%D0%9F&f.tag=a%26b&f.region=x&tab=history',
    );
    expect(queryFromRoute(search)).toEqual({
      q: 'ив',
      status: 'new',
      owner_user_id: 'u-1',
      city: 'П',
      tag: 'a&b',
    });
  });

  it('sends it without paging', async () => {
    const { service } = mount('/hiring/candidates?f.city=%D0%9F%D0%B5%D1%80%D0%BC%D1%8C', [row(1)]);
    await screen.findByText('Кандидат 1');
    const sent = service.callsTo('GET /candidates')[0]!;
    expect([...sent.query.entries()]).toEqual([['city', 'Пермь']]);
  });
});

describe('the caption and the page', () => {
  it('counts the total of the selection and says when rows were cut', async () => {
    mount('/hiring/candidates', [row(1), row(2)], 74);
    expect(await screen.findByRole('heading', { name: '74\u00a0кандидата' })).toBeInTheDocument();
    expect(screen.getByText(/Показаны первые 2 из 74/)).toBeInTheDocument();
  });

  it('reads «Кандидаты» before the answer', () => {
    signIn(['hiring.candidate.view'], RECRUITER);
    hiringServer({
      'GET /candidates': () => new Promise(() => undefined),
      'GET /duplicates': () => list([]),
    });
    renderAt('/hiring/candidates', <HiringSection />);
    expect(screen.getByRole('heading', { name: 'Кандидаты' })).toBeInTheDocument();
  });
});

describe('filters in force', () => {
  it('keeps a tag filter removable where the list is shortened', async () => {
    mount('/hiring/candidates?f.tag=%D0%9F%D0%B5%D1%80%D0%BC%D1%8C&f.status=new', [row(1)]);
    expect(await screen.findByText('Только с меткой «Пермь»')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Отбор: этап, метка «Пермь»' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Снять' }));
    await waitFor(() =>
      expect(screen.getByTestId('адрес')).toHaveTextContent(/^\/hiring\/candidates\?f\.status=new$/),
    );
  });

  it('calls an empty list by a city from a link a filtered one', async () => {
    mount('/hiring/candidates?f.city=%D0%A3%D1%84%D0%B0', []);
    expect(await screen.findByText('Под этот отбор кандидатов нет')).toBeInTheDocument();
  });

  it('says the funnel is empty when nothing filters it', async () => {
    mount('/hiring/candidates', [], 0, ['hiring.candidate.view', 'hiring.candidate.edit']);
    expect(await screen.findByText('В воронке пока никого нет')).toBeInTheDocument();
    expect(screen.queryByRole('link', { name: 'Новый кандидат' })).not.toBeInTheDocument();
  });
});

describe('rows', () => {
  it.each([
    [
      'an exact match first, then city and phone',
      { blacklist_result: 'exact' as const },
      'точное совпадение · Пермь · +7 912 000-11-22',
    ],
    [
      'a possible match',
      { blacklist_result: 'possible' as const },
      'возможное совпадение · Пермь · +7 912 000-11-22',
    ],
    ['nothing said for a clear check', { blacklist_result: 'clear' as const }, 'Пермь · +7 912 000-11-22'],
    [
      'no city and no phone in words',
      { city: null, phone_normalized: null },
      'город не указан · телефона нет',
    ],
  ])('%s', (_name, over, text) => {
    expect(подписьКандидата(row(1, over))).toBe(text);
  });

  it('keeps the whole search of the screen and marks the open card', async () => {
    mount('/hiring/candidates/r/c2?f.status=new&p=cand-note:c2', [row(1), row(2)], 2, [
      'hiring.candidate.view',
      'hiring.candidate.edit',
    ]);
    const link = await screen.findByRole('link', { name: /Кандидат 1/ });
    expect(link).toHaveAttribute('href', '/hiring/candidates/r/c1?f.status=new&p=cand-note:c2');
    expect(screen.getAllByRole('link', { name: /Кандидат 2/ })[0]).toHaveAttribute('aria-current', 'true');
    expect(screen.getByRole('link', { name: 'Новый кандидат' })).toHaveAttribute(
      'href',
      '/hiring/candidates/r/c2?f.status=new&p=cand-note:c2,new-candidate:new',
    );
  });
});
