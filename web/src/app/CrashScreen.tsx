// The crash screen of a route level: what the person sees when the frame itself cannot draw.
// Decisions:
// - A failure inside a section's screen is caught by the section's own boundary, which draws again
//   from fresh answers; this screen is the last resort, so it also offers to clear the data stored
//   on this machine and reload: a bad stored answer must never leave the person stuck until the
//   storage is cleared by hand.
// - Every route level carries its own, so a failure below the shell leaves the rail in place.
// - Errors of server exchanges are not crashes: screens show those through their error states.
import { RiDeleteBin6Line } from '@remixicon/react';
import { useRouteError } from 'react-router';
import { СбойОтрисовки } from '@/layout/СбойОтрисовки';
import { Button } from '@/shared/ui/button';
import { забытьКэш } from './query-client';

export function CrashScreen() {
  const ошибка = useRouteError();
  return (
    <СбойОтрисовки
      ошибка={ошибка}
      extra={
        <Button.Root
          variant="neutral"
          mode="ghost"
          size="small"
          onClick={() => void забытьКэш().finally(() => window.location.reload())}
        >
          <Button.Icon as={RiDeleteBin6Line} />
          Очистить сохранённые данные и обновить
        </Button.Root>
      }
    />
  );
}
