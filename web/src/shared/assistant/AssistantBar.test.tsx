// The assistant's conversation: the history that travels with each question, the guard against a
// second send, the service's text about the question, the catalogue's texts and examples, who
// composed the answer, and the answer's link.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type * as Assistant from '@/shared/api/endpoints/assistant';
import type { AssistantAnswer, AssistantQuery } from '@/shared/api/endpoints/assistant';
import { ApiError } from '@/shared/errors/api-error';
import { AssistantBar, подписьОтвета } from './AssistantBar';
import { примерыКаталога } from './queries';

const ask = vi.hoisted(() => vi.fn());
const fetchAssistantQueries = vi.hoisted(() => vi.fn());
vi.mock('@/shared/api/endpoints/assistant', async (original) => ({
  ...(await original<typeof Assistant>()),
  ask,
  fetchAssistantQueries,
}));

const ОТВЕТ: AssistantAnswer = {
  answer: 'Ответ',
  facts: [],
  source: 'Подотчёт',
  link: '/money/accountable',
  by_model: false,
  numbers_verified: true,
};

const каталог = (items: Partial<AssistantQuery>[]) => ({
  items: items.map((q, i) => ({ code: `q${i}`, about: '', examples: [], ...q })),
  total: items.length,
  limit: 50,
  offset: 0,
});

function показать(initialQuestion = '', onFollowLink = vi.fn()) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <AssistantBar initialQuestion={initialQuestion} onFollowLink={onFollowLink} />
    </QueryClientProvider>,
  );
  return onFollowLink;
}

const поле = () => screen.getByLabelText('Вопрос про деньги');
const спросить = (text: string) => {
  fireEvent.change(поле(), { target: { value: text } });
  fireEvent.submit(поле());
};

beforeEach(() => {
  ask.mockReset();
  fetchAssistantQueries
    .mockReset()
    .mockResolvedValue(каталог([{ hint: 'Сколько денег на руках у Иванова' }]));
});

