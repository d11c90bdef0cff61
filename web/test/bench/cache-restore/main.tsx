// The page of the cache benchmark: the interface's own providers (persisted cache, toasts) around
// one list that shows the first rows of a cached people list, whose request the fake server holds
// back. It reports when the first data row was painted and when the server's answer arrived.
// Decision: "painted" is the browser's own element timing of the first row (the moment its text
// reached the screen), with the next animation frame after the commit as a fallback.
import { useQuery } from '@tanstack/react-query';
import { useLayoutEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { Providers } from '@/app/providers';
import { request } from '@/shared/api/client';

interface Row {
  id: string;
  full_name: string;
}

declare global {
  interface Window {
    __началоСкрипта: number;
    __замер?: { строка: number; ответ: number | null; строк: number; модуль: number };
  }
}

const замер = { строка: 0, ответ: null as number | null, строк: 0, модуль: performance.now() };

new PerformanceObserver((list) => {
  for (const entry of list.getEntries() as (PerformanceEntry & {
    renderTime: number;
    identifier: string;
  })[]) {
    if (entry.identifier === 'первая-строка' && !замер.строка) {
      замер.строка = entry.renderTime || entry.startTime;
      window.__замер = { ...замер };
    }
  }
}).observe({ type: 'element', buffered: true });

function List() {
  const q = useQuery({
    queryKey: ['people', 'employees', 'bench'],
    queryFn: async ({ signal }) => {
      const answer = await request<{ items: Row[] }>('/api/v1/health', { signal, auth: false });
      замер.ответ = performance.now();
      window.__замер = { ...замер };
      return answer;
    },
  });
  const rows = q.data?.items ?? [];
  useLayoutEffect(() => {
    if (rows.length === 0 || замер.строк) return;
    замер.строк = rows.length;
    requestAnimationFrame(() => {
      if (!замер.строка) {
        замер.строка = performance.now();
        window.__замер = { ...замер };
      }
    });
  }, [rows.length]);
  return (
    <ul>
      {rows.slice(0, 40).map((row, i) => (
        <li key={row.id} {...(i === 0 ? { elementtiming: 'первая-строка' } : {})}>
          {row.full_name}
        </li>
      ))}
    </ul>
  );
}

createRoot(document.getElementById('root')!).render(
  <Providers>
    <List />
  </Providers>,
);
