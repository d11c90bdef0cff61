// Which screens of the palette this person may see.
// Decision: a row shows only when its section is visible in the rail (the section's own rights and
// its additional condition) and the person holds one of the row's rights. The rail and the palette
// agree: a row whose own right was held while its section was hidden led to the section's refusal,
// a dead end.
import { canAny, visibleSections } from '@/shared/rbac/permissions';
import { АДРЕСА, type Адрес } from './адреса';

export function доступныеАдреса(permissions: readonly string[]): Адрес[] {
  const разделы = new Set(visibleSections(permissions).map((s) => s.slug));
  return АДРЕСА.filter((адрес) => разделы.has(адрес.раздел) && canAny(permissions, адрес.права));
}
