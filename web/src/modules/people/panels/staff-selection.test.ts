// The two hand-over cells: each survives exactly one taking, they do not share contents, and a
// change of the signed-in person empties both.
import { beforeEach, describe, expect, it } from 'vitest';
import type { UserPayload } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import {
  взятьВыбор,
  взятьПриглашаемых,
  забытьВыбор,
  запомнитьВыбор,
  запомнитьПриглашаемых,
} from './staff-selection';

const user = (id: string) => ({ id, permissions: [] }) as unknown as UserPayload;

beforeEach(() => забытьВыбор());

describe('hand-over cells', () => {
  it('gives each wizard its own copy, once', () => {
    const ids = ['a', 'b', 'c'];
    запомнитьВыбор(ids);
    запомнитьПриглашаемых([{ id: 'a', фамилия: 'Иванов С. П.' }]);
    ids.push('d');
    expect(взятьВыбор()).toEqual(['a', 'b', 'c']);
    expect(взятьВыбор()).toEqual([]);
    // Opening the staffing wizard, closing it and opening the invitations still gives the names.
    expect(взятьПриглашаемых()).toEqual([{ id: 'a', фамилия: 'Иванов С. П.' }]);
    expect(взятьПриглашаемых()).toEqual([]);
  });

  it('forgets both cells when the person signs out or another signs in', () => {
    useAuthStore.getState().setSession({ accessToken: 't', expiresInSeconds: 60, user: user('u-hr') });
    запомнитьВыбор(['a']);
    useAuthStore.getState().setSession({ accessToken: 't2', expiresInSeconds: 60, user: user('u-hr') });
    expect(взятьВыбор()).toEqual(['a']);
    запомнитьВыбор(['b']);
    запомнитьПриглашаемых([{ id: 'b', фамилия: 'Б' }]);
    useAuthStore.getState().setAnonymous();
    expect(взятьВыбор()).toEqual([]);
    expect(взятьПриглашаемых()).toEqual([]);
    запомнитьВыбор(['c']);
    useAuthStore.getState().setSession({ accessToken: 't3', expiresInSeconds: 60, user: user('u-admin') });
    expect(взятьВыбор()).toEqual([]);
  });
});
