// Vacancies of a job-board account: what an ad's block offers by its state and number, the one
// placing and one status request for the whole list, the upload file's note, the new draft's body,
// and the bulk edit: preview first, one apply, never a second apply after an applied answer, no
// preview while an apply travels, and a re-read of the list only after something was applied.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { deferred, list } from '@test/unit/answers';
import { press, refusalIn } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { BulkEditOut, BulkEditRow } from '../api/platform';
import { ждёмПроверку, итогФайла, НЕТ_ПРАВА_МЕНЯТЬ, УЖЕ_УХОДИТ, VacanciesTab } from '../card/VacanciesTab';
import {
  BulkEditPanel,
  итогПравки,
  НЕЧЕГО_МЕНЯТЬ,
  ПРЕДПРОСМОТР_ПОСЛЕ,
  телоПравки,
} from '../panels/BulkEditPanel';
import { NewVacancyPanel, НУЖЕН_ГОРОД, НУЖЕН_ТЕКСТ, НУЖНО_НАЗВАНИЕ } from '../panels/NewVacancyPanel';
import { hiringServer, RECRUITER } from '../test-kit';
import { accountOut, credentialOut, vacancyOut as vacancy } from '../test-records';

afterEach(() => vi.unstubAllGlobals());

const VIEW = 'hiring.avito.view';
const PUBLISH = 'hiring.avito.publish';
const type = (label: RegExp, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });

const account = accountOut({
  credentials: [
    credentialOut('company', { configured: true, token_alive: true }),
    credentialOut('employee', { kind_title: 'Ключ менеджера', configured: true, token_alive: true }),
  ],
  can_message: true,
  can_publish: true,
});

const route = {
  view: 'accounts' as const,
  rowId: 'acc-1',
  search: { filters: {}, panels: [], tab: 'vacancies' },
};
const block = (id: string) => within(document.querySelector(`[data-вакансия="${id}"]`) as HTMLElement);

describe('the words of the vacancies', () => {
  it.each([
    [
      { state: 'draft' as const, external_id: '331' },
      'черновик на площадку не уходил — проверять пока нечего',
    ],
    [
      { state: 'publishing' as const, external_id: null },
      'объявление уходит на площадку, номера от неё ещё нет',
    ],
    [
      { state: 'published' as const, external_id: '331' },
      'площадка объявление приняла, решение проверки придёт позже',
    ],
  ])('no moderation decision yet: %j', (v, words) => {
    expect(ждёмПроверку(v)).toBe(words);
  });

  it.each([
    [
      { total: 10, меняется: 7, с_помехой: 3, применено: 0, применяли: false },
      'Под отбор попало 10, изменится 7. Не пройдёт 3 — причины ниже.',
    ],
    [
      { total: 3, меняется: 3, с_помехой: 0, применено: 0, применяли: false },
      'Под отбор попало 3, изменится 3.',
    ],
    [
      { total: 10, меняется: 7, с_помехой: 3, применено: 7, применяли: true },
      'Изменено 7 из 10. Не пройдёт 3 — причины ниже.',
    ],
  ])('the bulk edit result %j', (r, words) => {
    expect(итогПравки(r)).toBe(words);
  });

  it('the bulk edit body: trimmed or null, the replacement as typed and only with a search', () => {
    expect(
      телоПравки(
        'acc-1',
        { city: ' Пермь ', find: ' 60/30 ', replace: ' 45/45 ', title: '', workplace: ' ' },
        false,
      ),
    ).toEqual({
      account_id: 'acc-1',
      vacancy_ids: null,
      city: 'Пермь',
      title: null,
      body: null,
      workplace: null,
      find: '60/30',
      replace: ' 45/45 ',
      apply: false,
    });
    expect(
      телоПравки('acc-1', { city: '', find: '  ', replace: '45/45', title: 'Новый', workplace: '' }, true),
    ).toMatchObject({
      find: null,
      replace: null,
      title: 'Новый',
      apply: true,
    });
  });

  it('the upload file note', () => {
    expect(итогФайла(0)).toBe('Файл собран пустым: у записи нет черновиков, которые в него попали бы.');
    expect(итогФайла(2)).toBe('Файл собран, в него попало 2\u00a0вакансии.');
  });
});

