// The timesheet's bars, note and panel over a scripted server: the four figures in their three
// states, closing an empty month (warned, still closed), the reopening basis, a second press that
// sends nothing, the note saved on leaving the field only when changed and kept as typed through a
// conflict, and the panel of people on
// shift without an assignment (initial ticks, refusals, one request, rows leaving after it).
// (The text matcher folds the no-break spaces.)
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { OnShiftUnassignedOut } from '@/shared/api/endpoints/people';
import { decimalString } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { PENDING_TEXT } from '@/shared/forms';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { итогиТабеля, периодТабеля, сеткаТабеля } from '../test-kit';
import { ClosePeriodBar, НУЖНО_ОСНОВАНИЕ, ПУСТОЙ_ТАБЕЛЬ } from './ClosePeriodBar';
import { НеПопалиВТабель, НИКТО_НЕ_ОТМЕЧЕН, УЖЕ_ПРОДЛЕВАЕМ } from './НеПопалиВТабель';
import {
  ПОКАЗАТЬ_СОХРАНЁННОЕ,
  ПримечанияОбъекта,
  ПРИМЕЧАНИЯ_ВЕДЁТ,
  ТЕКСТ_ОСТАЛСЯ,
} from './ПримечанияОбъекта';
import { БЕЗ_НОРМЫ, БЕЗ_СМЕН, TotalsBar } from './TotalsBar';
import { useGrid, useReadGridAgain, useSetTimesheetNote } from '../queries';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.timesheet.view', 'core.timesheet.edit', 'core.timesheet.close', 'core.timesheet.reopen']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const d = decimalString;
const totals = итогиТабеля;
const period = периодТабеля;
const grid = сеткаТабеля;

function withClient(node: ReactNode) {
  const { wrapper: Provider } = testQueryClient();
  return render(
    <MemoryRouter>
      <Provider>{node}</Provider>
    </MemoryRouter>,
  );
}

const figure = (label: string) => screen.getByText(label).closest('[data-итог]') as HTMLElement;

