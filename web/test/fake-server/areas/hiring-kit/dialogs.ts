// The fake hiring service's assistant routes: conversations and the actions on them, the
// assistant's settings per account, the script, the stop list, the phrase library and the
// transcripts of past conversations.
// Decisions:
// - A person's message pauses the assistant in that conversation; only "resume" lifts the pause.
//   Approving a proposal sends it; discarding it hands the conversation to a person.
// - A settings field sent as null is left as it was (the service's rule); a threshold outside 0..1
//   or a range whose lower bound exceeds the upper one is refused.
// - A phrase is created as a draft; its author may not approve it; a phrase ever sent cannot be
//   deleted; editing keeps its status.
import type { ActionResult, DialogMessage, LibraryEntry } from '@/modules/hiring/api/dialogs';
import { ASSISTANT_MODES, ASSISTANT_SPEECH_MODES } from '@/modules/hiring/api/dialogs';
import {
  ASSISTANT_MODE_TITLES,
  ASSISTANT_SPEECH_TITLES,
  LIBRARY_STATUS_TITLES,
} from '@/modules/hiring/dictionaries';
import { conflict, fail, noContent, notFound, type RequestContext } from '../../core/http';
import { listResponse, paged } from '../../core/list';
import type { Router } from '../../core/router';
import { stamp } from '../../core/calendar';
import { optionalText } from '../../core/forms';
import { hiringStore, PAGE, type DialogRecord, type HiringStore } from './store';

const P = '/api/v1/hiring';

const MODE_TITLES = ASSISTANT_MODE_TITLES;
const SPEECH_TITLES = ASSISTANT_SPEECH_TITLES;
const LIBRARY_TITLES = LIBRARY_STATUS_TITLES;

function dialog(store: HiringStore, id: string): DialogRecord {
  return store.dialogs.find((d) => d.row.id === id) ?? notFound('Переписки нет');
}

function byMessage(store: HiringStore, messageId: string): { d: DialogRecord; m: DialogMessage } {
  for (const d of store.dialogs) {
    const m = d.messages.find((x) => x.id === messageId);
    if (m) return { d, m };
  }
  return notFound('Сообщения нет');
}

function refresh(d: DialogRecord) {
  const last = [...d.messages].filter((m) => m.state !== 'proposed').at(-1);
  d.row.last_message_at = last?.created_at ?? d.row.last_message_at;
  d.row.last_author_kind = last?.author_kind ?? d.row.last_author_kind;
  d.row.ждут_подтверждения = d.messages.filter((m) => m.state === 'proposed').length;
  d.row.открытых_передач = d.handoffs.filter((h) => !h.resolved_at).length;
}

function result(
  d: DialogRecord,
  исход: ActionResult['исход'],
  message_id: string | null = null,
): ActionResult {
  refresh(d);
  return {
    dialog_id: d.row.id,
    исход,
    примечание: null,
    step_code: d.row.current_step_code,
    handoff_reason: null,
    message_id,
  };
}

function entry(store: HiringStore, id: string): LibraryEntry {
  return store.library.find((e) => e.id === id) ?? notFound('Формулировки нет');
}

function setStatus(e: LibraryEntry, status: LibraryEntry['status']) {
  e.status = status;
  e.status_title = LIBRARY_TITLES[status];
}

function fraction(ctx: RequestContext, value: unknown): number | null | undefined {
  if (value === undefined || value === null) return value as null | undefined;
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0 || value > 1)
    fail(422, 'validation_error', 'Порог уверенности — доля от 0 до 1', {
      fields: { confidence_threshold: 'От 0 до 100 %' },
    });
  return value;
}

