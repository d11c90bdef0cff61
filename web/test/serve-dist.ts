// Serves web/dist on loopback for the run command's browser fallback:
//   tsx test/serve-dist.ts [--port 4173]
import { fileURLToPath } from 'node:url';
import { serveDist } from './static-server';

const i = process.argv.indexOf('--port');
const port = i >= 0 ? Number(process.argv[i + 1]) : 4173;
const server = await serveDist(fileURLToPath(new URL('../dist', import.meta.url)), port);
process.stdout.write(`interface served on ${server.url}\n`);
