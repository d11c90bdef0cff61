// The column catalogue of the official period's grid: which columns stand, in which order, how
// each cell behaves and what it says when pressed, what each footer adds up, and how a typed or
// pasted value is checked. Also the percent format shared with the writ-orders panel and the
// tranche sums the row panel reads.
// Decisions:
// - Due, paid, entered-but-not-handed-out and the balance always stand side by side: without the
//   entered sum a tranche would seem to vanish (entered, the balance unchanged); with it alone the
//   same money would be paid twice.
// - No tranche and a tranche of zero are different facts: the first is an empty cell, a fully
//   reversed tranche is a struck-through 0.
// - The footers add up the rows shown, the balance with its sign: overpayments are negative, and a
//   sum without them would overstate what is unpaid.
// - The full sum edits as whole roubles with kopecks only when there are any ("25934,50"): the
//   official sums carry kopecks, and the grid commits nothing for an unchanged text, so looking at
//   a cell never rounds a person's pay. A typed amount goes through the shared money parser.
// - The percent is checked and shown on its text, never as a floating-point number: half a kopeck
//   of the withholding depends on it, and a general number conversion would let "1e1" and "0x10"
//   pass only for the server to refuse them later.
// - The carried-in mark stands on the name's line: rows are one fixed height, and a taller row
//   would put the caret on a row other than the one the person sees.
// - The state drop-down keeps its clicks and keys to itself, so the grid's arrows do not move the
//   caret while a state is being chosen; the name button likewise keeps its press.
// - The catalogue is rebuilt on every render: it closes over the screen's actions, and building it
//   costs less than redrawing one row.
// - A refused carry's note says that the refusal cannot be lifted here and whom to ask: no call of
//   the server lifts it, and pointing to an action that does not exist leaves the person stuck.
// - A row one server version off fails only its own cells: every amount is read as whole kopecks
//   (a missing one is not "—"), the name as text, and the grid shows the marker in a cell that
//   throws. An absent list of tranches is no tranche; a tranche that is not a record or has an
//   amount that is not whole kopecks makes its cell unreadable rather than a sum made of text
//   (a missing list once took the whole period's screen down).
import { UnreadableField } from '@/shared/api/types';
import type { KeyboardEvent, MouseEvent } from 'react';
import type { OfficialRowOut, StateOptionOut, TrancheOut } from '@/shared/api/endpoints/official';
import type { CellState, GridColumn } from '@/shared/grid';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';
import { isolate } from '@/shared/text/isolate';
import { нужныйТекст, рублями, суммой, текстИлиПрочерк } from '../чтение';
import { копейки, поле } from '../sheets/чтение';

export const COLUMN_GROSS = 'gross';
export const COLUMN_PERCENT = 'percent';
export const COLUMN_NOTE = 'note';

export const ПРАВИТ_ФИНОТДЕЛ = 'Вести официальный контур может финансовый отдел или администратор.';
export const ПРЕДМЕТ_СУММЫ = 'полную официальную сумму';

export interface ColumnsOptions {
  weeks: readonly number[];
  states: readonly StateOptionOut[];
  canEdit: boolean;
  /** Why the rows may not be edited; the finance department's sentence when absent. */
  blockedReason?: string | null;
  showCarried: boolean;
  onOpenRow: (row: OfficialRowOut) => void;
  onChangeState: (row: OfficialRowOut, state: string) => void;
  /** A state filter or a search is on: the footers add up only what is shown. */
  filtered: boolean;
}

export interface TrancheSum {
  /** With reversal records and their minus: the sum in force. */
  total: number;
  count: number;
  paid: number;
  hasUnpaid: boolean;
  /** Reversal records (negative); 0 when none was made. */
  reversed: number;
}

/**
 * The tranches of a kind (and, for weekly ones, of a week) added up. An absent list is no tranche;
 * a tranche that is not a record, or whose amount is not whole kopecks, throws naming the field.
 */
