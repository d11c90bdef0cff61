// Contract rows of the settings module: the list and one value, sent as text under its key.
import * as settings from '../settings';
import { defineContract } from './harness';
import { s } from '@/shared/api/shape';

const setting = s.object<settings.SettingOut>({
  key: s.text,
  value: s.string,
  value_kind: s.literal('int', 'money', 'bool', 'string'),
  title: s.text,
  description: s.optional(s.nullable(s.string)),
  options: s.optional(s.array(s.object<settings.SettingOptionOut>({ value: s.text, title: s.text }))),
});

export default defineContract({
  module: 'settings',
  ids: { key: 'payroll.advance_percent' },
  cases: [
    {
      name: 'fetchSettings',
      call: () => settings.fetchSettings(),
      method: 'GET',
      path: '/api/v1/settings',
      shape: s.list(setting),
    },
    {
      name: 'setSetting sends the value as text under the encoded key',
      call: (id) => settings.setSetting(id.key, '45'),
      method: 'PATCH',
      path: (id) => `/api/v1/settings/${id.key}`,
      body: { value: '45' },
      shape: setting,
    },
  ],
});
