// The organisation module of the server interface: the chain legal entity → customer → contract →
// site → post, the catalogs of employment types, site types and post schedules, a site's monthly
// norm of hours and its staffing. One module, one namespace: import it as `* as org`.
// Decisions:
// - Hours and coordinates travel as decimal text (`DecimalString`), never as numbers: the norm is
//   summed from the posts' hours ("63.5"), the rate from the norm and the pay from the rate, and a
//   floating-point sum would lose a tenth of an hour; the sixth decimal of a latitude is ten centimetres.
// - Patch records keep the difference between an absent key (leave the value) and null (remove
//   it): a customer patch without `contact_person` keeps the contact, one with null removes it. The
//   functions send the caller's body as it is, so neither is lost or invented on the way.
// - A post is edited under its site's path: the site gives the post's visibility, so a post of a
//   site outside the person's scope cannot be reached by its own id.
// - Every path parameter is percent-encoded as one segment; reads take the abort signal last,
//   writes take none; creating a customer, contract, site, post, legal entity or type requires the
//   form's key, and the door refuses such a call without one (a double press would otherwise make two
//   sites; a retry after a lost answer once met «Такое название уже есть» for the type it had made).
// - No error handling here: field errors (an unparsable `map_point` among them) arrive in the
//   `ApiError` envelope's `fields` under the body's field names.
// - Every read is taken by its record's shape (`conformAnswer`): a missing list reads as empty and
//   an answer that deviated is never written to the stored cache, so a server one version off
//   fails the rows it broke instead of the registry. The norm override's answer is read the same
//   way, because it is written into the month's cached norm.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { DecimalString, ListResponse } from '@/shared/api/types';
import {
  contractListShape,
  customerListShape,
  employmentTypeListShape,
  legalEntityListShape,
  normShape,
  postListShape,
  scheduleTypeListShape,
  siteListShape,
  siteShape,
  siteTypeListShape,
  staffingShape,
} from './shapes/org';

const seg = encodeURIComponent;

/** A read whose answer is taken by its record's shape. */
async function read<T>(shape: Shape, what: string, answer: Promise<T>): Promise<T> {
  return conformAnswer(shape, await answer, what);
}

export interface Point {
  lat: DecimalString;
  lon: DecimalString;
}

export interface LegalEntityOut {
  id: string;
  name: string;
  short_name: string | null;
  inn: string | null;
  kpp?: string | null;
  ogrn?: string | null;
  address?: string | null;
  /** One line as written in a header: account, bank, bank code, correspondent account. */
  bank_details?: string | null;
  signer_name?: string | null;
  signer_position?: string | null;
  /** Charter, power of attorney. */
  signer_basis?: string | null;
  is_active: boolean;
}

interface LegalEntityRequisites {
  short_name?: string | null;
  inn?: string | null;
  kpp?: string | null;
  ogrn?: string | null;
  address?: string | null;
  bank_details?: string | null;
  signer_name?: string | null;
  signer_position?: string | null;
  signer_basis?: string | null;
}

/** Only the name is required; the rest is added later by editing. */
export interface LegalEntityIn extends LegalEntityRequisites {
  name: string;
}

export interface LegalEntityPatch extends LegalEntityRequisites {
  name?: string | null;
}

export interface EmploymentTypeOut {
  id: string;
  code: string;
  title: string;
  is_active: boolean;
}

export interface EmploymentTypeIn {
  title: string;
  /** Never filled by the interface: the server derives it from the title. */
  code?: string;
  sort_order?: number;
}

export interface EmploymentTypePatch {
  title?: string;
  sort_order?: number;
  is_active?: boolean;
}

export interface SiteTypeOut {
  id: string;
  code: string;
  title: string;
  /** The type's pay-sheet template, inherited by a site that has none of its own. */
  payroll_template_id: string | null;
  is_active: boolean;
}

export interface SiteTypeIn {
  title: string;
  code?: string;
  payroll_template_id?: string | null;
  sort_order?: number;
}

export interface SiteTypePatch {
  title?: string;
  payroll_template_id?: string | null;
  sort_order?: number;
  is_active?: boolean;
}

export interface ScheduleTypeOut {
  code: string;
  title: string;
}

export interface CustomerOut {
  id: string;
  name: string;
  inn?: string | null;
  industry?: string | null;
  region?: string | null;
  contact_person?: string | null;
  contact_phone?: string | null;
  is_active: boolean;
}

export interface CustomerIn {
  name: string;
  inn?: string | null;
  industry?: string | null;
  region?: string | null;
  contact_person?: string | null;
  contact_phone?: string | null;
}

/** Null removes a value, an absent key leaves it; a customer is closed, never deleted. */
export interface CustomerPatch {
  name?: string;
  inn?: string | null;
  industry?: string | null;
  region?: string | null;
  contact_person?: string | null;
  contact_phone?: string | null;
  is_active?: boolean;
}

export interface ContractOut {
  id: string;
  number: string | null;
  customer_id: string;
  customer_name: string;
  legal_entity_id: string;
  legal_entity_name: string;
  signed_at: string | null;
  date_from: string | null;
  date_to: string | null;
  status: string;
  /** The state in words; the interface keeps no dictionary of contract states. */
  status_title?: string;
  is_active: boolean;
  site_ids?: string[];
}

