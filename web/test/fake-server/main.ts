// Starts the fake server from the command line: the demo server of the README's run command.
//   tsx test/fake-server/main.ts [--port 55800] [--host 127.0.0.1] [--seed 1] [--today 2026-12-16] [--verbose]
// Decision: port 55800 by default, the interface's built-in default server address.
import { createFakeServer, DEFAULT_PORT } from './server';

function option(name: string): string | undefined {
  const i = process.argv.indexOf(`--${name}`);
  return i >= 0 ? process.argv[i + 1] : undefined;
}

const port = Number(option('port') ?? process.env.ZARN_FAKE_PORT ?? DEFAULT_PORT);
const server = await createFakeServer({
  port,
  host: option('host') ?? '127.0.0.1',
  seed: Number(option('seed') ?? 1),
  ...(option('today') ? { today: option('today')! } : {}),
  verbose: process.argv.includes('--verbose'),
});
process.stdout.write(`fake server listening on ${server.url}\n`);

const stop = () => {
  void server.close().then(() => process.exit(0));
};
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
