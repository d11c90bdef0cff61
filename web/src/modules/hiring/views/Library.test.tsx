// The phrase library: grouping by the script (a step outside it last, without the new-phrase
// action), the menu's heading cut at a space, the origin line, the menu items by status, the
// in-row editor (blank refused, 2000 characters, the note on an approved phrase, the status kept),
// approval refused without the right and while another decision is pending, deleting through its
// question, and the new-phrase panel: a fixed step, a chosen one, all field errors at once, the
// body it sends and one draft on a double press.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import { deferred, list } from '@test/unit/answers';
import type { Routes } from '@test/unit/fetch';
import { named, press } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { LibraryEntry, ScriptStep } from '../api/dialogs';
import {
  NewPhrasePanel,
  НАПИШИТЕ_ТЕКСТ,
  ВЫБЕРИТЕ_ШАГ,
  ШАГА_НЕТ,
  УЖЕ_СОХРАНЯЕТСЯ,
} from '../panels/NewPhrasePanel';
import { hiringServer, RECRUITER } from '../test-kit';
import {
  LibraryView,
  БЕЗ_ВТОРОГО_УТВЕРЖДЕНИЯ,
  началоФразы,
  нетПраваРешать,
  погруппам,
  происхождение,
  РЕШЕНИЕ_УХОДИТ,
} from './LibraryView';
import { libraryEntry as phrase } from '../test-records';

afterEach(() => vi.unstubAllGlobals());

const OPERATE = ['hiring.assistant.view', 'hiring.assistant.operate'];
const CONFIGURE = [...OPERATE, 'hiring.assistant.configure'];

const step = (code: string, order_no: number, title: string): ScriptStep => ({
  code,
  order_no,
  title,
  slot_code: null,
  is_required: true,
  skip_if_known: false,
  is_active: true,
});
const SCRIPT = [
  step('greeting', 1, 'Приветствие'),
  step('vahta', 2, 'Готовность к вахте'),
  step('pay', 6, 'Оплата'),
];

function serve(items: LibraryEntry[], extra: Routes = {}) {
  return hiringServer({
    'GET /library': () => list(items),
    'GET /assistant/script': () => list(SCRIPT),
    'GET /platform/accounts': () => list([]),
    ...extra,
  });
}

const openLibrary = (search = '') =>
  renderAt(
    `/hiring/library${search}`,
    <LibraryView route={{ view: 'library', search: parseSearch(search) }} />,
  );

const rowOf = (id: string) => document.querySelector<HTMLElement>(`[data-формулировка="${id}"]`)!;
const openMenu = async (id: string) => {
  fireEvent.click(within(rowOf(id)).getByRole('button', { name: 'Ещё' }));
  return screen.findByRole('dialog');
};

describe('the words of the library', () => {
  it('groups by the script, equal places by code, and a step outside it last', () => {
    const groups = погруппам(
      [
        phrase({ id: 'a', step_code: 'old_step' }),
        phrase({ id: 'b', step_code: 'pay' }),
        phrase({ id: 'c', step_code: 'vahta' }),
        phrase({ id: 'd', step_code: 'pay' }),
        phrase({ id: 'e', step_code: 'another_old' }),
      ],
      SCRIPT,
    );
    expect(groups.map((g) => [g.title, g.known, g.items.map((e) => e.id)])).toEqual([
      ['Готовность к вахте', true, ['c']],
      ['Оплата', true, ['b', 'd']],
      ['Шаг вне сценария: another_old', false, ['e']],
      ['Шаг вне сценария: old_step', false, ['a']],
    ]);
  });

  it.each([
    ['a short text whole, spaces folded', '  Какой  у вас\nразряд? ', 'Какой у вас разряд?'],
    [
      'sixty characters cut at the last space before the 48th',
      'Проживание и питание на вахте за счёт компании, проезд тоже оплатим',
      'Проживание и питание на вахте за счёт компании,…',
    ],
    ['no usable space cuts at 48', 'а'.repeat(60), `${'а'.repeat(48)}…`],
  ])('menu heading: %s', (_name, text, heading) => {
    expect(началоФразы(text)).toBe(heading);
  });

  it.each([
    [
      'approved and sent',
      phrase(),
      'Вопрос · завёл Морозова Ирина · утвердил Волков Дмитрий, 05.07.2026 · отправлена 3 раза · общая для всех записей',
    ],
    [
      'a draft of an account, never sent, author unknown',
      phrase({
        status: 'draft',
        approved_by_name: null,
        approved_at: null,
        usage_count: 0,
        author_name: ' ',
        account_id: 'acc-1',
        kind: 'custom',
      }),
      'custom · кто завёл — не записано · ещё не утверждена · ни разу не отправлялась',
    ],
    [
      'approved without a readable date',
      phrase({ approved_at: 'вчера', usage_count: 5 }),
      'Вопрос · завёл Морозова Ирина · утвердил Волков Дмитрий · отправлена 5 раз · общая для всех записей',
    ],
  ])('origin: %s', (_name, e, line) => {
    expect(происхождение(e)).toBe(line);
  });
});

