// The section's writes side by side, one table each: two presses in a row send one request with
// the form's key; a panel closed while its write travels, opened again, refuses a press and then
// says what became of it; and every form that sends a body shows each text of a 422 under its own
// field, once.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import { deferred, list } from '@test/unit/answers';
import type { Routes } from '@test/unit/fetch';
import { choose, named, typeInto } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { CandidateDetail } from './card/CandidateCard';
import { DialogDetail } from './card/DialogCard';
import { EraseDialog } from './card/EraseDialog';
import { VacanciesTab } from './card/VacanciesTab';
import { AssistantSettingsPanel } from './panels/AssistantSettingsPanel';
import { BulkEditPanel } from './panels/BulkEditPanel';
import { CandidateStatusPanel } from './panels/CandidateStatusPanel';
import { CredentialsPanel } from './panels/CredentialsPanel';
import { DraftDecisionPanel } from './panels/DraftDecisionPanel';
import { LiftEntryPanel } from './panels/LiftEntryPanel';
import { NewAccountPanel } from './panels/NewAccountPanel';
import { NewCandidatePanel } from './panels/NewCandidatePanel';
import { NewEntryPanel } from './panels/NewEntryPanel';
import { NewImportPanel } from './panels/NewImportPanel';
import { NewPhrasePanel } from './panels/NewPhrasePanel';
import { NewVacancyPanel } from './panels/NewVacancyPanel';
import { NotePanel } from './panels/NotePanel';
import { TagsPanel } from './panels/TagsPanel';
import { hiringServer, RECRUITER } from './test-kit';
import {
  accountOut,
  assistantSettings,
  blacklistDraftOut,
  blacklistEntryOut,
  candidateOut,
  credentialOut,
  dialogMessage,
  dialogRow,
  libraryEntry,
  vacancyOut,
} from './test-records';
import { LibraryView } from './views/LibraryView';

afterEach(() => vi.unstubAllGlobals());

const field = (label: string) => () => screen.getByLabelText(named(label));
const select = (label: string) => () => screen.getByRole('combobox', { name: named(label) });
const button = (name: string | RegExp) => screen.getByRole('button', { name });

// ── The records the forms act on ─────────────────────────────────────────────────────────────

const CANDIDATE = { ...candidateOut({ application_file_id: 'f-1' }), tags: [] };
const ENTRY = blacklistEntryOut();
const DRAFT = blacklistDraftOut({ raw_text: 'Карпов Семён не вышел на смену' });
const ALIVE = { configured: true, token_alive: true, token_valid_until: '2026-08-15T10:00:00Z' };
const ACCOUNT = accountOut({
  credentials: [credentialOut('company', ALIVE), credentialOut('employee', ALIVE)],
  can_message: true,
  can_publish: true,
});
const SETTINGS = assistantSettings();

const SCRIPT = [
  {
    code: 'vahta',
    order_no: 2,
    title: 'Готовность к вахте',
    slot_code: null,
    is_required: true,
    skip_if_known: false,
    is_active: true,
  },
];

const DIALOG = (paused = false) => ({
  диалог: dialogRow({ current_step_code: 'vahta', на_паузе: paused, ждут_подтверждения: paused ? 0 : 1 }),
  сообщения: [
    dialogMessage(),
    ...(paused
      ? []
      : [
          dialogMessage({
            id: 'p1',
            author_kind: 'assistant',
            author_title: 'Помощник',
            state: 'proposed',
            state_title: 'Предложено',
            текст: 'Вахта 60/30.',
            сторож: { прошло: true, замечания: [] },
          }),
        ]),
  ],
  поля: [],
  передачи: [],
});

const PHRASE = libraryEntry();

const VACANCY = vacancyOut('v-1', { title: 'Охранник' });

const DUPLICATE = {
  id: 'd1',
  left: { id: 'c1', display_name: 'Тарасов Антон Васильевич', status: 'new' },
  right: { id: 'c2', display_name: 'Тарасов Антон', status: 'new' },
  score: 0.8,
  signals: ['фамилия'],
  status: 'pending',
};

// ── The writes ───────────────────────────────────────────────────────────────────────────────