export interface ContractIn {
  customer_id: string;
  legal_entity_id: string;
  number?: string | null;
  signed_at?: string | null;
  date_from?: string | null;
  date_to?: string | null;
}

/** The customer cannot be changed: moving a contract is a matter of papers, not an edit. */
export interface ContractPatch {
  number?: string | null;
  signed_at?: string | null;
  date_from?: string | null;
  date_to?: string | null;
  legal_entity_id?: string;
  is_active?: boolean;
}

export interface SiteOut {
  id: string;
  name: string;
  city: string | null;
  region: string | null;
  address: string | null;
  /** IANA name; a whole shift belongs to the date on which it is taken in this zone. */
  timezone: string;
  /** Null: no zone, a check-in is accepted without checking the place. */
  lat: DecimalString | null;
  lon: DecimalString | null;
  /** Every site has a circle (200 metres by default). */
  geofence_radius_m: number;
  /** A figure replaces the circle. */
  geofence_polygon: Point[] | null;
  /** Null: no patrol rounds expected. */
  patrol_interval_hours: number | null;
  field_manager_employee_id: string | null;
  field_manager_name: string | null;
  /** False: the site is closed. */
  is_active: boolean;
  customer_id: string;
  customer_name: string;
  legal_entity_id: string;
  contract_id: string | null;
  site_type_id: string | null;
  site_type_title: string | null;
  /** Set on this very site; null: inherited from the type. */
  own_payroll_template_id: string | null;
  /** The site's own or the type's. */
  effective_payroll_template_id: string | null;
}

export interface SiteIn {
  name: string;
  customer_id: string;
  legal_entity_id: string;
  address?: string | null;
  city?: string | null;
  region?: string | null;
  contract_id?: string | null;
  site_type_id?: string | null;
  field_manager_employee_id?: string | null;
  timezone?: string;
  /** A pair of numbers or a web-map link as copied; the server parses it into `lat`/`lon`. */
  map_point?: string | null;
  geofence_radius_m?: number;
  geofence_polygon?: Point[] | null;
  patrol_interval_hours?: number | null;
}

/**
 * An empty `map_point` removes the point; an empty `geofence_polygon` list returns the site to its
 * circle; `is_active` false closes the site (records are never deleted).
 */
export interface SitePatch {
  name?: string | null;
  address?: string | null;
  city?: string | null;
  region?: string | null;
  contract_id?: string | null;
  site_type_id?: string | null;
  timezone?: string | null;
  map_point?: string | null;
  geofence_radius_m?: number | null;
  geofence_polygon?: Point[] | null;
  patrol_interval_hours?: number | null;
  field_manager_employee_id?: string | null;
  is_active?: boolean | null;
}

export interface PostOut {
  id: string;
  site_id: string;
  name: string;
  /** "12", "18", "24", also "63.5". */
  hours_per_day: DecimalString;
  required_guard_category: number | null;
  schedule_type: string | null;
  /** Empty: no schedule, no shifts are built for the post. */
  schedule_type_title?: string | null;
  simultaneous_guards: number;
  is_active: boolean;
}

export interface PostIn {
  name: string;
  /** Accepted only as a checked decimal text, never as a number. */
  hours_per_day: DecimalString;
  required_guard_category?: number | null;
  schedule_type?: string | null;
  simultaneous_guards?: number;
}

export interface PostPatch {
  name?: string;
  hours_per_day?: DecimalString;
  required_guard_category?: number | null;
  schedule_type?: string | null;
  simultaneous_guards?: number;
  /** False removes the post: it drops out of the norm and the required staffing. */
  is_active?: boolean;
}

export interface NormOut {
  site_id: string;
  year: number;
  month: number;
  days: number;
  /** Hours a day over the active posts times the days of the month. */
  computed: DecimalString;
  override: DecimalString | null;
  /** The manual value over the computed one. */
  effective: DecimalString;
}

export interface NormOverrideIn {
  /** Null removes the override and the computed norm applies again. */
  hours: DecimalString | null;
}

/** The site's staffing today (the reports module has its own record of this name). */
export interface StaffingOut {
  site_id: string;
  required: number;
  assigned: number;
}

export interface CustomersQuery {
  q?: string;
}
export interface ContractsQuery {
  customer_id?: string;
}
export interface SitesQuery {
  /** True gives only active sites; absent gives all. */
  active?: boolean;
  customer_id?: string;
  q?: string;
}

export function listScheduleTypes(signal?: AbortSignal): Promise<ListResponse<ScheduleTypeOut>> {
  return read(scheduleTypeListShape, 'listScheduleTypes', request('/api/v1/post-schedule-types', { signal }));
}

export function listLegalEntities(signal?: AbortSignal): Promise<ListResponse<LegalEntityOut>> {
  return read(legalEntityListShape, 'listLegalEntities', request('/api/v1/legal-entities', { signal }));
}