describe('the library view', () => {
  it('draws the groups, the menus by status and no new phrase on a step outside the script', async () => {
    signIn(CONFIGURE, RECRUITER);
    serve([
      phrase({ id: 'draft', status: 'draft', status_title: 'Черновик', approved_by_name: null }),
      phrase({ id: 'approved' }),
      phrase({
        id: 'retired',
        status: 'retired',
        status_title: 'Выведена из обращения',
        step_code: 'old_step',
      }),
    ]);
    openLibrary();
    expect(await screen.findByRole('heading', { name: '3\u00a0формулировки' })).toBeInTheDocument();
    const вне = screen.getByRole('list', { name: 'Шаг вне сценария: old_step' }).closest('section')!;
    expect(within(вне).queryByRole('link', { name: 'Формулировка' })).toBeNull();
    const вахта = screen.getByRole('list', { name: 'Готовность к вахте' }).closest('section')!;
    expect(within(вахта).getByRole('link', { name: 'Формулировка' })).toHaveAttribute(
      'href',
      '/hiring/library?p=new-phrase:vahta',
    );
    expect(screen.getByRole('link', { name: 'Новая формулировка' })).toHaveAttribute(
      'href',
      '/hiring/library?p=new-phrase:new',
    );
    const items = async (id: string) => {
      const menu = await openMenu(id);
      const names = within(menu)
        .getAllByRole('button')
        .map((b) => b.textContent);
      fireEvent.keyDown(menu, { key: 'Escape' });
      await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
      return names;
    };
    expect(await items('draft')).toEqual(['Утвердить', 'Вывести из обращения', 'Убрать']);
    expect(await items('approved')).toEqual(['Вывести из обращения', 'Убрать']);
    expect(await items('retired')).toEqual(['Убрать']);
  });

  it('hints at no approved phrase only without a status filter', async () => {
    signIn(OPERATE, RECRUITER);
    serve([phrase({ status: 'draft', status_title: 'Черновик', approved_by_name: null })]);
    const { unmount } = openLibrary();
    expect(await screen.findByText(/Утверждённых формулировок нет ни одной/)).toBeInTheDocument();
    unmount();
    openLibrary('?f.status=draft');
    await screen.findByRole('heading', { name: '1\u00a0формулировка' });
    expect(screen.queryByText(/Утверждённых формулировок нет ни одной/)).toBeNull();
  });

  it('edits in the row: blank refused, 2000 characters, the note on an approved phrase, the text sent as typed', async () => {
    signIn(OPERATE, RECRUITER);
    const service = serve([phrase()], {
      'PATCH /library/:id': (s) => phrase({ text: (s.body as { text: string }).text }),
    });
    openLibrary();
    await screen.findByRole('heading', { name: '1\u00a0формулировка' });
    press('Изменить');
    const поле = screen.getByLabelText('Текст формулировки');
    expect(поле).toHaveAttribute('maxlength', '2000');
    expect(screen.getByText(new RegExp(БЕЗ_ВТОРОГО_УТВЕРЖДЕНИЯ.slice(0, 40)))).toBeInTheDocument();
    fireEvent.change(поле, { target: { value: '   ' } });
    press('Сохранить');
    expect(screen.getByText(НАПИШИТЕ_ТЕКСТ)).toBeInTheDocument();
    expect(service.callsTo('PATCH /library/:id')).toHaveLength(0);
    fireEvent.change(поле, { target: { value: 'Вахта 60/30,\nжильё за счёт компании.' } });
    press('Сохранить');
    await waitFor(() => expect(screen.queryByLabelText('Текст формулировки')).toBeNull());
    expect(service.callsTo('PATCH /library/:id').map((s) => s.body)).toEqual([
      { text: 'Вахта 60/30,\nжильё за счёт компании.' },
    ]);
  });

  it('refuses an approval without the right, and a second decision while one is pending', async () => {
    signIn(OPERATE, RECRUITER);
    const drafts = [
      phrase({ id: 'd1', status: 'draft', status_title: 'Черновик', approved_by_name: null }),
      phrase({ id: 'd2', status: 'draft', status_title: 'Черновик', approved_by_name: null }),
    ];
    const held = deferred<{ status: number; json: unknown }>();
    const service = serve(drafts, { 'POST /library/:id/approve': () => held.promise });
    const { unmount } = openLibrary();
    await screen.findByRole('heading', { name: '2\u00a0формулировки' });
    fireEvent.click(within(await openMenu('d1')).getByRole('button', { name: 'Утвердить' }));
    expect(within(rowOf('d1')).getByText(нетПраваРешать('Утверждать формулировки'))).toBeInTheDocument();
    expect(service.calls.filter((s) => s.method === 'POST')).toHaveLength(0);
    unmount();

    signIn(CONFIGURE, RECRUITER);
    openLibrary();
    await screen.findByRole('heading', { name: '2\u00a0формулировки' });
    fireEvent.click(within(await openMenu('d1')).getByRole('button', { name: 'Утвердить' }));
    expect(await within(rowOf('d1')).findByText('Утверждаем…')).toBeInTheDocument();
    fireEvent.click(within(await openMenu('d2')).getByRole('button', { name: 'Вывести из обращения' }));
    expect(within(rowOf('d2')).getByText(РЕШЕНИЕ_УХОДИТ)).toBeInTheDocument();
    expect(service.calls.filter((s) => s.method === 'POST').map((s) => s.path)).toEqual([
      '/api/v1/hiring/library/d1/approve',
    ]);
    await act(async () =>
      held.resolve({ status: 403, json: { code: 'own_draft', message: 'Свой черновик утвердить нельзя' } }),
    );
    expect(await within(rowOf('d1')).findByText('Свой черновик утвердить нельзя')).toBeInTheDocument();
  });

  it('deletes through its question and shows the refusal for a phrase ever sent under its row', async () => {
    signIn(OPERATE, RECRUITER);
    const service = serve([phrase({ id: 'sent' })], {
      'DELETE /library/:id': () => ({
        status: 409,
        json: { code: 'conflict', message: 'Формулировку уже отправляли: на неё ссылается журнал переписки' },
      }),
    });
    openLibrary();
    await screen.findByRole('heading', { name: '1\u00a0формулировка' });
    fireEvent.click(within(await openMenu('sent')).getByRole('button', { name: 'Убрать' }));
    expect(within(rowOf('sent')).getByText('Убрать формулировку насовсем?')).toBeInTheDocument();
    fireEvent.click(within(rowOf('sent')).getByRole('button', { name: 'Да, убрать' }));
    expect(
      await within(rowOf('sent')).findByText(
        'Формулировку уже отправляли: на неё ссылается журнал переписки',
      ),
    ).toBeInTheDocument();
    expect(service.callsTo('DELETE /library/:id')).toHaveLength(1);
  });

  it('says the library is empty with the one new-phrase action, and a filter that emptied it', async () => {
    signIn(OPERATE, RECRUITER);
    serve([]);
    const { unmount } = openLibrary();
    expect(await screen.findByText('Библиотека ответов пуста')).toBeInTheDocument();
    expect(screen.getAllByRole('link', { name: 'Новая формулировка' })).toHaveLength(1);
    unmount();
    openLibrary('?f.step=vahta');
    expect(await screen.findByText('Под этот отбор формулировок нет')).toBeInTheDocument();
    expect(screen.queryByRole('link', { name: 'Новая формулировка' })).toBeNull();
  });
});

