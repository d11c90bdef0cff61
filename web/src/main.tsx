// The entry of the interface: the global stylesheet first (a slow disk must never show an
// unstyled frame), then, once the start page's start frame has been drawn, the application
// (app/mount), which replaces it.
// Decisions:
// - The application is loaded only after the first frame: a module script runs as soon as the
//   page is parsed, and while it ran the web view drew nothing, so the window stayed on its bare
//   ground until the whole interface had been read and started. The entry itself is a few lines.
// - "After the first frame" is the task after the first animation frame; a page that is hidden
//   draws no frames, so there, or once it becomes hidden while waiting, the application starts at
//   once instead of waiting to be shown.
// - Without #root nothing is rendered and the page stays on its start frame; the error names the
//   file to look at.
import './app/globals.css';

const root = document.getElementById('root');
if (!root) throw new Error('в index.html нет элемента #root');

function послеПервогоКадра(): Promise<void> {
  return new Promise((resolve) => {
    if (document.visibilityState === 'hidden') {
      resolve();
      return;
    }
    const дальше = () => {
      document.removeEventListener('visibilitychange', дальше);
      resolve();
    };
    document.addEventListener('visibilitychange', дальше);
    requestAnimationFrame(() => setTimeout(дальше, 0));
  });
}

void послеПервогоКадра()
  .then(() => import('./app/mount'))
  .then(({ mount }) => mount(root));
