// The session store: who is signed in, their permission codes, the access token and the status of
// the session. Screens read it through selectors; plain modules through `getState()`.
// Decisions:
// - The access token lives in memory only: anything in local storage is readable by any script
//   of the page, and the system computes salaries.
// - The first state is "restoring" when a refresh token is kept, else "anonymous", decided
//   synchronously at module load so the first frame neither flashes the sign-in screen nor lets
//   an anonymous person wait.
// - `permissions` is one stable list object until the session changes: a selector returns it as
//   it is. An empty session always holds the same frozen empty list; a fresh `[]` on each change
//   would make every render look like a change and re-render without end once the person is gone.
// - `awaitingServer` says that the last refresh got no answer: the token is kept and the session
//   retries by itself, so the sign-in screen can say that the session comes back once the server
//   answers. Any other change of the session clears it.
// - `demoBanner` survives `setAnonymous`: it is a property of the installation, not of the person;
//   the next accepted session sets it anew.
import { create } from 'zustand';
import type { UserPayload } from '@/shared/api/types';
import { refreshTokenStored } from './refresh-token';

export type AuthStatus = 'restoring' | 'authenticated' | 'anonymous';

export const NO_PERMISSIONS: readonly string[] = Object.freeze([]);

export interface SessionInput {
  accessToken: string;
  expiresInSeconds: number;
  user: UserPayload;
  /** Only the session module knows the installation's kind; every other caller leaves it out. */
  demoBanner?: boolean;
}

export interface AuthState {
  accessToken: string | null;
  user: UserPayload | null;
  permissions: readonly string[];
  demoBanner: boolean;
  status: AuthStatus;
  /** Anonymous because the server did not answer a refresh; the session retries by itself. */
  awaitingServer: boolean;
  setSession(input: SessionInput): void;
  setRestoring(): void;
  setAnonymous(options?: { awaitingServer?: boolean }): void;
}

function initialStatus(): AuthStatus {
  return refreshTokenStored() ? 'restoring' : 'anonymous';
}

export const useAuthStore = create<AuthState>()((set) => ({
  accessToken: null,
  user: null,
  permissions: NO_PERMISSIONS,
  demoBanner: false,
  status: initialStatus(),
  awaitingServer: false,
  setSession: ({ accessToken, user, demoBanner = false }) =>
    set({
      accessToken,
      user,
      permissions: Object.freeze([...(user.permissions ?? [])]),
      demoBanner,
      status: 'authenticated',
      awaitingServer: false,
    }),
  setRestoring: () => set({ status: 'restoring' }),
  setAnonymous: ({ awaitingServer = false } = {}) =>
    set({ accessToken: null, user: null, permissions: NO_PERMISSIONS, status: 'anonymous', awaitingServer }),
}));
