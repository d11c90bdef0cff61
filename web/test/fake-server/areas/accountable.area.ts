// The fake server's accountable money: persons with balances, cash issues, returns, transfers,
// expense claims with receipts and their acceptance, reversals, categories, the desk's summary,
// and the one file upload with its download.
// Decisions:
// - Balances are computed from the records, never stored (issued plus accepted incoming
//   transfers, minus accepted claims, returns and transfers out); every operation answers
//   `balance_after`.
// - The desk's age baskets and `oldest_unreported_days` age the money issue by issue, handed-over
//   money keeping its age (accountable-kit/ageing.ts): a person's whole balance in the basket of
//   his oldest issue once showed nothing issued this week.
// - Money records require an idempotency key (428 without) and replay with `idempotent_replay`;
//   decisions, reversals, the decline and settings replay a key too, so a retry gets the outcome.
// - Switching a person off needs a basis only while a balance is carried.
// - A future date is 422 `date_in_future`; the soft limit and an over-balance return only warn.
// - Nothing is edited or deleted: a reversal marks `reversed` and adds a counter-record; it needs
//   its text (an issue's at least ten characters), as do rejections and returns of claims.
// - A site senior sees only himself. Uploads (images, PDF) with the same bytes are `deduplicated`.
// - The seeded receipt photo is a picture of a till slip drawn here (`receiptPicture`), not an
//   outside file: a flat square of one colour was drawn as a blank rectangle.
// - The assistant reads the desk's own person records (`accountablePersons`), so its sums and days
//   are the desk's.
import { createHash } from 'node:crypto';
import { deflateSync } from 'node:zlib';
import { kopecks, type Kopecks } from '@/shared/api/types';
import type {
  AgeBucketOut,
  CategoryOut,
  ClaimOut,
  FileOut,
  IssueOut,
  KpiOut,
  PersonCardOut,
  PersonOut,
  ReceiptOut,
  ReturnOut,
  TransferOut,
} from '@/shared/api/endpoints/accountable';
import { defineArea } from '../core/area';
import {
  fail,
  file,
  json,
  noContent,
  notFound,
  requireKey,
  type FakeUser,
  type Reply,
  type RequestContext,
} from '../core/http';
import { listResponse } from '../core/list';
import type { Rng } from '../core/rng';
import type { FakeState } from '../core/state';
import { agesOf, daysSince, type PersonAge } from './accountable-kit/ageing';
import { balanceOf, inForce } from './accountable-kit/rules';
import { buildDebt, refreshDebt, refreshHasDebt } from './losses-kit/rules';
import { staffingOf } from './org-kit/rules';
import {
  check,
  type Fields,
  has,
  isKopecks,
  optionalDate,
  optionalText,
  queryFlag,
  queryInt,
  rub,
  text,
} from '../core/forms';
import {
  addDays,
  addMonths,
  momentOn,
  monthEnd,
  monthStart,
  monthTitle,
  ruDate,
  stamp,
} from '../core/calendar';
import { isSiteScoped } from './org-kit/visibility';

export interface PersonRecord {
  id: string;
  employee_id: string;
  employee_name: string;
  level: 'primary' | 'field';
  is_active: boolean;
  soft_limit: Kopecks | null;
  legal_entity_id: string;
}

export interface StoredFile extends FileOut {
  sha256: string;
  data: Buffer;
}

export interface AccountableStore {
  persons: PersonRecord[];
  categories: CategoryOut[];
  issues: IssueOut[];
  returns: ReturnOut[];
  transfers: TransferOut[];
  claims: ClaimOut[];
  files: StoredFile[];
}

export const accountableStore = (state: FakeState) => state.store('accountable');

const CATEGORIES: CategoryOut[] = [
  ['fuel', 'Топливо', 'expense', false, false, null, false],
  ['stationery', 'Канцтовары', 'expense', false, false, null, false],
  ['household', 'Хозтовары', 'expense', false, false, null, false],
  ['meals', 'Питание на вахте', 'expense', false, false, null, false],
  ['travel', 'Проезд', 'expense', false, false, null, false],
  ['repair', 'Ремонт оборудования', 'expense', false, false, null, false],
  ['advance', 'Аванс сотруднику', 'expense', true, true, 'advance', true],
  ['shortage', 'Недостача', 'expense', true, true, 'shortage', false],
  ['handover', 'Передача другому подотчётному', 'transfer', false, false, null, false],
].map(([code, title, kind, needs, creates, debtType, link], i) => ({
  id: `cat-${i + 1}`,
  code: code as string,
  title: title as string,
  kind: kind as 'expense' | 'transfer',
  needs_recipient: needs as boolean,
  creates_debt: creates as boolean,
  creates_debt_type: debtType as string | null,
  link_to_advance: link as boolean,
  sort_order: (i + 1) * 10,
  is_active: true,
}));

// ---------------------------------------------------------------------------------------------
// Balances
// ---------------------------------------------------------------------------------------------

/**
 * A money record is never edited: its reversal marks it reversed and posts a counter-record of the
 * opposite amount that cites it, so both stay visible and the balance nets to zero.
 */
function postReversal<T extends IssueOut | ReturnOut>(
  ctx: RequestContext,
  list: T[],
  original: T,
  prefix: string,
  basis: string,
): T {
  original.status = 'reversed';
  original.reversal_basis = basis;
  const counter: T = {
    ...original,
    id: ctx.state.nextId(prefix),
    amount: kopecks(-original.amount),
    status: 'posted',
    reversal_of_id: original.id,
    reversal_basis: basis,
    created_at: stamp(ctx.state),
    warning: null,
    idempotent_replay: false,
    balance_after: null,
  };
  list.push(counter);
  counter.balance_after = balanceOf(acc(ctx), original.accountable_person_id).unconfirmed_balance;
  return counter;
}

/** Days the oldest unreported money has been on the person's hands; null when none is. */
function oldestUnreportedDays(state: FakeState, age: PersonAge | undefined): number | null {
  const oldest = age?.unreported[0];
  return oldest ? daysSince(oldest.day, state.today) : null;
}

export function personOut(
  state: FakeState,
  p: PersonRecord,
  ages: Map<string, PersonAge> = agesOf(accountableStore(state)),
): PersonOut {
  const store = accountableStore(state);
  const balance = balanceOf(store, p.id);
  return {
    id: p.id,
    employee_id: p.employee_id,
    employee_name: p.employee_name,
    level: p.level,
    is_active: p.is_active,
    soft_limit: p.soft_limit,
    over_soft_limit: p.soft_limit !== null && balance.unconfirmed_balance > p.soft_limit,
    balance,
    oldest_unreported_days: oldestUnreportedDays(state, ages.get(p.id)),
  };
}

export function personCardOut(state: FakeState, p: PersonRecord): PersonCardOut {
  return {
    ...personOut(state, p),
    invariant_ok: true,
    invariant_text: 'Сверка сошлась: каждый выданный рубль учтён ровно в одном состоянии',
    invariant_delta: kopecks(0),
  };
}

// ---------------------------------------------------------------------------------------------
// Seed
// ---------------------------------------------------------------------------------------------

