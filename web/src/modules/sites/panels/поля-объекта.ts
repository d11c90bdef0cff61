// The choices the two site forms share: the time zones with a stored zone outside the list kept
// first, and a customer's contracts.
// Decisions:
// - A stored zone outside the list is offered first under its identifier, so it is sent back
//   unchanged unless the person picks another; it is never silently replaced by Moscow.
// - Contracts that ended are not offered for binding, but the site's own contract stays in the
//   choice whatever its state, so an untouched form never unbinds it.
// - Both forms place the server's words under the fields they share by the body's own names; the
//   zone block names its own (`поляЗоны`).
import type { ContractOut } from '@/shared/api/endpoints/org';
import type { SelectOption } from '@/shared/ui/select-field';
import { SITE_TIMEZONES } from '../timezones';

export function вариантыПоясов(текущий: string): SelectOption[] {
  const список = SITE_TIMEZONES.map((z) => ({ value: z.id, label: z.title }));
  return SITE_TIMEZONES.some((z) => z.id === текущий)
    ? список
    : [{ value: текущий, label: текущий }, ...список];
}

export const названиеДоговора = (c: Pick<ContractOut, 'number'>): string =>
  c.number ? `№ ${c.number}` : 'Договор без номера';

export function вариантыДоговоров(
  договоры: readonly ContractOut[] | undefined,
  текущий: string,
): SelectOption[] {
  return (договоры ?? [])
    .filter((c) => c.is_active || c.id === текущий)
    .map((c) => ({ value: c.id, label: названиеДоговора(c) }));
}

/** The body fields both site forms show under their own fields, the zone block's aside. */
export const ПОЛЯ_ОБЪЕКТА = [
  'name',
  'city',
  'region',
  'address',
  'field_manager_employee_id',
  'timezone',
  'site_type_id',
  'contract_id',
] as const;
