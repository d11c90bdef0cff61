// Posts: the new post (the hours sent as decimal text, the guards a number field from one by whole
// guards and refused unless a whole number of at least one, the warning while typing, a second press refused while pending, the card opened
// after success), the post edit (an incomplete link, the category cleared to null, a save that
// refreshes the site's posts, norm and staffing) and the post card.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useNormQuery, usePostsQuery, useStaffingQuery } from '@/shared/org/queries';
import { deferred, list } from '@test/unit/answers';
import { scriptedServer } from '@test/unit/fetch';
import { named, press, typeInto } from '@test/unit/presses';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { PostCard } from '../card/PostCard';
import { EDIT, norm, post, site } from '../test-kit';
import { EditPostPanel } from './EditPostPanel';
import { NewPostPanel, УЖЕ_ИДЁТ } from './NewPostPanel';
import { ХОТЯ_БЫ_ОДИН, ЧАСЫ_БОЛЬШЕ_НУЛЯ, ЧАСЫ_ЧИСЛОМ } from './PostFields';

afterEach(() => vi.unstubAllGlobals());

const базовые = {
  'GET /api/v1/sites/:id': () => site({ id: 'site-1', name: 'Склад' }),
  'GET /api/v1/post-schedule-types': () => list([{ code: 'day_night', title: 'Сутки через двое' }]),
};

describe('a new post', () => {
  it.each([
    ['0', ХОТЯ_БЫ_ОДИН],
    ['', ХОТЯ_БЫ_ОДИН],
    ['1.5', ХОТЯ_БЫ_ОДИН],
  ])('refuses %j guards', async (guards, text) => {
    signIn(EDIT);
    const server = scriptedServer(базовые);
    renderAt('/sites/objects', <NewPostPanel id="site-1" onClose={() => undefined} />);
    typeInto('Название поста', 'КПП');
    typeInto('Одновременно охранников', guards);
    press('Создать пост');
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(server.callsTo('POST /api/v1/sites/:id/posts')).toHaveLength(0);
  });

  it('offers the guards as a number field from one by whole guards (its arrows once gave 0 and 0.5)', () => {
    signIn(EDIT);
    scriptedServer(базовые);
    renderAt('/sites/objects', <NewPostPanel id="site-1" onClose={() => undefined} />);
    const guards = screen.getByLabelText(named('Одновременно охранников'));
    expect(guards).toHaveAttribute('type', 'number');
    expect(guards).toHaveAttribute('min', '1');
    expect(guards).toHaveAttribute('step', '1');
  });

  it.each([
    ['abc', ЧАСЫ_ЧИСЛОМ],
    ['1e2', ЧАСЫ_ЧИСЛОМ],
    ['0', ЧАСЫ_БОЛЬШЕ_НУЛЯ],
    ['0,0', ЧАСЫ_БОЛЬШЕ_НУЛЯ],
  ])('refuses %j hours', async (hours, text) => {
    signIn(EDIT);
    const server = scriptedServer(базовые);
    renderAt('/sites/objects', <NewPostPanel id="site-1" onClose={() => undefined} />);
    typeInto('Название поста', 'КПП');
    typeInto('Часов в сутки', hours);
    press('Создать пост');
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(server.callsTo('POST /api/v1/sites/:id/posts')).toHaveLength(0);
  });

  it('warns about 63,5 hours for two guards, sends "63.5" once, and opens the site card on its posts', async () => {
    signIn(EDIT);
    const answer = deferred();
    const server = scriptedServer({
      ...базовые,
      'POST /api/v1/sites/:id/posts': () => answer.promise,
    });
    renderAt(
      '/sites/posts?f.site=site-1&p=new-post:site-1',
      <NewPostPanel id="site-1" onClose={() => undefined} />,
    );
    expect(await screen.findByText('Объект: Склад')).toBeInTheDocument();
    typeInto('Название поста', '  Периметр ');
    typeInto('Часов в сутки', '63,5');
    typeInto('Одновременно охранников', '2');
    expect(
      screen.getByText(/63,5 часа в сутки при 2 охранниках.*Создать пост это не мешает: решать вам\./),
    ).toBeInTheDocument();
    press('Создать пост');
    press('Создаём пост…');
    expect(await screen.findByText(УЖЕ_ИДЁТ)).toBeInTheDocument();
    answer.resolve(post({ id: 'p-9', hours: '63.5' }));
    await waitFor(() => expect(address()).toBe('/sites/objects/r/site-1?f.site=site-1&tab=posts'));
    const sent = server.callsTo('POST /api/v1/sites/:id/posts');
    expect(sent).toHaveLength(1);
    expect(sent[0]!.key).toBeTruthy();
    expect(sent[0]!.body).toEqual({
      name: 'Периметр',
      hours_per_day: '63.5',
      required_guard_category: null,
      schedule_type: null,
      simultaneous_guards: 2,
    });
  });
});