export function sumTranches(
  tranches: readonly TrancheOut[] | null | undefined,
  kind: string,
  week?: number | null,
): TrancheSum {
  const sum: TrancheSum = { total: 0, count: 0, paid: 0, hasUnpaid: false, reversed: 0 };
  if (tranches == null) return sum;
  if (!Array.isArray(tranches)) throw new UnreadableField('tranches', tranches);
  for (const t of tranches as readonly unknown[]) {
    if (typeof t !== 'object' || t === null) throw new UnreadableField('tranches', t);
    if (поле(t, 'kind') !== kind) continue;
    if (week !== undefined && week !== null && поле(t, 'week_no') !== week) continue;
    const tranche = t as TrancheOut;
    const amount = копейки(tranche.amount, 'amount');
    sum.total += amount;
    sum.count += 1;
    if (tranche.is_paid) sum.paid += amount;
    else sum.hasUnpaid = true;
    if (tranche.reversal_of_id) sum.reversed += amount;
  }
  return sum;
}

/** "70.00" → "70 %", "12.50" → "12,5 %", null or blank → "—"; on the text alone. */
export function formatPercent(percent: string | null | undefined): string {
  const text = (percent ?? '').trim().replace(',', '.');
  if (text === '') return '—';
  const [whole = '', fraction = ''] = text.split('.');
  const rest = fraction.replace(/0+$/, '');
  return rest === '' ? `${whole} %` : `${whole},${rest} %`;
}

/** The editing text of a sum: whole roubles, ",KK" only when there are kopecks; 2 593 450 → "25934,50". */
export function рублямиДляПравки(amount: number): string {
  const magnitude = Math.abs(amount);
  const roubles = Math.trunc(magnitude / 100);
  const kop = magnitude % 100;
  const text = kop === 0 ? String(roubles) : `${roubles},${String(kop).padStart(2, '0')}`;
  return amount < 0 ? `-${text}` : text;
}

const ПРОЦЕНТ = /^(\d{1,3})(?:\.(\d{1,2}))?$/;

/** The typed percent as hundredths of a percent, or null when it is not a percent at all. */
export function сотыеПроцента(value: string): number | null {
  const m = ПРОЦЕНТ.exec(value.trim().replace(',', '.'));
  if (!m) return null;
  return Number(m[1]) * 100 + Number((m[2] ?? '').padEnd(2, '0'));
}

export const ОТКАЗ_ПРОЦЕНТА = 'Процент пишется числом: 25, 50, 70. Знак процента добавлять не нужно.';
export const ОТКАЗ_ПРОЦЕНТА_ВЫШЕ_СТА = 'Процент удержания бывает от 0 до 100.';
const ОТКАЗ_ПУСТОЙ_СУММЫ =
  'Полная официальная сумма пустой не бывает: если человеку в этом периоде ничего не положено, строку не заводят.';
const ОТКАЗ_ЗАМЕТКИ = 'Заметка длиннее двух тысяч знаков не сохранится.';
const ДЛИНА_ЗАМЕТКИ = 2000;

/** A refusal of a typed or pasted value (already trimmed by the grid), or null. */
export function validateCell(value: string, _cell: CellState, columnId: string): string | null {
  switch (columnId) {
    case COLUMN_GROSS: {
      if (value.trim() === '') return ОТКАЗ_ПУСТОЙ_СУММЫ;
      const parsed = parseRublesToKopecks(value);
      return parsed.ok ? null : moneyErrorText(parsed.reason, ПРЕДМЕТ_СУММЫ);
    }
    case COLUMN_PERCENT: {
      if (value.trim() === '') return null;
      const hundredths = сотыеПроцента(value);
      if (hundredths === null) return ОТКАЗ_ПРОЦЕНТА;
      return hundredths > 10_000 ? ОТКАЗ_ПРОЦЕНТА_ВЫШЕ_СТА : null;
    }
    case COLUMN_NOTE:
      return [...value].length > ДЛИНА_ЗАМЕТКИ ? ОТКАЗ_ЗАМЕТКИ : null;
    default:
      return null;
  }
}

