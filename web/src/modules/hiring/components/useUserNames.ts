// Names of people for the hiring screens. A name is either real or absent, never an identifier.
// Decisions, in the order the name is looked for:
// - a non-empty name the service sent next to the id in the same answer (`owner_name`,
//   `added_by_name`, `changed_by_name` and the like) wins: it is the service's own word;
// - no id gives no name;
// - the signed-in person's own id gives their name from the session, which needs no directory;
// - otherwise the user directory, read only with `core.user.view` (the service refuses it to
//   recruiters and HR); not found or not readable gives null.
// `справочникДоступен` tells a screen whether an empty name needs explaining.
import { useCallback } from 'react';
import { useAuthStore } from '@/shared/auth/store';
import { useUserDirectoryQuery } from '../queries';
import { useCan } from './gate';

export interface UserNames {
  имя(userId: string | null | undefined, сСервера?: string | null): string | null;
  справочникДоступен: boolean;
}

export function useUserNames(): UserNames {
  const справочникДоступен = useCan('core.user.view');
  const я = useAuthStore((s) => s.user);
  const { data } = useUserDirectoryQuery(справочникДоступен);
  const имя = useCallback(
    (userId: string | null | undefined, сСервера?: string | null): string | null => {
      if (сСервера != null && сСервера.trim() !== '') return сСервера;
      if (userId == null || userId === '') return null;
      if (я && userId === я.id) return я.display_name;
      const найден = data?.items.find((u) => u.id === userId);
      return найден && найден.display_name.trim() !== '' ? найден.display_name : null;
    },
    [я, data],
  );
  return { имя, справочникДоступен };
}
