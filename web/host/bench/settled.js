// The start benchmark's watch on the sign-in form, run in the top frame before any script of the
// page (page_probe.c): it reports when the form was first drawn as it then stayed, and closes the
// window.
// Decisions:
// - Settled means: the sign-in name, the pass phrase and the submit button are there, every font
//   the page asked for has loaded, every image is complete, and neither the screen's text nor the
//   form's geometry changes for 30 frames and half a second. The time reported is that of the
//   frame in which that final state first showed, not the end of the watch.
// - A state is read at each frame (requestAnimationFrame runs right before the frame is drawn),
//   so the figure is a frame's time, never a timer's.
// - The report carries wall-clock milliseconds (the page's time origin plus the frame's time);
//   the benchmark subtracts the moment it started the program.
(() => {
  const post = (o) => window.webkit.messageHandlers.zarnTest.postMessage(JSON.stringify(o));
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return [r.x, r.y, r.width, r.height].map(Math.round).join(',');
  };
  const state = () => {
    const form = document.querySelector('form');
    const name = form && form.querySelector('input[name="username"]');
    const phrase = form && form.querySelector('input[name="password"]');
    const submit = form && form.querySelector('button[type="submit"]');
    if (!name || !phrase || !submit) return '';
    if (document.fonts.status !== 'loaded') return '';
    if (![...document.images].every((i) => i.complete)) return '';
    const screen = document.querySelector('main') || document.body;
    return [screen.innerText, box(form), box(name), box(phrase), box(submit), document.documentElement.className].join('|');
  };
  let last = '';
  let since = 0;
  let frames = 0;
  const frame = (now) => {
    const s = state();
    if (s !== last) {
      last = s;
      since = now;
      frames = 0;
    } else if (s) {
      frames += 1;
    }
    if (s && frames >= 30 && now - since >= 500) {
      const nav = performance.getEntriesByType('navigation')[0];
      const paint = performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint');
      post({
        settled: {
          at_epoch_ms: performance.timeOrigin + since,
          origin_epoch_ms: performance.timeOrigin,
          first_paint_ms: paint ? paint.startTime : null,
          dom_loaded_ms: nav ? nav.domContentLoadedEventEnd : null,
          settled_ms: since,
        },
      });
      post({ close: true });
      return;
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})();
