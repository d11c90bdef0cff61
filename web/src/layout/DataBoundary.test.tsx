// The section boundary: a screen that falls on a stored answer draws again from the fresh one, the
// answer it fell on is kept out of the stored copy, a fresh answer that fails again is not asked
// for in a loop, and "Повторить" asks again.
import { QueryClient, QueryClientProvider, useQuery } from '@tanstack/react-query';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { describe, expect, it, vi } from 'vitest';
import { persistable } from '@/shared/api/не-хранить';
import { createReadingQueryCache } from '@/shared/api/reading-cache';
import { DataBoundary } from './DataBoundary';

function Screen() {
  const q = useQuery({ queryKey: ['money', 'persons'], queryFn: fetchPersons });
  if (!q.data) return <p>загружаем</p>;
  return <p>{q.data.items.map((p) => p.name.toUpperCase()).join(', ')}</p>;
}

let answers: { items: { name: string }[] }[] = [];
const fetchPersons = vi.fn(async () => answers.shift() ?? { items: [] });

function setup(stored: unknown) {
  const client = new QueryClient({ queryCache: createReadingQueryCache(), defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  client.setQueryData(['money', 'persons'], stored);
  const hash = client.getQueryCache().find({ queryKey: ['money', 'persons'] })!.queryHash;
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  render(
    <MemoryRouter>
      <QueryClientProvider client={client}>
        <DataBoundary resetKey="/money/accountable">
          <Screen />
        </DataBoundary>
      </QueryClientProvider>
    </MemoryRouter>,
  );
  return { client, hash };
}

describe('DataBoundary', () => {
  it('a stored record the screen falls on is kept out of storage, and the fresh answer is drawn', async () => {
    fetchPersons.mockClear();
    answers = [{ items: [{ name: 'Иванов' }] }];
    const { hash } = setup({ items: [{ name: null }] });
    await screen.findByText('ИВАНОВ');
    expect(fetchPersons).toHaveBeenCalledTimes(1);
    // the mark is lifted by the fresh answer, which may be stored again
    expect(persistable(hash)).toBe(true);
  });

  it('a fresh answer that fails again stays on screen without a loop; «Повторить» asks again', async () => {
    fetchPersons.mockClear();
    answers = [{ items: [{ name: null as unknown as string }] }, { items: [{ name: 'Петров' }] }];
    const { hash } = setup({ items: [{ name: null }] });
    await waitFor(() => expect(fetchPersons).toHaveBeenCalledTimes(1));
    await screen.findByText('Экран не удалось показать');
    expect(persistable(hash)).toBe(false);
    expect(fetchPersons).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole('button', { name: 'Повторить' }));
    await screen.findByText('ПЕТРОВ');
  });
});
