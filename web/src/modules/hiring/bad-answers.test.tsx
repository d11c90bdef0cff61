// The section's main screens over answers one server version off: the candidates list, the
// candidate card and the conversation card, each drawn from a fixed sample with one field spoiled
// per row of a table (dropped, null, of another kind, a float or an over-large kopeck amount, an
// unknown code, an absent list). The screen stays up, no "undefined", "null" or "NaN" reaches the
// page, the marker stands where the bad field was, and the record beside it reads as usual. Names
// from the server stay in their own box: an override in a surname ends with the surname, a very
// long patronymic wraps.
import { screen, waitFor, within } from '@testing-library/react';
import { useParams } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kopecks } from '@/shared/api/types';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { CandidateDetail } from './card/CandidateCard';
import { DialogDetail } from './card/DialogCard';
import { ТЕКСТ_СТЁРТ } from './card/dialog-rules';
import { HiringSection } from './HiringSection';
import { hiringServer, RECRUITER } from './test-kit';
import { assistantSettings, candidateOut, dialogMessage, dialogRow } from './test-records';

/* eslint-disable @typescript-eslint/no-explicit-any -- a spoiled answer is, by design, not its type */
type Spoil = (answer: any) => void;
type Check = () => unknown;

const BEYOND = 2 ** 53 + 2;
const RLO = '\u202E';
const FSI = '\u2068';
const PDI = '\u2069';

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.unstubAllGlobals());

function spoiled<T>(good: () => T, spoil: Spoil): T {
  const answer = structuredClone(good());
  spoil(answer);
  return answer;
}

/** What no screen may ever print. */
function noRawText() {
  expect(document.body.textContent).not.toMatch(/undefined|null|NaN/);
}

const markers = (field?: string, inside: ParentNode = document) =>
  Array.from(
    inside.querySelectorAll<HTMLElement>(field ? `[data-unreadable="${field}"]` : '[data-unreadable]'),
  );

/** A marker for `field` stands (in `inside`), naming `record` in its tooltip when given. */
function marked(field: string, record?: string, inside: ParentNode = document) {
  const found = markers(field, inside);
  expect(found.length, `a marker for «${field}»`).toBeGreaterThan(0);
  if (record) expect(found.some((m) => m.title.includes(record))).toBe(true);
}

describe('the candidates list', () => {
  const row = (n: number) => ({
    id: `c${n}`,
    display_name: `Кандидат ${n}`,
    status: 'new',
    phone_normalized: '79120001122',
    city: 'Пермь',
    region: null,
    owner_user_id: null,
    owner_name: null,
    blacklist_result: null,
    employee_id: null,
    first_seen_at: null,
    created_at: '2026-08-01T10:00:00Z',
  });
  const answer = () => list([row(1), row(2)]);
  const first = () => screen.getByRole('link', { name: /Кандидат 1/ });
  const open = (body: unknown) => {
    signIn(['hiring.candidate.view'], RECRUITER);
    hiringServer({ 'GET /candidates': () => body, 'GET /duplicates': () => list([]) });
    renderAt('/hiring/candidates', <HiringSection />);
  };

  it.each<[string, Spoil, Check]>([
    ['a dropped name', (a) => delete a.items[0].display_name, () => marked('display_name', 'c1')],
    ['a null name', (a) => (a.items[0].display_name = null), () => marked('display_name', 'c1')],
    ['a name as a number', (a) => (a.items[0].display_name = 7), () => marked('display_name', 'c1')],
    [
      'an unknown stage, shown by its code in grey',
      (a) => (a.items[0].status = 'on_hold'),
      () => {
        const badge = within(first()).getByText('on_hold');
        expect(badge.closest('[data-этап]')).toHaveAttribute('data-этап', 'on_hold');
      },
    ],
    ['a null stage', (a) => (a.items[0].status = null), () => marked('status', undefined, first())],
    ['a city as a number', (a) => (a.items[0].city = 59), () => marked('city', 'c1')],
    [
      'a phone as a record',
      (a) => (a.items[0].phone_normalized = { n: 1 }),
      () => marked('phone_normalized', 'c1'),
    ],
    [
      'an unknown check result',
      (a) => (a.items[0].blacklist_result = 'maybe'),
      () => expect(first()).toHaveTextContent('Пермь · +7 912 000-11-22'),
    ],
    ['a row without an id', (a) => delete a.items[0].id, () => marked('id')],
    ['a row that is null', (a) => (a.items[0] = null), () => expect(markers()).toHaveLength(1)],
    [
      'a total as text',
      (a) => (a.total = '2'),
      () => expect(screen.getByRole('heading', { name: 'Кандидаты · не читается' })).toBeInTheDocument(),
    ],
    [
      'a total as a fraction',
      (a) => (a.total = 2.5),
      () => expect(screen.getByRole('heading', { name: 'Кандидаты · не читается' })).toBeInTheDocument(),
    ],
    ['a slice time as a number', (a) => (a.generated_at = 5), () => expect(first()).toBeInTheDocument()],
    [
      'an override in the surname, which ends with the surname',
      (a) => (a.items[0].display_name = `Иванов${RLO} Пётр`),
      () =>
        expect(screen.getByRole('link', { name: /Пётр/ }).textContent).toContain(
          `${FSI}Иванов${RLO}${PDI} Пётр`,
        ),
    ],
  ])('%s fails only its own row', async (_name, spoil, check) => {
    open(spoiled(answer, spoil));
    await screen.findByRole('link', { name: /Кандидат 2/ });
    check();
    noRawText();
  });

  it('reads an answer without its list as an empty funnel', async () => {
    open(spoiled(answer, (a) => delete a.items));
    expect(await screen.findByText('В воронке пока никого нет')).toBeInTheDocument();
    noRawText();
  });
});

