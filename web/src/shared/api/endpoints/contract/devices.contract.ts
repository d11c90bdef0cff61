// Contract rows of the devices module: a person's phones (a bare list) and the notification test.
import * as devices from '../devices';
import { defineContract } from './harness';
import { s } from '@/shared/api/shape';
import { deviceFields, deviceShape } from '../shapes/devices';

export default defineContract({
  module: 'devices',
  ids: { user: 'u-guard' },
  cases: [
    {
      name: 'listUserDevices answers a bare list',
      call: (id, _key, signal) => devices.listUserDevices(id.user, signal),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/users/${id.user}/devices`,
      reply: { json: [] },
      result: (list) => {
        if (!Array.isArray(list)) throw new Error('the device list must stay a bare list');
      },
      shape: s.array(deviceShape, { nonEmpty: true }),
    },
    {
      name: 'testUserDevices sends no body',
      call: (id) => devices.testUserDevices(id.user),
      method: 'POST',
      path: (id) => `/api/v1/users/${id.user}/devices/test`,
      shape: s.object<devices.DeviceTestOut>({
        test_id: s.text,
        summary: s.text,
        next_action: s.nullable(s.string),
        devices: s.array(
          s.object<devices.DeviceTestItem>({
            ...deviceFields,
            result: s.literal(...devices.DEVICE_TEST_RESULTS),
            message: s.text,
          }),
          { nonEmpty: true },
        ),
      }),
    },
  ],
});
