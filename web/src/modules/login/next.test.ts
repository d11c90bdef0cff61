// Where sign-in leads: only in-app `next` paths are followed, then the remembered address, then
// the start route, then "/".
import { describe, expect, it } from 'vitest';
import { адресПослеВхода } from './next';

const finance = { roles: ['finance'], permissions: ['core.accountable.view'], employee_id: null };
const nobody = { roles: [], permissions: [], employee_id: null };
const remembered = { from: { pathname: '/people/employees', search: '?q=Ив' } };

describe('адресПослеВхода', () => {
  it.each([
    ['?next=%2Fmoney%2Faccountable%3Fq%3Da', null, finance, '/money/accountable?q=a'],
    ['?next=%2F%2Fevil.example%2Fx', null, finance, '/money/accountable'],
    ['?next=https%3A%2F%2Fevil.example', null, finance, '/money/accountable'],
    ['?next=%2F%5Cevil.example', null, finance, '/money/accountable'],
    ['?next=%2Fa%0D%0Ab', null, finance, '/money/accountable'],
    ['?next=%2Fpayroll%2Fsheets', remembered, finance, '/payroll/sheets'],
    ['', remembered, finance, '/people/employees?q=Ив'],
    ['', { from: { pathname: '//evil.example', search: '' } }, finance, '/money/accountable'],
    ['', null, nobody, '/'],
  ])('%s with %j', (search, state, person, expected) => {
    expect(адресПослеВхода(search, state, person)).toBe(expected);
  });
});
