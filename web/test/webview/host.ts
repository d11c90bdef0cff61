// Running the desktop program in its own window for a test: a build with the test hooks and the
// packaged interface (named by ZARN_WEBVIEW_EXE), a fresh home folder per run, a page script the
// hooks evaluate when the page has loaded, and the "ZARN-TEST {...}" lines the page sends back.
// Decisions:
// - The display and the session bus are the caller's (ctest runs this under xvfb-run and
//   dbus-run-session); a keyring of the run's own is started on that bus, unlocked by its own
//   password, so the token store never opens a prompt that would take the window's input; the run
//   starts once the keyring owns its name on the bus (the daemon's own return comes before that).
// - Nothing but the display, the bus and the path reaches the program from the caller's
//   environment: no ZARN_ setting of the caller's changes what the window does.
// - The run ends when the program ends (the page's {"close":true} closes the window); its time
//   limit only bounds a hang, and the program is killed then.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

export interface HostRun {
  status: number | null;
  timedOut: boolean;
  reports: Record<string, unknown>[];
  errors: string;
}

/** The program to run: a host built with the test hooks over the packaged interface. */
export function webviewExe(): string {
  const exe = process.env.ZARN_WEBVIEW_EXE;
  if (!exe) {
    throw new Error(
      'ZARN_WEBVIEW_EXE names no program: set it to a host built with -DZARN_TEST_HOOKS=ON over the built interface (ctest’s webview_layout does)',
    );
  }
  return exe;
}

/** Runs the program with `script` as its page script until it ends or `limitMs` runs out. */
export async function runHost(script: string, limitMs: number): Promise<HostRun> {
  const home = mkdtempSync(join(tmpdir(), 'zarn-webview-'));
  const env: Record<string, string> = {
    PATH: process.env.PATH ?? '/usr/bin:/bin',
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
    NO_AT_BRIDGE: '1',
    ZARN_TEST_SCRIPT: join(home, 'script.js'),
  };
  for (const name of ['DISPLAY', 'XAUTHORITY', 'DBUS_SESSION_BUS_ADDRESS', 'ZARN_TEST_SHOT_DIR']) {
    const value = process.env[name];
    if (value) env[name] = value;
  }
  writeFileSync(env.ZARN_TEST_SCRIPT!, script);
  spawnSync('gnome-keyring-daemon', ['--unlock', '--components=secrets', '--daemonize'], {
    env,
    input: 'zarn-test',
    stdio: ['pipe', 'ignore', 'ignore'],
  });
  // The daemon returns before it owns its name on the bus; the program's first read must find it.
  const keyring = spawnSync('gdbus', ['wait', '--session', '--timeout', '60', 'org.freedesktop.secrets'], {
    env,
    stdio: ['ignore', 'ignore', 'pipe'],
    encoding: 'utf8',
  });
  if (keyring.status !== 0) throw new Error(`the test's keyring did not come on the bus: ${keyring.stderr}`);
  try {
    return await new Promise<HostRun>((resolve) => {
      const child = spawn(webviewExe(), [], { env, stdio: ['ignore', 'pipe', 'pipe'] });
      const run: HostRun = { status: null, timedOut: false, reports: [], errors: '' };
      const limit = setTimeout(() => {
        run.timedOut = true;
        child.kill('SIGKILL');
      }, limitMs);
      createInterface({ input: child.stdout }).on('line', (line) => {
        if (!line.startsWith('ZARN-TEST ')) return;
        try {
          run.reports.push(JSON.parse(line.slice('ZARN-TEST '.length)) as Record<string, unknown>);
        } catch {
          run.errors += `unreadable report: ${line}\n`;
        }
      });
      child.stderr.on('data', (chunk: Buffer) => {
        run.errors += chunk.toString();
      });
      child.on('error', (error) => {
        run.errors += `${error.message}\n`;
      });
      child.on('close', (status) => {
        clearTimeout(limit);
        run.status = status;
        resolve(run);
      });
    });
  } finally {
    rmSync(home, { recursive: true, force: true });
  }
}
