// The record shape of a person's phone, as the devices module's read answers it (a bare list). The
// endpoint reads the answer by it and its contract table checks the fake server's answer with it.
import { s } from '@/shared/api/shape';
import type { DeviceOut } from '../devices';

export const deviceFields = {
  id: s.text,
  platform: s.text,
  app_version: s.nullable(s.string),
  device_name: s.nullable(s.string),
  is_active: s.boolean,
  registered_at: s.moment,
  last_seen_at: s.moment,
};

export const deviceShape = s.object<DeviceOut>(deviceFields);

/** The answer of the phones' read: a bare list, detached phones included. */
export const deviceListShape = s.array(deviceShape);
