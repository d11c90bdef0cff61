// Which template a site gets, and which template is the default.
import { describe, expect, it } from 'vitest';
import type { PayrollTemplateOut } from '@/shared/api/endpoints/payroll';
import { шаблонОбъекта, шаблонПоУмолчанию } from './site-template';

const шаблон = (id: string, fields: Partial<PayrollTemplateOut> = {}): PayrollTemplateOut => ({
  id,
  code: id,
  title: `Шаблон ${id}`,
  is_administrative: false,
  is_default: false,
  is_active: true,
  version: 1,
  columns_count: 10,
  sites_count: 0,
  site_types_count: 0,
  ...fields,
});

const список = [шаблон('t-own'), шаблон('t-type'), шаблон('t-def', { is_default: true })];

describe('шаблонОбъекта', () => {
  it.each([
    [
      'own',
      { own_payroll_template_id: 't-own', effective_payroll_template_id: 't-own' },
      список,
      'свой',
      't-own',
    ],
    [
      'own, missing from the list',
      { own_payroll_template_id: 't-x', effective_payroll_template_id: 't-x' },
      список,
      'свой',
      't-x',
    ],
    [
      'from the type',
      { own_payroll_template_id: null, effective_payroll_template_id: 't-type' },
      список,
      'тип',
      't-type',
    ],
    [
      'an absent own field with an effective one is the type',
      { effective_payroll_template_id: 't-type' },
      список,
      'тип',
      't-type',
    ],
    [
      'the default',
      { own_payroll_template_id: null, effective_payroll_template_id: null },
      список,
      'по умолчанию',
      't-def',
    ],
    [
      'none',
      { own_payroll_template_id: null, effective_payroll_template_id: null },
      [шаблон('a')],
      'нет',
      undefined,
    ],
    [
      'not yet known without a list',
      { own_payroll_template_id: null, effective_payroll_template_id: null },
      undefined,
      'неизвестно',
      undefined,
    ],
    [
      'own without a list is still own',
      { own_payroll_template_id: 't-own', effective_payroll_template_id: 't-own' },
      undefined,
      'свой',
      't-own',
    ],
  ] as const)('%s', (_name, site, list, откуда, id) => {
    const result = шаблонОбъекта(site, list);
    expect(result.откуда).toBe(откуда);
    expect('id' in result ? result.id : undefined).toBe(id);
  });
});

describe('шаблонПоУмолчанию', () => {
  it.each([
    [
      'the site template among two marked, the first administrative',
      [шаблон('adm', { is_default: true, is_administrative: true }), шаблон('site', { is_default: true })],
      'site',
    ],
    [
      'an administrative one when it is the only one marked',
      [шаблон('adm', { is_default: true, is_administrative: true })],
      'adm',
    ],
    ['not an inactive one', [шаблон('off', { is_default: true, is_active: false })], undefined],
    ['none marked', [шаблон('a'), шаблон('b')], undefined],
  ])('%s', (_name, list, id) => expect(шаблонПоУмолчанию(list)?.id).toBe(id));
});
