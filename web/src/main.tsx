// Entry of the interface: mounts React into #root, replacing the start frame on the first render.
// This is the minimal entry; the application frame replaces it with the full provider tree.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './app/globals.css';

const root = document.getElementById('root');
if (!root) throw new Error('the start page has no #root element');

createRoot(root).render(
  <StrictMode>
    <main className="flex h-[100dvh] items-center justify-center font-sans">
      <p>Зарн {__APP_VERSION__}</p>
    </main>
  </StrictMode>,
);