describe('the new-phrase panel', () => {
  const servePanel = (create: () => unknown = () => phrase({ status: 'draft' })) =>
    hiringServer({
      'GET /assistant/script': () => list(SCRIPT),
      'GET /platform/accounts': () =>
        list([{ id: 'acc-1', title: 'Основная запись', credentials: [], is_active: true }]),
      'POST /library': () => create(),
    });

  it('shows a fixed step by its title, and says when the script has no such step', async () => {
    signIn(OPERATE, RECRUITER);
    servePanel();
    const { unmount } = renderAt(
      '/hiring/candidates',
      <NewPhrasePanel stepCode="vahta" onClose={() => undefined} />,
    );
    expect(await screen.findByText('Готовность к вахте')).toBeInTheDocument();
    unmount();
    renderAt('/hiring/candidates', <NewPhrasePanel stepCode="old_step" onClose={() => undefined} />);
    expect(await screen.findByText(ШАГА_НЕТ)).toBeInTheDocument();
  });

  it('says every field error at once, then sends the trimmed text as a common draft once', async () => {
    signIn(OPERATE, RECRUITER);
    const held = deferred<{ status: number; json: unknown }>();
    const service = servePanel(() => held.promise);
    const onClose = vi.fn();
    renderAt('/hiring/candidates', <NewPhrasePanel stepCode="new" onClose={onClose} />);
    await screen.findByRole('combobox', { name: named('Шаг разговора') });
    press('Завести черновик');
    expect(screen.getByText(ВЫБЕРИТЕ_ШАГ)).toBeInTheDocument();
    expect(screen.getByText(НАПИШИТЕ_ТЕКСТ)).toBeInTheDocument();
    expect(screen.getByLabelText(named('Текст формулировки'))).toHaveAttribute('maxlength', '2000');
    fireEvent.click(screen.getByRole('combobox', { name: named('Шаг разговора') }));
    fireEvent.click(await screen.findByRole('option', { name: 'Оплата' }));
    fireEvent.change(screen.getByLabelText(named('Текст формулировки')), {
      target: { value: '  Оплата 45/45 за смену.  ' },
    });
    press('Завести черновик');
    fireEvent.click(await screen.findByRole('button', { name: 'Сохраняем…' }));
    expect(screen.getByText(УЖЕ_СОХРАНЯЕТСЯ)).toBeInTheDocument();
    expect(service.callsTo('POST /library').map((s) => s.body)).toEqual([
      { step_code: 'pay', kind: 'question', text: 'Оплата 45/45 за смену.', account_id: null },
    ]);
    await act(async () => held.resolve({ status: 200, json: phrase({ status: 'draft' }) }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
  });

  it('refuses a person without the right to create, sending nothing', async () => {
    signIn(['hiring.assistant.view'], RECRUITER);
    const service = servePanel();
    renderAt('/hiring/candidates', <NewPhrasePanel stepCode="vahta" onClose={() => undefined} />);
    expect(await screen.findByText(/Права заводить формулировки у вас нет/)).toBeInTheDocument();
    press('Завести черновик');
    expect(
      screen.getByText(
        'Заводить формулировки может тот, кто ведёт переписку с соискателями. Право выдаёт администратор системы.',
      ),
    ).toBeInTheDocument();
    expect(service.callsTo('POST /library')).toHaveLength(0);
  });
});
