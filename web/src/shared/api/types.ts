// The basic exchange types shared by every server area: the list answer, money as whole kopecks
// and decimal quantities as text.
// Decisions:
// - `Kopecks` and `DecimalString` are branded, so a plain number or text cannot enter a money or
//   rate function by accident; the only ways in are `kopecks` and `decimalString`, which throw on
//   anything else. Money must fail loudly rather than show rubbish (a 1.5 kopeck sum, a NaN).
// - The session records (`UserPayload`, `AuthResponse`) live here beside the other shared types,
//   so the session store can name them without importing an endpoint module.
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

export function kopecks(value: number): Kopecks {
  if (typeof value !== 'number' || !Number.isSafeInteger(value)) {
    throw new Error(`копейки передаются целым числом, получено ${String(value)}`);
  }
  return value as Kopecks;
}

declare const decimalBrand: unique symbol;
/** Rates, hours, norms, percents and coordinates as decimal text ("152.329749"). */
export type DecimalString = string & { readonly [decimalBrand]: true };

const DECIMAL = /^-?\d+(?:\.\d+)?$/;

export function decimalString(value: string): DecimalString {
  if (typeof value !== 'string' || !DECIMAL.test(value)) {
    throw new Error(`дробная величина передаётся десятичной строкой, получено «${String(value)}»`);
  }
  return value as DecimalString;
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