function seedAccountable(state: FakeState, rng: Rng): AccountableStore {
  const today = state.today;
  const people = state.store('people');
  const store: AccountableStore = {
    persons: [],
    categories: CATEGORIES,
    issues: [],
    returns: [],
    transfers: [],
    claims: [],
    files: [],
  };
  const pick = (id: string) => people.employees.find((e) => e.id === id)!;
  const entityOf = (id: string) => people.assignments.find((a) => a.employee_id === id)?.legal_entity_id ?? 'le-1';
  const field = people.employees
    .filter((e) => e.status === 'on_shift' && e.guard_category === 6 && e.id !== 'emp-0010')
    .slice(0, 12);
  // The last active field person is a Журавлёв of the first company when the register has one: the
  // assistant's first-time tip asks «сколько висит на Журавлёве», and no accountable person was
  // one. Taking that place, rather than adding a person, keeps every count and sum of the desk.
  const zhuravlev = people.employees.find((e) => e.last_name === 'Журавлёв' && entityOf(e.id) === 'le-1' && !field.includes(e));
  if (zhuravlev && field.length === 12) field[10] = zhuravlev;
  const chosen = [pick('emp-0001'), pick('emp-0010'), ...field];
  chosen.forEach((e, i) => {
    store.persons.push({
      id: `ap-${String(i + 1).padStart(2, '0')}`,
      employee_id: e.id,
      employee_name: e.display_name,
      level: i === 0 || i % 4 === 3 ? 'primary' : 'field',
      is_active: i !== 13,
      soft_limit: i === 0 ? kopecks(5_000_000) : i % 3 === 0 ? kopecks(3_000_000) : null,
      legal_entity_id: entityOf(e.id),
    });
  });
  let issueNo = 0;
  let claimNo = 0;
  const issue = (p: PersonRecord, amount: number, daysAgo: number, purpose: string | null) => {
    const day = addDays(today, -daysAgo);
    const rec: IssueOut = {
      id: `iss-${String(++issueNo).padStart(3, '0')}`,
      accountable_person_id: p.id,
      employee_name: p.employee_name,
      legal_entity_id: p.legal_entity_id,
      number: `РКО-${1000 + issueNo}`,
      amount: kopecks(amount),
      method: rng.chance(0.7) ? 'cash' : 'transfer',
      purpose,
      status: 'posted',
      issued_at: momentOn(day, 10, 15),
      issued_on: day,
      reversal_of_id: null,
      reversal_basis: null,
      created_at: momentOn(day, 10, 20),
      balance_after: null,
      warning: null,
      idempotent_replay: false,
    };
    store.issues.push(rec);
    rec.balance_after = balanceOf(store, p.id).unconfirmed_balance;
    return rec;
  };
  const claim = (
    p: PersonRecord,
    categoryCode: string,
    amount: number,
    daysAgo: number,
    status: ClaimOut['status'],
    title: string,
  ) => {
    const category = CATEGORIES.find((c) => c.code === categoryCode)!;
    const day = addDays(today, -daysAgo);
    const decided = status === 'accepted' || status === 'rejected' || status === 'returned';
    const rec: ClaimOut = {
      id: `cl-${String(++claimNo).padStart(3, '0')}`,
      accountable_person_id: p.id,
      person_name: p.employee_name,
      expense_category_id: category.id,
      category_code: category.code,
      category_title: category.title,
      legal_entity_id: p.legal_entity_id,
      site_id: people.employees.find((e) => e.id === p.employee_id)?.site_id ?? null,
      recipient_employee_id: null,
      recipient_name: null,
      title,
      amount: kopecks(amount),
      spent_at: day,
      status,
      no_receipt: false,
      receipts: [],
      submitted_at: status === 'draft' ? null : momentOn(day, 18),
      accepted_at: status === 'accepted' ? momentOn(addDays(day, 2), 11) : null,
      decided_at: decided ? momentOn(addDays(day, 2), 11) : null,
      decided_by: decided ? 'Лебедева Марина Сергеевна' : null,
      reject_reason:
        status === 'rejected' ? 'Чек не читается' : status === 'returned' ? 'Приложите чек за топливо' : null,
      supersedes_claim_id: null,
      reversal_of_id: null,
      reversal_basis: null,
      created_at: momentOn(day, 18),
      debt_id: null,
      debt_annulled: false,
      debt_repaid: null,
      advance_linked: false,
      balance_after: null,
      warning: null,
      idempotent_replay: false,
    };
    store.claims.push(rec);
    rec.balance_after = balanceOf(store, p.id).unconfirmed_balance;
    return rec;
  };
  const [first, senior] = store.persons as [PersonRecord, PersonRecord];
  // The fixed records first.
  issue(first, 3_000_000, 40, 'Хозяйственные нужды объектов Москвы');
  const ret = (p: PersonRecord, amount: number, daysAgo: number): ReturnOut => {
    const day = addDays(today, -daysAgo);
    const r: ReturnOut = {
      id: `ret-${String(store.returns.length + 1).padStart(3, '0')}`,
      accountable_person_id: p.id,
      employee_name: p.employee_name,
      amount: kopecks(amount),
      method: 'cash',
      returned_at: momentOn(day, 16),
      created_at: momentOn(day, 16),
      balance_after: null,
      warning: null,
      idempotent_replay: false,
      status: 'posted',
      reversal_of_id: null,
      reversal_basis: null,
    };
    store.returns.push(r);
    r.balance_after = balanceOf(store, p.id).unconfirmed_balance;
    return r;
  };
  ret(first, 200_000, 20);
  store.transfers.push({
    id: 'tr-001',
    from_person_id: first.id,
    to_person_id: senior.id,
    from_employee_name: first.employee_name,
    to_employee_name: senior.employee_name,
    amount: kopecks(500_000),
    status: 'pending',
    basis: 'На топливо для патруля',
    transferred_at: momentOn(addDays(today, -2), 9),
    confirmed_at: null,
    confirmed_by: null,
    declined_at: null,
    decline_reason: null,
    created_at: momentOn(addDays(today, -2), 9),
    sender_balance_after: null,
    receiver_balance_after: null,
    idempotent_replay: false,
  });
  claim(first, 'fuel', 450_000, 5, 'submitted', 'Бензин АИ-95 для патрульной машины');
  claim(first, 'household', 1_250_000, 30, 'accepted', 'Хозтовары на склад «Меридиан»');
  // Everybody else: three months of cash and reports.
  for (const p of store.persons.slice(1)) {
    for (let k = 0; k < rng.int(1, 4); k++)
      issue(
        p,
        rng.int(5, 60) * 10_000,
        rng.int(1, 90),
        rng.pick([null, 'Топливо', 'Хозяйственные нужды', 'Питание смены']),
      );
    for (let k = 0; k < rng.int(0, 4); k++) {
      const category = rng.pick(['fuel', 'stationery', 'household', 'meals', 'travel', 'repair']);
      const status = rng.pick([
        'submitted',
        'submitted',
        'accepted',
        'accepted',
        'accepted',
        'rejected',
        'returned',
        'draft',
      ] as const);
      claim(
        p,
        category,
        rng.int(3, 40) * 10_000,
        rng.int(1, 80),
        status,
        `${CATEGORIES.find((c) => c.code === category)!.title}: ${rng.pick(['чек', 'накладная', 'акт'])} № ${rng.int(100, 999)}`,
      );
    }
    if (rng.chance(0.2)) ret(p, rng.int(1, 10) * 10_000, rng.int(1, 30));
  }
  // One person who spent more than he received.
  const owed = store.persons[4]!;
  claim(owed, 'repair', 900_000, 3, 'accepted', 'Ремонт шлагбаума на въезде');
  // Receipts on some claims, from a seeded file.
  const bytes = Buffer.from('%PDF-1.4\n% Зарн: чек\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n', 'utf8');
  store.files.push({
    id: 'file-001',
    kind: 'receipt',
    mime_type: 'application/pdf',
    size_bytes: bytes.length,
    original_name: 'чек-бензин.pdf',
    uploaded_at: momentOn(addDays(today, -5), 18),
    url: '/api/v1/files/file-001',
    thumb_url: '/api/v1/files/file-001/thumb',
    deduplicated: false,
    sha256: createHash('sha256').update(bytes).digest('hex'),
    data: bytes,
  });
  const withReceipt = store.claims.find((c) => c.id === 'cl-001')!;
  withReceipt.receipts.push(receiptOf(store.files[0]!, withReceipt.id, null));
  for (const c of store.claims)
    if (c.id !== 'cl-001' && c.status !== 'draft' && rng.chance(0.15)) c.no_receipt = true;
  // Every other claim with a receipt shows a photo; the latest submitted one a photo whose bytes
  // are broken, so the queue shows all four thumbnails: a photo, none (204 for the PDF), no receipt
  // and an unreadable one.
  const photo = seededFile('file-002', 'image/png', 'чек.png', pngOf(receiptPicture()), today);
  const broken = seededFile(
    'file-003',
    'image/jpeg',
    'чек-камера.jpg',
    Buffer.from('не JPEG', 'utf8'),
    today,
  );
  store.files.push(photo, broken);
  const latestSubmitted = [...store.claims]
    .filter((c) => c.status === 'submitted' && !c.no_receipt && c.id !== 'cl-001')
    .sort((a, b) => b.created_at.localeCompare(a.created_at))[0];
  for (const c of store.claims)
    if (!c.no_receipt && c.receipts.length === 0 && c.status !== 'draft')
      c.receipts.push(receiptOf(c === latestSubmitted ? broken : photo, c.id, null));
  // One person above his own threshold: a fresh issue on top of what he already holds, so the desk
  // shows a red balance with "выше порога" whatever the seed.
  const over = store.persons[3]!;
  const short = (over.soft_limit ?? 0) - balanceOf(store, over.id).unconfirmed_balance;
  issue(over, Math.max(1, Math.ceil((short + 500_000) / 100_000)) * 100_000, 2, 'Топливо на неделю');
  return store;
}

