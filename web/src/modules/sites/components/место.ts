// A site's place as the forms and the card handle it: the point as the server takes it back, the
// link to the outside map, the zone in words, the reading of the point field for the map, and the
// choices of zone width and patrol interval.
// Decisions:
// - Coordinates live as decimal text. A number from the map is written with exactly six decimals,
//   as many as the stored column holds (about ten centimetres), so a latitude never comes back
//   from map → text → map with a floating-point tail.
// - The outside link is longitude first, then latitude: swapping them would send the person to the
//   other end of the country exactly when checking for a swap.
// - The point field is read for the map only as a pair of decimal numbers, never a link (links are
//   the server's to parse); anything else shows no point on the map and is still sent.
// - A territory of three or more vertices replaces the circle, so the zone is said as the one or
//   the other, never both. A coordinate or radius of another kind throws (`UnreadableField`), so
//   the card shows the marker instead of "undefined м вокруг точки".
import type { Point, SiteOut } from '@/shared/api/endpoints/org';
import { decimalString } from '@/shared/api/types';
import { АДРЕС_КАРТ } from './настройки-карты';
import { нужныйТекст, счёт } from './чтение';

/** A point as the wire carries it. */
export interface ТочкаКарты {
  lat: string;
  lon: string;
}

export const РАДИУС_ПО_УМОЛЧАНИЮ = 200;

export const РАДИУСЫ: readonly { value: number; label: string }[] = [
  { value: 100, label: '100 м — вход в здание, точный пост' },
  { value: 200, label: '200 м — двор, огороженная территория' },
  { value: 500, label: '500 м — база, склад, промплощадка' },
  { value: 1000, label: '1 км — вахтовый посёлок, карьер' },
];

export const ИНТЕРВАЛЫ_ОБХОДА: readonly { value: number; label: string }[] = [
  { value: 2, label: 'каждые 2 часа — усиленная охрана' },
  { value: 4, label: 'каждые 4 часа — обычный режим' },
  { value: 6, label: 'каждые 6 часов' },
  { value: 12, label: 'дважды за сутки' },
  { value: 24, label: 'раз в сутки' },
];

/** A coordinate from the map as text with exactly six decimals. */
export const шестьЗнаков = (n: number): string => {
  const text = n.toFixed(6);
  return /^-0\.0+$/.test(text) ? text.slice(1) : text;
};

/** "{lat}, {lon}", or an empty text when either is missing. */
export function местоСтрокой(p: { lat: string | null; lon: string | null }): string {
  return p.lat != null && p.lon != null ? `${p.lat}, ${p.lon}` : '';
}

export function ссылкаНаКарту(lat: string, lon: string): string {
  return `${АДРЕС_КАРТ}/maps/?pt=${lon},${lat}&z=17&l=map`;
}

/** Whether a territory is a figure: three vertices or more. */
export const областьЕсть = (область: readonly unknown[] | null | undefined): boolean =>
  (область?.length ?? 0) >= 3;

export function зонаОбъекта(site: Pick<SiteOut, 'lat' | 'lon' | 'geofence_polygon' | 'geofence_radius_m'>): {
  точка: string | null;
  ссылка: string | null;
  радиус: string;
} {
  const есть = site.lat != null && site.lon != null;
  const lat = есть ? нужныйТекст(site.lat, 'lat') : null;
  const lon = есть ? нужныйТекст(site.lon, 'lon') : null;
  return {
    точка: lat !== null && lon !== null ? `${lat}, ${lon}` : null,
    ссылка: lat !== null && lon !== null ? ссылкаНаКарту(lat, lon) : null,
    радиус: областьЕсть(site.geofence_polygon)
      ? 'территория обведена на карте'
      : `${счёт(site.geofence_radius_m, 'geofence_radius_m')} м вокруг точки`,
  };
}

const ПАРА = /^\s*(-?\d{1,3}[.,]\d+)\s*(?:[,;]|\s)\s*(-?\d{1,3}[.,]\d+)\s*$/;

/** The point field as the map reads it: a pair of decimal numbers, else null. */
export function точкаИзПоля(текст: string): ТочкаКарты | null {
  const m = ПАРА.exec(текст);
  if (!m) return null;
  return { lat: m[1]!.replace(',', '.'), lon: m[2]!.replace(',', '.') };
}

/** Whether both coordinates read as numbers. */
export function точкаЧислами(p: ТочкаКарты | null | undefined): p is ТочкаКарты {
  return (
    p != null &&
    Number.isFinite(Number(p.lat)) &&
    Number.isFinite(Number(p.lon)) &&
    p.lat !== '' &&
    p.lon !== ''
  );
}

/** A territory as the wire carries it (its vertices are the map's six-decimal text). */
export function областьВПровод(область: readonly ТочкаКарты[]): Point[] {
  return область.map((v) => ({ lat: decimalString(v.lat), lon: decimalString(v.lon) }));
}
