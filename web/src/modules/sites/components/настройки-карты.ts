// The map's settings, given by the build as the server address is: the tile server, the outside
// web map service that opens a site's point, and the centre shown while a site has no point.
// Decisions:
// - Tiles come from the server the person signed in to (`/map-tiles` below it), read when the map
//   is drawn: the demonstration server serves tiles of its own, so the demo shows a map without the
//   internet and no test reaches a real tile server. They once came from the build's default
//   address, and a demo server on another port showed a blank map. A deployment sets
//   VITE_ZARN_MAP_TILES (for raster tiles of OpenStreetMap, "https://tile.openstreetmap.org").
// - The outside service (VITE_ZARN_MAP_SERVICE) takes the point as "/maps/?pt={lon},{lat}"; the
//   default is the web map most people here copy points from.
// - The default centre (VITE_ZARN_MAP_CENTRE, "lat,lon") is the city where most sites stand; a
//   value that does not read as two numbers falls back to Moscow rather than breaking the map.
import { serverAddress } from '@/shared/api/server-address';

const безКосой = (адрес: string) => адрес.replace(/\/+$/, '');

const ПЛИТКИ_СБОРКИ = import.meta.env.VITE_ZARN_MAP_TILES as string | undefined;

/** The tile server: the build's, else the current server's own. */
export function адресПлиток(сервер: string = serverAddress()): string {
  return безКосой(ПЛИТКИ_СБОРКИ || `${безКосой(сервер)}/map-tiles`);
}

export const АДРЕС_КАРТ: string = безКосой(
  (import.meta.env.VITE_ZARN_MAP_SERVICE as string | undefined) || 'https://yandex.ru',
);

/** The tile template the map fetches, at most zoom 19. */
export const плитки = (сервер?: string): string => `${адресПлиток(сервер)}/{z}/{x}/{y}.png`;
export const НАИБОЛЬШИЙ_МАСШТАБ = 19;

const МОСКВА: readonly [number, number] = [55.7558, 37.6173];

/** "lat,lon" as two numbers, or null. */
export function прочестьЦентр(значение: string | undefined): readonly [number, number] | null {
  const m = /^\s*(-?\d{1,2}(?:\.\d+)?)\s*,\s*(-?\d{1,3}(?:\.\d+)?)\s*$/.exec(значение ?? '');
  return m ? [Number(m[1]), Number(m[2])] : null;
}

export const ЦЕНТР_ПО_УМОЛЧАНИЮ: readonly [number, number] =
  прочестьЦентр(import.meta.env.VITE_ZARN_MAP_CENTRE as string | undefined) ?? МОСКВА;
