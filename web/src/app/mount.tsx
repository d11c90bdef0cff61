// Draws the interface into the page: the application, rendered once in strict mode into #root,
// replacing the start frame of the start page. The start page's module (src/main.tsx) loads this
// file once the start frame has been drawn.
// Decision: the render lives apart from the entry so that none of the application's code runs
// before the start frame is on screen; with it in the entry, the web view drew its first frame
// only after the whole script had run.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';

export function mount(root: HTMLElement): void {
  createRoot(root).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}
