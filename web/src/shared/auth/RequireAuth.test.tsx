// The gate by status: the sign-in screen with the origin remembered, the waiting line, the area.
import { act, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { describe, expect, it } from 'vitest';
import { RequireAuth } from './RequireAuth';
import { useAuthStore } from './store';

function Login() {
  const location = useLocation();
  const from = (location.state as { from?: { pathname: string; search: string } } | null)?.from;
  return <p>вход {from ? `${from.pathname}${from.search}` : 'без возврата'}</p>;
}

function mount(path: string) {
  const router = createMemoryRouter(
    [
      { path: '/login', element: <Login /> },
      { element: <RequireAuth />, children: [{ path: '/money/:view', element: <p>касса</p> }] },
    ],
    { initialEntries: [path] },
  );
  render(<RouterProvider router={router} />);
  return router;
}

describe('RequireAuth', () => {
  it('sends an anonymous person to sign in, remembering the address, replacing the entry', () => {
    useAuthStore.setState({ status: 'anonymous' });
    const router = mount('/money/claims?q=a');
    expect(screen.getByText('вход /money/claims?q=a')).toBeInTheDocument();
    expect(router.state.historyAction).toBe('REPLACE');
  });

  it('waits while restoring and then shows the same address', () => {
    useAuthStore.setState({ status: 'restoring' });
    mount('/money/claims');
    expect(screen.getByText('Открываем прошлую сессию…')).toBeInTheDocument();
    act(() => useAuthStore.setState({ status: 'authenticated' }));
    expect(screen.getByText('касса')).toBeInTheDocument();
  });
});
