// The fake server's map tiles: GET /map-tiles/{z}/{x}/{y}.png answers a small picture of its own for
// every tile of the web map's grid, so the demo and the tests show a map without the internet (no
// test ever fetches a real tile server).
// Decisions:
// - A tile is a pale field with a thin border, its shade alternating with the tile's place, so a
//   dragged map visibly moves; the pictures are made once per shade with the standard PNG encoder
//   (zlib), not read from files.
// - Tiles are public, as a tile server's are: the map fetches them as pictures, without the bearer.
// - A tile outside the grid of its zoom (or above zoom 19) is a 404, as a tile server answers.
import { crc32, deflateSync } from 'node:zlib';
import { defineArea } from '../core/area';
import { file, notFound } from '../core/http';

const SIZE = 256;
const MAX_ZOOM = 19;

function chunk(type: string, data: Buffer): Buffer {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body) >>> 0);
  return Buffer.concat([length, body, crc]);
}

/** A SIZE × SIZE RGB picture of one colour with a one-pixel border of another. */
export function tilePng(
  fill: readonly [number, number, number],
  line: readonly [number, number, number],
): Buffer {
  const rows: Buffer[] = [];
  for (let y = 0; y < SIZE; y++) {
    const row = Buffer.alloc(1 + SIZE * 3);
    for (let x = 0; x < SIZE; x++) {
      const edge = x === 0 || y === 0;
      const [r, g, b] = edge ? line : fill;
      row[1 + x * 3] = r;
      row[2 + x * 3] = g;
      row[3 + x * 3] = b;
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(SIZE, 0);
  header.writeUInt32BE(SIZE, 4);
  header[8] = 8; // bit depth
  header[9] = 2; // truecolour
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

let shades: [Buffer, Buffer] | null = null;
const tiles = () =>
  (shades ??= [tilePng([236, 233, 224], [214, 210, 198]), tilePng([228, 236, 226], [206, 216, 204])]);

export default defineArea({
  name: 'map-tiles',
  routes(router) {
    router.get('/map-tiles/:z/:x/:y', (ctx) => {
      const z = Number(ctx.params.z);
      const x = Number(ctx.params.x);
      const m = /^(\d+)\.png$/.exec(ctx.params.y ?? '');
      const y = m ? Number(m[1]) : NaN;
      const side = 2 ** z;
      if (!Number.isInteger(z) || z < 0 || z > MAX_ZOOM || !Number.isInteger(x) || !Number.isInteger(y)) {
        notFound('Такой плитки нет');
      }
      if (x < 0 || y < 0 || x >= side || y >= side) notFound('Такой плитки нет');
      return file(tiles()[(x + y) % 2]!, null, 'image/png');
    });
  },
});