const CANDIDATE_EDIT = ['hiring.candidate.view', 'hiring.candidate.edit'];
const BLACKLIST_REVIEW = ['hiring.blacklist.review', 'hiring.blacklist.edit'];
const AVITO = ['hiring.avito.view', 'hiring.avito.publish', 'hiring.avito.manage_accounts'];
const ASSISTANT = ['hiring.assistant.view', 'hiring.assistant.operate', 'hiring.assistant.configure'];

interface Write {
  name: string;
  rights: string[];
  /** What the screen reads; the write itself is answered by each test. */
  reads: Routes;
  /** The write, as "METHOD /path" of the service. */
  write: string;
  ui: () => ReactNode;
  path?: string;
  /** Fills the form validly; resolves once it can be pressed. */
  fill?: () => Promise<void>;
  /** The control that sends. */
  sender: () => HTMLElement;
  /** The body's fields, each with the element its server text must stand under. */
  fields?: Record<string, () => HTMLElement>;
  /** Whether it is a creating or deciding write, carrying the form's key. */
  keyed: boolean;
  /** Whether the form keeps its press under the record's identity. */
  remembers?: boolean;
}

const WRITES: Write[] = [
  {
    name: 'a new candidate',
    rights: CANDIDATE_EDIT,
    reads: {},
    write: 'POST /candidates',
    ui: () => <NewCandidatePanel onClose={() => undefined} />,
    fill: async () => typeInto('Фамилия', 'Осипов'),
    sender: () => button('Завести кандидата'),
    fields: {
      last_name: field('Фамилия'),
      first_name: field('Имя'),
      middle_name: field('Отчество'),
      phone: field('Телефон'),
      city: field('Город'),
      region: field('Регион'),
      birth_date: field('Дата рождения'),
      guard_license_no: field('Удостоверение охранника'),
    },
    keyed: true,
  },
  {
    name: 'a stage',
    rights: CANDIDATE_EDIT,
    reads: { 'GET /candidates/:id': () => CANDIDATE },
    write: 'POST /candidates/:id/status',
    ui: () => <CandidateStatusPanel candidateId="c1" onClose={() => undefined} />,
    fill: async () => {
      await screen.findByText(/сейчас «Согласован»/);
      await choose('Новый этап', 'Не согласован');
      await choose('Причина отказа', 'Не выходит на связь');
    },
    sender: () => button('Сменить этап'),
    fields: {
      status: select('Новый этап'),
      rejection_reason: select('Причина отказа'),
      reason: field('Пояснение'),
    },
    keyed: true,
    remembers: true,
  },
  {
    name: 'a note',
    rights: CANDIDATE_EDIT,
    reads: {},
    write: 'POST /candidates/:id/notes',
    ui: () => <NotePanel candidateId="c1" onClose={() => undefined} />,
    fill: async () => typeInto('Заметка', 'готов с 10 числа'),
    sender: () => button('Добавить заметку'),
    fields: { body: field('Заметка') },
    keyed: true,
    remembers: true,
  },
  {
    name: 'tags',
    rights: CANDIDATE_EDIT,
    reads: { 'GET /candidates/:id': () => CANDIDATE },
    write: 'POST /candidates/:id/tags',
    ui: () => <TagsPanel candidateId="c1" onClose={() => undefined} />,
    fill: async () => typeInto('Добавить метки', 'Пермь'),
    sender: () => button('Добавить'),
    fields: { tags: field('Добавить метки') },
    keyed: true,
    remembers: true,
  },
  {
    name: 'a duplicate verdict',
    rights: ['hiring.candidate.view', 'hiring.candidate.manage'],
    reads: { 'GET /duplicates': () => list([DUPLICATE]) },
    write: 'POST /duplicates/:id/decide',
    ui: () => <CandidateDetail route={{ view: 'candidates', search: { filters: {}, panels: [] } }} />,
    fill: async () => void (await screen.findByRole('button', { name: 'Это один человек' })),
    sender: () => button('Это один человек'),
    keyed: true,
  },
  {
    name: 'the promotion',
    rights: [...CANDIDATE_EDIT, 'hiring.candidate.promote', 'core.dictionary.view'],
    reads: {
      'GET /candidates/:id': () => CANDIDATE,
      'GET /api/v1/employment-types': () =>
        list([{ id: 'et-1', code: 'staff', title: 'Штатные', is_active: true }]),
    },
    write: 'POST /candidates/:id/promote',
    ui: () => (
      <CandidateDetail
        route={{ view: 'candidates', rowId: 'c1', search: { filters: {}, panels: [], tab: 'hiring' } }}
      />
    ),
    path: '/hiring/candidates/r/c1?tab=hiring',
    fill: async () => {
      fireEvent.click(await screen.findByRole('button', { name: 'Оформить сотрудником' }));
      await screen.findByRole('dialog');
      await waitFor(() => expect(select('Тип оформления')()).toBeEnabled());
    },
    sender: () => button('Оформить'),
    fields: {
      hired_at: field('Дата приёма'),
      employment_type_id: select('Тип оформления'),
      hr_confirmation: field('Подтверждение кадров'),
    },
    keyed: true,
  },
  {
    name: 'a blacklist entry',
    rights: ['hiring.blacklist.edit'],
    reads: {},
    write: 'POST /blacklist',
    ui: () => <NewEntryPanel candidateId="new" onClose={() => undefined} />,
    fill: async () => {
      typeInto('Фамилия', 'Карпов');
      typeInto('Правовое основание', 'Приказ № 3');
      await choose('Причина', 'Невыход');
    },
    sender: () => button('Внести в чёрный список'),
    fields: {
      last_name: field('Фамилия'),
      first_name: field('Имя'),
      middle_name: field('Отчество'),
      birth_date: field('Дата рождения'),
      phone: field('Телефон'),
      passport_series: field('Серия паспорта'),
      passport_number: field('Номер паспорта'),
      guard_license_no: field('Удостоверение частного охранника'),
      region: field('Регион'),
      reason: select('Причина'),
      reason_note: field('Уточнение причины'),
      legal_basis: field('Правовое основание'),
      retention_until: field('Срок хранения'),
    },
    keyed: true,
  },
  {
    name: 'a blacklist entry filled from a candidate',
    rights: ['hiring.blacklist.edit'],
    reads: { 'GET /candidates/:id': () => CANDIDATE },
    write: 'POST /blacklist',
    ui: () => <NewEntryPanel candidateId="c1" onClose={() => undefined} />,
    fill: async () => {
      await screen.findByDisplayValue('Гончаров');
      typeInto('Правовое основание', 'Приказ № 3');
      await choose('Причина', 'Невыход');
    },
    sender: () => button('Внести в чёрный список'),
    keyed: true,
    remembers: true,
  },
  {
    name: 'a lift',
    rights: ['hiring.blacklist.manage'],
    reads: { 'GET /blacklist/:id': () => ENTRY },
    write: 'POST /blacklist/:id/lift',
    ui: () => <LiftEntryPanel entryId="bl-1" onClose={() => undefined} />,
    fill: async () => {
      await screen.findByText('Действует');
      typeInto('Причина снятия', 'долг погашен');
    },
    sender: () => button('Снять запись'),
    fields: { reason: field('Причина снятия') },
    keyed: true,
    remembers: true,
  },
  {
    name: 'an erasure',
    rights: ['hiring.blacklist.manage'],
    reads: {},
    write: 'POST /blacklist/:id/erasure',
    ui: () => <EraseDialog entry={ENTRY} />,
    path: '/hiring/blacklist/r/bl-1',
    fill: async () => {
      fireEvent.click(button('Уничтожить'));
      await screen.findByRole('dialog');
      typeInto('Основание уничтожения', 'заявление человека');
    },
    sender: () => within(screen.getByRole('dialog')).getByRole('button', { name: 'Уничтожить' }),
    fields: { reason: field('Основание уничтожения') },
    keyed: true,
  },
  {
    name: 'a messenger export',
    rights: BLACKLIST_REVIEW,
    reads: {},
    write: 'POST /blacklist/imports',
    ui: () => <NewImportPanel onClose={() => undefined} />,
    fill: async () => {
      await choose('Группа мессенджера', 'Нарушители');
      typeInto('Текст выгрузки', '[12.08.2026 10:15] Иван: Карпов не вышел');
    },
    sender: () => button('Принять и разобрать'),
    fields: { group_kind: select('Группа мессенджера'), text: field('Текст выгрузки') },
    keyed: true,
  },
  {
    name: 'a proposal verdict',
    rights: BLACKLIST_REVIEW,
    reads: { 'GET /blacklist/drafts': () => list([DRAFT]) },
    write: 'POST /blacklist/drafts/:id/decision',
    ui: () => <DraftDecisionPanel draftId="dr-1" onClose={() => undefined} />,
    fill: async () => {
      await screen.findByText('Карпов Семён · 79120088001');
      await choose('Решение', 'В чёрный список');
      typeInto('Правовое основание', 'Акт');
    },
    sender: () => button('Принять решение'),
    fields: {
      verdict: select('Решение'),
      reason: select('Причина'),
      reason_note: field('Уточнение причины'),
      legal_basis: field('Правовое основание'),
      region: field('Регион'),
    },
    keyed: true,
    remembers: true,
  },
  {
    name: 'a job-board account',
    rights: AVITO,
    reads: {},
    write: 'POST /accounts',
    ui: () => <NewAccountPanel onClose={() => undefined} />,
    fill: async () => typeInto('Название', 'Урал'),
    sender: () => button('Подключить запись'),
    fields: { title: field('Название'), note: field('Примечание') },
    keyed: true,
  },
  {
    name: 'the credentials',
    rights: AVITO,
    reads: { 'GET /accounts': () => list([ACCOUNT]) },
    write: 'PUT /accounts/:id/credentials/:kind',
    ui: () => <CredentialsPanel accountId="acc-1" onClose={() => undefined} />,
    fill: async () => {
      await screen.findByText(/^На этой записи заведены оба набора/);
      await choose('Какой набор кладём', 'Ключ сотрудника');
      typeInto('Идентификатор доступа', 'cli-42');
      typeInto('Секрет доступа', 's3cr3t');
    },
    sender: () => button('Заменить доступы'),
    fields: { client_id: field('Идентификатор доступа'), client_secret: field('Секрет доступа') },
    keyed: false,
    remembers: true,
  },
  {
    name: 'a vacancy draft',
    rights: AVITO,
    reads: { 'GET /accounts': () => list([ACCOUNT]) },
    write: 'POST /vacancies',
    ui: () => <NewVacancyPanel accountId="acc-1" onClose={() => undefined} />,
    fill: async () => {
      typeInto('Название вакансии', 'Охранник');
      typeInto('Текст объявления', 'Вахта 60/30');
      typeInto('Город', 'Пермь');
    },
    sender: () => button('Сохранить черновик'),
    fields: {
      title: field('Название вакансии'),
      body: field('Текст объявления'),
      city: field('Город'),
      region: field('Регион'),
      workplace: field('Место работы'),
      key_kind: select('Каким ключом вести'),
    },
    keyed: true,
  },
  {
    name: 'a publication',
    rights: AVITO,
    reads: { 'GET /vacancies': () => list([VACANCY]) },
    write: 'POST /vacancies/:id/publish',
    ui: () => (
      <VacanciesTab
        account={ACCOUNT}
        route={{ view: 'accounts', rowId: 'acc-1', search: { filters: {}, panels: [], tab: 'vacancies' } }}
      />
    ),
    path: '/hiring/accounts/r/acc-1?tab=vacancies',
    fill: async () => void (await screen.findByRole('button', { name: 'Разместить' })),
    sender: () => button('Разместить'),
    keyed: true,
  },
  {
    name: 'a bulk edit preview',
    rights: AVITO,
    reads: { 'GET /vacancies': () => list([]), 'GET /accounts': () => list([ACCOUNT]) },
    write: 'POST /vacancies/bulk-edit',
    ui: () => <BulkEditPanel accountId="acc-1" onClose={() => undefined} />,
    fill: async () => {
      typeInto('Найти в тексте', '60/30');
      typeInto('Заменить на', '45/45');
    },
    sender: () => button('Посмотреть, что получится'),
    fields: {
      city: field('Только город'),
      find: field('Найти в тексте'),
      replace: field('Заменить на'),
      title: field('Новый заголовок'),
      workplace: field('Новое место работы'),
    },
    keyed: false,
  },
  {
    name: 'the assistant mode',
    rights: ASSISTANT,
    reads: { 'GET /assistant/settings': () => list([SETTINGS]) },
    write: 'PUT /assistant/settings/:id',
    ui: () => <AssistantSettingsPanel accountId="acc-1" onClose={() => undefined} />,
    fill: async () => void (await screen.findByText(/Режим действует на всю учётную запись/)),
    sender: () => button('Сохранить режим'),
    fields: {
      mode: select('Режим помощника'),
      speech_mode: select('Чем помощник говорит'),
      pay_min_kopecks: field('Вилка оплаты: от, рублей'),
      pay_max_kopecks: field('Вилка оплаты: до, рублей'),
      confidence_threshold: field('Порог уверенности, процентов'),
      silence_after_human: () => document.querySelector<HTMLElement>('[data-поле="silence_after_human"]')!,
    },
    keyed: false,
    remembers: true,
  },
  {
    name: 'a new phrase',
    rights: ASSISTANT,
    reads: {
      'GET /assistant/script': () => list(SCRIPT),
      'GET /platform/accounts': () => list([ACCOUNT]),
    },
    write: 'POST /library',
    ui: () => <NewPhrasePanel stepCode="vahta" onClose={() => undefined} />,
    fill: async () => {
      await screen.findByText('Готовность к вахте');
      typeInto('Текст формулировки', 'Готовы к вахте 60/30?');
    },
    sender: () => button('Завести черновик'),
    fields: {
      kind: select('Вид формулировки'),
      text: field('Текст формулировки'),
      account_id: select('Учётная запись площадки'),
    },
    keyed: true,
  },
  {
    name: 'a phrase edited in its row',
    rights: ASSISTANT,
    reads: {
      'GET /library': () => list([PHRASE]),
      'GET /assistant/script': () => list(SCRIPT),
      'GET /platform/accounts': () => list([]),
    },
    write: 'PATCH /library/:id',
    ui: () => <LibraryView route={{ view: 'library', search: parseSearch('') }} />,
    path: '/hiring/library',
    fill: async () => {
      fireEvent.click(await screen.findByRole('button', { name: 'Изменить' }));
      fireEvent.change(screen.getByLabelText('Текст формулировки'), { target: { value: 'Вахта 45/45?' } });
    },
    sender: () => button('Сохранить'),
    fields: { text: () => screen.getByLabelText('Текст формулировки') },
    keyed: false,
  },
  ...(['approve', 'discard'] as const).map((verdict): Write => ({
    name: `a proposal sent by the assistant: ${verdict}`,
    rights: ASSISTANT,
    reads: {
      'GET /dialogs/:id': () => DIALOG(),
      'GET /assistant/settings': () => list([SETTINGS]),
      'GET /assistant/script': () => list(SCRIPT),
    },
    write: `POST /dialogs/messages/:id/${verdict}`,
    ui: () => <DialogDetail route={{ view: 'dialogs', rowId: 'dlg-1', search: parseSearch('') }} />,
    path: '/hiring/dialogs/r/dlg-1',
    fill: async () => void (await screen.findByRole('region', { name: 'Помощник предлагает ответ' })),
    sender: () => button(verdict === 'approve' ? 'Отправить' : 'Отклонить'),
    keyed: true,
  })),
  {
    name: 'the assistant’s return',
    rights: ASSISTANT,
    reads: {
      'GET /dialogs/:id': () => DIALOG(true),
      'GET /assistant/settings': () => list([SETTINGS]),
      'GET /assistant/script': () => list(SCRIPT),
    },
    write: 'POST /dialogs/:id/resume',
    ui: () => <DialogDetail route={{ view: 'dialogs', rowId: 'dlg-1', search: parseSearch('') }} />,
    path: '/hiring/dialogs/r/dlg-1',
    fill: async () => void (await screen.findByRole('button', { name: 'Вернуть помощника' })),
    sender: () => button('Вернуть помощника'),
    keyed: true,
  },
  {
    name: 'a reply to the applicant',
    rights: ASSISTANT,
    reads: {
      'GET /dialogs/:id': () => DIALOG(),
      'GET /assistant/settings': () => list([SETTINGS]),
      'GET /assistant/script': () => list(SCRIPT),
    },
    write: 'POST /dialogs/:id/messages',
    ui: () => <DialogDetail route={{ view: 'dialogs', rowId: 'dlg-1', search: parseSearch('') }} />,
    path: '/hiring/dialogs/r/dlg-1',
    fill: async () => {
      fireEvent.change(await screen.findByLabelText('Написать соискателю'), {
        target: { value: 'Перезвоню сегодня' },
      });
    },
    sender: () => button('Написать соискателю'),
    fields: { текст: () => screen.getByLabelText('Написать соискателю') },
    keyed: true,
  },
];