export function dialogRoutes(router: Router): void {
  router.get(`${P}/dialogs`, (ctx) => {
    ctx.requireAny('hiring.assistant.view');
    const status = ctx.query.get('status');
    const acc = ctx.query.get('account_id');
    const rows = hiringStore(ctx.state)
      .dialogs.filter((d) => (!status || d.row.status === status) && (!acc || d.row.account_id === acc))
      .map((d) => d.row);
    return paged(ctx.state, rows, ctx.query, PAGE);
  });

  router.get(`${P}/dialogs/:id`, (ctx) => {
    ctx.requireAny('hiring.assistant.view');
    const d = dialog(hiringStore(ctx.state), ctx.params.id!);
    return { диалог: d.row, сообщения: d.messages, поля: d.fields, передачи: d.handoffs };
  });

  router.post(
    `${P}/dialogs/:id/messages`,
    (ctx) => {
      const me = ctx.requireAny('hiring.assistant.operate');
      const d = dialog(hiringStore(ctx.state), ctx.params.id!);
      const текст = optionalText(ctx.objectBody(), 'текст');
      if (!текст)
        fail(422, 'validation_error', 'Пустое сообщение не уходит', { fields: { текст: 'Напишите текст' } });
      const now = stamp(ctx.state);
      const m: DialogMessage = {
        id: ctx.state.nextId('msg'),
        seq: (d.messages.at(-1)?.seq ?? 0) + 1,
        author_kind: 'operator',
        author_title: 'Сотрудник',
        author_user_id: me.id,
        author_name: me.display_name,
        state: 'sent',
        state_title: 'Отправлено',
        step_code: null,
        library_entry_id: null,
        моделью: false,
        служебное_площадки: false,
        approved_by_user_id: null,
        sent_at: now,
        created_at: now,
        текст,
        сторож: null,
      };
      d.messages.push(m);
      for (const h of d.handoffs) h.resolved_at ??= now;
      Object.assign(d.row, { на_паузе: true, status: 'operator', status_title: 'Ведёт оператор' });
      return result(d, 'пауза', m.id);
    },
    { idempotent: true },
  );

  router.post(
    `${P}/dialogs/:id/resume`,
    (ctx) => {
      ctx.requireAny('hiring.assistant.operate');
      const d = dialog(hiringStore(ctx.state), ctx.params.id!);
      if (!d.row.на_паузе) conflict('Помощник и так ведёт эту переписку');
      Object.assign(d.row, { на_паузе: false, status: 'assistant', status_title: 'Ведёт помощник' });
      return result(d, 'молчит');
    },
    { idempotent: true },
  );

  router.post(
    `${P}/dialogs/messages/:id/approve`,
    (ctx) => {
      const me = ctx.requireAny('hiring.assistant.operate');
      const { d, m } = byMessage(hiringStore(ctx.state), ctx.params.id!);
      if (m.state !== 'proposed') conflict('По этому ответу уже решили');
      Object.assign(m, {
        state: 'sent',
        state_title: 'Отправлено',
        approved_by_user_id: me.id,
        sent_at: stamp(ctx.state),
      });
      return result(d, 'ответил', m.id);
    },
    { idempotent: true },
  );

  router.post(
    `${P}/dialogs/messages/:id/discard`,
    (ctx) => {
      ctx.requireAny('hiring.assistant.operate');
      const { d, m } = byMessage(hiringStore(ctx.state), ctx.params.id!);
      if (m.state !== 'proposed') conflict('По этому ответу уже решили');
      Object.assign(m, { state: 'discarded', state_title: 'Отклонено' });
      Object.assign(d.row, { status: 'waiting_operator', status_title: 'Ждёт оператора' });
      return result(d, 'передал', m.id);
    },
    { idempotent: true },
  );

  router.get(`${P}/assistant/settings`, (ctx) => {
    ctx.requireAny('hiring.assistant.view', 'hiring.avito.view');
    return listResponse(ctx.state, [...hiringStore(ctx.state).settings]);
  });

  router.put(`${P}/assistant/settings/:accountId`, (ctx) => {
    const me = ctx.requireAny('hiring.assistant.configure');
    const s =
      hiringStore(ctx.state).settings.find((x) => x.account_id === ctx.params.accountId) ??
      notFound('Учётной записи нет');
    const body = ctx.objectBody();
    const mode = body.mode;
    const speech = body.speech_mode;
    if (mode != null && !(ASSISTANT_MODES as readonly unknown[]).includes(mode))
      fail(422, 'validation_error', 'Неизвестный режим');
    if (speech != null && !(ASSISTANT_SPEECH_MODES as readonly unknown[]).includes(speech))
      fail(422, 'validation_error', 'Неизвестный способ речи');
    const threshold = fraction(ctx, body.confidence_threshold);
    const min = body.pay_min_kopecks ?? s.pay_min_kopecks;
    const max = body.pay_max_kopecks ?? s.pay_max_kopecks;
    for (const v of [body.pay_min_kopecks, body.pay_max_kopecks])
      if (v != null && (typeof v !== 'number' || !Number.isSafeInteger(v) || v < 0))
        fail(422, 'validation_error', 'Сумма — целое число копеек');
    if (typeof min === 'number' && typeof max === 'number' && min > max)
      fail(422, 'validation_error', 'Нижняя граница вилки больше верхней', {
        fields: { pay_min_kopecks: 'Больше верхней границы' },
      });
    if (mode != null) Object.assign(s, { mode, mode_title: MODE_TITLES[mode as keyof typeof MODE_TITLES] });
    if (speech != null)
      Object.assign(s, {
        speech_mode: speech,
        speech_mode_title: SPEECH_TITLES[speech as keyof typeof SPEECH_TITLES],
      });
    if (threshold != null) s.confidence_threshold = threshold;
    if (body.pay_min_kopecks != null) s.pay_min_kopecks = body.pay_min_kopecks as never;
    if (body.pay_max_kopecks != null) s.pay_max_kopecks = body.pay_max_kopecks as never;
    if (typeof body.silence_after_human === 'boolean') s.silence_after_human = body.silence_after_human;
    s.changed_at = stamp(ctx.state);
    s.changed_by_user_id = me.id;
    return s;
  });

  router.get(`${P}/assistant/script`, (ctx) => {
    ctx.requireAny('hiring.assistant.view');
    return listResponse(ctx.state, [...hiringStore(ctx.state).script]);
  });

  router.get(`${P}/assistant/prohibitions`, (ctx) => {
    ctx.requireAny('hiring.assistant.view');
    return listResponse(ctx.state, [...hiringStore(ctx.state).prohibitions]);
  });

  router.get(`${P}/library`, (ctx) => {
    ctx.requireAny('hiring.assistant.view');
    const step = ctx.query.get('step_code');
    const status = ctx.query.get('status');
    const acc = ctx.query.get('account_id');
    const rows = hiringStore(ctx.state).library.filter(
      (e) =>
        (!step || e.step_code === step) &&
        (!status || e.status === status) &&
        (!acc || e.account_id === acc || e.account_id === null),
    );
    return paged(ctx.state, rows, ctx.query, PAGE);
  });

  router.post(
    `${P}/library`,
    (ctx) => {
      const me = ctx.requireAny('hiring.assistant.operate');
      const body = ctx.objectBody();
      const step = optionalText(body, 'step_code');
      const text = optionalText(body, 'text');
      const fields: Record<string, string> = {};
      if (!step) fields.step_code = 'Выберите шаг';
      if (!text) fields.text = 'Напишите текст';
      else if (text.length > 2000) fields.text = 'Не длиннее 2000 знаков';
      if (Object.keys(fields).length) fail(422, 'validation_error', 'Проверьте поля формы', { fields });
      const e: LibraryEntry = {
        id: ctx.state.nextId('lib'),
        account_id: optionalText(body, 'account_id'),
        step_code: step!,
        kind: optionalText(body, 'kind') ?? 'question',
        text: text!,
        status: 'draft',
        status_title: LIBRARY_TITLES.draft,
        source: 'manual',
        usage_count: 0,
        author_user_id: me.id,
        author_name: me.display_name,
        approved_by_user_id: null,
        approved_by_name: null,
        approved_at: null,
        created_at: stamp(ctx.state),
      };
      hiringStore(ctx.state).library.push(e);
      return e;
    },
    { idempotent: true },
  );

  router.patch(`${P}/library/:id`, (ctx) => {
    ctx.requireAny('hiring.assistant.operate');
    const e = entry(hiringStore(ctx.state), ctx.params.id!);
    const text = optionalText(ctx.objectBody(), 'text');
    if (!text || text.length > 2000)
      fail(422, 'validation_error', 'Текст пустой или длиннее 2000 знаков', {
        fields: { text: 'Проверьте текст' },
      });
    e.text = text;
    return e;
  });

  router.delete(`${P}/library/:id`, (ctx) => {
    ctx.requireAny('hiring.assistant.operate');
    const store = hiringStore(ctx.state);
    const e = entry(store, ctx.params.id!);
    if (e.usage_count > 0)
      conflict('Формулировку уже отправляли: на неё ссылается журнал переписки', {
        next_action: 'Выведите её из обращения',
      });
    store.library = store.library.filter((x) => x.id !== e.id);
    return noContent();
  });

  router.post(
    `${P}/library/:id/approve`,
    (ctx) => {
      const me = ctx.requireAny('hiring.assistant.configure');
      const e = entry(hiringStore(ctx.state), ctx.params.id!);
      if (e.status !== 'draft') conflict('Утвердить можно только черновик');
      if (e.author_user_id === me.id)
        fail(403, 'own_draft', 'Свой черновик утвердить нельзя', {
          next_action: 'Попросите утвердить другого человека',
        });
      setStatus(e, 'approved');
      Object.assign(e, {
        approved_by_user_id: me.id,
        approved_by_name: me.display_name,
        approved_at: stamp(ctx.state),
      });
      return e;
    },
    { idempotent: true },
  );

  router.post(
    `${P}/library/:id/retire`,
    (ctx) => {
      ctx.requireAny('hiring.assistant.configure');
      const e = entry(hiringStore(ctx.state), ctx.params.id!);
      if (e.status === 'retired') conflict('Формулировка уже выведена из обращения');
      setStatus(e, 'retired');
      return e;
    },
    { idempotent: true },
  );

  router.get(`${P}/library/transcripts`, (ctx) => {
    ctx.requireAny('hiring.assistant.configure');
    return listResponse(ctx.state, [...hiringStore(ctx.state).transcripts]);
  });

  router.get(`${P}/library/transcripts/:id/pairs`, (ctx) => {
    ctx.requireAny('hiring.assistant.configure');
    const store = hiringStore(ctx.state);
    const t = store.transcripts.find((x) => x.id === ctx.params.id) ?? notFound('Расшифровки нет');
    return listResponse(
      ctx.state,
      store.pairs.filter((p) => p.import_id === t.id),
    );
  });

  router.post(`${P}/library/transcripts/:id/analyze`, (ctx) => {
    ctx.requireAny('hiring.assistant.configure');
    const t =
      hiringStore(ctx.state).transcripts.find((x) => x.id === ctx.params.id) ?? notFound('Расшифровки нет');
    t.status = 'analyzed';
    return t;
  });

  router.post(`${P}/library/transcripts/pairs/:id/decide`, (ctx) => {
    ctx.requireAny('hiring.assistant.configure');
    const store = hiringStore(ctx.state);
    const pair = store.pairs.find((x) => x.id === ctx.params.id) ?? notFound('Пары нет');
    if (pair.decision) conflict('По этой паре уже решили');
    const body = ctx.objectBody();
    if (body.decision !== 'accept' && body.decision !== 'reject')
      fail(422, 'validation_error', 'Решение — принять или отклонить');
    pair.decision = body.decision;
    if (typeof body.step_code === 'string') pair.step_code = body.step_code;
    const t = store.transcripts.find((x) => x.id === pair.import_id);
    if (t) t.pending = store.pairs.filter((p) => p.import_id === t.id && !p.decision).length;
    return pair;
  });
}