describe('the post edit', () => {
  it('says what a link holding one id lacks', () => {
    signIn(EDIT);
    scriptedServer({});
    renderAt('/sites/objects', <EditPostPanel id="site-1" onClose={() => undefined} />);
    expect(screen.getByText('Ссылка на правку поста неполная')).toBeInTheDocument();
  });

  /** Keeps the site's norm and staffing on screen, as the card's tabs do. */
  function Neighbours() {
    useNormQuery('site-1', 2026, 8);
    useStaffingQuery('site-1');
    usePostsQuery('site-1');
    return null;
  }

  it("sends the cleared category as null and refreshes the site's posts, norm and staffing", async () => {
    signIn(EDIT);
    const record = post({
      id: 'p-1',
      name: 'КПП',
      hours: '24.00',
      required_guard_category: 5,
      schedule_type: 'day_night',
    });
    const server = scriptedServer({
      ...базовые,
      'GET /api/v1/sites/:id/posts': () => list([record]),
      'GET /api/v1/sites/:id/norm': () => norm(),
      'GET /api/v1/sites/:id/staffing': () => ({ site_id: 'site-1', required: 1, assigned: 1 }),
      'PATCH /api/v1/sites/:id/posts/:postId': () => record,
    });
    const closed = vi.fn();
    renderAt(
      '/sites/objects',
      <>
        <Neighbours />
        <EditPostPanel id="site-1/p-1" onClose={closed} />
      </>,
    );
    expect(await screen.findByDisplayValue('24.00')).toBeInTheDocument();
    await waitFor(() => expect(server.callsTo('GET /api/v1/sites/:id/norm')).toHaveLength(1));
    fireEvent.click(screen.getByRole('combobox', { name: named('Требуемый разряд') }));
    fireEvent.click(await screen.findByRole('option', { name: 'Разряд не важен' }));
    press('Сохранить');
    await waitFor(() => expect(closed).toHaveBeenCalled());
    expect(server.callsTo('PATCH /api/v1/sites/:id/posts/:postId')[0]!.body).toEqual({
      name: 'КПП',
      hours_per_day: '24.00',
      required_guard_category: null,
      schedule_type: 'day_night',
      simultaneous_guards: 1,
      is_active: true,
    });
    await waitFor(() => {
      expect(server.callsTo('GET /api/v1/sites/:id/posts')).toHaveLength(2);
      expect(server.callsTo('GET /api/v1/sites/:id/norm')).toHaveLength(2);
      expect(server.callsTo('GET /api/v1/sites/:id/staffing')).toHaveLength(2);
    });
  });
});

describe('the post card', () => {
  const route = { view: 'posts' as const, rowId: 'p-1', search: { filters: { site: 'site-1' }, panels: [] } };

  it.each([
    [
      'the schedule code when the server sends no title',
      { schedule_type: 'rotation_30', schedule_type_title: null },
      'rotation_30',
    ],
    [
      'the missing text with neither',
      { schedule_type: null, schedule_type_title: null },
      'режим не задан: график смен по этому посту не построится',
    ],
  ])('shows %s', async (_name, fields, text) => {
    signIn(EDIT);
    scriptedServer({ 'GET /api/v1/sites/:id/posts': () => list([post({ id: 'p-1', ...fields })]) });
    renderAt('/sites/posts/r/p-1?f.site=site-1', <PostCard postId="p-1" siteId="site-1" route={route} />);
    expect(await screen.findByText(text)).toBeInTheDocument();
  });

  it('puts the whole warning first for hours beyond the guards', async () => {
    signIn(EDIT);
    scriptedServer({ 'GET /api/v1/sites/:id/posts': () => list([post({ id: 'p-1', hours: '36' })]) });
    renderAt('/sites/posts/r/p-1?f.site=site-1', <PostCard postId="p-1" siteId="site-1" route={route} />);
    expect(await screen.findByText(/^36 часов в сутки при одном охраннике/)).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Править' })).toHaveAttribute(
      'href',
      '/sites/posts/r/p-1?f.site=site-1&p=post-edit:site-1%2Fp-1',
    );
  });
});
