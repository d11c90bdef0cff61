// The memory benchmark's walk through the real window (memory.mjs hands it in through the test
// hooks' page script): sign in against the demo server, then the same round of stops LOOPS times,
// every section's main screens and a few cards; after the sign-in and after each round the page's
// script heap is collected in full (the probe, page_probe.c) and the figures go to the benchmark,
// which reads the processes' memory before it answers.
// Decisions:
// - Stops are reached by address through the history, as the router follows a person's Back and
//   Forward, and each stop counts once its own words are on the screen; a stop that does not come
//   within its bound is reported, never waited on by a time.
// - A round ends back on its first stop, so every collection is taken on the same screen, once no
//   request of the page is on its way (the walk counts them at the page's fetch): an answer in
//   flight is data the next moment would not hold.
// - The benchmark's answer is awaited before the next round: memory is read while nothing moves.
// - After the last round, outside the memory figures, the first stop's list is scrolled a step a
//   frame to its end and back, and the frame times (requestAnimationFrame) are reported: the
//   window's own drawing, which the host's drawing policy changes.
(async () => {
  const SERVER = '@SERVER@';
  const SAMPLE = '@SAMPLE@';
  const LOOPS = Number('@LOOPS@');
  const LOGIN = '@LOGIN@';
  // The stops, shared with the Chromium heap walk (web/test/bench/stops.json).
  const STOPS = @STOPS@.map(([path, ready]) => [path, new RegExp(ready)]);
  let inFlight = 0;
  const pageFetch = window.fetch;
  window.fetch = (...args) => {
    inFlight += 1;
    return pageFetch.apply(window, args).finally(() => {
      inFlight -= 1;
    });
  };
  const post = (o) => window.webkit.messageHandlers.zarnTest.postMessage(JSON.stringify(o));
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const q = (s) => document.querySelector(s);
  const until = async (test, ms = 60000) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(25)) if (test()) return true;
    return false;
  };
  const type = (el, value) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, value);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const seenQueries = new Set();
  // The kinds of object that grew most from round 2 to the last (where a leak shows first); only
  // those two counts are kept, so the walk itself holds nothing more round by round.
  const types = { samples: 0, from: null, to: null };
  const grown = () => {
    const { from, to } = types;
    if (!from || !to || from === to) return [];
    return Object.keys(to)
      .map((k) => [k, to[k] - (from[k] ?? 0)])
      .filter(([, d]) => d > 0)
      .sort((a, b) => b[1] - a[1])
      .slice(0, 12);
  };
  const screenText = () => (q('main') || document.body).innerText;
  const go = (path) => {
    history.pushState(null, '', path);
    window.dispatchEvent(new PopStateEvent('popstate', { state: null }));
  };
  const storedQueries = () => {
    try {
      return JSON.parse(localStorage.getItem('zarn.query-cache')).clientState.queries.map((x) => x.queryHash);
    } catch {
      return [];
    }
  };
  const sample = async (what) => {
    await until(() => inFlight === 0);
    window.__zarnBenchCollect();
    await sleep(0);
    const heap = window.__zarnBenchCollect();
    const hashes = storedQueries();
    const figures = {
      what,
      heap: heap.heapSize,
      extra: heap.extraMemorySize,
      objects: heap.objectCount,
      nodes: document.getElementsByTagName('*').length,
      queries: hashes.length,
      newQueries: hashes.filter((h) => !seenQueries.has(h)).slice(0, 5),
    };
    hashes.forEach((h) => seenQueries.add(h));
    types.samples += 1;
    if (types.samples === 3) types.from = heap.objectTypeCounts;
    types.to = heap.objectTypeCounts;
    const answer = await pageFetch(`${SAMPLE}/sample?${new URLSearchParams({ figures: JSON.stringify(figures) })}`);
    await answer.text();
  };
  // The first element of the screen that scrolls far, stepped 80 px a frame down and back up.
  const scrollFrames = async () => {
    const scroller = [...(q('main') || document.body).querySelectorAll('*')].find((e) => {
      const style = getComputedStyle(e);
      return /(auto|scroll)/.test(style.overflowY) && e.scrollHeight > e.clientHeight + 400;
    });
    if (!scroller) return null;
    const frames = [];
    await new Promise((done) => {
      let last = 0;
      let down = true;
      const tick = (t) => {
        if (last) frames.push(t - last);
        last = t;
        const end = scroller.scrollHeight - scroller.clientHeight;
        if (down && scroller.scrollTop >= end - 1) down = false;
        if ((!down && scroller.scrollTop <= 0) || frames.length >= 400) return done();
        scroller.scrollTop += down ? 80 : -80;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const sorted = [...frames].sort((a, b) => a - b);
    const at = (p) => Math.round(sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))] * 10) / 10;
    return { frames: frames.length, median: at(0.5), p95: at(0.95), height: scroller.scrollHeight };
  };
  const finish = (o) => {
    post(o);
    post({ close: true });
  };
  try {
    if (!(await until(() => q('input[name="username"]')))) return finish({ failed: 'no sign-in form' });
    localStorage.setItem('zarn.server-address', SERVER);
    type(q('input[name="username"]'), LOGIN);
    type(q('input[name="password"]'), `zarn-${LOGIN}`);
    q('button[type="submit"]').click();
    if (!(await until(() => q('[data-оболочка]')))) return finish({ failed: 'not signed in', text: document.body.innerText.slice(0, 300) });
    await sample('signed in');
    const missed = new Set();
    for (let loop = 1; loop <= LOOPS; loop += 1) {
      for (const [path, ready] of STOPS) {
        go(path);
        if (!(await until(() => location.pathname + location.search === path && ready.test(screenText()), 30000))) {
          missed.add(path);
        }
      }
      go(STOPS[0][0]);
      await until(() => STOPS[0][1].test(screenText()), 30000);
      await sample(`loop ${loop}`);
    }
    const scrolled = await scrollFrames();
    finish({ walked: { loops: LOOPS, stops: STOPS.length, missed: [...missed], grown: grown(), scrolled } });
  } catch (e) {
    finish({ script_error: String((e && e.stack) || e) });
  }
})();
