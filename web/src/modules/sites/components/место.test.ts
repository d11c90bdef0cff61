// The point field read for the map, the point as the server takes it back, the outside link and the
// zone in words.
import { describe, expect, it } from 'vitest';
import { decimalString } from '@/shared/api/types';
import { АДРЕС_КАРТ, плитки, прочестьЦентр } from './настройки-карты';
import { зонаОбъекта, местоСтрокой, ссылкаНаКарту, точкаИзПоля, шестьЗнаков } from './место';

describe('точкаИзПоля', () => {
  it.each([
    ['57,15;65,53', { lat: '57.15', lon: '65.53' }],
    ['57.153033, 65.534328', { lat: '57.153033', lon: '65.534328' }],
    ['  -33.9 151.2 ', { lat: '-33.9', lon: '151.2' }],
    ['57,15,65,53', { lat: '57.15', lon: '65.53' }],
    ['https://yandex.ru/maps/?pt=65.53,57.15', null],
    ['57 65', null],
    ['1234.5, 6.7', null],
    ['', null],
  ])('%j', (text, point) => expect(точкаИзПоля(text)).toEqual(point));
});

describe('place helpers', () => {
  it('writes six decimals, never a floating-point tail', () => {
    expect(шестьЗнаков(57.15303300000001)).toBe('57.153033');
    expect(шестьЗнаков(-0.00000001)).toBe('0.000000');
  });

  it('gives the point back as the server takes it, and links longitude first', () => {
    expect(местоСтрокой({ lat: '57.153033', lon: '65.534328' })).toBe('57.153033, 65.534328');
    expect(местоСтрокой({ lat: null, lon: '65.5' })).toBe('');
    expect(ссылкаНаКарту('57.1', '65.5')).toBe(`${АДРЕС_КАРТ}/maps/?pt=65.5,57.1&z=17&l=map`);
  });

  it('says the zone as a territory or a circle', () => {
    const p = (lat: string, lon: string) => ({ lat: decimalString(lat), lon: decimalString(lon) });
    const site = {
      lat: p('1', '2').lat,
      lon: p('1', '2').lon,
      geofence_radius_m: 300,
      geofence_polygon: null,
    };
    expect(зонаОбъекта(site)).toEqual({
      точка: '1, 2',
      ссылка: ссылкаНаКарту('1', '2'),
      радиус: '300 м вокруг точки',
    });
    expect(зонаОбъекта({ ...site, geofence_polygon: [p('1', '2'), p('1', '3'), p('2', '3')] }).радиус).toBe(
      'территория обведена на карте',
    );
    expect(зонаОбъекта({ ...site, lat: null }).ссылка).toBeNull();
  });

  it.each([
    ['55.75,37.61', [55.75, 37.61]],
    [' 61.25 , 73.39 ', [61.25, 73.39]],
    ['Москва', null],
    [undefined, null],
  ])('reads the centre setting %j', (value, centre) => expect(прочестьЦентр(value)).toEqual(centre));
});

describe('the map tiles', () => {
  it.each([
    [
      'the server signed in to, on its own port',
      'http://127.0.0.1:55900',
      'http://127.0.0.1:55900/map-tiles/{z}/{x}/{y}.png',
    ],
    [
      'an address with a trailing slash',
      'https://zarn.example/',
      'https://zarn.example/map-tiles/{z}/{x}/{y}.png',
    ],
    ["the page's own origin", '', '/map-tiles/{z}/{x}/{y}.png'],
  ])('come from %s', (_name, server, template) => expect(плитки(server)).toBe(template));
});
