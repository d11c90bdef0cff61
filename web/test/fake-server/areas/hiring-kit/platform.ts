// The fake hiring service's job-board routes: accounts and their two credential sets, key refresh,
// the exchange log, pulling applications, vacancies, publishing, statuses, bulk edits and the
// bulk-upload file. The fake never calls a job board; it answers as the service would.
// Decisions:
// - A stored secret is never kept or answered: the account records only that a set is stored and
//   its client id; answers carry `configured`, `token_alive` and the key's lifetime only.
// - Every exchange with the job board writes a log line (refresh, publish, status, poll).
// - The bulk edit touches placed ads only (drafts have nothing to change on the job board); an ad
//   whose future text equals another ad's in the same city gets an obstacle, because the job board
//   refuses the same text twice in one city. A preview changes nothing.
// - Pulling applications takes three on the first pull of an account (two new people, one repeat
//   of a person already in the funnel) and none afterwards.
import type { BulkEditRow, CredentialOut, KeyKind, VacancyOut } from '@/modules/hiring/api/platform';
import { conflict, fail, notFound, type RequestContext } from '../../core/http';
import { listResponse, paged } from '../../core/list';
import type { Router } from '../../core/router';
import { stamp } from '../../core/calendar';
import { check, optionalText, type Fields } from '../../core/forms';
import {
  accountWire,
  draftVacancy,
  hiringStore,
  newCandidate,
  PAGE,
  type AccountRecord,
  type HiringStore,
} from './store';

const P = '/api/v1/hiring';
const DAY_MS = 86_400_000;
const KIND_TITLES: Record<KeyKind, string> = { company: 'Ключ компании', employee: 'Ключ сотрудника' };

function account(store: HiringStore, id: string): AccountRecord {
  return store.accounts.find((a) => a.id === id) ?? notFound('Учётной записи площадки нет');
}

function kindOf(value: string | undefined): KeyKind {
  if (value === 'company' || value === 'employee') return value;
  return notFound('Такого набора доступов нет');
}

function log(
  ctx: RequestContext,
  accountId: string,
  kind: KeyKind | null,
  operation: string,
  http_status: number | null = 200,
) {
  hiringStore(ctx.state).exchange.unshift({
    id: ctx.state.nextId('ex'),
    account_id: accountId,
    kind,
    direction: 'out',
    operation,
    http_status,
    duration_ms: 120,
    error_code: null,
    payload: null,
    created_at: ctx.state.now(),
  });
}

function vacancy(store: HiringStore, id: string): VacancyOut {
  return store.vacancies.find((v) => v.id === id) ?? notFound('Вакансии нет');
}

