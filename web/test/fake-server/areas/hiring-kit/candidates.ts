// The fake hiring service's candidate routes: the funnel list, a card, creation with the repeat
// rule and the duplicate warning, stages, notes, tags, promotion, duplicates and the analytics.
// Decisions:
// - The list answers a page of 50 unless asked otherwise, with the whole selection's `total`;
//   every filter is applied here.
// - A normalised phone on a card of the same surname (or none given) is the same person: 200 with
//   that card and `repeat` true; else 201 with the warning found before. Both replay as stored.
// - `hired` is refused as a stage, a rejection needs its reason, the current stage is refused; a
//   duplicate pair is decided once. Promotion replays by candidate as well as by key, so two HR
//   officers pressing for one person get one employee.
// - Promotion checks names, the blacklist (a journal row at stage `hire`) and the basis, then
//   creates the employee (`./people`); a card that already carries one answers it as a replay.
// - The funnel's `stuck_days` is any positive plain decimal of the address (2.5 too): a fraction
//   the interface sent was once answered for the default of 14, so the screen named a threshold
//   the figures did not use.
import type { CheckStage } from '@/modules/hiring/api/blacklist';
import {
  CANDIDATE_STATUSES,
  REJECTION_REASONS,
  type CandidateDuplicateHit,
  type CandidateStatus,
  type FunnelStageOut,
  type RecruiterLoadOut,
} from '@/modules/hiring/api/candidates';
import { conflict, fail, json, notFound, type RequestContext } from '../../core/http';
import { listResponse, paged } from '../../core/list';
import type { Router } from '../../core/router';
import { stamp } from '../../core/calendar';
import { check, optionalDate, optionalText, queryPositive, type Fields } from '../../core/forms';
import { employeeOfCandidate } from './people';
import {
  candidateBrief,
  candidateWire,
  displayName,
  hiringStore,
  newCandidate,
  normalizePhone,
  PAGE,
  runCheck,
  STATUS_TITLES,
  type CandidateRecord,
  type HiringStore,
} from './store';

const P = '/api/v1/hiring';

/** The stages a person passes on the way to being hired; conversions are counted along it. */
const MAIN_PATH: readonly CandidateStatus[] = ['new', 'approved', 'ticket_bought', 'hired'];

const lower = (s: string | null | undefined) => (s ?? '').trim().toLocaleLowerCase('ru');

function find(store: HiringStore, id: string): CandidateRecord {
  return store.candidates.find((c) => c.id === id) ?? notFound('Кандидат не найден');
}

export function duplicateHits(
  store: HiringStore,
  q: { phone?: string | null; last_name?: string | null; first_name?: string | null },
  excludeId?: string | null,
): CandidateDuplicateHit[] {
  const phone = normalizePhone(q.phone);
  const hits: CandidateDuplicateHit[] = [];
  for (const c of store.candidates) {
    if (c.id === excludeId || c.merged_into_id) continue;
    const byPhone = phone !== null && c.phone_normalized === phone;
    const byName =
      lower(q.last_name) !== '' &&
      lower(c.last_name) === lower(q.last_name) &&
      (lower(q.first_name) === '' || lower(c.first_name) === lower(q.first_name));
    if (!byPhone && !byName) continue;
    hits.push({
      candidate_id: c.id,
      display_name: c.display_name,
      phone_normalized: c.phone_normalized,
      city: c.city,
      status: c.status,
      matched_by: byPhone ? 'phone' : 'fuzzy',
      score: byPhone ? 1 : 0.8,
      signals: byPhone ? ['телефон'] : ['фамилия', ...(lower(q.first_name) ? ['имя'] : [])],
    });
  }
  return hits.sort((a, b) => b.score - a.score).slice(0, 5);
}

function readPerson(body: Record<string, unknown>, fields: Fields) {
  return {
    last_name: optionalText(body, 'last_name'),
    first_name: optionalText(body, 'first_name'),
    middle_name: optionalText(body, 'middle_name'),
    phone: optionalText(body, 'phone'),
    city: optionalText(body, 'city'),
    region: optionalText(body, 'region'),
    guard_license_no: optionalText(body, 'guard_license_no'),
    birth_date: optionalDate(body, 'birth_date', fields),
  };
}

function daysBetween(from: string, to: string): number {
  return Math.max(0, Math.floor((Date.parse(to) - Date.parse(from)) / 86_400_000));
}