describe('the vacancies tab', () => {
  it('offers by state and number, and one placing request serves the whole list', async () => {
    signIn([VIEW, PUBLISH], RECRUITER);
    const placing = deferred<{ status: number; json: unknown }>();
    const service = hiringServer({
      'GET /vacancies': () =>
        list([
          vacancy('v-1'),
          vacancy('v-2', { title: 'Старший смены' }),
          vacancy('v-3', { state: 'publishing', state_title: 'Отправляется' }),
          vacancy('v-4', {
            state: 'published',
            state_title: 'Размещена',
            external_id: '3312004512',
            published_at: '2026-08-10T09:00:00Z',
            moderation_status_title: 'Одобрено',
            workplace: 'Склад',
          }),
        ]),
      'POST /vacancies/:id/publish': () => placing.promise,
    });
    renderAt('/hiring/accounts/r/acc-1?tab=vacancies', <VacanciesTab account={account} route={route} />);
    await screen.findByRole('heading', { name: '4\u00a0вакансии' });
    expect(service.callsTo('GET /vacancies')[0]!.query.get('account_id')).toBe('acc-1');

    expect(block('v-3').queryAllByRole('button')).toHaveLength(0);
    expect(
      block('v-3').getByText('объявление уходит на площадку, номера от неё ещё нет'),
    ).toBeInTheDocument();
    expect(
      block('v-4')
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(['Обновить статусы']);
    expect(block('v-4').getByText('номер объявления на площадке: 3312004512')).toBeInTheDocument();
    expect(block('v-4').getByText('Ключ менеджера')).toBeInTheDocument();
    expect(
      block('v-1')
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(['Разместить']);

    fireEvent.click(block('v-1').getByRole('button', { name: 'Разместить' }));
    await block('v-1').findByRole('button', { name: 'Отправляем…' });
    fireEvent.click(block('v-2').getByRole('button', { name: 'Разместить' }));
    expect(block('v-2').getByRole('status')).toHaveTextContent(УЖЕ_УХОДИТ);
    expect(service.callsTo('POST /vacancies/:id/publish').map((s) => s.path)).toEqual([
      '/api/v1/hiring/vacancies/v-1/publish',
    ]);
    await act(async () =>
      placing.resolve({
        status: 409,
        json: { code: 'duplicate_ad', message: 'Такой же текст уже стоит в городе Пермь' },
      }),
    );
    await block('v-1').findByText('Такой же текст уже стоит в городе Пермь');
    expect(block('v-2').queryByText(/Такой же текст/)).toBeNull();
  });

  it('builds the upload file and tells an empty one with its address; refuses in words without the right', async () => {
    signIn([VIEW, PUBLISH], RECRUITER);
    const service = hiringServer({
      'GET /vacancies': () => list([]),
      'POST /vacancies/bulk-uploads': () => ({
        id: 'upl-1',
        account_id: 'acc-1',
        state: 'built',
        feed_url: 'https://zarn.example/feeds/acc-1/vacancies.xml',
        vacancy_count: 0,
      }),
    });
    renderAt('/hiring/accounts/r/acc-1?tab=vacancies', <VacanciesTab account={account} route={route} />);
    await screen.findByText('У этой записи нет ни одной вакансии');
    press('Собрать файл выгрузки');
    await screen.findByText(итогФайла(0));
    expect(screen.getByText('https://zarn.example/feeds/acc-1/vacancies.xml')).toBeInTheDocument();
    expect(service.callsTo('POST /vacancies/bulk-uploads')[0]!.query.get('account_id')).toBe('acc-1');

    act(() => signIn([VIEW], RECRUITER));
    press('Изменить у всех');
    expect(refusalIn()).toHaveTextContent(НЕТ_ПРАВА_МЕНЯТЬ);
    expect(screen.getByTestId('адрес').textContent).not.toContain('bulk-edit');
  });
});

describe('the new-vacancy panel', () => {
  it('shows every missing field at once, then sends trimmed texts with the employee key and one key', async () => {
    signIn([VIEW, PUBLISH], RECRUITER);
    let calls = 0;
    const service = hiringServer({
      'GET /accounts': () => list([account]),
      'POST /vacancies': () =>
        ++calls === 1
          ? {
              status: 409,
              json: {
                code: 'duplicate_ad',
                message: 'Такой же текст уже стоит в городе Пермь',
                next_action: 'Укажите место работы',
              },
            }
          : vacancy('v-9'),
    });
    const onClose = vi.fn();
    renderAt('/hiring/candidates', <NewVacancyPanel accountId="acc-1" onClose={onClose} />);
    press('Сохранить черновик');
    for (const text of [НУЖНО_НАЗВАНИЕ, НУЖЕН_ТЕКСТ, НУЖЕН_ГОРОД])
      expect(screen.getByText(text)).toBeInTheDocument();
    expect(service.callsTo('POST /vacancies')).toHaveLength(0);

    type(/^Название вакансии/, ' Охранник ');
    type(/^Текст объявления/, ' Вахта 60/30 ');
    type(/^Город/, ' Пермь ');
    type(/^Место работы/, '   ');
    press('Сохранить черновик');
    await screen.findByText('Такой же текст уже стоит в городе Пермь');
    expect(screen.getByText('Укажите место работы')).toBeInTheDocument();
    press('Сохранить черновик');
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    const sent = service.callsTo('POST /vacancies');
    expect(sent[0]!.body).toEqual({
      account_id: 'acc-1',
      title: 'Охранник',
      body: 'Вахта 60/30',
      city: 'Пермь',
      region: null,
      workplace: null,
      key_kind: 'employee',
    });
    expect(sent[1]!.key).toBe(sent[0]!.key);
  });
});

const row = (i: number, over: Partial<BulkEditRow> = {}): BulkEditRow => ({
  id: `v-${i}`,
  title: `Охранник ${i}`,
  city: 'Пермь',
  state: 'published',
  было: 'Вахта 60/30',
  станет: 'Вахта 45/45',
  меняется: true,
  помеха: null,
  применено: false,
  ...over,
});

const answer = (applied: boolean, obstacles: number): BulkEditOut => {
  const items = Array.from({ length: 10 }, (_, i) =>
    row(i, i < obstacles ? { помеха: 'Такой же текст уже стоит в городе Пермь' } : { применено: applied }),
  );
  return {
    items,
    total: 10,
    меняется: 10 - obstacles,
    с_помехой: obstacles,
    применено: applied ? 10 - obstacles : 0,
    применяли: applied,
  };
};

describe('the bulk edit', () => {
  const renderBoth = (onClose = vi.fn()) =>
    renderAt(
      '/hiring/accounts/r/acc-1?tab=vacancies&p=bulk-edit:acc-1',
      <>
        <VacanciesTab account={account} route={route} />
        <BulkEditPanel accountId="acc-1" onClose={onClose} />
      </>,
    );

  it('refuses a city alone and sends nothing', async () => {
    signIn([VIEW, PUBLISH], RECRUITER);
    const service = hiringServer({ 'GET /vacancies': () => list([]) });
    renderBoth();
    type(/^Только город/, 'Пермь');
    press('Посмотреть, что получится');
    expect(refusalIn()).toHaveTextContent(НЕЧЕГО_МЕНЯТЬ);
    expect(service.callsTo('POST /vacancies/bulk-edit')).toHaveLength(0);
  });

  it('preview, a changed field drops it, preview again, apply with obstacles stays and offers no second apply', async () => {
    signIn([VIEW, PUBLISH], RECRUITER);
    const service = hiringServer({
      'GET /vacancies': () => list([]),
      'POST /vacancies/bulk-edit': (s) => answer((s.body as { apply: boolean }).apply, 3),
    });
    renderBoth();
    await screen.findByText('У этой записи нет ни одной вакансии');
    type(/^Найти в тексте/, '60/30');
    type(/^Заменить на/, '45/45');
    press('Посмотреть, что получится');
    await screen.findByText('Под отбор попало 10, изменится 7. Не пройдёт 3 — причины ниже.');
    expect(document.querySelectorAll('[data-помеха]')).toHaveLength(3);
    expect(document.querySelectorAll('[data-перемена]')).toHaveLength(5);
    expect(document.querySelector('[data-перемена] s')).toHaveTextContent('Вахта 60/30');
    expect(screen.getByRole('button', { name: 'Применить к 7' })).toBeInTheDocument();

    type(/^Новый заголовок/, 'Охранник, вахта');
    expect(screen.queryByText(/Под отбор попало/)).toBeNull();
    expect(screen.queryByRole('button', { name: /^Применить/ })).toBeNull();

    press('Посмотреть, что получится');
    await screen.findByRole('button', { name: 'Применить к 7' });
    press('Применить к 7');
    await screen.findByText('Изменено 7 из 10. Не пройдёт 3 — причины ниже.');
    expect(screen.queryByRole('button', { name: /^Применить/ })).toBeNull();
    const sent = service
      .callsTo('POST /vacancies/bulk-edit')
      .map((s) => s.body as { apply: boolean; title: string | null });
    expect(sent.map((b) => [b.apply, b.title])).toEqual([
      [false, null],
      [false, 'Охранник, вахта'],
      [true, 'Охранник, вахта'],
    ]);
    expect(sent[2]).toEqual({ ...sent[1], apply: true });
    await waitFor(() => expect(service.callsTo('GET /vacancies')).toHaveLength(2));
  });

  it('refuses a preview while the apply travels; a clean apply closes and re-reads the list, a preview never does', async () => {
    signIn([VIEW, PUBLISH], RECRUITER);
    const applying = deferred<{ status: number; json: unknown }>();
    const service = hiringServer({
      'GET /vacancies': () => list([]),
      'POST /vacancies/bulk-edit': (s) =>
        (s.body as { apply: boolean }).apply ? applying.promise : answer(false, 0),
    });
    const onClose = vi.fn();
    renderBoth(onClose);
    await screen.findByText('У этой записи нет ни одной вакансии');
    type(/^Новое место работы/, 'Склад на Промышленной');
    press('Посмотреть, что получится');
    await screen.findByText('Под отбор попало 10, изменится 10.');
    expect(service.callsTo('GET /vacancies')).toHaveLength(1);

    press('Применить к 10');
    await screen.findByRole('button', { name: 'Меняем…' });
    press('Посмотреть, что получится');
    expect(refusalIn()).toHaveTextContent(ПРЕДПРОСМОТР_ПОСЛЕ);
    press('Меняем…');
    expect(service.callsTo('POST /vacancies/bulk-edit')).toHaveLength(2);
    await act(async () => applying.resolve({ status: 200, json: answer(true, 0) }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    await waitFor(() => expect(service.callsTo('GET /vacancies')).toHaveLength(2));
  });
});