describe('assistant bar', { timeout: 20_000 }, () => {
  it('sends the earlier questions newest first and keeps the last five', async () => {
    ask.mockResolvedValue(ОТВЕТ);
    показать();
    for (const n of [1, 2, 3, 4, 5, 6, 7]) {
      спросить(`вопрос ${n}`);
      await screen.findByText('Ответ');
    }
    expect(ask.mock.calls[0]).toEqual(['вопрос 1', []]);
    expect(ask.mock.calls[1]).toEqual(['вопрос 2', ['вопрос 1']]);
    expect(ask.mock.calls[6]).toEqual([
      'вопрос 7',
      ['вопрос 6', 'вопрос 5', 'вопрос 4', 'вопрос 3', 'вопрос 2'],
    ]);
  });

  it('sends one request for two presses while waiting, and says why; an empty field is not sent', async () => {
    let ответить!: (v: AssistantAnswer) => void;
    ask.mockReturnValue(new Promise((r) => (ответить = r)));
    показать();
    спросить('   ');
    expect(screen.getByText('напишите вопрос: например, «сколько денег в полях»')).toBeInTheDocument();
    спросить('сколько денег в полях');
    fireEvent.submit(поле());
    await waitFor(() => expect(ask).toHaveBeenCalledOnce());
    expect(screen.getByText('уже считаю, ответ вот-вот придёт')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Считаю…' })).toHaveAttribute('aria-busy', 'true');
    expect(screen.getByRole('button', { name: 'Считаю…' })).toBeEnabled();
    expect(screen.getByText('Считаю по данным системы…')).toBeInTheDocument();
    fireEvent.change(поле(), { target: { value: 'сколько денег в полях?' } });
    expect(screen.queryByText('уже считаю, ответ вот-вот придёт')).toBeNull();
    act(() => ответить(ОТВЕТ));
    expect(await screen.findByText('Ответ')).toBeInTheDocument();
    expect(ask).toHaveBeenCalledOnce();
  });

  it('shows the envelope of a failure and asks the field again on "Повторить"', async () => {
    ask.mockRejectedValueOnce(new ApiError({ code: 'http_503', message: 'Сервер занят' }, 503));
    ask.mockResolvedValueOnce(ОТВЕТ);
    показать('долг Иванова');
    expect(await screen.findByText('Сервер занят')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Повторить' }));
    expect(await screen.findByText('Ответ')).toBeInTheDocument();
    expect(ask.mock.calls).toEqual([
      ['долг Иванова', []],
      ['долг Иванова', ['долг Иванова']],
    ]);
  });

  it('shows the service’s text about the question once, under the field', async () => {
    ask.mockRejectedValueOnce(
      new ApiError(
        {
          code: 'validation_error',
          message: 'Вопрос не принят',
          fields: { question: 'Вопрос длиннее 500 знаков' },
        },
        422,
      ),
    );
    показать('долг Иванова');
    expect(await screen.findByText('Вопрос не принят')).toBeInTheDocument();
    expect(screen.getAllByText('Вопрос длиннее 500 знаков')).toHaveLength(1);
    expect(screen.getByText('Вопрос длиннее 500 знаков').closest('[data-отказ]')).not.toBeNull();
  });

  it('follows only an in-app link of the answer', async () => {
    ask.mockResolvedValueOnce({ ...ОТВЕТ, link: '/payroll/debts?f.period=2026-05' });
    const follow = показать('потери за май');
    fireEvent.click(await screen.findByRole('button', { name: 'Открыть экран' }));
    expect(follow).toHaveBeenCalledWith('/payroll/debts?f.period=2026-05');
    for (const link of [
      'https://evil.example/',
      '//evil.example/x',
      'javascript:alert(1)',
      '/\\evil',
      null,
    ]) {
      ask.mockResolvedValueOnce({ ...ОТВЕТ, answer: String(link), link });
      спросить(`ещё ${link}`);
      await screen.findByText(String(link));
      expect(screen.queryByRole('button', { name: 'Открыть экран' })).toBeNull();
    }
  });

  it('presses an example into the field and asks it; the placeholder quotes the first example', async () => {
    ask.mockResolvedValue(ОТВЕТ);
    показать();
    const пример = await screen.findByRole('button', { name: 'Сколько денег на руках у Иванова' });
    expect(поле()).toHaveAttribute('placeholder', 'Спросите про деньги: Сколько денег на руках у Иванова');
    fireEvent.click(пример);
    expect(поле()).toHaveValue('Сколько денег на руках у Иванова');
    await waitFor(() => expect(ask).toHaveBeenCalledWith('Сколько денег на руках у Иванова', []));
  });

  it.each([
    [
      'an empty catalogue',
      () => Promise.resolve(каталог([])),
      'По вашим правам помощник не отвечает ни на один вопрос. Права выдаёт администратор.',
    ],
    [
      'a failed catalogue',
      () => Promise.reject(new Error('x')),
      'Список вопросов не приехал. Спросить всё равно можно — напишите словами.',
    ],
    ['a loading catalogue', () => new Promise(() => {}), 'Смотрим, о чём вы можете спросить…'],
  ])('says what can be asked for %s', async (_, ответ, текст) => {
    fetchAssistantQueries.mockImplementation(ответ);
    показать();
    expect(await screen.findByText(текст)).toBeInTheDocument();
    expect(поле()).toHaveAttribute('placeholder', 'Спросите про деньги своими словами');
  });
});

describe('texts of the answer and the catalogue', () => {
  it.each([
    ['the note wins', { note: 'Месяц не назван', by_model: true, source: 'Отчёт' }, 'Месяц не назван'],
    [
      'a model phrase names itself',
      { note: null, by_model: true, source: 'Отчёт' },
      'Фразу составила модель по данным системы · Отчёт',
    ],
    ['code phrase: the source alone', { note: '  ', by_model: false, source: 'Отчёт' }, 'Отчёт'],
  ])('%s', (_, ответ, подпись) => {
    expect(подписьОтвета(ответ)).toBe(подпись);
  });

  it('takes hints, else first examples, skips entries with neither, keeps six', () => {
    const записи = каталог([
      { hint: ' Долг Иванова ', examples: ['долг'] },
      { hint: '  ', examples: ['сколько на вахте'] },
      { hint: '', examples: [] },
      ...Array.from({ length: 6 }, (_, i) => ({ examples: [`пример ${i}`] })),
    ]).items;
    expect(примерыКаталога(записи)).toEqual([
      'Долг Иванова',
      'сколько на вахте',
      'пример 0',
      'пример 1',
      'пример 2',
      'пример 3',
    ]);
  });
});
