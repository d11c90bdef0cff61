// The assistant bar drawn from answers of a server one version off, taken from the wire: an
// answer without its figures, a catalogue entry without its examples, fields missing, null or of
// another kind. The bar stays up, prints no "undefined", "null" or "NaN", and shows the marker
// where a figure cannot be drawn.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AssistantBar } from './AssistantBar';

const DROP = Symbol('drop');

function broken<T extends object>(record: T, field: string, value: unknown): Record<string, unknown> {
  const copy = { ...record } as Record<string, unknown>;
  if (value === DROP) delete copy[field];
  else copy[field] = value;
  return copy;
}

const ANSWER = {
  answer: 'На руках у Иванова 12 000 ₽',
  facts: [
    { title: 'Выдано', value: '20 000 ₽' },
    { title: 'Отчитался', value: '8 000 ₽' },
  ],
  source: 'Подотчёт',
  link: '/money/accountable',
  by_model: false,
  numbers_verified: true,
};
const QUERY = { code: 'q1', about: 'Подотчёт', examples: ['сколько на руках у Иванова'] };
const catalogue = (items: unknown) => ({ items, total: 1, generated_at: '2026-08-14T09:30:00Z' });

/** Answers both routes of the assistant from the wire. */
function serve(answer: unknown, queries: unknown) {
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL) => {
      const url = new URL(typeof input === 'string' ? input : input instanceof URL ? input.href : input.url);
      const json = url.pathname.endsWith('/assistant/ask') ? answer : queries;
      return new Response(JSON.stringify(json), {
        status: 200,
        headers: { 'Content-Type': 'application/json' },
      });
    }),
  );
}

function show() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <AssistantBar initialQuestion="" onFollowLink={() => undefined} />
    </QueryClientProvider>,
  );
}

const ask = () => {
  fireEvent.change(screen.getByLabelText('Вопрос про деньги'), { target: { value: 'сколько у Иванова' } });
  fireEvent.submit(screen.getByLabelText('Вопрос про деньги'));
};

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.unstubAllGlobals());

type Case = [
  name: string,
  answer: unknown,
  queries: unknown,
  expected: { marker: string } | { text: string },
];

const CASES: Case[] = [
  ['an answer without its figures', broken(ANSWER, 'facts', DROP), catalogue([QUERY]), { text: 'Подотчёт' }],
  ['figures that came as null', broken(ANSWER, 'facts', null), catalogue([QUERY]), { text: 'Подотчёт' }],
  [
    'a figure whose value came as a number',
    { ...ANSWER, facts: [{ title: 'Выдано', value: 20000 }, ANSWER.facts[1]] },
    catalogue([QUERY]),
    { marker: 'value' },
  ],
  [
    'a figure without its title',
    { ...ANSWER, facts: [{ value: '20 000 ₽' }, ANSWER.facts[1]] },
    catalogue([QUERY]),
    { marker: 'title' },
  ],
  [
    'an answer whose words came as null',
    broken(ANSWER, 'answer', null),
    catalogue([QUERY]),
    { marker: 'answer' },
  ],
  ['a source that is missing', broken(ANSWER, 'source', DROP), catalogue([QUERY]), { text: 'Выдано' }],
  ['a note that came as a number', broken(ANSWER, 'note', 7), catalogue([QUERY]), { text: 'Подотчёт' }],
  [
    'a catalogue entry without its examples',
    ANSWER,
    catalogue([broken(QUERY, 'examples', DROP)]),
    { text: 'Выдано' },
  ],
  [
    'a catalogue entry with a hint that is a number',
    ANSWER,
    catalogue([broken(QUERY, 'hint', 5)]),
    { text: 'Выдано' },
  ],
  ['a catalogue entry that came as null', ANSWER, catalogue([null, QUERY]), { text: 'Выдано' }],
  ['a catalogue without its list', ANSWER, { total: 0 }, { text: 'Выдано' }],
];

function pageWords(): string {
  const labels = [...document.querySelectorAll('[aria-label],[title],[placeholder]')].map(
    (e) =>
      `${e.getAttribute('aria-label') ?? ''} ${e.getAttribute('title') ?? ''} ${e.getAttribute('placeholder') ?? ''}`,
  );
  return `${document.body.textContent ?? ''} ${labels.join(' ')}`;
}

describe('the assistant bar with an answer one version off', () => {
  it.each(CASES)('%s: the bar stays up', async (_name, answer, queries, expected) => {
    serve(answer, queries);
    show();
    await waitFor(() => expect(screen.queryByText('Смотрим, о чём вы можете спросить…')).toBeNull());
    ask();
    await screen.findByRole('region', { name: 'Ответ' });
    if ('text' in expected) await screen.findAllByText(expected.text);
    else
      await waitFor(() =>
        expect(document.querySelector(`[data-unreadable="${expected.marker}"]`)).not.toBeNull(),
      );
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it('offers the examples of the entries that have one when another lacks its list', async () => {
    serve(
      ANSWER,
      catalogue([broken(QUERY, 'examples', DROP), { ...QUERY, code: 'q2', examples: ['где нет людей'] }]),
    );
    show();
    await screen.findByRole('button', { name: 'где нет людей' });
  });
});
