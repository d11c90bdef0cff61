// The session store: who is signed in, their permission codes, the access token and the session's
// status; screens read it through selectors, plain modules through `getState()`.
// Decisions:
// - The access token lives in memory only, since any page script reads local storage.
// - The first state is "restoring" with a kept refresh token, else "anonymous", decided at module
//   load, so the first frame neither flashes sign-in nor keeps an anonymous person waiting.
// - `permissions` is one stable list until the session changes, an empty session one frozen empty
//   list, since a fresh `[]` per change re-rendered without end once the person was gone.
// - `awaitingServer` says the last refresh got no answer (the token kept, retries running), so the
//   sign-in screen can say the session comes back; any other change clears it.
// - `demoBanner` survives `setAnonymous`: it belongs to the installation, not the person.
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