describe('the candidate card', () => {
  const good = () => ({
    ...candidateOut({
      middle_name: 'Петрович',
      city: 'Пермь',
      qualification: {
        vahta_ready: true,
        vahta_length_days: 30,
        pay_expectation_kopecks: kopecks(6_000_000),
      },
    }),
    tags: ['вахта'],
    notes: [{ id: 'n1', body: 'Перезвонить в среду', created_at: '2026-08-02T09:00:00Z' }],
    extra_contacts: [],
    applications: [
      {
        id: 'a1',
        account_id: null,
        external_id: 'x',
        external_chat_id: null,
        vacancy_external_id: null,
        kind: null,
        is_repeat: false,
        received_at: null,
        created_at: '2026-08-01T09:00:00Z',
      },
    ],
  });
  const history = () =>
    list([
      {
        id: 'h1',
        status_from: 'new',
        status_to: 'approved',
        reason: null,
        created_at: '2026-08-03T09:00:00Z',
      },
    ]);
  const nameRow = () => screen.getByText('Фамилия, имя, отчество').parentElement!;
  const open = (card: unknown, tab?: string, historyAnswer: unknown = history()) => {
    signIn(['hiring.candidate.view'], RECRUITER);
    hiringServer({
      'GET /candidates/:id': () => card,
      'GET /candidates/:id/status-history': () => historyAnswer,
    });
    renderAt(
      '/hiring/candidates/r/c1',
      <CandidateDetail
        route={{
          view: 'candidates',
          rowId: 'c1',
          search: { filters: {}, panels: [], ...(tab ? { tab } : {}) },
        }}
      />,
    );
  };

  it.each<[string, Spoil, Check]>([
    ['a surname as a number', (a) => (a.last_name = 5), () => marked('last_name', 'c1', nameRow())],
    [
      'an override in the surname, which ends with the surname',
      (a) => (a.last_name = `Гончаров${RLO}`),
      () => expect(nameRow().textContent).toContain(`${FSI}Гончаров${RLO}${PDI} Игорь Петрович`),
    ],
    [
      'an unknown stage, shown by its code',
      (a) => (a.status = 'on_hold'),
      () => expect(document.querySelector('[data-этап="on_hold"]')).toHaveTextContent('on_hold'),
    ],
    ['a null stage', (a) => (a.status = null), () => marked('status')],
    [
      'an unknown check result, shown by its code',
      (a) => (a.blacklist_result = 'maybe'),
      () => expect(document.querySelector('[data-сверка="maybe"]')).toHaveTextContent('maybe'),
    ],
    ['a city as a number', (a) => (a.city = 59), () => marked('city', 'c1')],
    ['a birth date as a number', (a) => (a.birth_date = 19_900_101), () => marked('birth_date', 'c1')],
    ['a first response time as a number', (a) => (a.first_seen_at = 5), () => marked('first_seen_at', 'c1')],
    ['a qualification that is text', (a) => (a.qualification = 'да'), () => marked('', 'c1')],
    [
      'days of the shift as text',
      (a) => (a.qualification.vahta_length_days = '30'),
      () => marked('vahta_length_days', 'c1'),
    ],
    [
      'a fractional pay expectation',
      (a) => (a.qualification.pay_expectation_kopecks = 1500.5),
      () => marked('pay_expectation_kopecks', 'c1'),
    ],
    [
      'a pay expectation beyond 2^53',
      (a) => (a.qualification.pay_expectation_kopecks = BEYOND),
      () => marked('pay_expectation_kopecks', 'c1'),
    ],
    [
      'a tag that is a number',
      (a) => a.tags.push(5),
      () => {
        marked('tags');
        expect(screen.getByText('вахта')).toBeInTheDocument();
      },
    ],
    ['a note without its words', (a) => (a.notes[0].body = null), () => marked('body', 'n1')],
    [
      'no notes at all',
      (a) => delete a.notes,
      () => expect(screen.queryByText('Перезвонить в среду')).not.toBeInTheDocument(),
    ],
    [
      'a contact of no kind',
      (a) => (a.extra_contacts = [{ kind: null, value: 'tg: @igor' }]),
      () => expect(screen.getByText('Ещё связь: не читается')).toBeInTheDocument(),
    ],
  ])('%s fails only its own field', async (_name, spoil, check) => {
    open(spoiled(good, spoil));
    await screen.findByText('Кто он');
    // The rest of the card reads as usual.
    expect(screen.getByText('Метки')).toBeInTheDocument();
    expect(screen.getByText('+7 912 000-22-33')).toBeInTheDocument();
    check();
    noRawText();
  });

  it('wraps a very long patronymic inside the card', async () => {
    const long = 'а'.repeat(5000);
    open(spoiled(good, (a) => (a.middle_name = long)));
    await screen.findByText('Кто он');
    const holder = within(nameRow()).getByText((_, el) =>
      [...(el?.childNodes ?? [])].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent!.includes(long)),
    );
    expect(holder.className).toContain('[overflow-wrap:anywhere]');
    expect(holder.className).toContain('[unicode-bidi:isolate]');
  });

  it.each<[string, Spoil, Check]>([
    [
      'an application whose repeat flag is null',
      (a) => (a.applications[0].is_repeat = null),
      () => marked('is_repeat', 'a1'),
    ],
    [
      'an application that is null beside a sound one',
      (a) => a.applications.unshift(null),
      () => {
        expect(markers()).toHaveLength(1);
        expect(screen.getByText('Первый отклик')).toBeInTheDocument();
      },
    ],
  ])('applications: %s', async (_name, spoil, check) => {
    open(spoiled(good, spoil), 'applications');
    await screen.findByText(/^Откликов: \d+\./);
    check();
    noRawText();
  });

  it.each<[string, Spoil, Check]>([
    [
      'an entry whose moment is a number',
      (a) => (a.items[0].created_at = 5),
      () => marked('created_at', 'h1'),
    ],
    [
      'an unknown stage, named by its code',
      (a) => (a.items[0].status_to = 'on_hold'),
      () => expect(screen.getByRole('listitem')).toHaveTextContent('Новый → on_hold'),
    ],
    ['a stage that is null', (a) => (a.items[0].status_to = null), () => marked('status_to', 'h1')],
    ['a reason as a number', (a) => (a.items[0].reason = 3), () => marked('reason', 'h1')],
  ])('history: %s', async (_name, spoil, check) => {
    open(good(), 'history', spoiled(history, spoil));
    await screen.findByRole('listitem');
    check();
    noRawText();
  });
});