// ── Cells ─────────────────────────────────────────────────────────────────────────────────

const computed = (text: string, reason: string, className?: string): CellState => ({
  text,
  behaviour: 'computed',
  reason,
  className,
});

/** A column's total: a row whose amount cannot be read makes the total unreadable, never short. */
const moneyFooter =
  (pick: (row: OfficialRowOut) => number, field: string, className?: string) =>
  (rows: readonly OfficialRowOut[]): CellState => ({
    text: formatKopecks(rows.reduce((s, r) => s + копейки(pick(r), field), 0)),
    behaviour: 'computed',
    className,
  });

/** The cell of a kind of tranche (and a week), from what `sumTranches` adds up. */
export function trancheCell(row: OfficialRowOut, kind: string, week?: number): CellState {
  const s = sumTranches(row.tranches, kind, week);
  if (s.count === 0) {
    return {
      text: '',
      behaviour: 'linked',
      reason: 'Транша нет. Завести его можно в панели строки — нажмите фамилию.',
    };
  }
  const text = formatKopecks(s.total);
  if (s.reversed !== 0) {
    return {
      text,
      behaviour: 'linked',
      reason: `Заведено ${formatRubles(s.total - s.reversed)}, из них сторнировано ${formatRubles(-s.reversed)}. Разбор — в панели строки, переключателем «с учётом сторно».`,
      className: s.total === 0 ? 'text-text-soft-400 line-through' : 'text-warning-base',
    };
  }
  if (s.hasUnpaid) {
    return {
      text,
      behaviour: 'linked',
      reason:
        'Транш заведён, но дата выплаты не проставлена: остаток он не уменьшает. Провести его — в панели строки.',
      className: 'text-text-soft-400',
    };
  }
  return {
    text,
    behaviour: 'linked',
    reason: `Выплачено ${formatRubles(s.paid)}. Правки денежной записи не существует: неверную сумму снимают сторно в панели строки.`,
  };
}

const себе = (e: MouseEvent | KeyboardEvent) => e.stopPropagation();

function причинаИмени(row: OfficialRowOut): string {
  const откуда = row.is_carried_in
    ? `Строка перенесена из периода ${текстИлиПрочерк(row.carried_from_title, 'carried_from_title') ?? 'прошлого периода'}. `
    : '';
  return `${откуда}Транши, исполнительные документы и отказ от переноса — в панели строки. Сама фамилия правится в карточке человека.`;
}

// ── The catalogue ─────────────────────────────────────────────────────────────────────────

