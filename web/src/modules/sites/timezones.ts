// The time zones a site may stand in, and how the card says a zone: as its difference from Moscow.
// Decisions:
// - A closed list of the zones where the company has sites, with a margin for the neighbours, not a
//   choice among four hundred IANA zones. Tomsk stands apart although its offset is Krasnoyarsk's:
//   stored sites carry "Asia/Tomsk" and must be shown by a Russian name.
// - A whole shift belongs to the date on which it is taken in the site's zone, so the zone decides
//   into which month night hours, and the money for them, fall.
// - A zone outside the list is said by its identifier as it is, never silently as Moscow.
import { pluralRu } from '@/shared/text/plural';

export interface TimezoneOption {
  /** The IANA name sent to the server. */
  id: string;
  /** What the person sees when choosing: cities and the UTC offset. */
  title: string;
  /** Hours ahead of Moscow; negative behind. */
  toMoscow: number;
}

export const SITE_TIMEZONES: readonly TimezoneOption[] = [
  { id: 'Europe/Kaliningrad', title: 'Калининград (UTC+2)', toMoscow: -1 },
  { id: 'Europe/Moscow', title: 'Москва (UTC+3)', toMoscow: 0 },
  { id: 'Europe/Samara', title: 'Самара (UTC+4)', toMoscow: 1 },
  { id: 'Asia/Yekaterinburg', title: 'Екатеринбург, Пермь (UTC+5)', toMoscow: 2 },
  { id: 'Asia/Omsk', title: 'Омск (UTC+6)', toMoscow: 3 },
  { id: 'Asia/Krasnoyarsk', title: 'Красноярск (UTC+7)', toMoscow: 4 },
  { id: 'Asia/Tomsk', title: 'Томск (UTC+7)', toMoscow: 4 },
  { id: 'Asia/Irkutsk', title: 'Иркутск (UTC+8)', toMoscow: 5 },
  { id: 'Asia/Yakutsk', title: 'Якутск (UTC+9)', toMoscow: 6 },
  { id: 'Asia/Vladivostok', title: 'Владивосток (UTC+10)', toMoscow: 7 },
];

/** The server's default zone of a new site. */
export const DEFAULT_TIMEZONE = 'Europe/Moscow';

/** "как в Москве", "на 3 часа впереди Москвы", "на 1 час позади Москвы", or the id itself. */
export function timezoneAsMoscowDiff(id: string): string {
  const zone = SITE_TIMEZONES.find((z) => z.id === id);
  if (!zone) return id;
  if (zone.toMoscow === 0) return 'как в Москве';
  const n = Math.abs(zone.toMoscow);
  const word = pluralRu(n, ['час', 'часа', 'часов']);
  return `на ${n} ${word} ${zone.toMoscow > 0 ? 'впереди' : 'позади'} Москвы`;
}
