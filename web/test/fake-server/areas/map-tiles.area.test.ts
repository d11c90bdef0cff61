// @vitest-environment node
// The fake server's map tiles over real HTTP: a picture for any tile of the grid without signing
// in, a 404 outside it.
import { inflateSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { serverForTests } from '../core/test-client';

const fake = serverForTests({ seed: 1, today: '2026-08-14' }, { reset: false });

describe('map tiles', () => {
  it('answers a 256-pixel PNG for a tile of the grid, without a token', async () => {
    const answer = await fetch(`${fake.server.url}/map-tiles/13/4952/2561.png`);
    expect(answer.status).toBe(200);
    expect(answer.headers.get('content-type')).toBe('image/png');
    const png = Buffer.from(await answer.arrayBuffer());
    expect(png.subarray(1, 4).toString('ascii')).toBe('PNG');
    expect(png.readUInt32BE(16)).toBe(256);
    expect(png.readUInt32BE(20)).toBe(256);
    const idat = png.indexOf('IDAT');
    const raw = inflateSync(png.subarray(idat + 4, idat + 4 + png.readUInt32BE(idat - 4)));
    expect(raw.length).toBe(256 * (1 + 256 * 3));
  });

  it.each(['/map-tiles/2/4/0.png', '/map-tiles/20/0/0.png', '/map-tiles/3/1/x.png'])(
    'refuses %s',
    async (path) => {
      expect((await fetch(`${fake.server.url}${path}`)).status).toBe(404);
    },
  );
});
