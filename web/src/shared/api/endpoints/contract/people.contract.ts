// Contract rows of the people module: employees and assignments. Each row calls one function with
// sample arguments and fixes what must leave the door and the shape the fake server answers.
// Decisions:
// - Filters are passed in a shuffled order on purpose: the query must come out in the server's
//   order whatever order a screen built its filter in.
// - Bodies hold explicit nulls where a form clears a field: they must arrive as null, not vanish.
// - The shapes of what the reads answer live beside the endpoint module (../shapes/people), which
//   reads real answers by them; only the shapes of what writes alone answer are defined here.
import { decimalString, kopecks } from '@/shared/api/types';
import * as people from '../people';
import { defineContract, fileShape, resolvesFile } from './harness';
import { s } from '@/shared/api/shape';
import {
  assignmentShape,
  documentShape,
  duplicateReportShape,
  employeeShape,
  employmentViewShape,
  incompleteRateListShape,
  onShiftListShape,
  rateChangeShape,
  staffingShape,
  statusHistoryShape,
  warningShape,
} from '../shapes/people';

const skipped = s.object<people.ExtendSkipped>({ assignment_id: s.text, label: s.text, reason: s.text });

export default defineContract({
  module: 'people',
  helpers: ['hasField', 'isEmployeeStatus'],
  ids: {
    employee: 'emp-0001',
    site: 'site-001',
    post: 'post-001',
    legalEntity: 'le-1',
    assignment: 'as-0001',
    otherEmployee: 'emp-0002',
  },
  cases: [
    {
      name: 'listEmployees without a filter sends no query string',
      call: (id, _key, signal) => people.listEmployees({}, signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/employees',
      shape: s.list(employeeShape),
    },
    {
      name: 'listEmployees sends the whole filter in the server order, false included',
      signal: true,
      call: (id, _key, signal) =>
        people.listEmployees(
          {
            offset: 50,
            q: 'Ива нов',
            has_debt: false,
            limit: 25,
            employment_type_id: 'et-1',
            guard_category: 4,
            region: 'Московская область',
            legal_entity_id: id.legalEntity,
            site_id: id.site,
            status: 'on_shift',
          },
          signal,
        ),
      method: 'GET',
      path: '/api/v1/employees',
      query:
        '?status=on_shift&site_id=site%2F1%20%3F%23&legal_entity_id=legalEntity%2F1%20%3F%23' +
        '&region=%D0%9C%D0%BE%D1%81%D0%BA%D0%BE%D0%B2%D1%81%D0%BA%D0%B0%D1%8F%20%D0%BE%D0%B1%D0%BB%D0%B0%D1%81%D1%82%D1%8C' +
        '&guard_category=4&has_debt=false&employment_type_id=et-1&q=%D0%98%D0%B2%D0%B0%20%D0%BD%D0%BE%D0%B2&limit=25&offset=50',
      shape: s.list(employeeShape, { mayBeEmpty: true }),
    },
    {
      name: 'listEmploymentViews',
      call: (id, _key, signal) => people.listEmploymentViews(signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/employees/views',
      shape: s.list(employmentViewShape),
    },
    {
      name: 'checkDuplicates sends the phone, the passport and the card to exclude',
      signal: true,
      call: (id, _key, signal) =>
        people.checkDuplicates(
          {
            exclude_id: id.otherEmployee,
            passport_number: '123456',
            passport_series: '4510',
            phone: '+7 900 100-00-01',
          },
          signal,
        ),
      method: 'GET',
      path: '/api/v1/employees/duplicates',
      query:
        '?phone=%2B7%20900%20100-00-01&passport_series=4510&passport_number=123456&exclude_id=otherEmployee%2F1%20%3F%23',
      shape: duplicateReportShape,
    },
    {
      name: 'exportEmployees forwards the filter without paging and falls back to its own name',
      call: () => people.exportEmployees({ status: 'fired', q: 'Петров', limit: 10, offset: 20 }),
      method: 'GET',
      path: '/api/v1/employees/export',
      query: '?status=fired&q=%D0%9F%D0%B5%D1%82%D1%80%D0%BE%D0%B2',
      reply: { file: { disposition: null } },
      result: resolvesFile('Сотрудники.xlsx'),
      shape: fileShape('Сотрудники на 14.08.2026.xlsx'),
    },
    {
      name: 'createEmployee sends the card with its explicit nulls',
      call: (_id, key) =>
        people.createEmployee(
          {
            last_name: 'Смирнов',
            first_name: 'Олег',
            middle_name: null,
            phone: '8 (900) 555-12-34',
            birth_date: '1990-02-03',
            status: 'reserve',
            passport_series: null,
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/employees',
      body: {
        last_name: 'Смирнов',
        first_name: 'Олег',
        middle_name: null,
        phone: '8 (900) 555-12-34',
        birth_date: '1990-02-03',
        status: 'reserve',
        passport_series: null,
      },
      idempotency: 'required',
      shape: employeeShape,
    },
    {
      name: 'getEmployee',
      call: (id, _key, signal) => people.getEmployee(id.employee, signal),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/employees/${id.employee}`,
      shape: employeeShape,
    },
    {
      name: 'patchEmployee sends only the changed fields, a cleared one as null',
      call: (id) => people.patchEmployee(id.employee, { middle_name: null, city: 'Казань' }),
      method: 'PATCH',
      path: (id) => `/api/v1/employees/${id.employee}`,
      body: { middle_name: null, city: 'Казань' },
      shape: employeeShape,
    },
    {
      name: 'changeEmployeeStatus',
      call: (id, key) => people.changeEmployeeStatus(id.employee, { status: 'leave', basis: null }, key!),
      method: 'POST',
      path: (id) => `/api/v1/employees/${id.employee}/status`,
      body: { status: 'leave', basis: null },
      idempotency: 'required',
      shape: employeeShape,
    },
    {
      name: 'listStatusHistory',
      call: (id, _key, signal) => people.listStatusHistory(id.employee, signal),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/employees/${id.employee}/status-history`,
      shape: s.list(statusHistoryShape),
    },
    {
      name: 'fireEmployee sends the date and the reason',
      call: (id, key) =>
        people.fireEmployee(id.employee, { fired_at: '2026-08-10', reason: 'По собственному желанию' }, key!),
      method: 'POST',
      path: (id) => `/api/v1/employees/${id.employee}/fire`,
      body: { fired_at: '2026-08-10', reason: 'По собственному желанию' },
      idempotency: 'required',
      shape: employeeShape,
    },
    {
      name: 'listDocuments',
      call: (id, _key, signal) => people.listDocuments(id.employee, signal),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/employees/${id.employee}/documents`,
      shape: s.list(documentShape),
    },
    {
      name: 'addDocument',
      call: (id, key) =>
        people.addDocument(
          id.employee,
          {
            doc_type: 'guard_license',
            series: null,
            number: '770012345',
            guard_category: 5,
            expires_at: '2031-01-01',
          },
          key!,
        ),
      method: 'POST',
      path: (id) => `/api/v1/employees/${id.employee}/documents`,
      body: {
        doc_type: 'guard_license',
        series: null,
        number: '770012345',
        guard_category: 5,
        expires_at: '2031-01-01',
      },
      idempotency: 'required',
      shape: documentShape,
    },
    {
      name: 'bulkStatus',
      call: (id, key) =>
        people.bulkStatus({ employee_ids: [id.employee, id.otherEmployee], status: 'reserve' }, key!),
      method: 'POST',
      path: '/api/v1/employees/bulk-status',
      body: { employee_ids: ['employee/1 ?#', 'otherEmployee/1 ?#'], status: 'reserve' },
      idempotency: 'required',
      shape: s.object<people.BulkResult>({ updated: s.integer, skipped: s.integer }),
    },
    {
      name: 'listEmployeeAssignments',
      call: (id, _key, signal) => people.listEmployeeAssignments(id.employee, signal),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/employees/${id.employee}/assignments`,
      shape: s.list(assignmentShape),
    },
    {
      name: 'createAssignment sends the placement with its tariff',
      call: (id, key) =>
        people.createAssignment(
          {
            employee_id: id.otherEmployee,
            post_id: id.post,
            legal_entity_id: id.legalEntity,
            date_from: '2026-09-01',
            date_to: null,
            rate_mode: 'by_period',
            period_amount: kopecks(9_000_000),
            norm_hours: decimalString('360'),
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/assignments',
      body: {
        employee_id: 'otherEmployee/1 ?#',
        post_id: 'post/1 ?#',
        legal_entity_id: 'legalEntity/1 ?#',
        date_from: '2026-09-01',
        date_to: null,
        rate_mode: 'by_period',
        period_amount: 9_000_000,
        norm_hours: '360',
      },
      idempotency: 'required',
      shape: assignmentShape,
    },
    {
      name: 'createAssignmentsBulk sends one tariff for the batch',
      call: (id, key) =>
        people.createAssignmentsBulk(
          {
            employee_ids: [id.employee, id.otherEmployee],
            post_id: id.post,
            legal_entity_id: id.legalEntity,
            date_from: '2026-09-01',
            rate_mode: 'direct',
            hourly_rate: decimalString('250.000000'),
          },
          key!,
        ),
      method: 'POST',
      path: '/api/v1/assignments/bulk',
      body: {
        employee_ids: ['employee/1 ?#', 'otherEmployee/1 ?#'],
        post_id: 'post/1 ?#',
        legal_entity_id: 'legalEntity/1 ?#',
        date_from: '2026-09-01',
        rate_mode: 'direct',
        hourly_rate: '250.000000',
      },
      idempotency: 'required',
      shape: s.object<people.BulkAssignmentOut>({
        created: s.integer,
        skipped: s.integer,
        rows: s.array(
          s.object<people.BulkAssignmentRow>({
            employee_id: s.text,
            employee_name: s.text,
            assignment_id: s.nullable(s.text),
            warnings: s.array(warningShape),
            skipped_reason: s.nullable(s.text),
          }),
          { nonEmpty: true },
        ),
        staffing: staffingShape,
      }),
    },
    {
      name: 'closeAssignment sends the last day as the one field',
      call: (id, key) => people.closeAssignment(id.assignment, '2026-08-31', key!),
      method: 'POST',
      path: (id) => `/api/v1/assignments/${id.assignment}/close`,
      body: { date_to: '2026-08-31' },
      idempotency: 'required',
      shape: assignmentShape,
    },
    {
      name: 'extendAssignment sends the new last day and the confirmation',
      call: (id) =>
        people.extendAssignment(id.assignment, {
          date_to: '2026-12-31',
          basis: null,
          confirm_busy_elsewhere: true,
        }),
      method: 'POST',
      path: (id) => `/api/v1/assignments/${id.assignment}/extend`,
      body: { date_to: '2026-12-31', basis: null, confirm_busy_elsewhere: true },
      shape: assignmentShape,
      liveIds: { assignment: 'as-0003' },
    },
    {
      name: 'extendAssignmentsBulk sends no end date as null',
      call: (id) => people.extendAssignmentsBulk({ assignment_ids: [id.assignment], date_to: null }),
      method: 'POST',
      path: '/api/v1/assignments/extend/bulk',
      body: { assignment_ids: ['assignment/1 ?#'], date_to: null },
      shape: s.object<people.BulkExtendOut>({
        extended: s.integer,
        skipped: s.array(skipped),
        summary: s.text,
      }),
    },
    {
      name: 'fetchOnShiftUnassigned with a site',
      call: (id, _key, signal) => people.fetchOnShiftUnassigned({ siteId: id.site }, signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/assignments/on-shift-unassigned',
      query: '?site_id=site%2F1%20%3F%23',
      shape: onShiftListShape(),
    },
    {
      name: 'fetchOnShiftUnassigned with an empty site sends no query string',
      call: (id, _key, signal) => people.fetchOnShiftUnassigned({ siteId: '' }, signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/assignments/on-shift-unassigned',
      shape: onShiftListShape({ nonEmpty: true }),
    },
    {
      name: 'transferAssignment',
      call: (id, key) =>
        people.transferAssignment(
          id.assignment,
          { post_id: id.post, date_from: '2026-09-01', legal_entity_id: null },
          key!,
        ),
      method: 'POST',
      path: (id) => `/api/v1/assignments/${id.assignment}/transfer`,
      body: { post_id: 'post/1 ?#', date_from: '2026-09-01', legal_entity_id: null },
      idempotency: 'required',
      shape: assignmentShape,
      liveIds: { post: 'post-004' },
    },
    {
      name: 'changeRate sends the basis and the new pair',
      call: (id, key) =>
        people.changeRate(
          id.assignment,
          {
            effective_from: '2026-09-01',
            basis: 'Приказ № 14',
            rate_mode: null,
            period_amount: kopecks(9_500_000),
            norm_hours: decimalString('352.5'),
          },
          key!,
        ),
      method: 'POST',
      path: (id) => `/api/v1/assignments/${id.assignment}/rate-change`,
      body: {
        effective_from: '2026-09-01',
        basis: 'Приказ № 14',
        rate_mode: null,
        period_amount: 9_500_000,
        norm_hours: '352.5',
      },
      idempotency: 'required',
      shape: rateChangeShape,
    },
    {
      name: 'listRateChanges',
      call: (id, _key, signal) => people.listRateChanges(id.assignment, signal),
      signal: true,
      method: 'GET',
      path: (id) => `/api/v1/assignments/${id.assignment}/rate-changes`,
      shape: s.list(rateChangeShape),
    },
    {
      name: 'fetchIncompleteRate sends the month and the site',
      call: (id, _key, signal) =>
        people.fetchIncompleteRate({ year: 2026, month: 7, siteId: id.site }, signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/assignments/incomplete-rate',
      query: '?year=2026&month=7&site_id=site%2F1%20%3F%23',
      shape: incompleteRateListShape(),
    },
    {
      name: 'fetchIncompleteRate without a site leaves it out',
      call: (id, _key, signal) => people.fetchIncompleteRate({ year: 2026, month: 7, siteId: null }, signal),
      signal: true,
      method: 'GET',
      path: '/api/v1/assignments/incomplete-rate',
      query: '?year=2026&month=7',
      shape: incompleteRateListShape({ nonEmpty: true }),
    },
    {
      name: 'changeRateBulk sends one date and basis for every item',
      call: (id) =>
        people.changeRateBulk({
          effective_from: '2026-08-01',
          basis: 'Индексация',
          items: [{ assignment_id: id.assignment, rate_mode: 'direct', hourly_rate: decimalString('275.5') }],
        }),
      method: 'POST',
      path: '/api/v1/assignments/rate-changes/bulk',
      body: {
        effective_from: '2026-08-01',
        basis: 'Индексация',
        items: [{ assignment_id: 'assignment/1 ?#', rate_mode: 'direct', hourly_rate: '275.5' }],
      },
      shape: s.object<people.BulkRateOut>({ applied: s.integer, skipped: s.array(skipped), summary: s.text }),
    },
  ],
});
