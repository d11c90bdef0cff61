// The entry of the interface: the global stylesheet first (a slow disk must never show an
// unstyled frame), then the application, rendered once in strict mode into #root, replacing the
// start frame of the start page.
// Decision: without #root nothing is rendered and the page stays on its start frame; the error
// names the file to look at.
import './app/globals.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './app/App';

const root = document.getElementById('root');
if (!root) throw new Error('в index.html нет элемента #root');

createRoot(root).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
