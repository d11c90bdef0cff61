// The record shapes of the system settings' answers: one definition, read by the endpoint
// functions (leniently, through `conformAnswer`) and by the contract table (strictly).
import { s } from '@/shared/api/shape';
import type * as settings from '../settings';

export const settingShape = s.object<settings.SettingOut>({
  key: s.text,
  value: s.string,
  value_kind: s.literal('int', 'money', 'bool', 'string'),
  title: s.text,
  description: s.optional(s.nullable(s.string)),
  options: s.optional(s.array(s.object<settings.SettingOptionOut>({ value: s.text, title: s.text }))),
});

export const settingListShape = s.list(settingShape);
