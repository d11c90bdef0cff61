// The fake hiring service's blacklist routes: entries, lifting, erasure, the check and the gate,
// the journal of checks, messenger exports and the proposals parsed from them.
// Decisions:
// - An erasure removes the entry for good: it leaves the list and answers 404 afterwards, and the
//   service keeps only that the id was erased. A lift keeps the entry with who, when and why.
// - The reasons of lifting and erasure and a legal basis need at least 3 characters.
// - A check always succeeds and appends its journal row before answering. The gate answers only
//   an open gate; an exact match (or a possible one without confirmation) is a refusal.
// - A proposal is decided once; `to_blacklist` creates the entry. An export whose parsing failed
//   cannot be parsed again, and parsing without text needs a stored file (there never is one).
//   The text is read by `./chat` (the model's stand-in) and kept nowhere: only the proposals and
//   the protocol stay.
// - Reading exports and proposals needs the right to review the list; accepting, parsing and
//   deciding need the right to edit it (recruiter and administrator).
import type { BlacklistEntryOut, MessengerImportOut } from '@/modules/hiring/api/blacklist';
import { BLACKLIST_REASONS } from '@/modules/hiring/api/blacklist';
import { BLACKLIST_REASON_TITLES } from '@/modules/hiring/dictionaries';
import { conflict, fail, notFound, type RequestContext } from '../../core/http';
import { listResponse, paged } from '../../core/list';
import type { Router } from '../../core/router';
import { addDays, stamp } from '../../core/calendar';
import { check, optionalDate, optionalText, type Fields } from '../../core/forms';
import { checkStage } from './candidates';
import { parseChat } from './chat';
import { hiringStore, normalizePhone, PAGE, runCheck, type HiringStore } from './store';

const P = '/api/v1/hiring';

const REASON_TITLES: Record<string, string> = BLACKLIST_REASON_TITLES;

function find(store: HiringStore, id: string): BlacklistEntryOut {
  return store.blacklist.find((e) => e.id === id) ?? notFound('Записи в чёрном списке нет');
}

function reasonOf(ctx: RequestContext, what: string): string {
  const reason = optionalText(ctx.objectBody(), 'reason');
  if (!reason || reason.length < 3)
    fail(422, 'validation_error', `${what}: нужна причина не короче трёх знаков`, {
      fields: { reason: 'Напишите причину, хотя бы три знака' },
    });
  return reason;
}

