// The frame's crash screen as the last resort: it stands only where the frame itself cannot draw
// (a route level), keeps the technical line, and offers to clear the data stored on this machine
// and reload, clearing before the reload so a bad stored answer cannot draw again.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CrashScreen } from './CrashScreen';

const забытьКэш = vi.hoisted(() => vi.fn<() => Promise<void>>());
vi.mock('./query-client', () => ({ забытьКэш }));

afterEach(() => vi.restoreAllMocks());

function Падает(): never {
  throw new Error('копейки передаются целым числом, получено 1.5');
}

describe('the crash screen', () => {
  it('offers to clear the stored data and reload, and clears it when pressed', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    забытьКэш.mockResolvedValue(undefined);
    const router = createMemoryRouter([{ path: '/', element: <Падает />, errorElement: <CrashScreen /> }]);
    render(<RouterProvider router={router} />);
    expect(await screen.findByText('Экран не удалось показать')).toBeInTheDocument();
    expect(
      screen.getByText('Что именно случилось: копейки передаются целым числом, получено 1.5'),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Очистить сохранённые данные и обновить' }));
    await waitFor(() => expect(забытьКэш).toHaveBeenCalledTimes(1));
  });
});
