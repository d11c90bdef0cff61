// The body of a requisites save: only what changed, null for what was cleared, nothing for no change.
import { describe, expect, it } from 'vitest';
import type { LegalEntityOut } from '@/shared/api/endpoints/org';
import { значенияИз, совпадаетСЗаписью, телоПравки } from './requisites';

const ЗАПИСЬ: LegalEntityOut = {
  id: 'le-1',
  name: 'ООО ЧОП «Зарн»',
  short_name: null,
  inn: '7701234567',
  kpp: '770101001',
  ogrn: null,
  address: '123022, г. Москва, ул. Складочная, д. 1',
  bank_details: null,
  signer_position: 'Генеральный директор',
  signer_name: 'Орлов Д. А.',
  signer_basis: 'Устава',
  is_active: true,
};

describe('the requisites save body', () => {
  it.each([
    ['a changed tax number alone', { inn: '7701234568' }, { inn: '7701234568' }],
    ['a cleared address', { address: '  ' }, { address: null }],
    ['a field filled for the first time', { ogrn: ' 1127746000001 ' }, { ogrn: '1127746000001' }],
    ['spaces around an unchanged value', { kpp: ' 770101001 ' }, {}],
    ['nothing changed', {}, {}],
  ])('%s', (_name, правка, тело) => {
    const значения = { ...значенияИз(ЗАПИСЬ), ...правка };
    expect(телоПравки(ЗАПИСЬ, значения)).toEqual(тело);
    expect(совпадаетСЗаписью(ЗАПИСЬ, значения)).toBe(Object.keys(тело).length === 0);
  });

  it('reads a null field as empty text', () => {
    expect(значенияИз(ЗАПИСЬ)).toMatchObject({ ogrn: '', bank_details: '', inn: '7701234567' });
  });
});
