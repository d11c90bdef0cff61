// Which view of the settings a person sees for an address, and which tabs the switch offers.
import { describe, expect, it } from 'vitest';
import { settingsHref, вкладкиРаздела, видРаздела } from './route';

const ТОЛЬКО_НАСТРОЙКИ = ['core.setting.view'];
const СВОИ = ['core.setting.view', 'core.audit.view_own'];
const ВЕСЬ = ['core.setting.view', 'core.audit.view'];

describe('the view of the settings section', () => {
  it.each([
    ['no view, settings only', undefined, ТОЛЬКО_НАСТРОЙКИ, 'general'],
    ['the log without a right to it', 'audit', ТОЛЬКО_НАСТРОЙКИ, 'general'],
    ['the log with one’s own actions only', 'audit', СВОИ, 'audit'],
    ['the log with the whole log', 'audit', ВЕСЬ, 'audit'],
    ['an unknown view', 'users', ВЕСЬ, 'general'],
    ['the general view with the log right', 'general', ВЕСЬ, 'general'],
  ])('%s → %s', (_name, view, permissions, expected) => {
    expect(видРаздела(view, permissions)).toBe(expected);
  });

  it.each([
    ['no right to the log: no strip at all', ТОЛЬКО_НАСТРОЙКИ, []],
    ['one’s own actions: both tabs', СВОИ, ['general', 'audit']],
    ['the whole log: both tabs', ВЕСЬ, ['general', 'audit']],
  ])('%s', (_name, permissions, tabs) => {
    expect(вкладкиРаздела(permissions)).toEqual(tabs);
  });

  it('addresses a view without a query string', () => {
    expect(settingsHref('audit')).toBe('/settings/audit');
  });
});
