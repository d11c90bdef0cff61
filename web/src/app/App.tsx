// The root component: the providers, one column of the application's height holding the routed
// screens and, below them, the update strip; and the three start-up effects of the run.
// Decisions:
// - The column never scrolls itself and the update strip stands below the content, never over it
//   (over it, it would cover the list footer where the bulk actions live), and outside the router
//   and the protected area, so updates are still found on the sign-in screen after the session
//   has expired.
// - After the first render, in this order: raise the previous session (a second call, as strict
//   mode makes in development, joins the refresh under way), apply the theme and follow the system
//   setting, and start watching the environment. They run before the first paint, so a narrow
//   window never flashes the wide layout; their stops run only when the page goes.
// - The launch of this version is marked for the what's-new notice at module load, before the
//   program writes its own keys to storage (sign-in, cached screens), which would make a first
//   installation look like an update.
import { useLayoutEffect } from 'react';
import { RouterProvider } from 'react-router';
import { ПлашкаОбновления } from '@/layout/ПлашкаОбновления';
import { restoreSession } from '@/shared/auth/session';
import { отметитьЗапуск } from '@/shared/desktop/что-нового';
import { применитьТему, выбраннаяТема, следитьЗаСистемой } from '@/shared/theme';
import { следитьЗаСредой } from '@/shared/среда';
import { Providers } from './providers';
import { router } from './router';

отметитьЗапуск();

export function App() {
  useLayoutEffect(() => {
    void restoreSession();
    применитьТему(выбраннаяТема());
    const перестатьСледитьЗаТемой = следитьЗаСистемой(выбраннаяТема);
    const перестатьСледитьЗаСредой = следитьЗаСредой();
    return () => {
      перестатьСледитьЗаТемой();
      перестатьСледитьЗаСредой();
    };
  }, []);

  return (
    <Providers>
      <div className="flex h-приложение flex-col overflow-hidden">
        <div className="min-h-0 flex-1">
          <RouterProvider router={router} />
        </div>
        <ПлашкаОбновления />
      </div>
    </Providers>
  );
}