export function platformRoutes(router: Router): void {
  router.get(`${P}/accounts`, (ctx) => {
    ctx.requireAny('hiring.avito.view', 'hiring.assistant.view');
    return listResponse(ctx.state, hiringStore(ctx.state).accounts.map(accountWire));
  });

  router.post(
    `${P}/accounts`,
    (ctx) => {
      ctx.requireAny('hiring.avito.manage_accounts');
      const store = hiringStore(ctx.state);
      const body = ctx.objectBody();
      const title = optionalText(body, 'title');
      const fields: Fields = {};
      if (!title) fields.title = 'Введите название';
      check(fields);
      const blank = (kind: KeyKind): CredentialOut => ({
        kind,
        kind_title: KIND_TITLES[kind],
        configured: false,
        token_alive: false,
        token_valid_until: null,
        refreshed_at: null,
        refresh_count: 0,
      });
      const record: AccountRecord = {
        id: ctx.state.nextId('acc'),
        title: title!,
        external_user_id: null,
        is_active: true,
        note: optionalText(body, 'note'),
        created_at: stamp(ctx.state),
        credentials: [blank('company'), blank('employee')],
        client_ids: {},
      };
      store.accounts.push(record);
      store.settings.push({
        account_id: record.id,
        account_title: record.title,
        mode: 'off',
        mode_title: 'Выключен',
        speech_mode: 'library',
        speech_mode_title: 'Только утверждённые фразы',
        pay_min_kopecks: null,
        pay_max_kopecks: null,
        confidence_threshold: 0.8,
        silence_after_human: true,
        changed_at: null,
        changed_by_user_id: null,
      });
      return accountWire(record);
    },
    { idempotent: true },
  );

  router.put(`${P}/accounts/:id/credentials/:kind`, (ctx) => {
    ctx.requireAny('hiring.avito.manage_accounts');
    const record = account(hiringStore(ctx.state), ctx.params.id!);
    const kind = kindOf(ctx.params.kind);
    const body = ctx.objectBody();
    const fields: Fields = {};
    const clientId = optionalText(body, 'client_id');
    if (!clientId) fields.client_id = 'Введите идентификатор доступа';
    if (typeof body.client_secret !== 'string' || body.client_secret === '')
      fields.client_secret = 'Введите секрет';
    check(fields);
    record.client_ids[kind] = clientId!;
    const set = record.credentials.find((c) => c.kind === kind)!;
    Object.assign(set, { configured: true, token_alive: false, token_valid_until: null });
    return accountWire(record);
  });

  router.post(`${P}/accounts/:id/credentials/:kind/refresh`, (ctx) => {
    ctx.requireAny('hiring.avito.manage_accounts');
    const record = account(hiringStore(ctx.state), ctx.params.id!);
    const kind = kindOf(ctx.params.kind);
    const set = record.credentials.find((c) => c.kind === kind)!;
    if (!set.configured) conflict('Ключ выдаётся по набору доступов, а набора нет');
    const until = new Date(Date.now() + DAY_MS).toISOString();
    Object.assign(set, {
      token_alive: true,
      token_valid_until: until,
      refreshed_at: ctx.state.now(),
      refresh_count: (set.refresh_count ?? 0) + 1,
    });
    log(ctx, record.id, kind, 'token');
    return { kind, kind_title: set.kind_title, token_valid_until: until, refresh_count: set.refresh_count };
  });

  router.get(`${P}/accounts/:id/exchange-log`, (ctx) => {
    ctx.requireAny('hiring.avito.view');
    const store = hiringStore(ctx.state);
    const record = account(store, ctx.params.id!);
    return paged(
      ctx.state,
      store.exchange.filter((e) => e.account_id === record.id),
      ctx.query,
      PAGE,
    );
  });

  router.post(`${P}/accounts/:id/applications/poll`, (ctx) => {
    ctx.requireAny('hiring.avito.view');
    ctx.requireAny('hiring.candidate.edit');
    const store = hiringStore(ctx.state);
    const record = account(store, ctx.params.id!);
    if (!accountWire(record).can_publish) conflict('У записи нет доступов к площадке');
    log(ctx, record.id, 'company', 'applications.list');
    const already = store.exchange.filter(
      (e) => e.account_id === record.id && e.operation === 'applications.poll',
    ).length;
    log(ctx, record.id, 'company', 'applications.poll');
    if (already > 0) return { fetched: 0, candidates_created: 0, repeat_applications: 0, candidate_ids: [] };
    const now = stamp(ctx.state);
    const made: string[] = [];
    for (const [last, first, phone] of [
      ['Гришин', 'Вадим', '79120091001'],
      ['Ершов', 'Матвей', '79120091002'],
    ] as const) {
      const id = ctx.state.nextId('cand');
      const card = newCandidate(id, now, {
        last_name: last,
        first_name: first,
        phone_normalized: phone,
        phone_raw: `8${phone.slice(1)}`,
        first_seen_at: now,
        account_id: record.id,
      });
      store.candidates.unshift(card);
      made.push(id);
    }
    return { fetched: 3, candidates_created: 2, repeat_applications: 1, candidate_ids: made };
  });

  router.get(`${P}/vacancies`, (ctx) => {
    ctx.requireAny('hiring.avito.view');
    const acc = ctx.query.get('account_id');
    const state = ctx.query.get('state');
    return listResponse(
      ctx.state,
      hiringStore(ctx.state).vacancies.filter(
        (v) => (!acc || v.account_id === acc) && (!state || v.state === state),
      ),
    );
  });

  router.post(
    `${P}/vacancies`,
    (ctx) => {
      ctx.requireAny('hiring.avito.publish');
      const store = hiringStore(ctx.state);
      const body = ctx.objectBody();
      const fields: Fields = {};
      const title = optionalText(body, 'title');
      const text = optionalText(body, 'body');
      const city = optionalText(body, 'city');
      if (!title) fields.title = 'Введите название';
      if (!text) fields.body = 'Введите текст объявления';
      if (!city) fields.city = 'Укажите город';
      const acc = account(store, String(body.account_id ?? ''));
      check(fields);
      const workplace = optionalText(body, 'workplace');
      const twin = store.vacancies.find(
        (v) =>
          v.city.toLocaleLowerCase('ru') === city!.toLocaleLowerCase('ru') &&
          v.body === text &&
          v.state !== 'archived',
      );
      if (twin)
        fail(409, 'duplicate_ad', `Такой же текст уже стоит в городе ${city}`, {
          hint: `Объявление «${twin.title}» под записью «${account(store, twin.account_id).title}»`,
          next_action: 'Измените текст или укажите место работы',
        });
      const v = draftVacancy({
        id: ctx.state.nextId('vac'),
        account_id: acc.id,
        title: title!,
        body: text!,
        city: city!,
        region: optionalText(body, 'region'),
        workplace,
        key_kind: body.key_kind === 'company' ? 'company' : 'employee',
        created_at: stamp(ctx.state),
      });
      store.vacancies.unshift(v);
      return v;
    },
    { idempotent: true },
  );

  router.post(
    `${P}/vacancies/bulk-edit`,
    (ctx) => {
      ctx.requireAny('hiring.avito.publish');
      const store = hiringStore(ctx.state);
      const body = ctx.objectBody();
      const acc = account(store, String(body.account_id ?? ''));
      const ids = Array.isArray(body.vacancy_ids) ? (body.vacancy_ids as unknown[]) : null;
      const city = optionalText(body, 'city');
      const find = optionalText(body, 'find');
      const replace = typeof body.replace === 'string' ? body.replace : '';
      const title = optionalText(body, 'title');
      const workplace = optionalText(body, 'workplace');
      const wholeBody = optionalText(body, 'body');
      const apply = body.apply === true;
      const chosen = store.vacancies.filter(
        (v) =>
          v.account_id === acc.id &&
          v.state === 'published' &&
          (!ids || ids.includes(v.id)) &&
          (!city || v.city.toLocaleLowerCase('ru') === city.toLocaleLowerCase('ru')),
      );
      const future = new Map<string, string>();
      for (const v of chosen)
        future.set(v.id, wholeBody ?? (find ? v.body.split(find).join(replace) : v.body));
      const items: BulkEditRow[] = chosen.map((v) => {
        const станет = future.get(v.id)!;
        const меняется =
          станет !== v.body ||
          (title !== null && title !== v.title) ||
          (workplace !== null && workplace !== v.workplace);
        const twin = store.vacancies.find(
          (o) =>
            o.id !== v.id &&
            o.city === v.city &&
            (future.get(o.id) ?? o.body) === станет &&
            o.state !== 'archived',
        );
        return {
          id: v.id,
          title: v.title,
          city: v.city,
          state: v.state,
          было: v.body,
          станет,
          меняется,
          помеха: меняется && twin ? `Такой же текст уже стоит в городе ${v.city}: «${twin.title}»` : null,
          применено: false,
        };
      });
      if (apply) {
        for (const row of items) {
          if (!row.меняется || row.помеха) continue;
          const v = vacancy(store, row.id);
          v.body = row.станет;
          if (title) v.title = title;
          if (workplace) v.workplace = workplace;
          row.применено = true;
          log(ctx, acc.id, v.key_kind, 'vacancy.edit');
        }
      }
      return {
        items,
        total: items.length,
        меняется: items.filter((r) => r.меняется && !r.помеха).length,
        с_помехой: items.filter((r) => r.помеха).length,
        применено: items.filter((r) => r.применено).length,
        применяли: apply,
      };
    },
    { idempotent: true },
  );

  router.post(
    `${P}/vacancies/bulk-uploads`,
    (ctx) => {
      ctx.requireAny('hiring.avito.publish');
      const store = hiringStore(ctx.state);
      const acc = account(store, ctx.query.get('account_id') ?? '');
      const upload = {
        id: ctx.state.nextId('upl'),
        account_id: acc.id,
        state: 'built',
        feed_url: `https://zarn.example/feeds/${acc.id}/vacancies.xml`,
        vacancy_count: store.vacancies.filter((v) => v.account_id === acc.id && v.state === 'draft').length,
        requested_at: null,
        report: null,
      };
      store.uploads.unshift(upload);
      return upload;
    },
    { idempotent: true },
  );

  router.post(`${P}/vacancies/bulk-uploads/:id/request`, (ctx) => {
    ctx.requireAny('hiring.avito.publish');
    const upload =
      hiringStore(ctx.state).uploads.find((u) => u.id === ctx.params.id) ?? notFound('Файла выгрузки нет');
    upload.requested_at = ctx.state.now();
    upload.state = 'requested';
    return {
      id: upload.id,
      state: upload.state,
      requested_at: upload.requested_at,
      accepted: upload.vacancy_count,
      rejected: 0,
      report: { items: [] },
    };
  });

  router.post(
    `${P}/vacancies/:id/publish`,
    (ctx) => {
      ctx.requireAny('hiring.avito.publish');
      const store = hiringStore(ctx.state);
      const v = vacancy(store, ctx.params.id!);
      if (v.state !== 'draft') conflict('Размещать можно только черновик');
      Object.assign(v, {
        state: 'publishing',
        state_title: 'Отправляется',
        external_id: `33${v.id.replace(/\D/g, '')}`,
      });
      log(ctx, v.account_id, v.key_kind, 'vacancy.publish');
      return v;
    },
    { idempotent: true },
  );

  router.post(`${P}/vacancies/:id/refresh-status`, (ctx) => {
    ctx.requireAny('hiring.avito.publish');
    const v = vacancy(hiringStore(ctx.state), ctx.params.id!);
    if (!v.external_id) conflict('У объявления ещё нет номера на площадке');
    if (v.state === 'publishing')
      Object.assign(v, {
        state: 'published',
        state_title: 'Размещена',
        moderation_status: 'approved',
        moderation_status_title: 'Одобрено',
        published_at: ctx.state.now(),
      });
    log(ctx, v.account_id, v.key_kind, 'vacancy.status');
    return v;
  });
}