export function candidateRoutes(router: Router): void {
  router.get(`${P}/candidates`, (ctx) => {
    ctx.requireAny('hiring.candidate.view');
    const store = hiringStore(ctx.state);
    const status = ctx.query.get('status');
    const owner = ctx.query.get('owner_user_id');
    const city = ctx.query.get('city');
    const tag = ctx.query.get('tag');
    const q = lower(ctx.query.get('q'));
    const digits = q.replace(/\D/g, '');
    const items = store.candidates.filter(
      (c) =>
        !c.merged_into_id &&
        (!status || c.status === status) &&
        (!owner || c.owner_user_id === owner) &&
        (!city || lower(c.city) === lower(city)) &&
        (!tag || (c.tags ?? []).includes(tag)) &&
        (!q ||
          lower(c.display_name).includes(q) ||
          (digits.length >= 3 && (c.phone_normalized ?? '').includes(digits))),
    );
    return paged(ctx.state, items.map(candidateBrief), ctx.query, PAGE);
  });

  router.get(`${P}/candidates/:id`, (ctx) => {
    ctx.requireAny('hiring.candidate.view');
    return candidateWire(find(hiringStore(ctx.state), ctx.params.id!));
  });

  router.post(
    `${P}/candidates`,
    (ctx) => {
      const me = ctx.requireAny('hiring.candidate.edit');
      const store = hiringStore(ctx.state);
      const fields: Fields = {};
      const p = readPerson(ctx.objectBody(), fields);
      if (!p.last_name && !p.phone) fields.last_name = 'Нужна хотя бы фамилия или телефон';
      check(fields);
      const phone = normalizePhone(p.phone);
      const same = phone
        ? store.candidates.find(
            (c) =>
              !c.merged_into_id &&
              c.phone_normalized === phone &&
              (!p.last_name || lower(c.last_name) === lower(p.last_name)),
          )
        : undefined;
      if (same) return json({ ...candidateWire(same), repeat: true }, 200);
      const hits = duplicateHits(store, { phone: p.phone, last_name: p.last_name, first_name: p.first_name });
      const now = stamp(ctx.state);
      const id = ctx.state.nextId('cand');
      const record = newCandidate(id, now, {
        phone_normalized: phone,
        city: p.city,
        region: p.region,
        owner_user_id: me.id,
        owner_name: me.display_name,
        last_name: p.last_name,
        first_name: p.first_name,
        middle_name: p.middle_name,
        birth_date: p.birth_date,
        phone_raw: p.phone,
        guard_license_no: p.guard_license_no,
        source_recruiter_user_id: me.id,
        source_recruiter_name: me.display_name,
        status_history: [
          {
            id: `${id}-h1`,
            candidate_id: id,
            status_from: null,
            status_to: 'new',
            reason: 'Заведён вручную',
            changed_by: me.id,
            changed_by_name: me.display_name,
            created_at: now,
          },
        ],
      });
      store.candidates.unshift(record);
      return json(
        { ...candidateWire(record), duplicate_warning: { found: hits.length > 0, hits }, repeat: false },
        201,
      );
    },
    { idempotent: true },
  );

  router.patch(`${P}/candidates/:id`, (ctx) => {
    ctx.requireAny('hiring.candidate.edit');
    const c = find(hiringStore(ctx.state), ctx.params.id!);
    const body = ctx.objectBody();
    const fields: Fields = {};
    const p = readPerson(body, fields);
    check(fields);
    for (const key of Object.keys(p) as (keyof typeof p)[]) {
      if (!Object.prototype.hasOwnProperty.call(body, key)) continue;
      if (key === 'phone') {
        c.phone_raw = p.phone;
        c.phone_normalized = normalizePhone(p.phone);
      } else {
        c[key] = p[key];
      }
    }
    c.display_name = displayName(c);
    return candidateWire(c);
  });

  router.post(
    `${P}/candidates/:id/status`,
    (ctx) => {
      const me = ctx.requireAny('hiring.candidate.edit');
      const c = find(hiringStore(ctx.state), ctx.params.id!);
      const body = ctx.objectBody();
      const status = body.status;
      if (status === 'hired')
        fail(422, 'stage_not_settable', 'Этап «Оформлен» ставится только переводом в сотрудники', {
          next_action: 'Оформите кандидата на вкладке «Оформление»',
        });
      if (typeof status !== 'string' || !(CANDIDATE_STATUSES as readonly string[]).includes(status))
        fail(422, 'validation_error', 'Неизвестный этап', { fields: { status: 'Выберите этап' } });
      if (c.status === 'hired') conflict('Оформленного кандидата этап руками не меняют');
      if (c.status === status) conflict('Кандидат уже на этом этапе');
      const reason = body.rejection_reason;
      if (status === 'rejected' && !(REJECTION_REASONS as readonly unknown[]).includes(reason))
        fail(422, 'validation_error', 'При отказе нужна причина', {
          fields: { rejection_reason: 'Выберите причину' },
        });
      const now = stamp(ctx.state);
      c.status_history = [
        {
          id: ctx.state.nextId('hist'),
          candidate_id: c.id,
          status_from: c.status,
          status_to: status as CandidateStatus,
          reason: optionalText(body, 'reason'),
          changed_by: me.id,
          changed_by_name: me.display_name,
          created_at: now,
        },
        ...(c.status_history ?? []),
      ];
      c.status = status as CandidateStatus;
      c.status_since = now;
      c.rejection_reason = status === 'rejected' ? (reason as typeof c.rejection_reason) : null;
      return candidateWire(c);
    },
    { idempotent: true },
  );

  router.get(`${P}/candidates/:id/status-history`, (ctx) => {
    ctx.requireAny('hiring.candidate.view');
    return listResponse(ctx.state, [...(find(hiringStore(ctx.state), ctx.params.id!).status_history ?? [])]);
  });

  router.post(
    `${P}/candidates/:id/notes`,
    (ctx) => {
      const me = ctx.requireAny('hiring.candidate.edit');
      const c = find(hiringStore(ctx.state), ctx.params.id!);
      const text = optionalText(ctx.objectBody(), 'body');
      if (!text) fail(422, 'validation_error', 'Пустая заметка', { fields: { body: 'Напишите заметку' } });
      const note = {
        id: ctx.state.nextId('note'),
        body: text,
        author_user_id: me.id,
        author_name: me.display_name,
        created_at: stamp(ctx.state),
      };
      c.notes = [...(c.notes ?? []), note];
      return note;
    },
    { idempotent: true },
  );

  router.post(
    `${P}/candidates/:id/tags`,
    (ctx) => {
      ctx.requireAny('hiring.candidate.edit');
      const c = find(hiringStore(ctx.state), ctx.params.id!);
      const tags = ctx.objectBody().tags;
      if (
        !Array.isArray(tags) ||
        tags.length === 0 ||
        !tags.every((t) => typeof t === 'string' && t.trim() !== '')
      )
        fail(422, 'validation_error', 'Нужна хотя бы одна метка', { fields: { tags: 'Напишите метку' } });
      const set = [...(c.tags ?? [])];
      for (const t of tags as string[]) if (!set.includes(t.trim())) set.push(t.trim());
      c.tags = set;
      return candidateWire(c);
    },
    { idempotent: true },
  );

  router.post(
    `${P}/candidates/:id/promote`,
    (ctx) => {
      const me = ctx.requireAny('hiring.candidate.promote');
      const store = hiringStore(ctx.state);
      const c = find(store, ctx.params.id!);
      const done = store.promoted[c.id] ?? c.employee_id;
      if (done) return { candidate: candidateWire(c), employee_id: done, replay: true };
      if (!c.last_name || !c.first_name)
        fail(422, 'names_missing', 'В карточке нет фамилии или имени', {
          next_action: 'Заполните фамилию и имя в карточке кандидата',
        });
      const body = ctx.objectBody();
      const fields: Fields = {};
      const hiredAt = optionalDate(body, 'hired_at', fields);
      check(fields);
      const verdict = runCheck(ctx.state, c, 'hire', c.id, me, stamp(ctx.state));
      c.blacklist_result = verdict.result;
      c.blacklist_checked_at = verdict.checked_at;
      if (verdict.result === 'exact')
        fail(409, 'blacklist_exact', 'Человек числится в едином чёрном списке точным совпадением', {
          next_action: 'Решение по совпадению принимает ответственный за список',
        });
      if (!c.application_file_id && !optionalText(body, 'hr_confirmation'))
        fail(422, 'basis_missing', 'Нет основания для оформления', {
          next_action: 'Приложите заявление или впишите подтверждение кадров',
          fields: { hr_confirmation: 'Нужно подтверждение кадров' },
        });
      const employee = employeeOfCandidate(
        ctx.state,
        c,
        {
          hired_at: hiredAt ?? ctx.state.today,
          employment_type_id: optionalText(body, 'employment_type_id'),
        },
        me,
      );
      store.promoted[c.id] = employee.id;
      const now = stamp(ctx.state);
      c.status_history = [
        {
          id: ctx.state.nextId('hist'),
          candidate_id: c.id,
          status_from: c.status,
          status_to: 'hired',
          reason: 'Оформлен сотрудником',
          changed_by: me.id,
          changed_by_name: me.display_name,
          created_at: now,
        },
        ...(c.status_history ?? []),
      ];
      c.status = 'hired';
      c.status_since = now;
      c.employee_id = employee.id;
      c.hired_at = employee.hired_at;
      return { candidate: candidateWire(c), employee_id: employee.id, replay: false };
    },
    { idempotent: true },
  );

  router.get(`${P}/candidates/:id/ticket-compensation`, (ctx) => {
    ctx.requireAny('hiring.candidate.view');
    const store = hiringStore(ctx.state);
    const c = find(store, ctx.params.id!);
    return (
      store.tickets.find((t) => t.candidate_id === c.id) ?? notFound('Компенсация билета не применялась')
    );
  });

  router.get(`${P}/duplicates`, (ctx) => {
    ctx.requireAny('hiring.candidate.view');
    const status = ctx.query.get('status');
    return listResponse(
      ctx.state,
      hiringStore(ctx.state).duplicates.filter((d) => !status || d.status === status),
    );
  });

  router.get(`${P}/duplicates/search`, (ctx) => {
    ctx.requireAny('hiring.candidate.view');
    const hits = duplicateHits(
      hiringStore(ctx.state),
      {
        phone: ctx.query.get('phone'),
        last_name: ctx.query.get('last_name'),
        first_name: ctx.query.get('first_name'),
      },
      ctx.query.get('exclude_id'),
    );
    return { found: hits.length > 0, hits };
  });

  const merge = (ctx: RequestContext, keepId: string, mergeId: string, rule: 'phone' | 'manual') => {
    const store = hiringStore(ctx.state);
    const kept = find(store, keepId);
    const merged = find(store, mergeId);
    if (kept.id === merged.id) fail(422, 'validation_error', 'Карточку нельзя склеить саму с собой');
    const apps = merged.applications ?? [];
    const notes = merged.notes ?? [];
    kept.applications = [...(kept.applications ?? []), ...apps.map((a) => ({ ...a, is_repeat: true }))];
    kept.notes = [...(kept.notes ?? []), ...notes];
    kept.tags = [...new Set([...(kept.tags ?? []), ...(merged.tags ?? [])])];
    kept.merged_from = [...(kept.merged_from ?? []), merged.id];
    merged.merged_into_id = kept.id;
    return {
      kept: candidateWire(kept),
      merged_id: merged.id,
      by_rule: rule,
      moved_applications: apps.length,
      moved_notes: notes.length,
    };
  };

  router.post(`${P}/duplicates/merge`, (ctx) => {
    ctx.requireAny('hiring.candidate.manage');
    const body = ctx.objectBody();
    return merge(ctx, String(body.keep_id ?? ''), String(body.merge_id ?? ''), 'manual');
  });

  router.post(
    `${P}/duplicates/:id/decide`,
    (ctx) => {
      const me = ctx.requireAny('hiring.candidate.manage');
      const store = hiringStore(ctx.state);
      const review = store.duplicates.find((d) => d.id === ctx.params.id) ?? notFound('Пара не найдена');
      if (review.status !== 'pending') conflict('По этой паре уже решили');
      const body = ctx.objectBody();
      if (body.decision !== 'merge' && body.decision !== 'separate')
        fail(422, 'validation_error', 'Решение — склеить или разные люди', {
          fields: { decision: 'Выберите решение' },
        });
      if (body.decision === 'merge') {
        const keep = typeof body.keep_id === 'string' ? body.keep_id : review.left.id;
        merge(ctx, keep, keep === review.left.id ? review.right.id : review.left.id, 'manual');
      }
      review.status = body.decision === 'merge' ? 'merged' : 'separate';
      review.decided_by = me.id;
      review.decided_by_name = me.display_name;
      review.decided_at = stamp(ctx.state);
      return review;
    },
    { idempotent: true },
  );

  router.get(`${P}/analytics/funnel`, (ctx) => {
    ctx.requireAny('hiring.candidate.funnel');
    const store = hiringStore(ctx.state);
    const since = ctx.query.get('since');
    // A threshold of the address is used as it stands, a fraction too (the funnel offers 3–30 and
    // keeps any positive number a person typed into the address).
    const stuckDays = queryPositive(ctx.query, 'stuck_days', 14);
    const now = stamp(ctx.state);
    const live = store.candidates.filter((c) => !c.merged_into_id);
    const reached = (s: CandidateStatus) =>
      live.filter((c) =>
        (c.status_history ?? []).some(
          (h) => h.status_to === s && (!since || h.created_at.slice(0, 10) >= since),
        ),
      ).length;
    const stages: FunnelStageOut[] = CANDIDATE_STATUSES.map((s) => {
      const on = live.filter((c) => c.status === s);
      const days = on.map((c) => daysBetween(c.status_since, now));
      return {
        status: s,
        status_title: STATUS_TITLES[s],
        count: on.length,
        reached: reached(s),
        stuck: days.filter((d) => d > stuckDays).length,
        avg_days: days.length ? days.reduce((a, b) => a + b, 0) / days.length : null,
        max_days: days.length ? Math.max(...days) : null,
      };
    });
    const been = (c: CandidateRecord, s: CandidateStatus) =>
      (c.status_history ?? []).some(
        (h) => h.status_to === s && (!since || h.created_at.slice(0, 10) >= since),
      );
    const conversions = MAIN_PATH.slice(1).map((to, i) => {
      const from = MAIN_PATH[i]!;
      const reachedFrom = live.filter((c) => been(c, from)).length;
      const reachedTo = live.filter((c) => been(c, from) && been(c, to)).length;
      return {
        from_status: from,
        from_title: STATUS_TITLES[from],
        to_status: to,
        to_title: STATUS_TITLES[to],
        reached_from: reachedFrom,
        reached_to: reachedTo,
        rate: reachedFrom > 0 ? reachedTo / reachedFrom : null,
      };
    });
    const stuck = live
      .filter(
        (c) =>
          c.status !== 'hired' && c.status !== 'rejected' && daysBetween(c.status_since, now) > stuckDays,
      )
      .map((c) => ({
        candidate_id: c.id,
        last_name: c.last_name,
        first_name: c.first_name,
        status: c.status,
        status_title: STATUS_TITLES[c.status],
        days: daysBetween(c.status_since, now),
        owner_user_id: c.owner_user_id,
        owner_name: c.owner_name,
      }));
    return {
      stages,
      conversions,
      stuck_candidates: stuck,
      stuck_days: stuckDays,
      generated_at: ctx.state.now(),
      since: since ?? null,
      note: 'Цифры описывают, что уже случилось, и ничего не обещают.',
    };
  });

  router.get(`${P}/analytics/recruiters`, (ctx) => {
    ctx.requireAny('hiring.candidate.funnel');
    const since = ctx.query.get('since');
    const live = hiringStore(ctx.state).candidates.filter(
      (c) => !c.merged_into_id && (!since || c.created_at.slice(0, 10) >= since),
    );
    const rows = new Map<string, RecruiterLoadOut>();
    for (const c of live) {
      const key = c.owner_user_id ?? '';
      const row = rows.get(key) ?? {
        user_id: c.owner_user_id,
        user_name: c.owner_name,
        total: 0,
        in_work: 0,
        hired: 0,
        rejected: 0,
        hired_share: null,
        avg_days_to_hire: null,
      };
      row.total += 1;
      if (c.status === 'hired') row.hired += 1;
      else if (c.status === 'rejected') row.rejected += 1;
      else row.in_work += 1;
      row.hired_share = row.hired / row.total;
      rows.set(key, row);
    }
    const items = [...rows.values()];
    return { items, total: items.length, generated_at: ctx.state.now(), since: since ?? null };
  });
}

/** The stage a check is asked for, or the service's refusal. */
export function checkStage(value: unknown): CheckStage {
  if (value === 'application' || value === 'manual' || value === 'hire') return value;
  return fail(422, 'validation_error', 'Неизвестный этап сверки', {
    fields: { stage: 'Укажите этап сверки' },
  });
}