export function createLegalEntity(body: LegalEntityIn, idempotencyKey: string): Promise<LegalEntityOut> {
  return request('/api/v1/legal-entities', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function patchLegalEntity(legalEntityId: string, body: LegalEntityPatch): Promise<LegalEntityOut> {
  return request(`/api/v1/legal-entities/${seg(legalEntityId)}`, { method: 'PATCH', body });
}

export function listSiteTypes(signal?: AbortSignal): Promise<ListResponse<SiteTypeOut>> {
  return read(siteTypeListShape, 'listSiteTypes', request('/api/v1/site-types', { signal }));
}

export function createSiteType(body: SiteTypeIn, idempotencyKey: string): Promise<SiteTypeOut> {
  return request('/api/v1/site-types', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function updateSiteType(typeId: string, body: SiteTypePatch): Promise<SiteTypeOut> {
  return request(`/api/v1/site-types/${seg(typeId)}`, { method: 'PATCH', body });
}

export function listEmploymentTypes(signal?: AbortSignal): Promise<ListResponse<EmploymentTypeOut>> {
  return read(
    employmentTypeListShape,
    'listEmploymentTypes',
    request('/api/v1/employment-types', { signal }),
  );
}

export function createEmploymentType(body: EmploymentTypeIn, idempotencyKey: string): Promise<EmploymentTypeOut> {
  return request('/api/v1/employment-types', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function updateEmploymentType(typeId: string, body: EmploymentTypePatch): Promise<EmploymentTypeOut> {
  return request(`/api/v1/employment-types/${seg(typeId)}`, { method: 'PATCH', body });
}

export function listCustomers(
  params: CustomersQuery = {},
  signal?: AbortSignal,
): Promise<ListResponse<CustomerOut>> {
  return read(
    customerListShape,
    'listCustomers',
    request(`/api/v1/customers${queryString({ q: params.q })}`, { signal }),
  );
}

export function createCustomer(body: CustomerIn, idempotencyKey: string): Promise<CustomerOut> {
  return request('/api/v1/customers', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function patchCustomer(customerId: string, body: CustomerPatch): Promise<CustomerOut> {
  return request(`/api/v1/customers/${seg(customerId)}`, { method: 'PATCH', body });
}

export function listContracts(
  params: ContractsQuery = {},
  signal?: AbortSignal,
): Promise<ListResponse<ContractOut>> {
  return read(
    contractListShape,
    'listContracts',
    request(`/api/v1/contracts${queryString({ customer_id: params.customer_id })}`, { signal }),
  );
}

export function createContract(body: ContractIn, idempotencyKey: string): Promise<ContractOut> {
  return request('/api/v1/contracts', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function patchContract(contractId: string, body: ContractPatch): Promise<ContractOut> {
  return request(`/api/v1/contracts/${seg(contractId)}`, { method: 'PATCH', body });
}

export function listSites(params: SitesQuery = {}, signal?: AbortSignal): Promise<ListResponse<SiteOut>> {
  const query = queryString({ active: params.active, customer_id: params.customer_id, q: params.q });
  return read(siteListShape, 'listSites', request(`/api/v1/sites${query}`, { signal }));
}

export function createSite(body: SiteIn, idempotencyKey: string): Promise<SiteOut> {
  return request('/api/v1/sites', { method: 'POST', body, idempotencyKey, keyRequired: true });
}

export function getSite(siteId: string, signal?: AbortSignal): Promise<SiteOut> {
  return read(siteShape, 'getSite', request(`/api/v1/sites/${seg(siteId)}`, { signal }));
}

export function patchSite(siteId: string, body: SitePatch): Promise<SiteOut> {
  return request(`/api/v1/sites/${seg(siteId)}`, { method: 'PATCH', body });
}

export function listPosts(siteId: string, signal?: AbortSignal): Promise<ListResponse<PostOut>> {
  return read(postListShape, 'listPosts', request(`/api/v1/sites/${seg(siteId)}/posts`, { signal }));
}

export function createPost(siteId: string, body: PostIn, idempotencyKey: string): Promise<PostOut> {
  return request(`/api/v1/sites/${seg(siteId)}/posts`, {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
}

export function patchPost(siteId: string, postId: string, body: PostPatch): Promise<PostOut> {
  return request(`/api/v1/sites/${seg(siteId)}/posts/${seg(postId)}`, { method: 'PATCH', body });
}

export function getNorm(siteId: string, year: number, month: number, signal?: AbortSignal): Promise<NormOut> {
  return read(
    normShape,
    'getNorm',
    request(`/api/v1/sites/${seg(siteId)}/norm${queryString({ year, month })}`, { signal }),
  );
}

export function setNormOverride(
  siteId: string,
  year: number,
  month: number,
  body: NormOverrideIn,
): Promise<NormOut> {
  return read(
    normShape,
    'setNormOverride',
    request(`/api/v1/sites/${seg(siteId)}/norm-override${queryString({ year, month })}`, {
      method: 'PUT',
      body,
    }),
  );
}

export function getStaffing(siteId: string, signal?: AbortSignal): Promise<StaffingOut> {
  return read(staffingShape, 'getStaffing', request(`/api/v1/sites/${seg(siteId)}/staffing`, { signal }));
}
