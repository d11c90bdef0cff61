// The paste parser of the import wizard: where the surname and where the sum stand in each line of
// a range pasted from the accounting workbook. It never reads a sum: the text travels to the
// server as pasted, and the server parses it (a second money parser would one day disagree with
// the server's on a digit-group separator).
// Decisions:
// - The text is split as the spreadsheet writes it: TAB between cells, CR LF, CR or LF between
//   rows, a cell with a line break or a quote enclosed in double quotes with the inner quotes
//   doubled. Cutting at line breaks would tear a two-line header cell apart into junk surnames.
// - A quote opens a quoted part only at the start of a cell. A quoted part still open at the end
//   means plain text with a stray quote: the text is split again with quotes as ordinary
//   characters, so the rest of the paste does not stick into one cell.
// - The header is looked for in the first 12 rows (the workbook's header takes two). The sum
//   column is the first "всего" column that says "без ндфл", else the first "всего": "Всего с
//   НДФЛ" is the sum before tax, and the last filled column is the balance after payments.
// - A line with a name and no sum stays and is sent: the server says what is wrong with it, while
//   a line dropped in silence could never be brought back.
// - Without a header the sum is the LAST filled cell after the name; when a line has several
//   numbers there, the paste is marked so the report can warn that a wrong column may be taken.
import type { MatchLineIn } from '@/shared/api/endpoints/official';

export const СТРОК_ПОД_ШАПКУ = 12;
const БУКВА = /[A-Za-zА-Яа-яЁё]/;
const ИТОГО = 'итого';
const ПОХОЖЕ_НА_ЧИСЛО = /^-?\d[\d\s\u00a0.,]*$/;
const ЧИСЛО_В_КОНЦЕ = /^(.*?)[\s\u00a0]+(-?\d[\d\s\u00a0.,]*)$/s;
const ФИО = /^ф\.? ?и\.? ?о\.?$/;

export interface РазборВставки {
  строки: MatchLineIn[];
  поШапке: boolean;
  колонкаСуммы: string | null;
  несколькоЧисел: boolean;
}

/** Lower case, "ё" as "е", every run of white space one space, trimmed. */
export function нормаль(text: string): string {
  return text
    .toLowerCase()
    .replace(/ё/g, 'е')
    .replace(/[\s\u00a0]+/g, ' ')
    .trim();
}

function разбить(text: string, кавычки: boolean): { rows: string[][]; открыта: boolean } {
  const rows: string[][] = [];
  let row: string[] = [];
  let cell = '';
  let вКавычках = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i]!;
    if (вКавычках) {
      if (c === '"') {
        if (text[i + 1] === '"') {
          cell += '"';
          i++;
        } else вКавычках = false;
      } else cell += c;
    } else if (c === '"' && кавычки && cell === '') {
      вКавычках = true;
    } else if (c === '\t') {
      row.push(cell);
      cell = '';
    } else if (c === '\n') {
      row.push(cell);
      rows.push(row);
      row = [];
      cell = '';
    } else cell += c;
  }
  row.push(cell);
  rows.push(row);
  return { rows, открыта: вКавычках };
}

/** The pasted text as rows of trimmed cells, rows with every cell empty dropped. */
export function разбитьНаЯчейки(text: string): string[][] {
  const единый = text.replace(/\r\n?/g, '\n');
  const первый = разбить(единый, true);
  const rows = первый.открыта ? разбить(единый, false).rows : первый.rows;
  return rows.map((r) => r.map((c) => c.trim())).filter((r) => r.some((c) => c !== ''));
}

/** Whether a cell heads the name column: «ФИО», «ФИО сотрудника», «Фамилия имя отчество», «Ф.И.О.». */
export function этоКолонкаИмени(cell: string): boolean {
  const n = нормаль(cell);
  return n.startsWith('фио') || n.startsWith('фамилия') || ФИО.test(n);
}

export interface Шапка {
  строка: number;
  имя: number;
  сумма: number;
  заголовок: string;
}

/** The header among the first 12 rows: a name column and at least one "всего" column. */
export function найтиШапку(rows: readonly string[][]): Шапка | null {
  for (let i = 0; i < Math.min(rows.length, СТРОК_ПОД_ШАПКУ); i++) {
    const row = rows[i]!;
    const имя = row.findIndex(этоКолонкаИмени);
    if (имя < 0) continue;
    const всего = row.map((c, j) => [нормаль(c), j] as const).filter(([n]) => n.includes('всего'));
    if (всего.length === 0) continue;
    const [, сумма] = всего.find(([n]) => n.includes('без ндфл')) ?? всего[0]!;
    return { строка: i, имя, сумма, заголовок: row[сумма]!.replace(/[\s\u00a0]+/g, ' ').trim() };
  }
  return null;
}

/** The lines under a found header. */
export function строкиПоШапке(rows: readonly string[][], шапка: Шапка): MatchLineIn[] {
  const lines: MatchLineIn[] = [];
  for (const row of rows.slice(шапка.строка + 1)) {
    const name = row[шапка.имя] ?? '';
    if (!БУКВА.test(name) || нормаль(name).startsWith(ИТОГО) || этоКолонкаИмени(name)) continue;
    lines.push({ name, amount: row[шапка.сумма] ?? '' });
  }
  return lines;
}

/** One cell split by the number at its end: "Белов А. 25 934,00" → the surname and the sum. */
export function разобратьСтрокуБезТабуляции(cell: string): MatchLineIn {
  const m = ЧИСЛО_В_КОНЦЕ.exec(cell);
  return m ? { name: m[1]!.trim(), amount: m[2]!.trim() } : { name: cell.trim(), amount: '' };
}

/** The lines of a paste without a header, and whether some line had several numbers. */
export function строкиБезШапки(rows: readonly string[][]): {
  строки: MatchLineIn[];
  несколькоЧисел: boolean;
} {
  const строки: MatchLineIn[] = [];
  let несколькоЧисел = false;
  for (const row of rows) {
    if (row.length === 1) {
      const line = разобратьСтрокуБезТабуляции(row[0]!);
      if (line.name !== '' && !нормаль(line.name).startsWith(ИТОГО)) строки.push(line);
      continue;
    }
    const имя = row.findIndex((c) => БУКВА.test(c));
    if (имя < 0 || нормаль(row[имя]!).startsWith(ИТОГО)) continue;
    const после = row.slice(имя + 1).filter((c) => c !== '');
    if (после.filter((c) => ПОХОЖЕ_НА_ЧИСЛО.test(c)).length > 1) несколькоЧисел = true;
    строки.push({ name: row[имя]!, amount: после.at(-1) ?? '' });
  }
  return { строки, несколькоЧисел };
}

export function разобратьВставкуСОтчётом(text: string): РазборВставки {
  const rows = разбитьНаЯчейки(text);
  const шапка = найтиШапку(rows);
  if (шапка) {
    return {
      строки: строкиПоШапке(rows, шапка),
      поШапке: true,
      колонкаСуммы: шапка.заголовок,
      несколькоЧисел: false,
    };
  }
  const { строки, несколькоЧисел } = строкиБезШапки(rows);
  return { строки, поШапке: false, колонкаСуммы: null, несколькоЧисел };
}

export function разобратьВставку(text: string): MatchLineIn[] {
  return разобратьВставкуСОтчётом(text).строки;
}
