// The accounts area's own record of each account (sites, cabinet, bot chats, archive, invitation)
// as other areas reach it: an account archived here is gone for every area that looks one up.
// Decisions:
// - An account without a record of its own gets one on first reading, stamped with the fake
//   clock, so the seeded accounts of the auth area need no second seed here.
// - Finding an account by id answers 404 for an archived one, the same for the devices of an
//   account as for the account itself.
import { notFound, type RequestContext } from '../../core/http';
import { stamp } from '../../core/calendar';
import type { FakeState } from '../../core/state';
import type { FakeAccount } from '../auth-kit/rules';

export interface AccountExtra {
  id: string;
  site_ids: string[];
  cabinet_access: boolean;
  bot_chats: string[];
  created_at: string;
  last_login_at: string | null;
  archived_at: string | null;
  invite: { fingerprint: string; hint: string; expires_at: string } | null;
}

/** The accounts area's record of an account, made on first reading. */
export function extraOf(state: FakeState, id: string): AccountExtra {
  const store = state.store('users');
  let extra = store.accounts.find((a) => a.id === id);
  if (!extra) {
    extra = {
      id,
      site_ids: [],
      cabinet_access: false,
      bot_chats: [],
      created_at: stamp(state),
      last_login_at: null,
      archived_at: null,
      invite: null,
    };
    store.accounts.push(extra);
  }
  return extra;
}

/** A live account by id; 404 for an unknown or archived one. */
export function findAccount(ctx: RequestContext, id: string): FakeAccount {
  const account = ctx.state.store('auth').accounts.find((a) => a.user.id === id);
  if (!account || extraOf(ctx.state, id).archived_at) return notFound('Учётная запись не найдена');
  return account;
}