export function blacklistRoutes(router: Router): void {
  router.get(`${P}/blacklist`, (ctx) => {
    ctx.requireAny('hiring.blacklist.view');
    const status = ctx.query.get('status');
    const region = ctx.query.get('region')?.toLocaleLowerCase('ru');
    const q = ctx.query.get('q')?.trim().toLocaleLowerCase('ru') ?? '';
    const digits = q.replace(/\D/g, '');
    const items = hiringStore(ctx.state).blacklist.filter(
      (e) =>
        (!status || e.status === status) &&
        (!region || (e.region ?? '').toLocaleLowerCase('ru').includes(region)) &&
        (!q ||
          (e.last_name ?? '').toLocaleLowerCase('ru').includes(q) ||
          (digits.length >= 3 && (e.phone_normalized ?? '').includes(digits))),
    );
    return paged(ctx.state, items, ctx.query, PAGE);
  });

  router.get(`${P}/blacklist/checks`, (ctx) => {
    ctx.requireAny('hiring.blacklist.view', 'hiring.blacklist.review');
    const candidate = ctx.query.get('candidate_id');
    const rows = hiringStore(ctx.state).checks.filter((r) => !candidate || r.candidate_id === candidate);
    return paged(ctx.state, rows, ctx.query, PAGE);
  });

  router.get(`${P}/blacklist/imports`, (ctx) => {
    ctx.requireAny('hiring.blacklist.review');
    return listResponse(ctx.state, [...hiringStore(ctx.state).imports]);
  });

  router.get(`${P}/blacklist/drafts`, (ctx) => {
    ctx.requireAny('hiring.blacklist.review');
    const imp = ctx.query.get('import_id');
    const verdict = ctx.query.get('verdict');
    const rows = hiringStore(ctx.state).drafts.filter(
      (d) => (!imp || d.import_id === imp) && (!verdict || d.verdict === verdict),
    );
    return paged(ctx.state, rows, ctx.query, PAGE);
  });

  router.get(`${P}/blacklist/:id`, (ctx) => {
    ctx.requireAny('hiring.blacklist.view');
    return find(hiringStore(ctx.state), ctx.params.id!);
  });

  router.post(
    `${P}/blacklist`,
    (ctx) => {
      const me = ctx.requireAny('hiring.blacklist.edit');
      const body = ctx.objectBody();
      const fields: Fields = {};
      const reason = body.reason;
      if (typeof reason !== 'string' || !(BLACKLIST_REASONS as readonly string[]).includes(reason))
        fields.reason = 'Выберите причину';
      const basis = optionalText(body, 'legal_basis');
      if (!basis || basis.length < 3) fields.legal_basis = 'Назовите основание, хотя бы три знака';
      const note = optionalText(body, 'reason_note');
      if (reason === 'other' && !note) fields.reason_note = 'При причине «Иное» нужно пояснение';
      const birth = optionalDate(body, 'birth_date', fields);
      const retention = optionalDate(body, 'retention_until', fields);
      check(fields);
      const entry: BlacklistEntryOut = {
        id: ctx.state.nextId('bl'),
        status: 'active',
        status_title: 'Действует',
        reason: reason as string,
        reason_title: REASON_TITLES[reason as string]!,
        reason_note: note,
        legal_basis: basis!,
        retention_until: retention ?? addDays(ctx.state.today, 3 * 365),
        created_at: stamp(ctx.state),
        added_by: me.id,
        added_by_name: me.display_name,
        last_name: optionalText(body, 'last_name'),
        first_name: optionalText(body, 'first_name'),
        middle_name: optionalText(body, 'middle_name'),
        birth_date: birth,
        phone_normalized: normalizePhone(optionalText(body, 'phone')),
        passport_series: optionalText(body, 'passport_series'),
        passport_number: optionalText(body, 'passport_number'),
        guard_license_no: optionalText(body, 'guard_license_no'),
        region: optionalText(body, 'region'),
        legal_entity_id: optionalText(body, 'legal_entity_id'),
        former_employee_id: optionalText(body, 'former_employee_id'),
        lifted_at: null,
        lifted_by: null,
        lifted_by_name: null,
        lifted_reason: null,
      };
      hiringStore(ctx.state).blacklist.unshift(entry);
      return entry;
    },
    { idempotent: true },
  );

  router.post(
    `${P}/blacklist/:id/lift`,
    (ctx) => {
      const me = ctx.requireAny('hiring.blacklist.manage');
      const entry = find(hiringStore(ctx.state), ctx.params.id!);
      if (entry.status === 'lifted') conflict('Запись уже снята');
      const reason = reasonOf(ctx, 'Снятие записи');
      Object.assign(entry, {
        status: 'lifted',
        status_title: 'Снята',
        lifted_at: stamp(ctx.state),
        lifted_by: me.id,
        lifted_by_name: me.display_name,
        lifted_reason: reason,
      });
      return entry;
    },
    { idempotent: true },
  );

  router.post(
    `${P}/blacklist/:id/erasure`,
    (ctx) => {
      ctx.requireAny('hiring.blacklist.manage');
      const store = hiringStore(ctx.state);
      const entry = find(store, ctx.params.id!);
      reasonOf(ctx, 'Стирание данных');
      store.blacklist = store.blacklist.filter((e) => e.id !== entry.id);
      store.erased.add(entry.id);
      return { erased: true, id: entry.id, erased_at: stamp(ctx.state) };
    },
    { idempotent: true },
  );

  router.post(
    `${P}/blacklist/check`,
    (ctx) => {
      const me = ctx.requireAny('hiring.blacklist.check');
      const store = hiringStore(ctx.state);
      const body = ctx.objectBody();
      const stage = checkStage(body.stage);
      const candidateId = optionalText(body, 'candidate_id');
      const candidate = candidateId ? store.candidates.find((c) => c.id === candidateId) : undefined;
      if (candidateId && !candidate) notFound('Кандидат не найден');
      const person = candidate ?? {
        last_name: optionalText(body, 'last_name'),
        first_name: optionalText(body, 'first_name'),
        birth_date: optionalText(body, 'birth_date'),
        phone_normalized: normalizePhone(optionalText(body, 'phone')),
        guard_license_no: optionalText(body, 'guard_license_no'),
        passport_series: optionalText(body, 'passport_series'),
        passport_number: optionalText(body, 'passport_number'),
      };
      const answer = runCheck(ctx.state, person, stage, candidate?.id ?? null, me, stamp(ctx.state));
      if (candidate) {
        candidate.blacklist_result = answer.result;
        candidate.blacklist_checked_at = answer.checked_at;
      }
      return answer;
    },
    { idempotent: true },
  );

  router.post(`${P}/blacklist/gate`, (ctx) => {
    const me = ctx.requireAny('hiring.blacklist.check', 'hiring.candidate.promote');
    const store = hiringStore(ctx.state);
    const body = ctx.objectBody();
    const candidate =
      store.candidates.find((c) => c.id === optionalText(body, 'candidate_id')) ??
      notFound('Кандидат не найден');
    const stage = body.stage === undefined ? 'hire' : checkStage(body.stage);
    const confirmed = body.confirmed === true;
    const answer = runCheck(ctx.state, candidate, stage, candidate.id, me, stamp(ctx.state));
    if (answer.result === 'exact')
      fail(409, 'blacklist_exact', answer.message, { next_action: answer.next_action });
    if (answer.result === 'possible' && !confirmed)
      fail(409, 'confirmation_required', 'Возможное совпадение: нужно явное подтверждение', {
        next_action: 'Посмотрите найденную запись и подтвердите',
      });
    return {
      allowed: true,
      check: answer,
      confirmed,
      message: answer.message,
      next_action: answer.next_action,
    };
  });

  router.post(
    `${P}/blacklist/imports`,
    (ctx) => {
      const me = ctx.requireAny('hiring.blacklist.edit');
      const body = ctx.objectBody();
      if (body.group_kind !== 'violators' && body.group_kind !== 'candidates')
        fail(422, 'validation_error', 'Выберите группу', {
          fields: { group_kind: 'Выберите группу мессенджера' },
        });
      const imp: MessengerImportOut = {
        id: ctx.state.nextId('imp'),
        group_kind: body.group_kind,
        status: 'uploaded',
        messages_total: 0,
        drafts_total: 0,
        pending: 0,
        created_at: stamp(ctx.state),
        file_id: optionalText(body, 'file_id'),
        started_by: me.id,
        started_by_name: me.display_name,
        erase_after: addDays(ctx.state.today, 30),
        protocol: null,
      };
      hiringStore(ctx.state).imports.unshift(imp);
      return imp;
    },
    { idempotent: true },
  );

  router.post(
    `${P}/blacklist/imports/:id/parse`,
    (ctx) => {
      ctx.requireAny('hiring.blacklist.edit');
      const store = hiringStore(ctx.state);
      const imp = store.imports.find((i) => i.id === ctx.params.id) ?? notFound('Выгрузки нет');
      if (imp.status === 'failed') conflict('Разбор этой выгрузки уже не удался, повторно её не разбирают');
      const text = optionalText(ctx.objectBody(), 'text');
      if (!text && !imp.file_id)
        fail(422, 'no_file', 'У выгрузки нет сохранённого файла', { next_action: 'Вставьте текст выгрузки' });
      const parsed = parseChat(text ?? '');
      const now = stamp(ctx.state);
      for (const p of parsed.proposals) {
        store.drafts.unshift({
          id: ctx.state.nextId('dr'),
          verdict: 'pending',
          verdict_title: 'Ждёт решения',
          created_at: now,
          import_id: imp.id,
          source_employee_id: null,
          raw_text: p.raw_text,
          full_name: p.full_name,
          phone_normalized: p.phone_normalized,
          suggested_reason: p.suggested_reason,
          suggested_reason_title: p.suggested_reason ? REASON_TITLES[p.suggested_reason]! : null,
          model_note: p.model_note,
          entry_id: null,
          decided_by: null,
          decided_by_name: null,
          decided_at: null,
        });
      }
      Object.assign(imp, {
        status: 'parsed',
        messages_total: imp.messages_total + parsed.messages,
        drafts_total: imp.drafts_total + parsed.proposals.length,
        pending: imp.pending + parsed.proposals.length,
        protocol: parsed.protocol,
      });
      return imp;
    },
    { idempotent: true },
  );

  router.post(
    `${P}/blacklist/drafts/:id/decision`,
    (ctx) => {
      const me = ctx.requireAny('hiring.blacklist.edit');
      const store = hiringStore(ctx.state);
      const draft = store.drafts.find((d) => d.id === ctx.params.id) ?? notFound('Предложения нет');
      if (draft.verdict !== 'pending') conflict('По этому предложению уже решили');
      const body = ctx.objectBody();
      const verdict = body.verdict;
      if (verdict !== 'to_blacklist' && verdict !== 'note_only' && verdict !== 'discarded')
        fail(422, 'validation_error', 'Выберите решение', { fields: { verdict: 'Выберите решение' } });
      const now = stamp(ctx.state);
      if (verdict === 'to_blacklist') {
        const basis = optionalText(body, 'legal_basis');
        if (!basis || basis.length < 3)
          fail(422, 'validation_error', 'Нужно основание', { fields: { legal_basis: 'Назовите основание' } });
        if (body.reason != null && !(BLACKLIST_REASONS as readonly unknown[]).includes(body.reason))
          fail(422, 'validation_error', 'Неизвестная причина', { fields: { reason: 'Выберите причину' } });
        const reason = typeof body.reason === 'string' ? body.reason : (draft.suggested_reason ?? 'other');
        const [last, first] = (draft.full_name ?? '').split(/\s+/);
        const entry: BlacklistEntryOut = {
          id: ctx.state.nextId('bl'),
          status: 'active',
          status_title: 'Действует',
          reason,
          reason_title: REASON_TITLES[reason] ?? reason,
          reason_note: optionalText(body, 'reason_note') ?? draft.raw_text ?? null,
          legal_basis: basis!,
          retention_until: addDays(ctx.state.today, 3 * 365),
          created_at: now,
          added_by: me.id,
          added_by_name: me.display_name,
          last_name: last || null,
          first_name: first || null,
          phone_normalized: draft.phone_normalized ?? null,
          region: optionalText(body, 'region'),
        };
        store.blacklist.unshift(entry);
        draft.entry_id = entry.id;
      }
      Object.assign(draft, {
        verdict,
        verdict_title: {
          to_blacklist: 'В чёрный список',
          note_only: 'Отметка о нарушении',
          discarded: 'Отброшено',
        }[verdict],
        decided_by: me.id,
        decided_by_name: me.display_name,
        decided_at: now,
      });
      const imp = store.imports.find((i) => i.id === draft.import_id);
      if (imp) {
        imp.pending = Math.max(0, imp.pending - 1);
        if (imp.pending === 0) imp.status = 'reviewed';
      }
      return draft;
    },
    { idempotent: true },
  );
}
