// The areas' tests' reader of the workbooks the fake server writes: each sheet's cells as text,
// numbers or dates, as a spreadsheet program would take them, and its page layout.
// Decisions:
// - It reads what `core/xlsx.ts` writes (a stored zip, inline strings, one date style) and throws
//   on anything else, so a test never passes on a file it could not read.
// - A cell is a date when its style's number format is a date format; its day is given back as
//   year-month-day together with the format, so a test can ask for one format everywhere.

export type ReadCell =
  | { kind: 'text'; text: string }
  | { kind: 'number'; value: string }
  | { kind: 'date'; day: string; format: string };

export interface ReadSheet {
  name: string;
  /** Cells by row, left to right; a missing cell is null. */
  rows: (ReadCell | null)[][];
  landscape: boolean;
}

function entries(data: Buffer): Map<string, string> {
  const files = new Map<string, string>();
  let at = 0;
  while (at + 30 <= data.length && data.readUInt32LE(at) === 0x04034b50) {
    if (data.readUInt16LE(at + 8) !== 0) throw new Error('a compressed zip entry: not a file of the fake server');
    const size = data.readUInt32LE(at + 18);
    const nameLength = data.readUInt16LE(at + 26);
    const extra = data.readUInt16LE(at + 28);
    const name = data.subarray(at + 30, at + 30 + nameLength).toString('utf8');
    const start = at + 30 + nameLength + extra;
    files.set(name, data.subarray(start, start + size).toString('utf8'));
    at = start + size;
  }
  if (files.size === 0) throw new Error('not a workbook');
  return files;
}

const unescape = (text: string) =>
  text.replace(/&(amp|lt|gt|quot);/g, (_, e: string) => ({ amp: '&', lt: '<', gt: '>', quot: '"' })[e]!);

const DATE_FORMATS: Record<number, string> = { 14: 'mm-dd-yy', 15: 'd-mmm-yy', 16: 'd-mmm', 17: 'mmm-yy', 22: 'm/d/yy h:mm' };

function dayOfSerial(serial: number): string {
  return new Date(Date.UTC(1899, 11, 30) + serial * 86_400_000).toISOString().slice(0, 10);
}

function columnIndex(ref: string): number {
  let n = 0;
  for (const ch of /^[A-Z]+/.exec(ref)![0]) n = n * 26 + ch.charCodeAt(0) - 64;
  return n - 1;
}

/** The sheets of a workbook the fake server wrote. */
export function readWorkbook(data: Buffer | ArrayBuffer): ReadSheet[] {
  const files = entries(Buffer.isBuffer(data) ? data : Buffer.from(data));
  const styles = files.get('xl/styles.xml') ?? '';
  const formats = new Map<number, string>(Object.entries(DATE_FORMATS).map(([k, v]) => [Number(k), v]));
  for (const m of styles.matchAll(/<numFmt numFmtId="(\d+)" formatCode="([^"]*)"\/>/g)) formats.set(Number(m[1]), unescape(m[2]!));
  const xfs = [...(/<cellXfs[^>]*>(.*?)<\/cellXfs>/.exec(styles)?.[1] ?? '').matchAll(/<xf [^>]*?numFmtId="(\d+)"/g)].map((m) => Number(m[1]));
  const dateFormat = (style: number): string | null => {
    const format = formats.get(xfs[style] ?? 0);
    return format && /[dmy]/i.test(format) && !/^General$/i.test(format) ? format : null;
  };
  const book = files.get('xl/workbook.xml') ?? '';
  const names = [...book.matchAll(/<sheet name="([^"]*)"/g)].map((m) => unescape(m[1]!));
  return names.map((name, i) => {
    const text = files.get(`xl/worksheets/sheet${i + 1}.xml`);
    if (text === undefined) throw new Error(`sheet ${name} is missing`);
    const rows: (ReadCell | null)[][] = [];
    for (const row of text.matchAll(/<row r="(\d+)">(.*?)<\/row>/g)) {
      const cells: (ReadCell | null)[] = [];
      for (const c of row[2]!.matchAll(/<c r="([A-Z]+\d+)"([^>]*)>(.*?)<\/c>/g)) {
        const attrs = c[2]!;
        const index = columnIndex(c[1]!);
        while (cells.length < index) cells.push(null);
        let cell: ReadCell;
        if (/t="inlineStr"/.test(attrs)) cell = { kind: 'text', text: unescape(/<t[^>]*>(.*?)<\/t>/s.exec(c[3]!)?.[1] ?? '') };
        else if (/t="/.test(attrs)) throw new Error(`a cell type the fake server does not write: ${attrs}`);
        else {
          const value = /<v>(.*?)<\/v>/.exec(c[3]!)?.[1] ?? '';
          const format = dateFormat(Number(/s="(\d+)"/.exec(attrs)?.[1] ?? 0));
          cell = format ? { kind: 'date', day: dayOfSerial(Number(value)), format } : { kind: 'number', value };
        }
        cells.push(cell);
      }
      rows[Number(row[1]) - 1] = cells;
    }
    for (let r = 0; r < rows.length; r++) rows[r] ??= [];
    return { name, rows, landscape: /<pageSetup [^>]*orientation="landscape"/.test(text) };
  });
}

/** A cell as plain text, for reading a sheet in a test ('' for an empty cell). */
export function cellText(cell: ReadCell | null | undefined): string {
  if (!cell) return '';
  return cell.kind === 'text' ? cell.text : cell.kind === 'number' ? cell.value : cell.day;
}
