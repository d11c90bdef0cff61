// What the settings section's component tests share beyond the unit kit (@test/unit): the
// administrator who signs in (an account's own row offers less) with the rights, and the records several tests draw (an account, the jacket of the
// uniform catalog). Imported only by tests.
import type { UniformItem } from '@/shared/api/endpoints/losses';
import type { UserOut } from '@/shared/api/endpoints/users';
import { kopecks, type UserPayload } from '@/shared/api/types';

/** An account as the list answers it: a guard with a phrase, no card and no phone code. */
export const учётная = (id: string, extra: Partial<UserOut> = {}): UserOut => ({
  id,
  login: id.replace('u-', ''),
  display_name: `Человек ${id}`,
  is_active: true,
  employee_id: null,
  employee_name: null,
  roles: ['guard'],
  site_ids: [],
  site_names: [],
  created_at: '2026-01-01T00:00:00Z',
  has_password: true,
  cabinet_access: false,
  bot_chats: [],
  invite_live: false,
  archived_at: null,
  ...extra,
});

/** The catalog's first item, given out three times. */
export const КУРТКА: UniformItem = {
  id: 'ui-1',
  code: 'jacket',
  title: 'Куртка утеплённая',
  price: kopecks(450_000),
  sort_order: 10,
  price_since: '2026-03-01',
  is_active: true,
  issues_count: 3,
};

/** The person every settings test signs in as: account «admin», whose own row offers less. */
export const АДМИНИСТРАТОР: Partial<UserPayload> = {
  id: 'u-admin',
  display_name: 'Волков Дмитрий',
  login: 'admin',
  roles: ['admin'],
};

export const АДМИН = [
  'core.setting.view',
  'core.setting.edit',
  'core.dictionary.view',
  'core.dictionary.edit',
  'core.dictionary.manage',
  'core.user.view',
  'core.content_report.manage',
  'core.audit.view',
];
