// The basic exchange types shared by every server area: the list answer, money as whole kopecks,
// decimal quantities as text, and the readers of one field of a server's record.
// Decisions:
// - `Kopecks` and `DecimalString` are branded, so a plain number or text cannot enter a money or
//   rate function by accident; the only ways in are `kopecks` and `decimalString`, which throw on
//   anything else. Money must fail loudly rather than show rubbish (a 1.5 kopeck sum, a NaN).
// - Every reader refuses with `UnreadableValue` (naming the field when told it), thrown where the
//   record is drawn, so the row's boundary shows the marker and the screen stays up; never with an
//   error of its own: `{"toString": 1}` in a money field once threw "Cannot convert object to
//   primitive value" while the refusal was being worded.
// - The field readers word what came without "null" or "undefined": the marker's tooltip shows it.
// - The session records (`UserPayload`, `AuthResponse`) live here, so the session store can name
//   them without importing an endpoint module.
// - A decimal is an optional minus, digits, and optionally a point with digits: "1,5", ".5" and
//   "1." are refused, because each would be read differently by a person and by the server.
export type { ErrorEnvelope } from '@/shared/errors/api-error';

/** The shape of every list answer of the server. */
export interface ListResponse<T> {
  items: T[];
  /** All rows the server would give, not just this slice. */
  total: number;
  /** The moment of the server's slice; the data-as-of time of a list comes from here. */
  generated_at: string;
}

declare const kopecksBrand: unique symbol;
/** Money as a whole number of kopecks (a safe integer). */
export type Kopecks = number & { readonly [kopecksBrand]: true };

export function kopecks(value: number, field?: string): Kopecks {
  if (typeof value !== 'number' || !Number.isSafeInteger(value)) {
    throw new UnreadableValue(`копейки передаются целым числом, получено ${shown(value)}`, field);
  }
  return value as Kopecks;
}

declare const decimalBrand: unique symbol;
/** Rates, hours, norms, percents and coordinates as decimal text ("152.329749"). */
export type DecimalString = string & { readonly [decimalBrand]: true };

const DECIMAL = /^-?\d+(?:\.\d+)?$/;

export function decimalString(value: string, field?: string): DecimalString {
  if (typeof value !== 'string' || !DECIMAL.test(value)) {
    throw new UnreadableValue(
      `дробная величина передаётся десятичной строкой, получено «${shown(value)}»`,
      field,
    );
  }
  return value as DecimalString;
}

/** A value of a server's answer that cannot be used or shown: the field, when known, and why. */
export class UnreadableValue extends Error {
  constructor(
    message: string,
    readonly field?: string,
  ) {
    super(message);
    this.name = 'UnreadableValue';
  }
}

/** What came instead of a usable value, in words. */
function describeValue(value: unknown): string {
  if (value === undefined) return 'поля нет в ответе';
  if (value === null) return 'пришло пустое значение';
  if (typeof value === 'string') return `пришёл текст «${value.slice(0, 40)}»`;
  if (typeof value === 'number') return `пришло число ${String(value)}`;
  if (typeof value === 'boolean') return 'пришёл флаг';
  return Array.isArray(value) ? 'пришёл список' : 'пришла запись';
}

/** A field of a record that cannot be drawn: which one, and what came in its place. */
export class UnreadableField extends UnreadableValue {
  constructor(
    override readonly field: string,
    value: unknown,
  ) {
    super(describeValue(value), field);
    this.name = 'UnreadableField';
  }
}

/** The field a failure names, when it is a reader's refusal that names one. */
export function unreadableField(error: unknown): string | undefined {
  return error instanceof UnreadableValue ? error.field : undefined;
}

/** A value as a refusal quotes it; never throws, whatever came (an object with its own `toString`). */
function shown(value: unknown): string {
  if ((typeof value !== 'object' && typeof value !== 'function') || value === null) return String(value);
  try {
    const text = JSON.stringify(value);
    return typeof text === 'string' ? text.slice(0, 60) : typeof value;
  } catch {
    return typeof value;
  }
}

/** What came instead of a readable value, in words that print neither "null" nor "undefined". */
function whatCame(value: unknown): string {
  if (value === undefined) return 'поля нет';
  if (value === null) return 'пришло пустое значение';
  if (typeof value === 'string')
    return value.trim() === '' ? 'пришёл пустой текст' : `пришёл текст «${value.slice(0, 40)}»`;
  if (typeof value === 'number') return Number.isFinite(value) ? `пришло число ${value}` : 'пришло не число';
  if (typeof value === 'boolean') return 'пришёл флаг';
  return Array.isArray(value) ? 'пришёл список' : 'пришла запись';
}

const refuse = (value: unknown, field: string): never => {
  throw new UnreadableValue(whatCame(value), field);
};

/** Text the record must have (a name, a title): a non-blank string, else the refusal. */
export function readText(value: unknown, field: string): string {
  return typeof value === 'string' && value.trim() !== '' ? value : refuse(value, field);
}

/** Any text, the empty one included (a setting's value): a string, else the refusal. */
export function readString(value: unknown, field: string): string {
  return typeof value === 'string' ? value : refuse(value, field);
}

/** Optional text: the string, or null when absent, null or blank; a value of another kind is refused. */
export function readOptionalText(value: unknown, field: string): string | null {
  if (value === undefined || value === null) return null;
  if (typeof value === 'string') return value.trim() === '' ? null : value;
  return refuse(value, field);
}

/** A count: a safe whole number, else the refusal (a count beyond 2^53 is no count). */
export function readCount(value: unknown, field: string): number {
  return typeof value === 'number' && Number.isSafeInteger(value) ? value : refuse(value, field);
}

/** Whether the value is a count: a safe whole number. */
export function isCount(value: unknown): value is number {
  return typeof value === 'number' && Number.isSafeInteger(value);
}

/** A flag: true or false, else the refusal. */
export function readFlag(value: unknown, field: string): boolean {
  return typeof value === 'boolean' ? value : refuse(value, field);
}

/** A list of a record: the list, or empty when absent, null or not a list. */
export function readList<T>(value: readonly T[] | null | undefined): readonly T[] {
  return Array.isArray(value) ? value : [];
}

/** A downloaded file and its name. */
export interface FileResponse {
  blob: Blob;
  filename: string;
}

export type DeviceKind = 'web' | 'desktop' | 'ios' | 'android';

export interface LoginRequest {
  login: string;
  password: string;
  device_kind?: DeviceKind;
  device_name?: string | null;
}

/** The signed-in person. */
export interface UserPayload {
  id: string;
  display_name: string;
  /** The person's own sign-in name. */
  login: string;
  employee_id?: string | null;
  roles: string[];
  /** Ready permission codes; the interface never derives them from roles. */
  permissions: string[];
  /** Field names never shown to this person; carried, not read by the interface. */
  hidden_fields: string[];
}

export interface AuthResponse {
  access_token: string;
  /** Rotated by the server on every refresh. */
  refresh_token: string;
  /** Lifetime of the access token in seconds. */
  expires_in: number;
  /** The minimum version of the phone application; carried, not read here. */
  min_app_version: string;
  /** The installation is a demonstration with made-up data. */
  demo_banner?: boolean;
  user: UserPayload;
}
