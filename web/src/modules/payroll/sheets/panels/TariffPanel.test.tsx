// The tariff panel over a scripted server: a paste fills the fields and says what landed, what was
// not found and what is ambiguous while nothing is sent; a second paste merges over what was
// typed; the write sends the batch once with the basis and the date, a second press while pending
// sends nothing and says so, the skipped items are named after the write and the fields are
// cleared while the basis stays; a refusal keeps every entry; the list's empty and error states.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { IncompleteRateListOut, IncompleteRateOut } from '@/shared/api/endpoints/people';
import { decimalString, type Kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { безТарифа as назначение } from '../test-kit';
import { ТАРИФ_ЗАПИСЫВАЕТСЯ, TariffPanel } from './TariffPanel';
import { ОТКАЗЫ_ТАРИФА } from './вставка-тарифов';

const СПИСОК = 'GET /api/v1/assignments/incomplete-rate';
const ЗАПИСЬ = 'POST /api/v1/assignments/rate-changes/bulk';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.payroll.view', 'core.rate.edit']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const список = (items: IncompleteRateOut[]): IncompleteRateListOut => ({
  year: 2026,
  month: 7,
  items,
  total: items.length,
  employees: items.length,
  sites: 1,
  summary: `Тариф не заполнен у ${items.length} назначений`,
});

const строки = [
  назначение('a1', 'Ершов Николай'),
  назначение('a2', 'Белкин Дмитрий', {
    hours_fact: null,
    suggested_period_amount: 6_000_000 as Kopecks,
    suggested_norm_hours: decimalString('360'),
  }),
  назначение('a3', 'Смирнов Иван'),
  назначение('a4', 'Смирнов Игорь'),
];

function mount(id = '2026-07') {
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <MemoryRouter>
        <TariffPanel id={id} />
      </MemoryRouter>
    </Provider>,
  );
}

const поле = (id: string) => document.getElementById(id) as HTMLInputElement;
const ввести = (id: string, value: string) => fireEvent.change(поле(id), { target: { value } });

async function вставить(текст: string) {
  const открыть = screen.queryByRole('button', { name: 'Вставить из книги' });
  if (открыть) fireEvent.click(открыть);
  ввести('tariff-paste', текст);
  fireEvent.click(screen.getByRole('button', { name: 'Разложить по строкам' }));
}

const отказ = () => document.querySelector('[data-отказ]')?.textContent ?? null;
describe('the worklist', () => {
  it('asks for the month and site of the id, and shows each assignment with its hours', async () => {
    server.on(СПИСОК, список(строки));
    mount('2026-07~s1');
    await screen.findByText('Тариф не заполнен у 4 назначений');
    expect(server.callsTo(СПИСОК)[0]!.query.toString()).toBe('year=2026&month=7&site_id=s1');
    const первая = document.querySelector('[data-строка-тарифа="a1"]')!;
    expect(первая.textContent).toContain(
      'Склад «Меридиан» · Пост 1 · Не задана норма часов · по табелю 312 ч',
    );
    expect(document.querySelector('[data-строка-тарифа="a2"]')!.textContent).toContain('· смен в табеле нет');
    expect(поле('tariff-from').value).toBe('01.07.2026');
    expect(поле('tariff-basis').placeholder).toBe('тариф за июль 2026 по книге заказчика');
  });

  it('«Как было» fills the two fields and writes nothing', async () => {
    server.on(СПИСОК, список(строки));
    mount();
    fireEvent.click(await screen.findByRole('button', { name: 'Как было: 60\u00a0000\u00a0₽ / 360' }));
    expect(поле('tariff-amount-a2').value).toBe('60\u00a0000');
    expect(поле('tariff-norm-a2').value).toBe('360');
    expect(server.callsTo(ЗАПИСЬ)).toHaveLength(0);
  });

  it('an empty month says that the tariff is filled everywhere', async () => {
    server.on(СПИСОК, список([]));
    mount('2026-07~');
    await screen.findByText('Тариф заполнен везде');
    expect(screen.getByText(/^За июль 2026 назначений без суммы/)).toBeTruthy();
    expect(server.callsTo(СПИСОК)[0]!.query.has('site_id')).toBe(false);
  });

  it('a failed list offers a retry', async () => {
    server.on(СПИСОК, { code: 'internal_error', message: 'Сервер упал' }, 500);
    mount();
    await screen.findByText('Не удалось загрузить: назначения без тарифа');
    server.on(СПИСОК, список(строки));
    fireEvent.click(screen.getByRole('button', { name: 'Повторить' }));
    await screen.findByText('Тариф не заполнен у 4 назначений');
  });
});

