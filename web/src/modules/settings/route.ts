// The address vocabulary of the settings section: its two views, which one a person sees for an
// address, and the address of each view. Screens read and write the address only through here.
// Decisions:
// - The audit log is visible with either of its two rights (the whole log or one's own actions);
//   every other case, an unknown view and the log without a right included, shows the general
//   view, never a refusal: the general view is open to anyone who reached the section.
// - Switching views drops the query string: the log's filters mean nothing to the general view,
//   and the general view has none.
import { can } from '@/shared/rbac/permissions';
import { buildPath } from '@/shared/routing/paths';

export const SECTION = 'settings';

export const VIEW_GENERAL = 'general';
export const VIEW_AUDIT = 'audit';
export type SettingsView = typeof VIEW_GENERAL | typeof VIEW_AUDIT;

export const VIEW_TITLES: Readonly<Record<SettingsView, string>> = {
  general: 'Общие',
  audit: 'Журнал действий',
};

export const AUDIT_RIGHTS = ['core.audit.view', 'core.audit.view_own'] as const;

export function журналВиден(permissions: readonly string[]): boolean {
  return AUDIT_RIGHTS.some((code) => can(permissions, code));
}

/** The view shown for the address's view segment and the person's rights. */
export function видРаздела(view: string | undefined, permissions: readonly string[]): SettingsView {
  return view === VIEW_AUDIT && журналВиден(permissions) ? VIEW_AUDIT : VIEW_GENERAL;
}

/** The tabs of the view switch: both with a right to the log, else none at all. */
export function вкладкиРаздела(permissions: readonly string[]): SettingsView[] {
  return журналВиден(permissions) ? [VIEW_GENERAL, VIEW_AUDIT] : [];
}

export function settingsHref(view: SettingsView): string {
  return buildPath({ section: SECTION, view });
}
