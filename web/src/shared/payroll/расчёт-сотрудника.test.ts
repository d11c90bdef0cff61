// The address of an employee's settlement keeps any id inside its one filter value.
import { describe, expect, it } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import { адресРасчётаСотрудника } from './расчёт-сотрудника';

describe('адресРасчётаСотрудника', () => {
  it.each([
    ['emp-0004', '/payroll/settlement?f.employee=emp-0004'],
    ['a/b&p=x:y', '/payroll/settlement?f.employee=a%2Fb%26p%3Dx%3Ay'],
  ])('%j', (id, expected) => {
    const address = адресРасчётаСотрудника(id);
    expect(address).toBe(expected);
    expect(parseSearch(address.slice(address.indexOf('?')))).toMatchObject({
      filters: { employee: id },
      panels: [],
    });
  });
});