/**
 * The seeded receipt photo, drawn here so the demo needs no outside picture: a till slip on a grey
 * desk — a printed head, item lines with their prices, a dashed rule, the bold total, a square
 * fiscal code and a torn lower edge. (A flat beige square once stood for it and was drawn as a
 * blank rectangle.)
 */
export function receiptPicture(): { width: number; height: number; rgb: Buffer } {
  const [width, height] = [120, 200];
  const rgb = Buffer.alloc(width * height * 3);
  const put = (x: number, y: number, [r, g, b]: readonly number[]) => {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    rgb.set([r!, g!, b!], (y * width + x) * 3);
  };
  const box = (x: number, y: number, w: number, h: number, colour: readonly number[]) => {
    for (let j = y; j < y + h; j++) for (let i = x; i < x + w; i++) put(i, j, colour);
  };
  const desk = [148, 156, 166];
  const paper = [250, 248, 242];
  const ink = [70, 70, 78];
  const faint = [150, 150, 156];
  box(0, 0, width, height, desk);
  // The slip, with a soft shadow and a zigzag tear along its foot.
  const [left, top, w, bottom] = [18, 10, 84, 186];
  box(left + 3, top + 3, w, bottom - top, [128, 135, 145]);
  for (let i = 0; i < w; i++) {
    const tooth = 4 - Math.abs((i % 8) - 4);
    box(left + i, top, 1, bottom - top - 4 + tooth, paper);
  }
  // The head: the shop's name and its address under it.
  box(left + 18, top + 8, 48, 4, ink);
  box(left + 26, top + 15, 32, 2, faint);
  box(left + 22, top + 20, 40, 2, faint);
  // Item lines: a name at the left and its price at the right.
  const items = [34, 22, 40, 28, 18, 36];
  items.forEach((len, n) => {
    const y = top + 32 + n * 10;
    box(left + 6, y, len, 2, ink);
    box(left + w - 6 - (10 + (n % 3) * 3), y, 10 + (n % 3) * 3, 2, ink);
  });
  // A dashed rule, then the total in bold.
  for (let i = left + 6; i < left + w - 6; i += 4) box(i, top + 96, 2, 1, faint);
  box(left + 6, top + 103, 22, 4, ink);
  box(left + w - 30, top + 103, 24, 4, ink);
  box(left + 6, top + 113, 30, 2, faint);
  box(left + w - 20, top + 113, 14, 2, faint);
  // The fiscal code: a square of dots under three short lines.
  for (let n = 0; n < 3; n++) box(left + 6, top + 124 + n * 6, 36 - n * 8, 2, faint);
  const [qx, qy, cell] = [left + w - 32, top + 122, 2];
  for (let j = 0; j < 13; j++)
    for (let i = 0; i < 13; i++) {
      const corner = (i < 4 && j < 4) || (i > 8 && j < 4) || (i < 4 && j > 8);
      const ring =
        corner &&
        (i % 9 === 0 ||
          i % 9 === 3 ||
          j % 9 === 0 ||
          j % 9 === 3 ||
          (i % 9 > 0 && i % 9 < 3 && j % 9 > 0 && j % 9 < 3));
      const dot = !corner && (i * 7 + j * 11 + i * j) % 5 < 2;
      if (ring || dot) box(qx + i * cell, qy + j * cell, cell, cell, ink);
    }
  return { width, height, rgb };
}

/** An RGB picture as a PNG the browser can draw. */
function pngOf({ width, height, rgb }: { width: number; height: number; rgb: Buffer }): Buffer {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf: Buffer) => {
    let c = 0xffffffff;
    for (const byte of buf) c = crcTable[(c ^ byte) & 0xff]! ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type: string, data: Buffer) => {
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), body.length + 4);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Array.from({ length: height }, (_, y) =>
    Buffer.concat([Buffer.from([0]), rgb.subarray(y * width * 3, (y + 1) * width * 3)]),
  );
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function seededFile(id: string, mime: string, name: string, data: Buffer, today: string): StoredFile {
  return {
    id,
    kind: 'receipt',
    mime_type: mime,
    size_bytes: data.length,
    original_name: name,
    uploaded_at: momentOn(addDays(today, -3), 18),
    url: `/api/v1/files/${id}`,
    thumb_url: `/api/v1/files/${id}/thumb`,
    deduplicated: false,
    sha256: createHash('sha256').update(data).digest('hex'),
    data,
  };
}

function receiptOf(f: StoredFile, claimId: string, origin: string | null): ReceiptOut {
  return {
    id: `rc-${f.id}-${claimId}`,
    expense_claim_id: claimId,
    file_id: f.id,
    url: `${origin ?? ''}${f.url}`,
    thumb_url: `${origin ?? ''}${f.thumb_url}`,
    fiscal_fingerprint:
      f.mime_type === 'application/pdf' ? null : `ФП ${parseInt(f.sha256.slice(0, 8), 16) % 10_000_000_000}`,
    fiscal_sum: null,
    fiscal_at: null,
    uploaded_at: f.uploaded_at,
  };
}

// ---------------------------------------------------------------------------------------------
// Routes
// ---------------------------------------------------------------------------------------------

const VIEW = ['core.accountable.view'];
const acc = (ctx: RequestContext) => accountableStore(ctx.state);

function ownPerson(ctx: RequestContext, user: FakeUser): PersonRecord | undefined {
  return acc(ctx).persons.find((p) => p.employee_id === user.employee_id);
}

