// The settings module of the server interface: the system settings the company changes itself.
// One module, one namespace: import it as `* as settings`.
// Decisions:
// - Values travel as text with their kind beside them (`value_kind`); the client never sorts them
//   into types, which would make a second place that knows which setting is boolean.
// - The setting's key is percent-encoded as one path segment: keys are dotted words and must never
//   reach another route.
// - The list and a saved setting (written into the cached list) are taken by the record's shape
//   (`conformAnswer`), so a deviating answer is never stored and its rows show their markers.
import { request } from '@/shared/api/client';
import { conformAnswer } from '@/shared/api/shape';
import type { ListResponse } from '@/shared/api/types';
import { settingListShape, settingShape } from './shapes/settings';

export interface SettingOptionOut {
  /** The code. */
  value: string;
  title: string;
}

export interface SettingOut {
  key: string;
  value: string;
  /** `int`, `money`, `bool` or `string`: the screen chooses the control by it. */
  value_kind: string;
  title: string;
  /** Why the setting exists and what changing it risks. */
  description?: string | null;
  /** A closed list of values; empty means a free value. */
  options?: SettingOptionOut[];
}

export function fetchSettings(): Promise<ListResponse<SettingOut>> {
  return request<ListResponse<SettingOut>>('/api/v1/settings').then((answer) =>
    conformAnswer(settingListShape, answer, 'fetchSettings'),
  );
}

export function setSetting(key: string, value: string): Promise<SettingOut> {
  return request<SettingOut>(`/api/v1/settings/${encodeURIComponent(key)}`, {
    method: 'PATCH',
    body: { value },
  }).then((answer) => conformAnswer(settingShape, answer, 'setSetting'));
}
