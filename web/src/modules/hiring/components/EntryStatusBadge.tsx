// The state badge of a blacklist entry: the service's own title, red for an entry in force and grey
// for a lifted one or any other state, so a new state of the service is seen rather than hidden.
import * as Badge from '@/shared/ui/badge';
import type { BlacklistEntryOut } from '../api/blacklist';
import { entryStatusColor } from './blacklist-entry';

export function EntryStatusBadge({ entry }: { entry: Pick<BlacklistEntryOut, 'status' | 'status_title'> }) {
  return (
    <Badge.Root
      variant="lighter"
      size="medium"
      color={entryStatusColor(entry.status)}
      data-состояние={entry.status}
    >
      {entry.status_title}
    </Badge.Root>
  );
}
