// Signing a test person in and out of the session store, for unit and component tests.
// Decisions:
// - The person gets exactly the rights given and hides no field, so a test names every right its
//   case needs; a section whose screens read the person's own name or id passes that person.
// - The session goes in through `setSession`, as the sign-in does, so the store's derived parts
//   (its one frozen list of rights, the waiting and demo marks) are set as in the product.
import type { UserPayload } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';

/** The person a test signs in unless it names another. */
export const TEST_PERSON: UserPayload = {
  id: 'u-test',
  display_name: 'Тест',
  login: 'test',
  employee_id: null,
  roles: [],
  permissions: [],
  hidden_fields: [],
};

/** Signs in the test person (or the one given) with exactly these rights. */
export function signIn(permissions: readonly string[], person: Partial<UserPayload> = {}): UserPayload {
  const user: UserPayload = { ...TEST_PERSON, ...person, permissions: [...permissions] };
  useAuthStore.getState().setSession({ accessToken: 't', expiresInSeconds: 600, user });
  return user;
}

/** Leaves the session anonymous, as after a sign-out. */
export function signOut(): void {
  useAuthStore.getState().setAnonymous();
}