function open(w: Write, answer: Routes[string]) {
  signIn(w.rights, RECRUITER);
  const service = hiringServer({ ...w.reads, [w.write]: answer });
  const [method, path] = w.write.split(' ') as [string, string];
  const view = renderAt(w.path ?? '/hiring/candidates', w.ui());
  return { service, view, sent: () => service.callsTo(`${method} ${path}`) };
}

/** The text stands under the element: in the words the control is described by, or in it. */
function under(element: HTMLElement, text: string) {
  if (element.hasAttribute('aria-describedby') || element.matches('input, textarea, button'))
    expect(element).toHaveAccessibleDescription(expect.stringContaining(text));
  else expect(element).toHaveTextContent(text);
}

describe('two presses in a row', () => {
  it.each(WRITES.filter((w) => w.keyed).map((w) => [w.name, w] as const))(
    'send one request, with the form’s key: %s',
    async (_name, w) => {
      const held = deferred<{ status: number; json: unknown }>();
      const { sent } = open(w, () => held.promise);
      await w.fill?.();
      const control = w.sender();
      fireEvent.click(control);
      fireEvent.click(control);
      await waitFor(() => expect(sent()).toHaveLength(1));
      fireEvent.click(control);
      expect(sent()).toHaveLength(1);
      expect(sent()[0]!.key).toBeTruthy();
      await act(async () => held.resolve({ status: 503, json: { code: 'down', message: 'Сервер занят' } }));
      expect(await screen.findByText('Сервер занят')).toBeInTheDocument();
    },
  );
});