describe('the conversation card', () => {
  const good = () => ({
    диалог: dialogRow(),
    сообщения: [
      dialogMessage(),
      dialogMessage({
        id: 'm2',
        seq: 2,
        author_kind: 'operator',
        author_title: 'Рекрутёр',
        author_name: 'Морозова Ирина',
        текст: 'Перезвоню сегодня',
      }),
    ],
    поля: [
      {
        id: 'f1',
        field_code: 'vahta_ready',
        value_text: 'да',
        source: 'assistant',
        source_title: 'Помощник',
        confidence: '0.9',
        set_by_user_id: null,
        set_by_name: null,
        message_id: 'm1',
        created_at: '2026-08-14T10:05:00Z',
      },
    ],
    передачи: [
      {
        id: 'h1',
        reason_code: 'pay',
        reason_title: 'Вопрос об оплате',
        detail: null,
        notified_at: null,
        resolved_at: null,
        created_at: '2026-08-14T10:06:00Z',
      },
    ],
  });
  function Card() {
    const { rowId } = useParams();
    return <DialogDetail route={{ view: 'dialogs', ...(rowId ? { rowId } : {}), search: parseSearch('') }} />;
  }
  const open = (log: unknown) => {
    signIn(['hiring.assistant.view', 'hiring.candidate.view'], RECRUITER);
    hiringServer({
      'GET /dialogs/:id': () => log,
      'GET /assistant/settings': () => list([assistantSettings()]),
      'GET /assistant/script': () => list([]),
    });
    renderAt('/hiring/dialogs/r/dlg-1', <Card />);
  };
  const message = (id: string) => document.querySelector<HTMLElement>(`[data-сообщение="${id}"]`)!;

  it.each<[string, Spoil, Check]>([
    [
      'a text as a number, never told as erased',
      (a) => (a.сообщения[0].текст = 5),
      () => {
        marked('текст', 'm1', message('m1'));
        expect(screen.queryByText(ТЕКСТ_СТЁРТ)).not.toBeInTheDocument();
      },
    ],
    [
      'an author without a title',
      (a) => (a.сообщения[0].author_title = null),
      () => marked('author_title', 'm1'),
    ],
    [
      'an operator name as a number',
      (a) => (a.сообщения[1].author_name = 9),
      () => marked('author_name', 'm2'),
    ],
    [
      'a message time as a number',
      (a) => (a.сообщения[0].created_at = 5),
      () => expect(message('m1')).toHaveTextContent('Здравствуйте'),
    ],
    [
      'an unknown state without its title, shown by its code',
      (a) => Object.assign(a.сообщения[1], { state: 'queued', state_title: null }),
      () => expect(within(message('m2')).getByText('queued')).toBeInTheDocument(),
    ],
    [
      'a message that is null',
      (a) => (a.сообщения[0] = null),
      () => expect(markers('', screen.getByRole('list', { name: 'Лента переписки' }))).toHaveLength(1),
    ],
    ['a found value as a number', (a) => (a.поля[0].value_text = 5), () => marked('value_text', 'f1')],
    ['a confidence as a record', (a) => (a.поля[0].confidence = { p: 1 }), () => marked('confidence', 'f1')],
    [
      'a hand-over without its reason',
      (a) => (a.передачи[0].reason_title = null),
      () => marked('reason_title', 'h1'),
    ],
    [
      'a hand-over moment as a number',
      (a) => (a.передачи[0].created_at = 5),
      () => expect(screen.getByText('время передачи не записано')).toBeInTheDocument(),
    ],
    [
      'no found values at all',
      (a) => delete a.поля,
      () => expect(screen.getByText(/^Пока ничего/)).toBeInTheDocument(),
    ],
    [
      'an account without its title',
      (a) => (a.диалог.account_title = null),
      () => expect(screen.getByText(/^— · чат u2i-1000$/)).toBeInTheDocument(),
    ],
    [
      'an unknown status without its title, shown by its code',
      (a) => Object.assign(a.диалог, { status: 'archived', status_title: null }),
      () => expect(document.querySelector('[data-состояние="archived"]')).toHaveTextContent('archived'),
    ],
  ])('%s fails only its own part', async (_name, spoil, check) => {
    open(spoiled(good, spoil));
    await screen.findByText('Перезвоню сегодня');
    expect(screen.getByLabelText('Написать соискателю')).toBeInTheDocument();
    check();
    noRawText();
  });

  it.each<[string, Spoil, Check]>([
    ['a log without its conversation', (a) => delete a.диалог, () => marked('', 'dlg-1')],
    [
      'a log without its messages',
      (a) => delete a.сообщения,
      () => expect(screen.getByText(/^Сообщений пока нет/)).toBeInTheDocument(),
    ],
  ])('%s keeps the card up', async (_name, spoil, check) => {
    open(spoiled(good, spoil));
    await waitFor(check);
    noRawText();
  });
});
