// Serves the built interface (web/dist) on loopback the way the desktop host does: files by path,
// and the start page for any address that is not a file, so every address survives a reload.
// Used by the end-to-end tests and by the browser fallback of the run command.
// Decisions:
// - The bundler's files under /assets/ are named by their content, so the browser may keep them
//   for good (`immutable`); everything else (the start page, the fonts, whose names stay across
//   builds) is fetched again each time. A page that loaded again, as every sweep of the screens
//   and every reload test does, fetched and compiled the whole interface anew: over the
//   end-to-end suite that was some 30 processor seconds of the browser's.
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, normalize, sep } from 'node:path';

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.map': 'application/json; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
};

export interface StaticServer {
  url: string;
  close(): Promise<void>;
}

export async function serveDist(root: string, port = 0): Promise<StaticServer> {
  const index = join(root, 'index.html');
  if (!existsSync(index)) throw new Error(`${index} is missing: run "npm run build" first`);
  const server: Server = createServer((req, res) => {
    let path: string;
    try {
      path = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    } catch {
      path = '/';
    }
    const candidate = normalize(join(root, path));
    const inside = candidate === root || candidate.startsWith(root.endsWith(sep) ? root : root + sep);
    const target = inside && existsSync(candidate) && statSync(candidate).isFile() ? candidate : index;
    const hashed = target !== index && path.startsWith('/assets/');
    res.writeHead(200, {
      'Content-Type': TYPES[extname(target)] ?? 'application/octet-stream',
      'Cache-Control': hashed ? 'public, max-age=31536000, immutable' : 'no-store',
    });
    createReadStream(target).pipe(res);
  });
  await new Promise<void>((resolve) => server.listen(port, '127.0.0.1', () => resolve()));
  const { port: actual } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${actual}`,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
