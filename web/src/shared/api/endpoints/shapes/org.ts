// The record shapes of the organisation module's answers: one definition, read by the endpoint
// functions (a real server's answer, leniently, through `conformAnswer`) and by the contract table
// (the fake server's answers, strictly).
// Decisions:
// - The shapes live beside the request door and not in the contract table: the product reads its
//   answers by them, and a second set of checks per screen would drift from the first.
// - A list answer has its shape here too (`…ListShape`), so the endpoints and the table wrap the
//   same record the same way.
import { s } from '@/shared/api/shape';
import type * as org from '../org';

export const legalEntityShape = s.object<org.LegalEntityOut>({
  id: s.text,
  name: s.text,
  short_name: s.nullable(s.string),
  inn: s.nullable(s.string),
  kpp: s.optional(s.nullable(s.string)),
  ogrn: s.optional(s.nullable(s.string)),
  address: s.optional(s.nullable(s.string)),
  bank_details: s.optional(s.nullable(s.string)),
  signer_name: s.optional(s.nullable(s.string)),
  signer_position: s.optional(s.nullable(s.string)),
  signer_basis: s.optional(s.nullable(s.string)),
  is_active: s.boolean,
});

export const employmentTypeShape = s.object<org.EmploymentTypeOut>({
  id: s.text,
  code: s.text,
  title: s.text,
  is_active: s.boolean,
});

export const siteTypeShape = s.object<org.SiteTypeOut>({
  id: s.text,
  code: s.text,
  title: s.text,
  payroll_template_id: s.nullable(s.text),
  is_active: s.boolean,
});

export const scheduleTypeShape = s.object<org.ScheduleTypeOut>({ code: s.text, title: s.text });

export const customerShape = s.object<org.CustomerOut>({
  id: s.text,
  name: s.text,
  inn: s.optional(s.nullable(s.string)),
  industry: s.optional(s.nullable(s.string)),
  region: s.optional(s.nullable(s.string)),
  contact_person: s.optional(s.nullable(s.string)),
  contact_phone: s.optional(s.nullable(s.string)),
  is_active: s.boolean,
});

export const contractShape = s.object<org.ContractOut>({
  id: s.text,
  number: s.nullable(s.string),
  customer_id: s.text,
  customer_name: s.text,
  legal_entity_id: s.text,
  legal_entity_name: s.text,
  signed_at: s.nullable(s.date),
  date_from: s.nullable(s.date),
  date_to: s.nullable(s.date),
  status: s.text,
  status_title: s.optional(s.text),
  is_active: s.boolean,
  site_ids: s.optional(s.array(s.text)),
});

export const pointShape = s.object<org.Point>({ lat: s.decimal, lon: s.decimal });

export const siteShape = s.object<org.SiteOut>({
  id: s.text,
  name: s.text,
  city: s.nullable(s.string),
  region: s.nullable(s.string),
  address: s.nullable(s.string),
  timezone: s.text,
  lat: s.nullable(s.decimal),
  lon: s.nullable(s.decimal),
  geofence_radius_m: s.integer,
  geofence_polygon: s.nullable(s.array(pointShape)),
  patrol_interval_hours: s.nullable(s.number),
  field_manager_employee_id: s.nullable(s.text),
  field_manager_name: s.nullable(s.string),
  is_active: s.boolean,
  customer_id: s.text,
  customer_name: s.text,
  legal_entity_id: s.text,
  contract_id: s.nullable(s.text),
  site_type_id: s.nullable(s.text),
  site_type_title: s.nullable(s.string),
  own_payroll_template_id: s.nullable(s.text),
  effective_payroll_template_id: s.nullable(s.text),
});

export const postShape = s.object<org.PostOut>({
  id: s.text,
  site_id: s.text,
  name: s.text,
  hours_per_day: s.decimal,
  required_guard_category: s.nullable(s.integer),
  schedule_type: s.nullable(s.text),
  schedule_type_title: s.optional(s.nullable(s.string)),
  simultaneous_guards: s.integer,
  is_active: s.boolean,
});

export const normShape = s.object<org.NormOut>({
  site_id: s.text,
  year: s.integer,
  month: s.integer,
  days: s.integer,
  computed: s.decimal,
  override: s.nullable(s.decimal),
  effective: s.decimal,
});

export const staffingShape = s.object<org.StaffingOut>({
  site_id: s.text,
  required: s.integer,
  assigned: s.integer,
});

export const scheduleTypeListShape = s.list(scheduleTypeShape);
export const legalEntityListShape = s.list(legalEntityShape);
export const siteTypeListShape = s.list(siteTypeShape);
export const employmentTypeListShape = s.list(employmentTypeShape);
export const customerListShape = s.list(customerShape);
export const contractListShape = s.list(contractShape);
export const siteListShape = s.list(siteShape);
export const postListShape = s.list(postShape);