describe('pasting', () => {
  it('fills what landed, names the rest, sends nothing; a second paste merges and replaces the report', async () => {
    server.on(СПИСОК, список(строки));
    mount();
    await screen.findByText('Тариф не заполнен у 4 назначений');
    await вставить('Ершов Н.\t85 000\t744\r\nСмирнов И.\t70 000\t372\r\nПетров П.\t1\t2');
    const отчёт = document.querySelector('[data-отчёт-вставки]')!;
    expect(отчёт.querySelector('p')!.textContent).toBe(
      'Легло в 1\u00a0строку, не нашли 1\u00a0строку, спорных 1\u00a0строка',
    );
    expect(отчёт.textContent).toContain('· не нашли в списке: Петров П.\t1\t2');
    expect(отчёт.textContent).toContain('· однофамильцы, разберите руками: Смирнов И.\t70 000\t372');
    expect(поле('tariff-amount-a1').value).toBe('85 000');
    expect(поле('tariff-norm-a1').value).toBe('744');
    expect(поле('tariff-amount-a3').value).toBe('');

    ввести('tariff-amount-a3', '50 000');
    await вставить('Белкин Д.;62 000;372');
    expect(document.querySelector('[data-отчёт-вставки] p')!.textContent).toBe('Легло в 1\u00a0строку');
    expect(поле('tariff-amount-a1').value).toBe('85 000');
    expect(поле('tariff-amount-a3').value).toBe('50 000');
    expect(поле('tariff-amount-a2').value).toBe('62 000');
    expect(server.callsTo(ЗАПИСЬ)).toHaveLength(0);
  });
});

describe('writing', () => {
  it('sends the batch once, refuses a second press in words, names the skipped, clears the fields', async () => {
    server.on(СПИСОК, список(строки));
    let ответить: (v: unknown) => void = () => {};
    server.on(ЗАПИСЬ, () => new Promise((r) => (ответить = r)));
    mount();
    await screen.findByText('Тариф не заполнен у 4 назначений');
    await вставить('Ершов Н.\t85 000 ₽\t744\nБелкин Д.\t62 000\t372,5');
    ввести('tariff-basis', '  книга заказчика  ');
    fireEvent.click(screen.getByRole('button', { name: 'Записать тариф' }));
    const ждём = await screen.findByRole('button', { name: 'Записываем…' });
    fireEvent.click(ждём);
    expect(отказ()).toBe(ТАРИФ_ЗАПИСЫВАЕТСЯ);
    const calls = server.callsTo(ЗАПИСЬ);
    expect(calls).toHaveLength(1);
    expect(calls[0]!.headers.get('Idempotency-Key')).toBeNull();
    expect(calls[0]!.body).toEqual({
      effective_from: '2026-07-01',
      basis: 'книга заказчика',
      items: [
        { assignment_id: 'a1', rate_mode: 'by_period', period_amount: 8_500_000, norm_hours: '744' },
        { assignment_id: 'a2', rate_mode: 'by_period', period_amount: 6_200_000, norm_hours: '372.5' },
      ],
    });
    server.on(СПИСОК, список(строки.slice(1)));
    ответить({
      applied: 1,
      skipped: [
        { assignment_id: 'a2', label: 'Белкин Дмитрий · Склад «Меридиан»', reason: 'Назначение закрыто' },
      ],
      summary: 'Тарифы записаны: 1, пропущено: 1',
    });
    const итог = (await screen.findByText('Тарифы записаны: 1, пропущено: 1')).closest(
      '[data-итог-тарифов]',
    )!;
    expect(итог.textContent).toContain('Тарифы записаны: 1, пропущено: 1');
    expect(итог.textContent).toContain('Теперь пересчитайте период — суммы появятся в ведомостях.');
    expect(итог.querySelector('[data-пропущено-тарифа="a2"]')!.textContent).toBe(
      'Белкин Дмитрий · Склад «Меридиан» — Назначение закрыто',
    );
    await waitFor(() => expect(document.querySelector('[data-строка-тарифа="a1"]')).toBeNull());
    expect(поле('tariff-amount-a2').value).toBe('');
    expect(поле('tariff-paste').value).toBe('');
    expect(document.querySelector('[data-отчёт-вставки]')).toBeNull();
    expect(поле('tariff-basis').value).toBe('  книга заказчика  ');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('a refusal sends nothing and keeps the entries; without the right that comes first', async () => {
    server.on(СПИСОК, список(строки));
    mount();
    await screen.findByText('Тариф не заполнен у 4 назначений');
    ввести('tariff-amount-a1', '85 000');
    ввести('tariff-basis', 'книга');
    fireEvent.click(screen.getByRole('button', { name: 'Записать тариф' }));
    expect(отказ()).toBe(ОТКАЗЫ_ТАРИФА.обаЧисла('Ершов Николай'));
    expect(поле('tariff-amount-a1').value).toBe('85 000');

    signIn(['core.payroll.view']);
    ввести('tariff-basis', '');
    fireEvent.click(screen.getByRole('button', { name: 'Записать тариф' }));
    await waitFor(() => expect(отказ()).toBe(ОТКАЗЫ_ТАРИФА.право));
    expect(server.callsTo(ЗАПИСЬ)).toHaveLength(0);
  });

  it('a failed write shows the server’s words and keeps the entries', async () => {
    server.on(СПИСОК, список(строки));
    server.on(ЗАПИСЬ, { code: 'validation_error', message: 'Дата раньше начала назначения' }, 422);
    mount();
    await screen.findByText('Тариф не заполнен у 4 назначений');
    ввести('tariff-amount-a1', '85 000');
    ввести('tariff-norm-a1', '744');
    ввести('tariff-basis', 'книга');
    fireEvent.click(screen.getByRole('button', { name: 'Записать тариф' }));
    await screen.findByText('Дата раньше начала назначения');
    expect(поле('tariff-amount-a1').value).toBe('85 000');
    fireEvent.click(screen.getByRole('button', { name: 'Записать тариф' }));
    await waitFor(() => expect(server.callsTo(ЗАПИСЬ)).toHaveLength(2));
  });
});
