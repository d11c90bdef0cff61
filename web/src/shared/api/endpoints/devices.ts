// The devices module of the server interface: a person's phones and the test of notifications.
// One module, one namespace: import it as `* as devices`.
// Decisions:
// - The delivery address of a phone is in no record: it is a key to the person's phone, and
//   whoever holds it can send anything there in the system's name.
// - `listUserDevices` answers a bare list, detached phones included (they show why a phone is
//   silent).
// - The test's outcome per phone is a closed list (`DeviceTestResult`) by which the mark's colour
//   is chosen; its texts come from the server and are never parsed or made up on the client.
// - The server runs the test at most once in ten seconds (429 otherwise) and answers 404 for a
//   person outside the caller's scope; both arrive as the door's `ApiError`, untouched here.
// - The phones' answer is read by its record's shape (./shapes/devices): a list that is not a list
//   reads as none, and a deviating answer is never stored.
import { request } from '@/shared/api/client';
import { conformAnswer } from '@/shared/api/shape';
import { deviceListShape } from './shapes/devices';

const seg = encodeURIComponent;

export interface DeviceOut {
  id: string;
  /** `ios`, `android` or `web`; a text, since the list grows on the server. */
  platform: string;
  app_version: string | null;
  device_name: string | null;
  /** The address is there and not detached; whether the push service accepts it, only the test tells. */
  is_active: boolean;
  registered_at: string;
  /** When the phone last reported its address, not when the app was last opened. */
  last_seen_at: string;
}

export const DEVICE_TEST_RESULTS = [
  'sent',
  'address_outdated',
  'wrong_environment',
  'not_configured',
  'server_key_problem',
  'network',
  'rate_limited',
  'inactive',
  'unsupported',
  'failed',
] as const;
export type DeviceTestResult = (typeof DEVICE_TEST_RESULTS)[number];

export interface DeviceTestItem extends DeviceOut {
  result: DeviceTestResult;
  message: string;
}

export interface DeviceTestOut {
  /** Also travels in the test notification, so the app recognises it. */
  test_id: string;
  summary: string;
  /** Null: nothing to do. */
  next_action: string | null;
  devices: DeviceTestItem[];
}

export async function listUserDevices(userId: string, signal?: AbortSignal): Promise<DeviceOut[]> {
  const answer = await request<DeviceOut[]>(`/api/v1/users/${seg(userId)}/devices`, { signal });
  return conformAnswer(deviceListShape, answer, 'listUserDevices');
}

/** Tries every live phone of the person and answers per phone; detaches nobody. */
export function testUserDevices(userId: string): Promise<DeviceTestOut> {
  return request(`/api/v1/users/${seg(userId)}/devices/test`, { method: 'POST' });
}
