// Contract rows of the organisation module: legal entities, catalogs, customers, contracts, sites,
// posts, norms and staffing.
// Decisions:
// - Patch rows carry explicit nulls (a removed contact, a removed override): they must arrive as
//   null, while keys left out stay out.
// - Hours and coordinates go as decimal text in every body.
// - Creating a customer, a contract, a site or a post requires the form's key: the rows say so, so
//   a call that drops it fails here and at the door.
import { decimalString } from '@/shared/api/types';
import * as org from '../org';
import { defineContract } from './harness';
import { s } from '@/shared/api/shape';

const legalEntity = s.object<org.LegalEntityOut>({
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

const employmentType = s.object<org.EmploymentTypeOut>({
  id: s.text,
  code: s.text,
  title: s.text,
  is_active: s.boolean,
});
const siteType = s.object<org.SiteTypeOut>({
  id: s.text,
  code: s.text,
  title: s.text,
  payroll_template_id: s.nullable(s.text),
  is_active: s.boolean,
});

const customer = s.object<org.CustomerOut>({
  id: s.text,
  name: s.text,
  inn: s.optional(s.nullable(s.string)),
  industry: s.optional(s.nullable(s.string)),
  region: s.optional(s.nullable(s.string)),
  contact_person: s.optional(s.nullable(s.string)),
  contact_phone: s.optional(s.nullable(s.string)),
  is_active: s.boolean,
});

const contract = s.object<org.ContractOut>({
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

const pointShape = s.object<org.Point>({ lat: s.decimal, lon: s.decimal });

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

const norm = s.object<org.NormOut>({
  site_id: s.text,
  year: s.integer,
  month: s.integer,
  days: s.integer,
  computed: s.decimal,
  override: s.nullable(s.decimal),
  effective: s.decimal,
});

export default defineContract({
  module: 'org',
  ids: {
    legalEntity: 'le-1',
    siteType: 'st-1',
    employmentType: 'et-1',
    customer: 'cu-001',
    contract: 'ct-001',
    site: 'site-001',
    post: 'post-001',
  },
  cases: [
    {
      name: 'listScheduleTypes',
      call: (id, _key, signal) => org.listScheduleTypes(signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/post-schedule-types',
      shape: s.list(s.object<org.ScheduleTypeOut>({ code: s.text, title: s.text })),
    },
    {
      name: 'listLegalEntities',
      call: (id, _key, signal) => org.listLegalEntities(signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/legal-entities',
      shape: s.list(legalEntity),
    },
    {
      name: 'createLegalEntity sends only the name when only the name is known',
      call: (_id, key) => org.createLegalEntity({ name: 'ООО «Новый щит»' }, key!),
      method: 'POST',
      path: '/api/v1/legal-entities',
      body: { name: 'ООО «Новый щит»' },
      idempotency: 'required',
      shape: legalEntity,
    },
    {
      name: 'patchLegalEntity clears a requisite with null',
      call: (id) =>
        org.patchLegalEntity(id.legalEntity, {
          signer_basis: null,
          bank_details: 'р/с 40702810000000000001',
        }),
      method: 'PATCH',
      path: (id) => `/api/v1/legal-entities/${id.legalEntity}`,
      body: { signer_basis: null, bank_details: 'р/с 40702810000000000001' },
      shape: legalEntity,
    },
    {
      name: 'listSiteTypes',
      call: (id, _key, signal) => org.listSiteTypes(signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/site-types',
      shape: s.list(siteType),
    },
    {
      name: 'createSiteType',
      call: (_id, key) => org.createSiteType({ title: 'Автостоянка', payroll_template_id: null }, key!),
      method: 'POST',
      path: '/api/v1/site-types',
      body: { title: 'Автостоянка', payroll_template_id: null },
      idempotency: 'required',
      shape: siteType,
    },
    {
      name: 'updateSiteType',
      call: (id) => org.updateSiteType(id.siteType, { is_active: false }),
      method: 'PATCH',
      path: (id) => `/api/v1/site-types/${id.siteType}`,
      body: { is_active: false },
      shape: siteType,
    },
    {
      name: 'listEmploymentTypes',
      call: (id, _key, signal) => org.listEmploymentTypes(signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/employment-types',
      shape: s.list(employmentType),
    },
    {
      name: 'createEmploymentType without a code',
      call: (_id, key) => org.createEmploymentType({ title: 'Совместители', sort_order: 40 }, key!),
      method: 'POST',
      path: '/api/v1/employment-types',
      body: { title: 'Совместители', sort_order: 40 },
      idempotency: 'required',
      shape: employmentType,
    },
    {
      name: 'updateEmploymentType',
      call: (id) => org.updateEmploymentType(id.employmentType, { title: 'Штат' }),
      method: 'PATCH',
      path: (id) => `/api/v1/employment-types/${id.employmentType}`,
      body: { title: 'Штат' },
      shape: employmentType,
    },
    {
      name: 'listCustomers sends the search',
      call: (id, _key, signal) => org.listCustomers({ q: 'Меридиан' }, signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/customers',
      query: '?q=%D0%9C%D0%B5%D1%80%D0%B8%D0%B4%D0%B8%D0%B0%D0%BD',
      shape: s.list(customer),
    },
    {
      name: 'createCustomer',
      call: (_id, key) => org.createCustomer({ name: 'АО «Речной порт»', inn: null }, key!),
      method: 'POST',
      path: '/api/v1/customers',
      body: { name: 'АО «Речной порт»', inn: null },
      idempotency: 'required',
      shape: customer,
    },
    {
      name: 'patchCustomer removes a contact with null and leaves the rest',
      call: (id) => org.patchCustomer(id.customer, { contact_person: null, is_active: true }),
      method: 'PATCH',
      path: (id) => `/api/v1/customers/${id.customer}`,
      body: { contact_person: null, is_active: true },
      shape: customer,
    },
    {
      name: 'listContracts of a customer',
      call: (id, _key, signal) => org.listContracts({ customer_id: id.customer }, signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/contracts',
      query: '?customer_id=customer%2F1%20%3F%23',
      shape: s.list(contract),
    },
    {
      name: 'createContract',
      call: (id, key) =>
        org.createContract(
          {
            customer_id: id.customer,
            legal_entity_id: id.legalEntity,
            number: '77/ОХР-2026',
            signed_at: null,
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/contracts',
      body: {
        customer_id: 'customer/1 ?#',
        legal_entity_id: 'legalEntity/1 ?#',
        number: '77/ОХР-2026',
        signed_at: null,
      },
      idempotency: 'required',
      shape: contract,
    },
    {
      name: 'patchContract',
      call: (id) => org.patchContract(id.contract, { date_to: null, is_active: false }),
      method: 'PATCH',
      path: (id) => `/api/v1/contracts/${id.contract}`,
      body: { date_to: null, is_active: false },
      shape: contract,
    },
    {
      name: 'listSites without a filter gives every site',
      call: (id, _key, signal) => org.listSites({}, signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/sites',
      shape: s.list(siteShape),
    },
    {
      name: 'listSites sends active as "true" with the customer and the search',
      call: (id, _key, signal) =>
        org.listSites({ q: 'склад', customer_id: id.customer, active: true }, signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/sites',
      query: '?active=true&customer_id=customer%2F1%20%3F%23&q=%D1%81%D0%BA%D0%BB%D0%B0%D0%B4',
      shape: s.list(siteShape),
    },
    {
      name: 'createSite sends the map point as copied',
      call: (id, key) =>
        org.createSite(
          {
            name: 'Склад на Окружной',
            customer_id: id.customer,
            legal_entity_id: id.legalEntity,
            map_point: '55.80, 37.50',
            geofence_radius_m: 300,
            contract_id: null,
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/sites',
      body: {
        name: 'Склад на Окружной',
        customer_id: 'customer/1 ?#',
        legal_entity_id: 'legalEntity/1 ?#',
        map_point: '55.80, 37.50',
        geofence_radius_m: 300,
        contract_id: null,
      },
      idempotency: 'required',
      shape: siteShape,
    },
    {
      name: 'getSite',
      call: (id, _key, signal) => org.getSite(id.site, signal),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/sites/${id.site}`,
      shape: siteShape,
    },
    {
      name: 'patchSite removes the figure with an empty list',
      call: (id) => org.patchSite(id.site, { geofence_polygon: [], field_manager_employee_id: null }),
      method: 'PATCH',
      path: (id) => `/api/v1/sites/${id.site}`,
      body: { geofence_polygon: [], field_manager_employee_id: null },
      shape: siteShape,
    },
    {
      name: 'listPosts',
      call: (id, _key, signal) => org.listPosts(id.site, signal),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/sites/${id.site}/posts`,
      shape: s.list(postShape),
    },
    {
      name: 'createPost sends hours a day as decimal text',
      call: (id, key) =>
        org.createPost(
          id.site,
          { name: 'Пост у шлагбаума', hours_per_day: decimalString('63.5'), schedule_type: null },
          key!,
        ),
      method: 'POST',
      path: (id) => `/api/v1/sites/${id.site}/posts`,
      body: { name: 'Пост у шлагбаума', hours_per_day: '63.5', schedule_type: null },
      idempotency: 'required',
      shape: postShape,
    },
    {
      name: 'patchPost under its site',
      call: (id) =>
        org.patchPost(id.site, id.post, { simultaneous_guards: 2, required_guard_category: null }),
      method: 'PATCH',
      path: (id) => `/api/v1/sites/${id.site}/posts/${id.post}`,
      body: { simultaneous_guards: 2, required_guard_category: null },
      shape: postShape,
    },
    {
      name: 'getNorm sends the month',
      call: (id, _key, signal) => org.getNorm(id.site, 2026, 8, signal),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/sites/${id.site}/norm`,
      query: '?year=2026&month=8',
      shape: norm,
    },
    {
      name: 'setNormOverride removes the override with null',
      call: (id) => org.setNormOverride(id.site, 2026, 7, { hours: null }),
      method: 'PUT',
      path: (id) => `/api/v1/sites/${id.site}/norm-override`,
      query: '?year=2026&month=7',
      body: { hours: null },
      shape: norm,
    },
    {
      name: 'getStaffing',
      call: (id, _key, signal) => org.getStaffing(id.site, signal),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/sites/${id.site}/staffing`,
      shape: s.object<org.StaffingOut>({ site_id: s.text, required: s.integer, assigned: s.integer }),
    },
  ],
});