function visiblePersons(ctx: RequestContext, user: FakeUser): PersonRecord[] {
  if (isSiteScoped(user) || !user.permissions.includes('core.accountable.view')) {
    const own = ownPerson(ctx, user);
    return own ? [own] : [];
  }
  return acc(ctx).persons;
}

function findPerson(ctx: RequestContext, user: FakeUser, id: unknown): PersonRecord {
  return visiblePersons(ctx, user).find((p) => p.id === id) ?? notFound('Подотчётное лицо не найдено');
}


/** Replays a stored money record with `idempotent_replay` true. */
const replayed = (stored: Reply): Reply =>
  stored.kind === 'json'
    ? json({ ...(stored.body as object), idempotent_replay: true }, stored.status)
    : stored;

function refuseFuture(ctx: RequestContext, day: string | null, what: string): void {
  if (day && day > ctx.state.today)
    fail(422, 'date_in_future', `${what} не может быть в будущем`, {
      hint: `сегодня ${ruDate(ctx.state.today)}, а указано ${ruDate(day)}`,
      next_action: 'Укажите сегодняшнюю или прошедшую дату',
    });
}

function money(body: Record<string, unknown>, key: string, fields: Fields): number {
  const v = body[key];
  if (!isKopecks(v) || v <= 0) {
    fields[key] = 'Сумма — целое число копеек больше нуля';
    return 0;
  }
  return v;
}

function method(body: Record<string, unknown>, fields: Fields): 'cash' | 'transfer' {
  if (body.method !== 'cash' && body.method !== 'transfer')
    fields.method = 'Выберите: наличными или переводом';
  return body.method === 'transfer' ? 'transfer' : 'cash';
}

function kpiValue(amount: number | null, count: number | null, reason: string | null = null): KpiOut {
  return {
    state: 'value',
    amount: amount === null ? null : kopecks(amount),
    count,
    reason,
    expected_from: null,
  };
}

function dashboard(ctx: RequestContext, user: FakeUser) {
  const today = ctx.state.today;
  const year = queryInt(ctx.query, 'year');
  const month = queryInt(ctx.query, 'month');
  const pair = year !== null && month !== null && month >= 1 && month <= 12;
  const [y, m] = pair ? [year, month] : [+today.slice(0, 4), +today.slice(5, 7)];
  const entity = ctx.query.get('legal_entity_id');
  const open = user.permissions.includes('core.accountable.view');
  const ages = agesOf(acc(ctx));
  const persons = acc(ctx)
    .persons.filter((p) => !entity || p.legal_entity_id === entity)
    .map((p) => personOut(ctx.state, p, ages));
  const positive = persons.filter((p) => p.balance.unconfirmed_balance > 0);
  const total = positive.reduce((n, p) => n + p.balance.unconfirmed_balance, 0);
  const buckets: AgeBucketOut[] = [
    { code: 'fresh', title: 'до 7 дней', amount: kopecks(0), people: 0 },
    { code: 'week', title: '8–14 дней', amount: kopecks(0), people: 0 },
    { code: 'month', title: '15–30 дней', amount: kopecks(0), people: 0 },
    { code: 'stale', title: 'больше 30 дней', amount: kopecks(0), people: 0 },
  ];
  // Each piece of money in the basket of its own issue day; a person counts once per basket.
  for (const p of positive) {
    const seen = new Set<AgeBucketOut>();
    for (const piece of ages.get(p.id)?.held ?? []) {
      const days = daysSince(piece.day, today);
      const b = buckets[days <= 7 ? 0 : days <= 14 ? 1 : days <= 30 ? 2 : 3]!;
      b.amount = kopecks(b.amount + piece.amount);
      if (!seen.has(b)) b.people += 1;
      seen.add(b);
    }
  }
  const closed: KpiOut = {
    state: 'unknown',
    amount: null,
    count: null,
    reason: 'считается из подотчётных денег',
    expected_from: 'права на подотчётные деньги',
  };
  const debts = ctx.state.has('losses')
    ? ctx.state.store('losses').debts.filter((d) => d.is_blocking && (!entity || d.legal_entity_id === entity))
    : [];
  const debtsTotal = debts.reduce((n, d) => n + d.outstanding, 0);
  const toWithhold = debts.reduce((n, d) => n + (d.month_plan ?? 0), 0);
  const unknownPlans = debts.filter((d) => d.month_plan === null).length;
  const org = ctx.state.store('org');
  const short = org.sites
    .filter((s) => s.is_active && (!entity || s.legal_entity_id === entity))
    .filter((s) => {
      const st = staffingOf(ctx.state, s.id);
      return st.assigned < st.required;
    });
  return {
    unconfirmed_total: open
      ? total > 0
        ? kpiValue(total, null)
        : {
            state: 'zero' as const,
            amount: kopecks(0),
            count: null,
            reason: 'все выданные деньги закрыты отчётами',
            expected_from: null,
          }
      : closed,
    people_with_balance: open ? kpiValue(null, positive.length) : closed,
    debts_total: kpiValue(debtsTotal, debts.length),
    debts_to_withhold: kpiValue(
      toWithhold,
      null,
      unknownPlans > 0
        ? `без долгов с процентом от выплаты: их сумму заранее не назвать (${unknownPlans})`
        : null,
    ),
    understaffed_sites:
      short.length > 0
        ? kpiValue(null, short.length)
        : {
            state: 'zero' as const,
            amount: null,
            count: 0,
            reason: 'на всех объектах людей не меньше, чем нужно',
            expected_from: null,
          },
    understaffed_hours: {
      state: 'unknown' as const,
      amount: null,
      count: null,
      reason: 'считается из нормы и табеля объектов',
      expected_from: `табель за ${monthTitle(y, m).toLowerCase()} ещё не закрыт`,
    },
    payable_total: {
      state: 'unknown' as const,
      amount: null,
      count: null,
      reason: 'сумма к выплате берётся из утверждённых ведомостей',
      expected_from: `ведомости за ${monthTitle(y, m).toLowerCase()} ещё не утверждены`,
    },
    unconfirmed_by_age: open ? buckets : [],
    period_from: monthStart(y, m),
    // The desk's period ends exclusively: the first day of the next month.
    period_to: addMonths(monthStart(y, m), 1),
    period_title: monthTitle(y, m),
    generated_at: ctx.state.now(),
  };
}

function issueFilter(ctx: RequestContext, user: FakeUser) {
  const q = ctx.query;
  const personId = q.get('person_id');
  const withReversed = queryFlag(q, 'with_reversed') === true;
  const entity = q.get('legal_entity_id');
  const visible = new Set(visiblePersons(ctx, user).map((p) => p.id));
  const base = acc(ctx).issues.filter(
    (i) =>
      visible.has(i.accountable_person_id) &&
      (!personId || i.accountable_person_id === personId) &&
      (!entity || i.legal_entity_id === entity) &&
      (withReversed || inForce(i)),
  );
  const year = queryInt(q, 'year');
  const month = queryInt(q, 'month');
  const dayOf = (i: IssueOut) => i.issued_on ?? i.issued_at.slice(0, 10);
  if (year === null || month === null) return { items: base, from: null, to: null };
  const inMonth = (y: number, m: number) =>
    base.filter((i) => dayOf(i) >= monthStart(y, m) && dayOf(i) <= monthEnd(y, m));
  let [y, m] = [year, month];
  let items = inMonth(y, m);
  if (items.length === 0 && queryFlag(q, 'latest_if_empty') === true) {
    const earlier = base
      .map(dayOf)
      .filter((d) => d < monthStart(year, month))
      .sort()
      .pop();
    if (earlier) {
      [y, m] = [+earlier.slice(0, 4), +earlier.slice(5, 7)];
      items = inMonth(y, m);
    }
  }
  return { items, from: monthStart(y, m), to: monthEnd(y, m) };
}

