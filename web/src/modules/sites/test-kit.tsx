// What the sites section's component tests share beyond the unit kit (@test/unit): the rights of
// a viewer, an editor and a deputy, and small seeded records of the organisation (sites, posts,
// customers, contracts, legal entities, a month's norm). Imported only by tests.
import type {
  ContractOut,
  CustomerOut,
  LegalEntityOut,
  NormOut,
  PostOut,
  SiteOut,
} from '@/shared/api/endpoints/org';
import { decimalString } from '@/shared/api/types';

export const VIEW = ['core.dictionary.view'];
export const EDIT = ['core.dictionary.view', 'core.dictionary.edit'];
export const DEPUTY = [...EDIT, 'core.report.view', 'core.dashboard.view', 'core.timesheet.edit'];

// ── Records ───────────────────────────────────────────────────────────────────────────────

export function site(fields: Partial<SiteOut> & { id: string }): SiteOut {
  return {
    name: `Объект ${fields.id}`,
    city: 'Москва',
    region: 'Москва',
    address: null,
    timezone: 'Europe/Moscow',
    lat: null,
    lon: null,
    geofence_radius_m: 200,
    geofence_polygon: null,
    patrol_interval_hours: null,
    field_manager_employee_id: null,
    field_manager_name: null,
    is_active: true,
    customer_id: 'cu-1',
    customer_name: 'ООО «Меридиан»',
    legal_entity_id: 'le-1',
    contract_id: null,
    site_type_id: null,
    site_type_title: null,
    own_payroll_template_id: null,
    effective_payroll_template_id: null,
    ...fields,
  };
}

export function post(
  fields: Partial<Omit<PostOut, 'hours_per_day'>> & { id: string; hours?: string },
): PostOut {
  const { hours = '24', ...rest } = fields;
  return {
    site_id: 'site-1',
    name: `Пост ${fields.id}`,
    required_guard_category: null,
    schedule_type: null,
    schedule_type_title: null,
    simultaneous_guards: 1,
    is_active: true,
    ...rest,
    hours_per_day: decimalString(hours),
  };
}

export function customer(fields: Partial<CustomerOut> & { id: string }): CustomerOut {
  return {
    name: `Заказчик ${fields.id}`,
    inn: null,
    industry: null,
    region: null,
    contact_person: null,
    contact_phone: null,
    is_active: true,
    ...fields,
  };
}

export function contract(fields: Partial<ContractOut> & { id: string }): ContractOut {
  return {
    number: null,
    customer_id: 'cu-1',
    customer_name: 'ООО «Меридиан»',
    legal_entity_id: 'le-1',
    legal_entity_name: 'ООО «Зарн Охрана»',
    signed_at: null,
    date_from: null,
    date_to: null,
    status: 'active',
    status_title: 'Действует',
    is_active: true,
    ...fields,
  };
}

export function legalEntity(fields: Partial<LegalEntityOut> & { id: string }): LegalEntityOut {
  return { name: `Юрлицо ${fields.id}`, short_name: null, inn: null, is_active: true, ...fields };
}

/** The August 2026 norm of site-1: 744 hours by its posts, with the manual value given or none. */
export function norm(override: string | null = null): NormOut {
  return {
    site_id: 'site-1',
    year: 2026,
    month: 8,
    days: 31,
    computed: decimalString('744'),
    override: override === null ? null : decimalString(override),
    effective: decimalString(override ?? '744'),
  };
}
