// The one error type of every exchange with the server, and the envelopes the request door
// writes itself when the server gave none.
// Decisions:
// - `status` is null exactly when no answer came; `isNetworkError` derives from it, so a screen
//   offers "repeat" without guessing from a code.
// - An envelope is taken whole only when `code` and `message` are both text, else the person
//   would meet an empty alert.
// - `ApiError.is` also accepts an error of another copy of this module (by name and envelope), so
//   a second copy never turns a refusal into "Сбой в программе".
// - Every envelope field is read as text or dropped (`прочитатьКонверт`), since showing an error
//   must never fail; `fields` keeps text entries, `details` only a plain object.
// - A 2xx answer that is not JSON (a proxy's page) is `bad_response`, not a screen crash.

/** The server's error body. */
export interface ErrorEnvelope {
  /** Machine code; the interface decides by it. */
  code: string;
  /** What happened, in plain words. */
  message: string;
  /** Why, with figures where there are any. */
  hint?: string;
  /** The one thing to do now. */
  next_action?: string;
  /** Form field name → text. */
  fields?: Record<string, string>;
  /** Service details such as a request id. */
  details?: Record<string, unknown>;
}

export class ApiError extends Error {
  override readonly name = 'ApiError';

  constructor(
    /** The server's envelope, or one written by the request door. */
    readonly envelope: ErrorEnvelope,
    /** The HTTP status of the answer, or null when no answer came. */
    readonly status: number | null,
  ) {
    super(envelope.message);
  }

  get code(): string {
    return this.envelope.code;
  }

  /** True when no answer came at all: a repeat makes sense. */
  get isNetworkError(): boolean {
    return this.status === null;
  }

  static is(value: unknown): value is ApiError {
    if (value instanceof ApiError) return true;
    if (typeof value !== 'object' || value === null) return false;
    const v = value as { name?: unknown; envelope?: unknown; status?: unknown };
    return (
      v.name === 'ApiError' &&
      isErrorEnvelope(v.envelope) &&
      (v.status === null || typeof v.status === 'number')
    );
  }
}

/** Whether a parsed body is the server's envelope: an object whose `code` and `message` are text. */
function isErrorEnvelope(value: unknown): value is ErrorEnvelope {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return false;
  const v = value as { code?: unknown; message?: unknown };
  return typeof v.code === 'string' && typeof v.message === 'string';
}

function текст(value: unknown): string | undefined {
  return typeof value === 'string' && value !== '' ? value : undefined;
}

function простойОбъект(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * The envelope in a value, with every field read as text or dropped; null when the value is no
 * envelope (no text `code` and `message`). Never throws.
 */
export function прочитатьКонверт(value: unknown): ErrorEnvelope | null {
  try {
    if (!isErrorEnvelope(value)) return null;
    const v = value as unknown as Record<string, unknown>;
    const конверт: ErrorEnvelope = { code: value.code, message: value.message };
    const hint = текст(v.hint);
    const nextAction = текст(v.next_action);
    if (hint) конверт.hint = hint;
    if (nextAction) конверт.next_action = nextAction;
    if (простойОбъект(v.fields)) {
      const fields = Object.fromEntries(
        Object.entries(v.fields).filter((entry): entry is [string, string] => Boolean(текст(entry[1]))),
      );
      if (Object.keys(fields).length > 0) конверт.fields = fields;
    }
    if (простойОбъект(v.details)) конверт.details = v.details;
    return конверт;
  } catch {
    return null;
  }
}

/** No answer, and the machine reports that it has no network. */
export function offlineEnvelope(): ErrorEnvelope {
  return {
    code: 'network_offline',
    message: 'нет связи с сервером',
    hint: 'компьютер сейчас без сети',
    next_action: 'проверьте сеть и повторите',
  };
}

/** No answer although the machine has a network: a server fault looks the same as a cut. */
export function networkErrorEnvelope(path: string): ErrorEnvelope {
  return {
    code: 'network_error',
    message: 'ответ от сервера не пришёл',
    hint: `сеть на месте, но запрос «${path}» оборвался. Так выглядит и сбой на сервере, и обрыв посередине`,
    next_action: 'обновите экран и посмотрите, не сделалось ли уже; если нет — повторите',
  };
}

/** A refusal that carried no envelope (a proxy's page, an empty body). */
export function httpEnvelope(status: number): ErrorEnvelope {
  return {
    code: `http_${status}`,
    message: 'сервер ответил ошибкой без пояснения',
    next_action: 'повторите действие; не помогло — сообщите администратору',
  };
}

/** A successful status whose body is not the JSON the program asked for. */
export function badResponseEnvelope(path: string): ErrorEnvelope {
  return {
    code: 'bad_response',
    message: 'сервер прислал ответ, который программа не может прочитать',
    hint: `на запрос «${path}» пришли не данные, а страница или обрывок. Так бывает, когда между программой и сервером стоит прокси или страница входа в сеть`,
    next_action: 'проверьте адрес сервера и сеть; не помогло — сообщите администратору',
  };
}