declare module '../core/area' {
  interface AreaStores {
    accountable: AccountableStore;
  }
  interface AreaAnswers {
    /** Every accountable person as the desk shows him: balance and the age of unreported money. */
    accountablePersons(state: FakeState): PersonOut[];
  }
}

export default defineArea({
  name: 'accountable',
  dependsOn: ['people'],
  answers: {
    accountablePersons: (state) => {
      const ages = agesOf(accountableStore(state));
      return accountableStore(state).persons.map((p) => personOut(state, p, ages));
    },
  },
  seed({ state, rng }) {
    state.init('accountable', seedAccountable(state, rng));
  },
  routes(router) {
    router.get('/api/v1/accountable/dashboard', (ctx) =>
      dashboard(ctx, ctx.requireAny(...VIEW, 'core.dashboard.view')),
    );
    router.get('/api/v1/accountable/persons', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.accountable.claim_create');
      const q = (ctx.query.get('q') ?? '').trim().toLowerCase();
      const entity = ctx.query.get('legal_entity_id');
      const activeOnly = queryFlag(ctx.query, 'active_only') === true;
      const ages = agesOf(acc(ctx));
      const items = visiblePersons(ctx, user)
        .filter(
          (p) =>
            (!q || p.employee_name.toLowerCase().includes(q)) &&
            (!entity || p.legal_entity_id === entity) &&
            (!activeOnly || p.is_active),
        )
        .map((p) => personOut(ctx.state, p, ages));
      if (ctx.query.get('order') === 'amount')
        items.sort((a, b) => b.balance.unconfirmed_balance - a.balance.unconfirmed_balance);
      else items.sort((a, b) => (b.oldest_unreported_days ?? -1) - (a.oldest_unreported_days ?? -1));
      return listResponse(ctx.state, items);
    });
    router.get('/api/v1/accountable/me', (ctx) => {
      const user = ctx.user();
      const own = ownPerson(ctx, user) ?? notFound('Вы не подотчётное лицо');
      return personCardOut(ctx.state, own);
    });
    router.get('/api/v1/accountable/persons/:id', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.accountable.claim_create');
      return personCardOut(ctx.state, findPerson(ctx, user, ctx.params.id));
    });
    router.patch(
      '/api/v1/accountable/persons/:id',
      (ctx) => {
        const user = ctx.requireAny('core.accountable.issue');
        const person = findPerson(ctx, user, ctx.params.id);
        const body = ctx.objectBody();
        const fields: Fields = {};
        if (
          has(body, 'soft_limit') &&
          body.soft_limit !== null &&
          (!isKopecks(body.soft_limit) || body.soft_limit <= 0)
        )
          fields.soft_limit = 'Порог — целое число копеек больше нуля';
        if (has(body, 'is_active') && typeof body.is_active !== 'boolean')
          fields.is_active = 'Укажите, ведёт ли человек подотчёт';
        // A basis is asked only where a balance is carried: switching off a person who holds nothing
        // and is owed nothing decides nothing about money, as the panel says.
        if (
          body.is_active === false &&
          balanceOf(acc(ctx), person.id).unconfirmed_balance !== 0 &&
          !optionalText(body, 'basis')
        )
          fields.basis = 'Укажите основание: остаток уйдёт в личный долг';
        check(fields);
        if (has(body, 'soft_limit'))
          person.soft_limit = body.soft_limit === null ? null : kopecks(body.soft_limit as number);
        let carried: Kopecks | null | undefined;
        if (body.is_active === false && person.is_active) {
          person.is_active = false;
          const rest = balanceOf(acc(ctx), person.id).unconfirmed_balance;
          carried = kopecks(Math.max(0, rest));
          if (rest > 0 && ctx.state.has('losses')) {
            ctx.state.store('losses').debts.push(
              buildDebt({
                id: ctx.state.nextId('debt'),
                employee_id: person.employee_id,
                employee_name: person.employee_name,
                legal_entity_id: person.legal_entity_id,
                debt_type: 'shortage',
                initial_amount: rest,
                created_at: ctx.state.now(),
                origin: 'Закрытие подотчёта',
                basis: optionalText(body, 'basis'),
              }),
            );
            refreshHasDebt(ctx.state, [person.employee_id]);
          }
        } else if (body.is_active === true) person.is_active = true;
        const card = personCardOut(ctx.state, person);
        return carried === undefined ? card : { ...card, carried_to_debt: carried };
      },
      { idempotent: true },
    );
    router.get('/api/v1/accountable/categories', (ctx) => {
      ctx.requireAny(...VIEW, 'core.accountable.claim_create');
      return listResponse(ctx.state, acc(ctx).categories);
    });

    // Issues ------------------------------------------------------------------------------------
    router.get('/api/v1/accountable/issues', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.accountable.claim_create');
      const { items, from, to } = issueFilter(ctx, user);
      const sorted = [...items].sort((a, b) => b.issued_at.localeCompare(a.issued_at));
      return {
        ...listResponse(ctx.state, sorted),
        total_amount: kopecks(items.filter(inForce).reduce((n, i) => n + i.amount, 0)),
        period_from: from,
        period_to: to,
      };
    });
    router.post(
      '/api/v1/accountable/issues',
      (ctx) => {
        ctx.requireAny('core.accountable.issue');
        requireKey(ctx, 'Денежная операция');
        const body = ctx.objectBody();
        const fields: Fields = {};
        const person = acc(ctx).persons.find((p) => p.id === body.accountable_person_id);
        if (!person) fields.accountable_person_id = 'Выберите подотчётное лицо';
        else if (!person.is_active) fields.accountable_person_id = 'Человек больше не ведёт подотчёт';
        if (!ctx.state.store('org').legalEntities.some((l) => l.id === body.legal_entity_id))
          fields.legal_entity_id = 'Выберите юрлицо';
        const amount = money(body, 'amount', fields);
        const how = method(body, fields);
        const day = optionalDate(body, 'issued_at', fields);
        check(fields);
        refuseFuture(ctx, day, 'Дата выдачи');
        const now = stamp(ctx.state);
        const rec: IssueOut = {
          id: ctx.state.nextId('iss'),
          accountable_person_id: person!.id,
          employee_name: person!.employee_name,
          legal_entity_id: String(body.legal_entity_id),
          number: null,
          amount: kopecks(amount),
          method: how,
          purpose: optionalText(body, 'purpose'),
          status: 'posted',
          issued_at: day ? momentOn(day, 12) : now,
          issued_on: day ?? ctx.state.today,
          reversal_of_id: null,
          reversal_basis: null,
          created_at: now,
          balance_after: null,
          warning: null,
          idempotent_replay: false,
        };
        acc(ctx).issues.push(rec);
        rec.balance_after = balanceOf(acc(ctx), person!.id).unconfirmed_balance;
        if (person!.soft_limit !== null && rec.balance_after > person!.soft_limit)
          rec.warning = `На руках у человека ${rub(rec.balance_after)} — больше порога ${rub(person!.soft_limit)}. Выдача проведена`;
        return rec;
      },
      { idempotent: true, onReplay: replayed },
    );
    router.post(
      '/api/v1/accountable/issues/:id/reverse',
      (ctx) => {
        const user = ctx.requireAny('core.accountable.reverse');
        const original = acc(ctx).issues.find((i) => i.id === ctx.params.id) ?? notFound('Выдача не найдена');
        findPerson(ctx, user, original.accountable_person_id);
        const fields: Fields = {};
        const basis = text(ctx.objectBody(), 'basis', fields, 'Укажите основание сторно');
        if (basis && basis.length < 10) fields.basis = 'Основание сторно — не короче 10 символов';
        check(fields);
        if (!inForce(original))
          fail(409, 'already_reversed', 'Эта выдача уже сторнирована или сама является сторно');
        return postReversal(ctx, acc(ctx).issues, original, 'iss', basis);
      },
      { idempotent: true, onReplay: replayed },
    );

    // Returns -----------------------------------------------------------------------------------
    router.get('/api/v1/accountable/returns', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.accountable.claim_create');
      const personId = ctx.query.get('person_id');
      const withReversed = queryFlag(ctx.query, 'with_reversed') === true;
      const visible = new Set(visiblePersons(ctx, user).map((p) => p.id));
      const items = acc(ctx).returns.filter(
        (r) =>
          visible.has(r.accountable_person_id) &&
          (!personId || r.accountable_person_id === personId) &&
          (withReversed || inForce(r)),
      );
      return listResponse(
        ctx.state,
        [...items].sort((a, b) => b.returned_at.localeCompare(a.returned_at)),
      );
    });
    router.post(
      '/api/v1/accountable/returns',
      (ctx) => {
        ctx.requireAny('core.accountable.return');
        requireKey(ctx, 'Денежная операция');
        const body = ctx.objectBody();
        const fields: Fields = {};
        const person = acc(ctx).persons.find((p) => p.id === body.accountable_person_id);
        if (!person) fields.accountable_person_id = 'Выберите подотчётное лицо';
        const amount = money(body, 'amount', fields);
        const how = method(body, fields);
        const day = optionalDate(body, 'returned_at', fields);
        check(fields);
        refuseFuture(ctx, day, 'Дата возврата');
        const before = balanceOf(acc(ctx), person!.id).unconfirmed_balance;
        const now = stamp(ctx.state);
        const rec: ReturnOut = {
          id: ctx.state.nextId('ret'),
          accountable_person_id: person!.id,
          employee_name: person!.employee_name,
          amount: kopecks(amount),
          method: how,
          returned_at: day ? momentOn(day, 12) : now,
          created_at: now,
          balance_after: null,
          warning:
            amount > before
              ? `Возврат больше остатка на руках (${rub(before)}): компания будет должна человеку. Возврат проведён`
              : null,
          idempotent_replay: false,
          status: 'posted',
          reversal_of_id: null,
          reversal_basis: null,
        };
        acc(ctx).returns.push(rec);
        rec.balance_after = balanceOf(acc(ctx), person!.id).unconfirmed_balance;
        return rec;
      },
      { idempotent: true, onReplay: replayed },
    );
    router.post(
      '/api/v1/accountable/returns/:id/reverse',
      (ctx) => {
        ctx.requireAny('core.accountable.reverse');
        const original =
          acc(ctx).returns.find((r) => r.id === ctx.params.id) ?? notFound('Возврат не найден');
        const fields: Fields = {};
        const basis = text(ctx.objectBody(), 'basis', fields, 'Укажите основание сторно');
        check(fields);
        if (!inForce(original)) fail(409, 'already_reversed', 'Этот возврат уже сторнирован');
        return postReversal(ctx, acc(ctx).returns, original, 'ret', basis);
      },
      { idempotent: true, onReplay: replayed },
    );

    // Transfers -----------------------------------------------------------------------------------
    router.get('/api/v1/accountable/transfers', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.accountable.claim_create');
      const personId = ctx.query.get('person_id');
      const status = ctx.query.get('status');
      const visible = new Set(visiblePersons(ctx, user).map((p) => p.id));
      const items = acc(ctx).transfers.filter(
        (t) =>
          (visible.has(t.from_person_id) || visible.has(t.to_person_id)) &&
          (!personId || t.from_person_id === personId || t.to_person_id === personId) &&
          (!status || t.status === status),
      );
      return listResponse(
        ctx.state,
        [...items].sort((a, b) => b.transferred_at.localeCompare(a.transferred_at)),
      );
    });
    router.post(
      '/api/v1/accountable/transfers',
      (ctx) => {
        const user = ctx.requireAny('core.accountable.transfer');
        requireKey(ctx, 'Денежная операция');
        const body = ctx.objectBody();
        const fields: Fields = {};
        const from = body.from_person_id
          ? acc(ctx).persons.find((p) => p.id === body.from_person_id)
          : ownPerson(ctx, user);
        const to = acc(ctx).persons.find((p) => p.id === body.to_person_id);
        if (!from) fields.from_person_id = 'Выберите, кто передаёт';
        if (!to) fields.to_person_id = 'Выберите, кому передать';
        else if (from && from.id === to.id) fields.to_person_id = 'Нельзя передать деньги самому себе';
        const amount = money(body, 'amount', fields);
        check(fields);
        const free = balanceOf(acc(ctx), from!.id).unconfirmed_balance;
        if (amount > free)
          fail(422, 'not_enough_money', 'У передающего нет столько денег на руках', {
            hint: `свободно ${rub(Math.max(0, free))}`,
            fields: { amount: `Можно передать не больше ${rub(Math.max(0, free))}` },
          });
        const now = stamp(ctx.state);
        const immediately = body.confirm_immediately === true;
        const rec: TransferOut = {
          id: ctx.state.nextId('tr'),
          from_person_id: from!.id,
          to_person_id: to!.id,
          from_employee_name: from!.employee_name,
          to_employee_name: to!.employee_name,
          amount: kopecks(amount),
          status: immediately ? 'accepted' : 'pending',
          basis: optionalText(body, 'basis'),
          transferred_at: now,
          confirmed_at: immediately ? now : null,
          confirmed_by: immediately ? user.display_name : null,
          declined_at: null,
          decline_reason: null,
          created_at: now,
          sender_balance_after: null,
          receiver_balance_after: null,
          idempotent_replay: false,
        };
        acc(ctx).transfers.push(rec);
        rec.sender_balance_after = balanceOf(acc(ctx), from!.id).unconfirmed_balance;
        rec.receiver_balance_after = balanceOf(acc(ctx), to!.id).unconfirmed_balance;
        return rec;
      },
      { idempotent: true, onReplay: replayed },
    );
    router.post(
      '/api/v1/accountable/transfers/:id/confirm',
      (ctx) => {
        const user = ctx.requireAny('core.accountable.transfer', 'core.accountable.claim_create');
        requireKey(ctx, 'Денежная операция');
        const t = acc(ctx).transfers.find((x) => x.id === ctx.params.id) ?? notFound('Передача не найдена');
        if (t.status !== 'pending')
          fail(409, 'transfer_not_pending', 'Передача уже подтверждена или отклонена');
        Object.assign(t, {
          status: 'accepted',
          confirmed_at: stamp(ctx.state),
          confirmed_by: user.display_name,
        });
        t.sender_balance_after = balanceOf(acc(ctx), t.from_person_id).unconfirmed_balance;
        t.receiver_balance_after = balanceOf(acc(ctx), t.to_person_id).unconfirmed_balance;
        return t;
      },
      { idempotent: true, onReplay: replayed },
    );
    router.post(
      '/api/v1/accountable/transfers/:id/decline',
      (ctx) => {
        ctx.requireAny('core.accountable.transfer', 'core.accountable.claim_create');
        const t = acc(ctx).transfers.find((x) => x.id === ctx.params.id) ?? notFound('Передача не найдена');
        const fields: Fields = {};
        const reason = text(ctx.objectBody(), 'reason', fields, 'Укажите причину отказа');
        check(fields);
        if (t.status !== 'pending')
          fail(409, 'transfer_not_pending', 'Передача уже подтверждена или отклонена');
        Object.assign(t, { status: 'declined', declined_at: stamp(ctx.state), decline_reason: reason });
        t.sender_balance_after = balanceOf(acc(ctx), t.from_person_id).unconfirmed_balance;
        t.receiver_balance_after = balanceOf(acc(ctx), t.to_person_id).unconfirmed_balance;
        return t;
      },
      { idempotent: true, onReplay: replayed },
    );

    // Claims --------------------------------------------------------------------------------------
    const claimOut = (ctx: RequestContext, c: ClaimOut): ClaimOut => {
      const origin = ctx.header('host') ? `http://${ctx.header('host')}` : '';
      return {
        ...c,
        receipts: c.receipts.map((r) => ({
          ...r,
          url: r.url.startsWith('/') ? `${origin}${r.url}` : r.url,
          thumb_url: r.thumb_url.startsWith('/') ? `${origin}${r.thumb_url}` : r.thumb_url,
        })),
      };
    };
    router.get('/api/v1/accountable/claims', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.accountable.claim_create');
      const q = ctx.query;
      const visible = new Set(visiblePersons(ctx, user).map((p) => p.id));
      const statuses = q.getAll('status');
      const amountFrom = queryInt(q, 'amount_from');
      const search = (q.get('q') ?? '').trim().toLowerCase();
      const items = acc(ctx).claims.filter(
        (c) =>
          visible.has(c.accountable_person_id) &&
          (!q.get('person_id') || c.accountable_person_id === q.get('person_id')) &&
          (statuses.length === 0 || statuses.includes(c.status)) &&
          (queryFlag(q, 'no_receipt') === null || c.no_receipt === queryFlag(q, 'no_receipt')) &&
          (amountFrom === null || c.amount >= amountFrom) &&
          (queryFlag(q, 'round_only') !== true || c.amount % 100_000 === 0) &&
          (!q.get('category_id') || c.expense_category_id === q.get('category_id')) &&
          (!q.get('legal_entity_id') || c.legal_entity_id === q.get('legal_entity_id')) &&
          (queryFlag(q, 'with_reversed') === true ||
            (c.status !== 'reversed' && c.reversal_of_id === null)) &&
          (!search || `${c.title} ${c.person_name} ${c.category_title}`.toLowerCase().includes(search)),
      );
      return listResponse(
        ctx.state,
        [...items].sort((a, b) => b.created_at.localeCompare(a.created_at)).map((c) => claimOut(ctx, c)),
      );
    });
    router.get('/api/v1/accountable/claims/:id', (ctx) => {
      const user = ctx.requireAny(...VIEW, 'core.accountable.claim_create');
      const c = acc(ctx).claims.find((x) => x.id === ctx.params.id) ?? notFound('Отчёт не найден');
      findPerson(ctx, user, c.accountable_person_id);
      return claimOut(ctx, c);
    });
    router.post(
      '/api/v1/accountable/claims',
      (ctx) => {
        const user = ctx.requireAny('core.accountable.claim_create');
        requireKey(ctx, 'Денежная операция');
        const body = ctx.objectBody();
        const fields: Fields = {};
        const person = body.accountable_person_id
          ? acc(ctx).persons.find((p) => p.id === body.accountable_person_id)
          : ownPerson(ctx, user);
        if (!person) fields.accountable_person_id = 'Выберите подотчётное лицо';
        const category = acc(ctx).categories.find((c) => c.id === body.expense_category_id && c.is_active);
        if (!category) fields.expense_category_id = 'Выберите статью расхода';
        if (!ctx.state.store('org').legalEntities.some((l) => l.id === body.legal_entity_id))
          fields.legal_entity_id = 'Выберите юрлицо';
        const title = text(body, 'title', fields, 'Напишите, что куплено');
        const amount = money(body, 'amount', fields);
        const day = optionalDate(body, 'spent_at', fields);
        const recipient =
          typeof body.recipient_employee_id === 'string'
            ? ctx.state.store('people').employees.find((e) => e.id === body.recipient_employee_id)
            : undefined;
        if (body.recipient_employee_id && !recipient) fields.recipient_employee_id = 'Получатель не найден';
        const fileIds = Array.isArray(body.receipt_file_ids)
          ? body.receipt_file_ids.filter((x): x is string => typeof x === 'string')
          : [];
        const files = fileIds.map((id) => acc(ctx).files.find((f) => f.id === id));
        if (files.some((f) => !f)) fields.receipt_file_ids = 'Файл чека не найден: загрузите его снова';
        if (body.no_receipt !== true && fileIds.length === 0)
          fields.receipt_file_ids = 'Приложите чек или отметьте «без чека»';
        check(fields);
        refuseFuture(ctx, day, 'Дата расхода');
        const now = stamp(ctx.state);
        const rec: ClaimOut = {
          id: ctx.state.nextId('cl'),
          accountable_person_id: person!.id,
          person_name: person!.employee_name,
          expense_category_id: category!.id,
          category_code: category!.code,
          category_title: category!.title,
          legal_entity_id: String(body.legal_entity_id),
          site_id: typeof body.site_id === 'string' ? body.site_id : null,
          recipient_employee_id: recipient?.id ?? null,
          recipient_name: recipient?.display_name ?? null,
          title,
          amount: kopecks(amount),
          spent_at: day ?? ctx.state.today,
          status: 'submitted',
          no_receipt: body.no_receipt === true,
          receipts: [],
          submitted_at: now,
          accepted_at: null,
          decided_at: null,
          decided_by: null,
          reject_reason: null,
          supersedes_claim_id: null,
          reversal_of_id: null,
          reversal_basis: null,
          created_at: now,
          debt_id: null,
          debt_annulled: false,
          debt_repaid: null,
          advance_linked: false,
          balance_after: null,
          warning: null,
          idempotent_replay: false,
        };
        rec.receipts = (files as StoredFile[]).map((f) => receiptOf(f, rec.id, null));
        if (
          recipient &&
          recipient.status === 'fired' &&
          recipient.fired_at &&
          (day ?? ctx.state.today) > recipient.fired_at
        )
          rec.warning = `Расход датирован после расчёта получателя (${ruDate(recipient.fired_at)}): в его ведомость он уже не попадёт`;
        acc(ctx).claims.push(rec);
        rec.balance_after = balanceOf(acc(ctx), person!.id).unconfirmed_balance;
        return claimOut(ctx, rec);
      },
      { idempotent: true, onReplay: replayed },
    );
    const decideClaim = (
      ctx: RequestContext,
      user: FakeUser,
      c: ClaimOut,
      to: 'accepted' | 'rejected' | 'returned',
      reason: string | null,
    ) => {
      if (c.status !== 'submitted')
        fail(409, 'claim_not_submitted', 'Отчёт уже разобран', {
          hint: `Сейчас он в состоянии «${c.status}»`,
        });
      const now = stamp(ctx.state);
      c.status = to;
      c.decided_at = now;
      c.decided_by = user.display_name;
      if (to === 'accepted') {
        const category = acc(ctx).categories.find((x) => x.id === c.expense_category_id)!;
        if (category.needs_recipient && !c.recipient_employee_id) {
          c.status = 'submitted';
          c.decided_at = null;
          c.decided_by = null;
          fail(409, 'recipient_required', 'Отчёт этой статьи нельзя принять без получателя', {
            next_action: 'Верните отчёт, чтобы указали, кому отданы деньги',
          });
        }
        c.accepted_at = now;
        if (category.creates_debt && c.recipient_employee_id && ctx.state.has('losses')) {
          const recipient = ctx.state.store('people').employees.find((e) => e.id === c.recipient_employee_id)!;
          const debt = buildDebt({
            id: ctx.state.nextId('debt'),
            employee_id: recipient.id,
            employee_name: recipient.display_name,
            legal_entity_id: c.legal_entity_id,
            debt_type: category.creates_debt_type ?? 'advance',
            initial_amount: c.amount,
            created_at: now,
            origin: `Отчёт подотчётного лица: ${c.title}`,
          });
          ctx.state.store('losses').debts.push(debt);
          refreshHasDebt(ctx.state, [recipient.id]);
          c.debt_id = debt.id;
          c.advance_linked = category.link_to_advance;
        }
      } else c.reject_reason = reason;
      c.balance_after = balanceOf(acc(ctx), c.accountable_person_id).unconfirmed_balance;
      return c;
    };
    const claimById = (ctx: RequestContext, user: FakeUser) => {
      const c = acc(ctx).claims.find((x) => x.id === ctx.params.id) ?? notFound('Отчёт не найден');
      findPerson(ctx, user, c.accountable_person_id);
      return c;
    };
    router.post(
      '/api/v1/accountable/claims/:id/accept',
      (ctx) => {
        const user = ctx.requireAny('core.accountable.claim_accept');
        return claimOut(ctx, decideClaim(ctx, user, claimById(ctx, user), 'accepted', null));
      },
      { idempotent: true, onReplay: replayed },
    );
    for (const [path, to] of [
      ['reject', 'rejected'],
      ['return', 'returned'],
    ] as const) {
      router.post(
        `/api/v1/accountable/claims/:id/${path}`,
        (ctx) => {
          const user = ctx.requireAny('core.accountable.claim_reject');
          const c = claimById(ctx, user);
          const fields: Fields = {};
          const reason = text(ctx.objectBody(), 'reason', fields, 'Укажите причину');
          check(fields);
          return claimOut(ctx, decideClaim(ctx, user, c, to, reason));
        },
        { idempotent: true, onReplay: replayed },
      );
    }
    router.post(
      '/api/v1/accountable/claims/:id/reverse',
      (ctx) => {
        const user = ctx.requireAny('core.accountable.reverse');
        const c = claimById(ctx, user);
        const fields: Fields = {};
        const basis = text(ctx.objectBody(), 'basis', fields, 'Укажите основание сторно');
        check(fields);
        if (c.status !== 'accepted')
          fail(409, 'claim_not_accepted', 'Сторнируют только принятый отчёт', {
            hint: `Сейчас он в состоянии «${c.status}»`,
          });
        c.status = 'reversed';
        c.reversal_basis = basis;
        if (c.debt_id && ctx.state.has('losses')) {
          const debt = ctx.state.store('losses').debts.find((d) => d.id === c.debt_id);
          if (debt) {
            c.debt_repaid = kopecks(debt.initial_amount - debt.outstanding);
            debt.status = 'annulled';
            refreshDebt(debt);
            refreshHasDebt(ctx.state, [debt.employee_id]);
            c.debt_annulled = true;
          }
        }
        c.balance_after = balanceOf(acc(ctx), c.accountable_person_id).unconfirmed_balance;
        return claimOut(ctx, c);
      },
      { idempotent: true, onReplay: replayed },
    );
    router.post(
      '/api/v1/accountable/claims/bulk-accept',
      (ctx) => {
        const user = ctx.requireAny('core.accountable.claim_accept');
        const body = ctx.objectBody();
        const ids = Array.isArray(body.claim_ids)
          ? body.claim_ids.filter((x): x is string => typeof x === 'string')
          : [];
        if (ids.length === 0) check({ claim_ids: 'Выберите отчёты' });
        const skipped: Record<string, string> = {};
        let accepted = 0;
        let amount = 0;
        let debts = 0;
        for (const id of ids) {
          const c = acc(ctx).claims.find((x) => x.id === id);
          try {
            if (!c) notFound('Отчёт не найден');
            findPerson(ctx, user, c!.accountable_person_id);
            decideClaim(ctx, user, c!, 'accepted', null);
            accepted += 1;
            amount += c!.amount;
            if (c!.debt_id) debts += 1;
          } catch (e) {
            skipped[id] = (e as { envelope?: { message?: string } }).envelope?.message ?? 'Не принят';
          }
        }
        return {
          accepted,
          accepted_amount: kopecks(amount),
          skipped: Object.keys(skipped).length,
          skipped_reasons: skipped,
          debts_created: debts,
        };
      },
      { idempotent: true },
    );

    // Files -----------------------------------------------------------------------------------------
    router.post('/api/v1/files', (ctx) => {
      ctx.user();
      const part = ctx.parts.find((p) => p.name === 'file' && p.filename !== null);
      const kind = ctx.parts.find((p) => p.name === 'kind')?.data.toString('utf8') ?? 'receipt';
      if (!part)
        fail(422, 'validation_error', 'Файл не пришёл', {
          fields: { file: 'Выберите файл' },
          next_action: 'Выберите файл и загрузите снова',
        });
      if (!['receipt', 'document', 'payment_proof'].includes(kind)) check({ kind: 'Неизвестный вид файла' });
      const type = part.contentType ?? 'application/octet-stream';
      if (!/^image\/(jpeg|png|webp|heic)$|^application\/pdf$/.test(type))
        fail(415, 'unsupported_file', 'Такой файл не принимается', {
          hint: `получен ${type}`,
          next_action: 'Загрузите фото (JPEG, PNG) или PDF',
        });
      const sha = createHash('sha256').update(part.data).digest('hex');
      const known = acc(ctx).files.find((f) => f.sha256 === sha);
      const strip = ({ sha256: _s, data: _d, ...wire }: StoredFile): FileOut => wire;
      if (known) return { ...strip(known), deduplicated: true };
      const id = ctx.state.nextId('file');
      const rec: StoredFile = {
        id,
        kind,
        mime_type: type,
        size_bytes: part.data.length,
        original_name: part.filename,
        uploaded_at: stamp(ctx.state),
        url: `/api/v1/files/${id}`,
        thumb_url: `/api/v1/files/${id}/thumb`,
        deduplicated: false,
        sha256: sha,
        data: part.data,
      };
      acc(ctx).files.push(rec);
      return strip(rec);
    });
    router.get('/api/v1/files/:id', (ctx) => {
      ctx.user();
      const f = acc(ctx).files.find((x) => x.id === ctx.params.id) ?? notFound('Файл не найден');
      return file(f.data, f.original_name, f.mime_type ?? 'application/octet-stream');
    });
    router.get('/api/v1/files/:id/thumb', (ctx) => {
      ctx.user();
      const f = acc(ctx).files.find((x) => x.id === ctx.params.id) ?? notFound('Файл не найден');
      // A PDF has no thumbnail: 204 without content, as the server answers.
      return f.mime_type?.startsWith('image/') ? file(f.data, null, f.mime_type) : noContent();
    });
  },
});
