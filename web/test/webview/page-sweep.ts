// The layout sweep as it runs inside the desktop host's web view: signs in as each role, opens the
// role's screens by address, waits for each to be loaded and still, and reports what the shared
// probe (../e2e/layout-probe) finds cut, through the host's test channel.
// Decisions:
// - The function is whole in itself and gets the probe as an argument: it travels as its source
//   text into the page script the host runs (./host), where none of these modules exist.
// - The page is moved by address inside the program (history and its pop event), as the router
//   hears a person's back and forward; a reload would start the page script over.
// - Ready is a state: the screen's own words on the page, then no request of the page unanswered
//   (every fetch is counted), two frames without a new one, every finite animation done and no box
//   still scrolling. Each wait is bounded only to say which state never came.
// - The pointer cannot rest anywhere from inside the page: a cut element is given the events of a
//   pointer coming over it (a title given on hover then counts, as in Chromium), and one that opens
//   a tooltip is left to the Chromium sweep, which opens it and reads it.
// - First-time hints show here (the web view is not an automated browser) and are closed with
//   «Понятно» before a screen is measured, as a person closes them once.

export interface PlannedScreen {
  name: string;
  path: string;
  /** The screen's loaded words: a regular expression's source and flags. */
  ready: [string, string];
  enter?: { link: [string, string]; shows: string };
}

export interface SweepPlan {
  /** The fake server's address, kept as the device's server address. */
  server: string;
  roles: { login: string; screens: PlannedScreen[] }[];
}

export interface Probe {
  cutCandidates: (attr: string) => { text: string; probe: number | null; tooltip: boolean }[];
  animationsDone: () => Promise<void>;
  scrollPositions: () => string;
  scrollGridsSideways: () => Promise<boolean>;
}

export async function sweepInPage(plan: SweepPlan, probe: Probe): Promise<void> {
  const channel = (
    window as unknown as { webkit: { messageHandlers: { zarnTest: { postMessage(m: string): unknown } } } }
  ).webkit.messageHandlers.zarnTest;
  const report = (o: unknown) => channel.postMessage(JSON.stringify(o));
  const ATTR = 'data-layout-probe';
  const LIMIT_MS = 90_000;

  let open = 0;
  const fetchOf = window.fetch.bind(window);
  window.fetch = (...args: Parameters<typeof fetch>) => {
    open += 1;
    return fetchOf(...args).finally(() => {
      open -= 1;
    });
  };
  const frames = () =>
    new Promise<void>((done) =>
      requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 0))),
    );
  const until = async (test: () => boolean, what: string) => {
    for (const end = Date.now() + LIMIT_MS; !test(); await frames()) {
      if (Date.now() > end) throw new Error(`never came: ${what}`);
    }
  };
  const q = <T extends Element = HTMLElement>(s: string) => document.querySelector<T>(s);
  const go = (path: string) => {
    history.pushState(null, '', path);
    dispatchEvent(new PopStateEvent('popstate'));
  };
  const type = (el: HTMLInputElement, value: string) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(el, value);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const quiet = async () => {
    do {
      await until(() => open === 0, 'every request answered');
      await frames();
    } while (open > 0);
  };
  const still = async () => {
    await probe.animationsDone();
    let before = probe.scrollPositions();
    for (;;) {
      await frames();
      const now = probe.scrollPositions();
      if (now === before) return;
      before = now;
    }
  };
  const closeHints = async () => {
    for (let b = q('[data-подсказка] button'); b; b = q('[data-подсказка] button')) {
      const hint = b.closest('[data-подсказка]');
      [...hint!.querySelectorAll('button')].find((x) => x.textContent?.trim() === 'Понятно')?.click();
      await until(() => !hint!.isConnected || hint!.getClientRects().length === 0, 'a hint closed');
    }
  };
  const hover = (el: Element, kinds: string[]) => {
    for (const kind of kinds)
      el.dispatchEvent(
        new (kind.startsWith('pointer') ? PointerEvent : MouseEvent)(kind, {
          bubbles: !kind.endsWith('enter') && !kind.endsWith('leave'),
        }),
      );
  };
  const titledOnHover = (el: Element, text: string) => {
    hover(el, ['pointerover', 'pointerenter', 'mouseover', 'mouseenter']);
    let titled = false;
    for (let e: Element | null = el; e; e = e.parentElement) {
      const t = e.getAttribute('title');
      if (t !== null && t.replace(/\s+/g, ' ').includes(text)) titled = true;
    }
    hover(el, ['pointerout', 'pointerleave', 'mouseout', 'mouseleave']);
    return titled;
  };
  const cuts = async () => {
    await still();
    const found: string[] = [];
    for (const cut of probe.cutCandidates(ATTR)) {
      if (cut.tooltip) continue;
      const el = cut.probe === null ? null : q(`[${ATTR}="${cut.probe}"]`);
      if (el && titledOnHover(el, cut.text)) continue;
      found.push(cut.text);
    }
    return found;
  };

  await until(() => q('#root > :not(#каркас-запуска)') !== null, 'the program on the page');
  localStorage.setItem('zarn.server-address', plan.server);
  for (const role of plan.roles) {
    go('/login');
    await until(() => q('input[name="username"]') !== null, 'the sign-in form');
    type(q<HTMLInputElement>('input[name="username"]')!, role.login);
    type(q<HTMLInputElement>('input[name="password"]')!, `zarn-${role.login}`);
    q('button[type="submit"]')!.click();
    await until(() => q('[data-оболочка]') !== null, `signed in as ${role.login}`);
    for (const screen of role.screens) {
      go(screen.path);
      const ready = new RegExp(screen.ready[0], screen.ready[1]);
      await until(() => ready.test(document.body.innerText), `the words of «${screen.name}»`);
      if (screen.enter) {
        const name = new RegExp(screen.enter.link[0], screen.enter.link[1]);
        const link = [...document.querySelectorAll('a')].find((a) => name.test(a.textContent ?? ''));
        if (!link) throw new Error(`no link ${name} on «${screen.name}»`);
        link.click();
        await until(() => q(screen.enter!.shows) !== null, `what «${screen.name}» shows`);
      }
      await quiet();
      await closeHints();
      const found = await cuts();
      if (await probe.scrollGridsSideways()) found.push(...(await cuts()));
      report({ screen: screen.name, login: role.login, cut: [...new Set(found)] });
    }
    q('button[aria-label="Выйти"]')!.click();
    await until(() => q('input[name="username"]') !== null, `signed out as ${role.login}`);
  }
  report({ swept: true });
}