export function buildColumns(o: ColumnsOptions): GridColumn<OfficialRowOut>[] {
  const blocked = o.blockedReason || ПРАВИТ_ФИНОТДЕЛ;
  const заблокировано = (text: string, className?: string): CellState => ({
    text,
    behaviour: 'blocked',
    reason: blocked,
    className,
  });

  const columns: GridColumn<OfficialRowOut>[] = [
    {
      id: 'employee',
      title: 'Фамилия и имя',
      width: 210,
      sticky: true,
      always: true,
      cell: (row) => ({
        text: нужныйТекст(row.employee_name, 'employee_name'),
        behaviour: 'linked',
        reason: причинаИмени(row),
        render: (
          <span className="flex min-w-0 items-center gap-1.5">
            <button
              type="button"
              className="min-w-0 truncate text-left text-text-strong-950 [unicode-bidi:isolate] hover:underline"
              onMouseDown={себе}
              onClick={(e) => {
                e.stopPropagation();
                o.onOpenRow(row);
              }}
            >
              {row.employee_name}
            </button>
            {row.is_carried_in && (
              <span className="shrink-0 rounded bg-bg-weak-50 px-1 text-paragraph-xs text-text-sub-600">
                перенос
              </span>
            )}
          </span>
        ),
      }),
      footer: () => ({
        text: o.filtered ? 'Итого по показанным строкам' : 'Итого по периоду',
        behaviour: 'computed',
      }),
    },
    {
      id: COLUMN_GROSS,
      title: 'Полная официальная',
      subtitle: 'до удержания',
      width: 140,
      align: 'right',
      cell: (row) =>
        o.canEdit
          ? {
              text: суммой(row.gross_official, 'gross_official'),
              raw: рублямиДляПравки(row.gross_official),
              behaviour: 'input',
            }
          : заблокировано(суммой(row.gross_official, 'gross_official')),
      footer: moneyFooter((r) => r.gross_official, 'gross_official'),
    },
    {
      id: COLUMN_PERCENT,
      title: 'Процент',
      subtitle: 'исп. документ',
      width: 104,
      align: 'right',
      cell: (row) => {
        if (row.is_carried_in) {
          return {
            text: '—',
            behaviour: 'blocked',
            reason:
              'У перенесённой строки процента нет: удержание уже применили в том периоде, где деньги начислялись. Применить его второй раз значит отнять их дважды.',
          };
        }
        const percent = текстИлиПрочерк(row.writ_percent, 'writ_percent');
        if (!o.canEdit) return заблокировано(formatPercent(percent));
        return { text: formatPercent(percent), raw: percent ?? '', behaviour: 'input' };
      },
    },
    {
      id: 'writ',
      title: 'Удержано',
      subtitle: 'по документу',
      width: 130,
      align: 'right',
      cell: (row) =>
        текстИлиПрочерк(row.writ_percent, 'writ_percent')
          ? computed(
              суммой(row.writ_amount, 'writ_amount'),
              `Считается движком: ${рублями(row.gross_official, 'gross_official')} × ${formatPercent(row.writ_percent)}, округление вверх с половины копейки.`,
            )
          : computed(
              суммой(row.writ_amount, 'writ_amount'),
              'Удержания нет: процент по исполнительному документу не задан. Это посчитанный ноль, а не пустая ячейка.',
              'bg-bg-weak-50',
            ),
      footer: moneyFooter((r) => r.writ_amount, 'writ_amount'),
    },
    {
      id: 'payable',
      title: 'К выдаче',
      subtitle: 'официально',
      width: 130,
      align: 'right',
      cell: (row) =>
        computed(
          суммой(row.payable, 'payable'),
          'Полная официальная сумма минус удержание по исполнительному документу. Это и есть «Всего к выдаче официально».',
          'font-medium',
        ),
      footer: moneyFooter((r) => r.payable, 'payable', 'font-medium'),
    },
    {
      id: 'main',
      title: 'Основная выплата',
      subtitle: '15-30 числа',
      width: 140,
      align: 'right',
      cell: (row) => trancheCell(row, 'main'),
      footer: moneyFooter((r) => sumTranches(r.tranches, 'main').total, 'amount'),
    },
    ...o.weeks.map((week): GridColumn<OfficialRowOut> => ({
      id: `week-${week}`,
      title: `Неделя ${week}`,
      width: 108,
      align: 'right',
      cell: (row) => trancheCell(row, 'weekly', week),
      footer: moneyFooter((r) => sumTranches(r.tranches, 'weekly', week).total, 'amount'),
    })),
    {
      id: 'paid',
      title: 'Выплачено',
      subtitle: 'с датой',
      width: 130,
      align: 'right',
      cell: (row) =>
        computed(
          суммой(row.paid, 'paid'),
          'Сумма траншей с проставленной датой выплаты. Заведённые без даты сюда не входят.',
        ),
      footer: moneyFooter((r) => r.paid, 'paid'),
    },
    {
      id: 'planned',
      title: 'Заведено',
      subtitle: 'ещё не выдано',
      width: 130,
      align: 'right',
      cell: (row) =>
        computed(
          суммой(row.planned, 'planned'),
          'Заведено траншами, но не выплачено. Остаток эта сумма НЕ уменьшает: пока деньги не выданы, человеку должны столько же.',
          row.planned !== 0 ? 'text-text-soft-400' : undefined,
        ),
      footer: moneyFooter((r) => r.planned, 'planned'),
    },
  ];

  if (o.showCarried) {
    columns.push({
      id: 'carried',
      title: 'Перенесено',
      subtitle: 'в следующий',
      width: 130,
      align: 'right',
      cell: (row) =>
        computed(
          суммой(row.carried_out, 'carried_out'),
          'Ушло переносом в следующий период при закрытии. Остаток эта сумма гасит, но выплатой не является.',
        ),
      footer: moneyFooter((r) => r.carried_out, 'carried_out'),
    });
  }

  columns.push(
    {
      id: 'balance',
      title: 'Остаток',
      subtitle: 'к выдаче',
      width: 140,
      align: 'right',
      cell: (row) =>
        копейки(row.balance, 'balance') < 0
          ? computed(
              суммой(row.balance, 'balance'),
              'Отрицательный остаток — это переплата: выдали больше, чем начислено. Переносом она не является, разбирается вручную.',
              'font-medium text-warning-base',
            )
          : computed(
              суммой(row.balance, 'balance'),
              `К выдаче минус выплаченное минус перенесённое.${копейки(row.planned, 'planned') > 0 ? ` Из них ${formatRubles(row.planned)} уже заведено траншем, но не выплачено.` : ''}`,
              'font-medium',
            ),
      footer: moneyFooter((r) => r.balance, 'balance', 'font-medium'),
    },
    {
      id: 'state',
      title: 'Состояние',
      subtitle: 'справочник',
      width: 200,
      cell: (row) => {
        const слово = текстИлиПрочерк(row.state_title, 'state_title') ?? нужныйТекст(row.state, 'state');
        return o.canEdit
          ? {
              text: слово,
              behaviour: 'linked',
              reason:
                'Состояние берётся из справочника. У заказчика это цвет заливки ячейки: не отбирается, не суммируется и теряется при копировании — здесь по нему отбирается список.',
              render: (
                <select
                  aria-label={`Состояние строки, ${нужныйТекст(row.employee_name, 'employee_name')}`}
                  className="h-6 w-full min-w-0 truncate rounded bg-transparent text-paragraph-sm text-text-strong-950 hover:bg-bg-weak-50"
                  value={row.state}
                  onMouseDown={себе}
                  onClick={себе}
                  onKeyDown={себе}
                  onChange={(e) => o.onChangeState(row, e.target.value)}
                >
                  {!o.states.some((s) => s.code === row.state) && <option value={row.state}>{слово}</option>}
                  {o.states.map((s) => (
                    <option key={s.code} value={s.code}>
                      {s.title}
                    </option>
                  ))}
                </select>
              ),
            }
          : заблокировано(слово);
      },
    },
    {
      id: COLUMN_NOTE,
      title: 'Заметка',
      width: 220,
      cell: (row) => {
        const отказ = текстИлиПрочерк(row.carry_refused_basis, 'carry_refused_basis');
        if (отказ) {
          return {
            text: `Перенос отменён: ${isolate(отказ)}`,
            behaviour: 'blocked',
            reason:
              'Основание отказа от переноса правкой не меняется, а снять отказ в программе нельзя. Если он записан по ошибке, обратитесь к администратору.',
            className: 'text-warning-base',
          };
        }
        const заметка = текстИлиПрочерк(row.note, 'note') ?? '';
        if (!o.canEdit) return заблокировано(заметка);
        return { text: заметка, raw: заметка, behaviour: 'input' };
      },
    },
  );
  return columns;
}
