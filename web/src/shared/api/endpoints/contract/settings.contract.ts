// Contract rows of the settings module: the list and one value, sent as text under its key. The
// shapes are the product's own (`../shapes/settings`), the ones the endpoints read by.
import * as settings from '../settings';
import { settingListShape, settingShape } from '../shapes/settings';
import { defineContract } from './harness';

export default defineContract({
  module: 'settings',
  ids: { key: 'payroll.advance_percent' },
  cases: [
    {
      name: 'fetchSettings',
      call: () => settings.fetchSettings(),
      method: 'GET',
      path: '/api/v1/settings',
      shape: settingListShape,
    },
    {
      name: 'setSetting sends the value as text under the encoded key',
      call: (id) => settings.setSetting(id.key, '45'),
      method: 'PATCH',
      path: (id) => `/api/v1/settings/${id.key}`,
      body: { value: '45' },
      shape: settingShape,
    },
  ],
});
