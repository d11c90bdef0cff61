// The visibility helpers over the signed-in person's permission codes. The codes arrive ready from
// the server; the interface never derives them from roles and keeps no copy of the server's list.
// Decision: hiding is a convenience of navigation, not protection: the server isolates data by
// what it selects for the person, so these helpers only show and hide.
import { SECTIONS, type SectionDef } from './sections';

export { SECTIONS, sectionBySlug, type SectionDef, type SectionSlug, type DefaultView } from './sections';

export function can(permissions: readonly string[], code: string): boolean {
  return permissions.includes(code);
}

export function canAny(permissions: readonly string[], codes: readonly string[]): boolean {
  return codes.some((code) => permissions.includes(code));
}

/** The sections visible with these permissions, in rail order. */
export function visibleSections(permissions: readonly string[]): SectionDef[] {
  return SECTIONS.filter(
    (section) =>
      canAny(permissions, section.permissions) &&
      (section.alsoAnyOf === undefined || canAny(permissions, section.alsoAnyOf)),
  );
}

/** The view a section opens by: the first default whose right is held, else the first one. */
export function defaultViewFor(section: SectionDef, permissions: readonly string[]): string {
  const held = section.defaultViews.find((d) => can(permissions, d.permission));
  return (held ?? section.defaultViews[0]!).view;
}
