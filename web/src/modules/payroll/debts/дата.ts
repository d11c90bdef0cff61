// The day of a server moment as people read it (DD.MM.YYYY), in the local time zone: a debt made
// at 01:30 Moscow time belongs to that day, not to the previous UTC day. A value that is not a
// moment is shown as the date it begins with, or as written.
import { formatDateDMY, formatDateOnly, parseMoment } from '@/shared/time/format';

export function датаДня(значение: string | null | undefined): string {
  const момент = parseMoment(значение);
  return момент ? formatDateDMY(момент) : formatDateOnly(значение);
}
