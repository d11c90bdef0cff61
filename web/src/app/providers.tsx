// The root providers of the interface: the persisted query cache, then the toast queue with the
// confirmation display, the application, and the toast viewport.
// Decisions:
// - The cache is raised from local storage before any query runs (queries wait while it is
//   restoring), and everything raised is marked stale at once, so each screen asks the server
//   again as soon as it shows its data.
// - The confirmation display stands above the router and the shell, so a confirmation survives a
//   move to another section: a person who approves a sheet and goes on to the cases still sees it.
//   It registers itself into the kit's bridge while mounted and unregisters when it goes.
import { PersistQueryClientProvider } from '@tanstack/react-query-persist-client';
import { useEffect, type ReactNode } from 'react';
import { Toast, useToast } from '@/shared/ui/toast';
import { назначитьПоказ } from '@/shared/ui/toast/подтверждение';
import {
  CACHE_BUSTER,
  CACHE_MAX_AGE_MS,
  dehydrateOptions,
  persister,
  поднятоеНесвежее,
  queryClient,
} from './query-client';

function ConfirmationDisplay() {
  const { addToast } = useToast();
  useEffect(() => {
    назначитьПоказ((п) => {
      addToast({
        variant: 'success',
        title: п.что,
        ...(п.подробность ? { description: п.подробность } : {}),
      });
    });
    return () => назначитьПоказ(null);
  }, [addToast]);
  return null;
}

export function Providers({ children }: { children: ReactNode }) {
  return (
    <PersistQueryClientProvider
      client={queryClient}
      persistOptions={{ persister, maxAge: CACHE_MAX_AGE_MS, buster: CACHE_BUSTER, dehydrateOptions }}
      onSuccess={() => поднятоеНесвежее(queryClient)}
    >
      <Toast.Provider>
        <ConfirmationDisplay />
        {children}
        <Toast.Viewport />
      </Toast.Provider>
    </PersistQueryClientProvider>
  );
}