describe('the totals row', () => {
  it.each([
    ['norm, no shift marked', totals({ has_any_shift: false }), ['720 ч', '—', '—', '—'], БЕЗ_СМЕН],
    [
      'no norm, shifts marked',
      totals({ norm: null, shortfall: null, percent: null }),
      ['—', '707,5 ч', '—', '—'],
      БЕЗ_НОРМЫ,
    ],
    ['everything known', totals(), ['720 ч', '707,5 ч', '12,5 ч', '93,55 %'], null],
  ])('%s', (_, t, values, reason) => {
    render(<TotalsBar totals={t} />);
    const shown = ['Должно быть', 'Вышло', 'Недобор', 'Укомплектованность'].map(
      (l) => within(figure(l)).getByText(/ч$|%$|^—$/).textContent,
    );
    expect(shown).toEqual(values);
    if (reason) expect(screen.getByText(reason)).toBeTruthy();
    else expect(document.querySelector('[data-общая-причина]')).toBeNull();
  });

  it('shows overtime with a minus and the words, not in the alarm colour; a shortfall in it', () => {
    const { rerender } = render(<TotalsBar totals={totals({ shortfall: d('-12.5') })} />);
    const value = within(figure('Недобор')).getByText('−12,5 ч');
    expect(value.className).not.toContain('text-error-base');
    expect(screen.getByText('столько часов переработано')).toBeTruthy();
    rerender(<TotalsBar totals={totals()} />);
    expect(within(figure('Недобор')).getByText('12,5 ч').className).toContain('text-error-base');
    expect(screen.getByText('столько часов не закрыто')).toBeTruthy();
  });

  it('leads to the short days: day 1 of 2, and the press calls the handler', () => {
    const показать = vi.fn();
    render(
      <TotalsBar totals={totals()} проблемныеДни={['2026-10-03', '2026-10-09']} показатьДень={показать} />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Показать день 1 из 2' }));
    expect(показать).toHaveBeenCalledOnce();
  });
});

describe('closing and reopening', () => {
  const CLOSE = 'POST /api/v1/timesheets/site-1/close';
  const REOPEN = 'POST /api/v1/timesheets/site-1/reopen';

  it('warns about an empty month in the dialog and still closes, once for two presses', async () => {
    let release: (v: unknown) => void = () => {};
    server.on(CLOSE, () => new Promise((r) => (release = r)));
    const empty = period({ totals: totals({ has_any_shift: false }) });
    withClient(
      <ClosePeriodBar
        период={empty}
        siteId="site-1"
        месяц={{ year: 2026, month: 10 }}
        строк={3}
        главная={false}
      />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть период' }));
    const dialog = screen.getByRole('dialog', { name: 'Закрыть табель за 10.2026?' });
    expect(within(dialog).getByText(ПУСТОЙ_ТАБЕЛЬ)).toBeTruthy();
    expect(within(dialog).getByText('Объект «Склад «Меридиан»», человек в табеле: 3.')).toBeTruthy();
    const confirm = within(dialog).getByRole('button', { name: 'Закрыть период' });
    fireEvent.click(confirm);
    await within(dialog).findByRole('button', { name: 'Закрываем…' });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Закрываем…' }));
    expect(within(dialog).getByText(PENDING_TEXT)).toBeTruthy();
    expect(server.callsTo(CLOSE)).toHaveLength(1);
    expect(server.callsTo(CLOSE)[0]!.body).toEqual({ version: 7 });
    await act(async () => release(grid({ status: 'closed' })));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });

  it('names the hours and what is missing when shifts are marked', () => {
    withClient(
      <ClosePeriodBar период={period()} siteId="site-1" месяц={{ year: 2026, month: 10 }} строк={3} />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть период' }));
    expect(screen.getByText('Вышло 707,5 из 720, не хватает 12,5.')).toBeTruthy();
  });

  it('refuses a basis of two letters, also among spaces, and sends a trimmed one', async () => {
    server.on(REOPEN, grid());
    const closed = period({ status: 'closed', closed_by_name: 'Белова С. И.' });
    withClient(
      <ClosePeriodBar период={closed} siteId="site-1" месяц={{ year: 2026, month: 10 }} строк={3} />,
    );
    expect(screen.getByText('Закрыт · Белова С. И.')).toBeTruthy();
    const field = screen.getByLabelText('Основание переоткрытия');
    fireEvent.change(field, { target: { value: '  аб  ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Переоткрыть' }));
    expect(screen.getByText(НУЖНО_ОСНОВАНИЕ)).toBeTruthy();
    expect(server.callsTo(REOPEN)).toHaveLength(0);
    fireEvent.change(field, { target: { value: '  ошибка в часах ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Переоткрыть' }));
    await waitFor(() => expect(server.callsTo(REOPEN)).toHaveLength(1));
    expect(server.callsTo(REOPEN)[0]!.body).toEqual({ version: 7, basis: 'ошибка в часах' });
  });

  it('without the rights says who does it and sends nothing', () => {
    signIn(['core.timesheet.view']);
    withClient(
      <ClosePeriodBar период={period()} siteId="site-1" месяц={{ year: 2026, month: 10 }} строк={3} />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'На проверку' }));
    expect(screen.getByText('Отмечает табельщик или финансовый отдел. Попросите их.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть период' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(server.calls).toHaveLength(0);
  });
});

describe('the site note', () => {
  function mount(note: string | null, правится = true) {
    const mutateAsync = vi.fn((body: { note: string | null; version: number }) =>
      Promise.resolve(grid({ note: body.note, version: body.version + 1 })),
    );
    render(
      <ПримечанияОбъекта
        данные={grid({
          note,
          note_author: note ? 'Белова С. И.' : null,
          note_at: note ? '2026-10-20T13:40:00Z' : null,
        })}
        правится={правится}
        запретПричина={null}
        запись={{ mutateAsync }}
      />,
    );
    return { mutateAsync, field: screen.getByLabelText('Примечания по объекту') as HTMLTextAreaElement };
  }

  it.each([
    ['trailing spaces only: nothing is sent', 'Авария 26-го', 'Авария 26-го   ', null],
    ['only spaces remove the note', 'Авария 26-го', '   ', { note: null, version: 7 }],
    [
      'a changed text is sent trimmed',
      'Авария 26-го',
      ' Авария 27-го ',
      { note: 'Авария 27-го', version: 7 },
    ],
  ])('%s', async (_, saved, typed, sent) => {
    const { mutateAsync, field } = mount(saved);
    fireEvent.change(field, { target: { value: typed } });
    expect(mutateAsync).not.toHaveBeenCalled();
    await act(async () => void fireEvent.blur(field));
    if (sent) expect(mutateAsync).toHaveBeenCalledWith(sent);
    else expect(mutateAsync).not.toHaveBeenCalled();
  });

  it('without the right refuses on leaving and puts the saved note back', () => {
    const { mutateAsync, field } = mount('Авария 26-го', false);
    fireEvent.change(field, { target: { value: 'Другое' } });
    fireEvent.blur(field);
    expect(mutateAsync).not.toHaveBeenCalled();
    expect(screen.getByText(ПРИМЕЧАНИЯ_ВЕДЁТ)).toBeTruthy();
    expect(field.value).toBe('Авария 26-го');
  });

  it('text typed while a save travels survives its answer and is saved next with the answer’s version', async () => {
    const NOTE = 'PUT /api/v1/timesheets/site-1/note';
    const GRID = 'GET /api/v1/timesheets/site-1/grid';
    const answers: ((v: unknown) => void)[] = [];
    server.on(NOTE, () => new Promise((r) => answers.push(r)));
    server.on(GRID, grid());
    const { wrapper: Provider } = testQueryClient();
    function Note() {
      const сетка = useGrid('site-1', { year: 2026, month: 10 });
      const запись = useSetTimesheetNote('site-1', { year: 2026, month: 10 });
      if (!сетка.data) return null;
      return <ПримечанияОбъекта данные={сетка.data} правится запретПричина={null} запись={запись} />;
    }
    render(
      <Provider>
        <Note />
      </Provider>,
    );
    const field = (await screen.findByLabelText('Примечания по объекту')) as HTMLTextAreaElement;
    fireEvent.change(field, { target: { value: 'Авария' } });
    fireEvent.blur(field);
    await waitFor(() => expect(server.callsTo(NOTE)).toHaveLength(1));
    fireEvent.change(field, { target: { value: 'Авария на скважине' } });
    fireEvent.blur(field);
    expect(server.callsTo(NOTE)).toHaveLength(1);
    await act(async () => answers[0]!(grid({ note: 'Авария', version: 8 })));
    await waitFor(() => expect(server.callsTo(NOTE)).toHaveLength(2));
    expect(field.value).toBe('Авария на скважине');
    expect(server.callsTo(NOTE).map((c) => c.body)).toEqual([
      { note: 'Авария', version: 7 },
      { note: 'Авария на скважине', version: 8 },
    ]);
    await act(async () => answers[1]!(grid({ note: 'Авария на скважине', version: 9 })));
    await waitFor(() => expect(screen.queryByText('Сохраняем…')).toBeNull());
    expect(field.value).toBe('Авария на скважине');
  });
});

describe('the site note in a conflict', () => {
  const NOTE = 'PUT /api/v1/timesheets/site-1/note';
  const GRID = 'GET /api/v1/timesheets/site-1/grid';
  const МЕСЯЦ = { year: 2026, month: 10 };
  function Note() {
    const сетка = useGrid('site-1', МЕСЯЦ);
    const запись = useSetTimesheetNote('site-1', МЕСЯЦ);
    const перечитать = useReadGridAgain('site-1', МЕСЯЦ);
    if (!сетка.data) return null;
    return (
      <ПримечанияОбъекта
        данные={сетка.data}
        правится
        запретПричина={null}
        запись={запись}
        перечитать={перечитать}
      />
    );
  }

  it('keeps what was typed, reads nothing by itself, shows the other version when asked and saves over it', async () => {
    server.on(GRID, grid({ note: 'Старая заметка', version: 7 }));
    server.on(NOTE, { code: 'conflict', message: 'Табель уже изменили' }, 409);
    withClient(<Note />);
    const field = (await screen.findByLabelText('Примечания по объекту')) as HTMLTextAreaElement;
    fireEvent.change(field, { target: { value: 'Моя длинная заметка' } });
    fireEvent.blur(field);
    expect(await screen.findByText('Табель уже изменили')).toBeTruthy();
    expect(field.value).toBe('Моя длинная заметка');
    expect(server.callsTo(GRID)).toHaveLength(1);

    server.on(
      GRID,
      grid({
        note: 'Чужая заметка',
        note_author: 'Белова С. И.',
        note_at: '2026-10-20T13:40:00Z',
        version: 8,
      }),
    );
    fireEvent.click(screen.getByRole('button', { name: ПОКАЗАТЬ_СОХРАНЁННОЕ }));
    const другая = await screen.findByRole('note');
    expect(другая.textContent).toContain('Чужая заметка');
    expect(другая.textContent).toContain(ТЕКСТ_ОСТАЛСЯ);
    expect(field.value).toBe('Моя длинная заметка');

    server.on(NOTE, (call) => grid({ note: (call.body as { note: string }).note, version: 9 }));
    fireEvent.focus(field);
    fireEvent.blur(field);
    await waitFor(() => expect(server.callsTo(NOTE)).toHaveLength(2));
    expect(server.callsTo(NOTE)[1]!.body).toEqual({ note: 'Моя длинная заметка', version: 8 });
    await waitFor(() => expect(screen.queryByRole('note')).toBeNull());
    expect(field.value).toBe('Моя длинная заметка');
  });

  it('a colleague’s note in a fresh answer never replaces text being typed; a clean field takes it', async () => {
    server.on(GRID, grid({ note: 'Старая заметка', version: 7 }));
    const { client, wrapper: Provider } = testQueryClient();
    render(
      <Provider>
        <Note />
      </Provider>,
    );
    const field = (await screen.findByLabelText('Примечания по объекту')) as HTMLTextAreaElement;
    const ключ = ['timesheet', 'grid', 'site-1', 2026, 10];
    act(() => client.setQueryData(ключ, grid({ note: 'Чужая заметка', version: 8 })));
    await waitFor(() => expect(field.value).toBe('Чужая заметка'));

    fireEvent.change(field, { target: { value: 'Пишу своё' } });
    act(() => client.setQueryData(ключ, grid({ note: 'Третья заметка', version: 9 })));
    expect(await screen.findByRole('note')).toHaveTextContent('Третья заметка');
    expect(field.value).toBe('Пишу своё');
  });
});

describe('people on shift without an assignment', () => {
  const LIST = 'GET /api/v1/assignments/on-shift-unassigned';
  const EXTEND = 'POST /api/v1/assignments/extend/bulk';
  const person = (
    id: string,
    date_to: string,
    extra: Partial<OnShiftUnassignedOut> = {},
  ): OnShiftUnassignedOut => ({
    employee_id: `e-${id}`,
    employee_name: `Человек ${id}`,
    assignment_id: `as-${id}`,
    site_id: 'site-1',
    site_name: 'Склад',
    post_id: 'p',
    post_name: 'КПП',
    date_from: '2026-01-01',
    date_to,
    extend_blocked_reason: null,
    next_action: null,
    ...extra,
  });
  const answer = (items: OnShiftUnassignedOut[]) => ({
    on_date: '2026-10-15',
    items,
    total: items.length,
    sites: 1,
    summary: '',
  });

  beforeEach(() => signIn(['core.timesheet.view', 'core.employee.edit']));

  it('ticks the site’s recent rows once, refuses a second press, and the extended rows leave', async () => {
    const rows = [
      person('recent', '2026-09-20'),
      person('old', '2026-08-10'),
      person('last-day', '2026-10-31'),
    ];
    let extended = false;
    server.on(LIST, () => answer(extended ? rows.slice(1) : rows));
    let release: (v: unknown) => void = () => {};
    server.on(EXTEND, () => new Promise((r) => (release = r)));
    withClient(<НеПопалиВТабель id="2026-10~site-1" />);
    await screen.findByText('Не попали в табель этого месяца: 2 человека');
    expect(server.callsTo(LIST)[0]!.query.get('site_id')).toBe('site-1');
    expect(screen.queryByText('Человек last-day')).toBeNull();
    expect(
      (screen.getByRole('checkbox', { name: 'Отметить: Человек recent' }) as HTMLElement).dataset.state,
    ).toBe('checked');
    expect(
      (screen.getByRole('checkbox', { name: 'Отметить: Человек old' }) as HTMLElement).dataset.state,
    ).toBe('unchecked');
    expect(screen.getByText('Открыть карточку и поставить заново')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: /^Продлить 1.назначение$/ }));
    await screen.findByRole('button', { name: 'Продлеваем…' });
    fireEvent.click(screen.getByRole('button', { name: 'Продлеваем…' }));
    expect(screen.getByText(УЖЕ_ПРОДЛЕВАЕМ)).toBeTruthy();
    expect(server.callsTo(EXTEND)).toHaveLength(1);
    expect(server.callsTo(EXTEND)[0]!.body).toEqual({ assignment_ids: ['as-recent'], date_to: null });

    extended = true;
    await act(async () => release({ extended: 1, skipped: [], summary: 'продлено назначений: 1' }));
    await screen.findByText('Продлено назначений: 1');
    await waitFor(() => expect(screen.queryByText('Человек recent')).toBeNull());
    expect(screen.getByRole('button', { name: 'Продлить отмеченных' })).toBeTruthy();
  });

  it('from the cases queue ticks nobody and refuses to extend nobody; a half-typed date is refused', async () => {
    server.on(
      LIST,
      answer([
        person('a', '2026-09-20'),
        person('b', '2026-09-21', { site_id: 's-2', site_name: 'Терминал' }),
      ]),
    );
    withClient(<НеПопалиВТабель id="all" />);
    await screen.findByText('Люди на вахте без поста: 2 человека на 2 объектах');
    expect(server.callsTo(LIST)[0]!.query.has('site_id')).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: 'Продлить отмеченных' }));
    expect(screen.getByText(НИКТО_НЕ_ОТМЕЧЕН)).toBeTruthy();
    fireEvent.click(screen.getByRole('checkbox', { name: 'Отметить: Человек a' }));
    expect(screen.queryByText(НИКТО_НЕ_ОТМЕЧЕН)).toBeNull();
    fireEvent.change(screen.getByLabelText('По'), { target: { value: '31.10.20' } });
    fireEvent.click(screen.getByRole('button', { name: /^Продлить 1.назначение$/ }));
    expect(screen.getByText(/^Дата набрана не целиком/)).toBeTruthy();
    expect(server.callsTo(EXTEND)).toHaveLength(0);
  });

  it('without the right shows whom to ask and asks nothing', () => {
    signIn(['core.timesheet.view']);
    withClient(<НеПопалиВТабель id="all" />);
    expect(screen.getByText(/^Продлевать назначения могут кадры/)).toBeTruthy();
    expect(server.calls).toHaveLength(0);
  });
});
