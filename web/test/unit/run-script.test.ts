// @vitest-environment node
// The demo run's script (tools/run.sh) leaves no process behind: however its program ends (closed,
// failed, or the run stopped by Ctrl+C, a TERM or a closed terminal), nothing the run started is
// still alive when the script has ended and the demo server's port is free again; and a run that
// finds the port taken says so in one line and starts nothing.
// Decisions:
// - The script runs for real, with its test hook (ZARN_RUN_PROGRAM): a small shell program stands
//   in for the window, and the demo server is the real one on a free port of this test's own, so
//   a developer's `make run` on 55800 and a second test run on the machine never collide.
// - The script is started in a session of its own, and "nothing left behind" means no process of
//   that session is alive: it holds whatever the script started, however deep, unless a process
//   left the session on purpose (none of the demo's does). The leftover node processes of the demo
//   server are what the old clean-up missed.
// - Every wait is for a state (the stand-in's file, the script's exit), bounded only against a hang.
import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, type AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

const script = fileURLToPath(new URL('../../../tools/run.sh', import.meta.url));
const HANG = { timeout: 60_000, interval: 50 };

/** A port nothing listens on now. */
async function freePort(): Promise<number> {
  const server = createServer();
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address() as AddressInfo;
  await new Promise<void>((done) => server.close(() => done()));
  return port;
}

/** The processes alive in a session, with their command lines. */
function sessionMembers(session: number): { pid: number; command: string }[] {
  const members: { pid: number; command: string }[] = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      // pid (comm) state ppid pgrp session …: the name may hold spaces and parentheses.
      const [state, , , sid] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(sid) !== session || state === 'Z') continue;
      const command = readFileSync(`/proc/${name}/cmdline`, 'utf8').split('\0').join(' ').trim();
      members.push({ pid: Number(name), command });
    } catch {
      // The process ended while it was read.
    }
  }
  return members;
}

async function accepts(port: number): Promise<boolean> {
  try {
    await fetch(`http://127.0.0.1:${port}/api/v1/health`);
    return true;
  } catch {
    return false;
  }
}

interface Run {
  child: ChildProcess;
  exited: Promise<{ code: number | null; signal: NodeJS.Signals | null }>;
  stderr: () => string;
}

let folder = '';
let port = 0;
beforeEach(async () => {
  folder = mkdtempSync(join(tmpdir(), 'zarn-run-test-'));
  port = await freePort();
});
// What a failed case left behind is ended, so a red run leaves nothing either.
const sessions: number[] = [];
afterEach(() => {
  for (const session of sessions.splice(0))
    for (const { pid } of sessionMembers(session)) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // It ended meanwhile.
      }
    }
  rmSync(folder, { recursive: true, force: true });
});

/**
 * Runs the script with a stand-in program that writes `program-started`, then ends with `status`
 * once the test writes `close` (or at once when told so).
 */
function run(status: number, { waitForClose = true } = {}): Run {
  const program = join(folder, 'program.sh');
  writeFileSync(
    program,
    [
      `touch '${folder}/program-started'`,
      waitForClose ? `while [ ! -e '${folder}/close' ]; do sleep 0.05; done` : '',
      `exit ${status}`,
    ].join('\n'),
  );
  const child = spawn('bash', [script], {
    detached: true,
    stdio: ['ignore', 'ignore', 'pipe'],
    env: { ...process.env, ZARN_RUN_PROGRAM: `sh ${program}`, ZARN_RUN_PORT: String(port) },
  });
  let stderr = '';
  child.stderr?.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
  const exited = new Promise<{ code: number | null; signal: NodeJS.Signals | null }>((done) =>
    child.on('exit', (code, signal) => done({ code, signal })),
  );
  sessions.push(child.pid!);
  return { child, exited, stderr: () => stderr };
}

const started = (file: string) => expect.poll(() => existsSync(join(folder, file)), HANG).toBe(true);

/** While the stand-in runs: the demo server answers, and its processes are in the run's session. */
async function expectServing(session: number) {
  await started('program-started');
  expect(await (await fetch(`http://127.0.0.1:${port}/api/v1/health`)).json()).toEqual({ status: 'ok' });
  expect(sessionMembers(session).map((m) => m.command)).toContainEqual(
    expect.stringContaining(`fake-server/main.ts --port ${port}`),
  );
}

async function expectNothingLeft(session: number) {
  expect(sessionMembers(session)).toEqual([]);
  expect(await accepts(port)).toBe(false);
}

describe('the demo run ends what it started', () => {
  it.each([
    ['the program is closed', 0],
    ['the program fails', 3],
  ])('when %s, with the program’s status', async (_name, status) => {
    const { child, exited } = run(status);
    await expectServing(child.pid!);
    writeFileSync(join(folder, 'close'), '');
    expect(await exited).toEqual({ code: status, signal: null });
    await expectNothingLeft(child.pid!);
  });

  it.each([
    ['Ctrl+C', 'SIGINT', 130],
    ['a TERM', 'SIGTERM', 143],
    ['a closed terminal', 'SIGHUP', 129],
  ] as const)('when the run is stopped by %s', async (_name, signal, code) => {
    const { child, exited } = run(0);
    await expectServing(child.pid!);
    // To the script's whole process group, as the terminal sends it; the program and the server
    // run in groups of their own, so only the script's clean-up can end them.
    process.kill(-child.pid!, signal);
    expect(await exited).toEqual({ code, signal: null });
    await expectNothingLeft(child.pid!);
  });
});

it('a run that finds the port taken says so in one line and starts nothing', async () => {
  const other = createServer();
  await new Promise<void>((done) => other.listen(port, '127.0.0.1', done));
  try {
    const { child, exited, stderr } = run(0, { waitForClose: false });
    expect(await exited).toEqual({ code: 1, signal: null });
    // Everything the script wrote has been read once its pipe is closed.
    await new Promise<void>((done) => (child.stderr?.readableEnded ? done() : child.stderr?.on('end', done)));
    expect(stderr().trimEnd().split('\n')).toEqual([
      expect.stringContaining(`port ${port} on 127.0.0.1 is taken`),
    ]);
    expect(existsSync(join(folder, 'program-started'))).toBe(false);
    expect(sessionMembers(child.pid!)).toEqual([]);
    expect(other.listening).toBe(true);
  } finally {
    await new Promise<void>((done) => other.close(() => done()));
  }
});