describe('a form closed while its write travels, opened again', () => {
  it.each(WRITES.filter((w) => w.remembers).map((w) => [w.name, w] as const))(
    'refuses a press and then says the write went through: %s',
    async (_name, w) => {
      const held = deferred<{ status: number; json: unknown }>();
      const { sent, view } = open(w, () => held.promise);
      await w.fill?.();
      fireEvent.click(w.sender());
      await waitFor(() => expect(sent()).toHaveLength(1));
      view.unmount();

      renderAt(w.path ?? '/hiring/candidates', w.ui(), { keepPresses: true });
      await waitFor(() => expect(document.querySelector('[data-earlier="pending"]')).not.toBeNull());
      fireEvent.click(document.querySelector<HTMLElement>('form button[type="submit"]')!);
      expect(document.querySelector('[data-отказ]')).not.toBeNull();
      expect(sent()).toHaveLength(1);
      await act(async () => held.resolve({ status: 200, json: {} }));
      await waitFor(() => expect(document.querySelector('[data-earlier="done"]')).not.toBeNull());
      expect(sent()).toHaveLength(1);
    },
  );
});

describe('a 422 with a text for every field', () => {
  it.each(WRITES.filter((w) => w.fields).map((w) => [w.name, w] as const))(
    'shows each text under its own field, once: %s',
    async (_name, w) => {
      const fields = Object.fromEntries(Object.keys(w.fields!).map((f) => [f, `Сервер о поле ${f}`]));
      const { sent } = open(w, () => ({
        status: 422,
        json: { code: 'validation_error', message: 'Проверьте поля', fields },
      }));
      await w.fill?.();
      fireEvent.click(w.sender());
      await waitFor(() => expect(sent()).toHaveLength(1));
      await screen.findByText('Проверьте поля');
      for (const [name, text] of Object.entries(fields)) {
        await waitFor(() => under(w.fields![name]!(), text));
        expect(screen.getAllByText(text)).toHaveLength(1);
      }
    },
  );
});
