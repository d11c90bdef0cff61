// Messenger exports and their proposals: the list's empty states (never claiming "no exports"
// while they load), the proposal and export cards, the parse button's refusals, the accepting
// panel's two requests (and a failed parse that keeps the export and its text), and the decision
// with the model's reason left to the service or refused when there is none.
import { act, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { choose, press, typeInto } from '@test/unit/presses';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { MessengerImportOut } from '../api/blacklist';
import { DraftDetail, ТЕКСТА_НЕТ } from '../card/DraftCard';
import { DraftDecisionPanel, НУЖНА_ПРИЧИНА, телоРешения, ужеРешено } from '../panels/DraftDecisionPanel';
import { NewImportPanel, НУЖЕН_ТЕКСТ, НУЖНА_ГРУППА, РАЗБОР_НЕ_УДАЛСЯ } from '../panels/NewImportPanel';
import { hiringServer, RECRUITER } from '../test-kit';
import { draftsQueryFromRoute, DraftsList, описаниеВыгрузки, подписьВыгрузки } from './DraftsList';
import { blacklistDraftOut as draft } from '../test-records';

afterEach(() => vi.unstubAllGlobals());

const EDIT = ['hiring.blacklist.review', 'hiring.blacklist.edit'];

const imp = (over: Partial<MessengerImportOut> = {}): MessengerImportOut => ({
  id: 'imp-1',
  group_kind: 'violators',
  status: 'parsed',
  messages_total: 214,
  drafts_total: 4,
  pending: 3,
  created_at: '2026-08-08T23:30:00+05:00',
  file_id: null,
  erase_after: '2026-09-07',
  protocol: 'Прочитано 214.\nОтброшено 2.',
  ...over,
});

describe('the words of an export', () => {
  it('labels by group and the date as sent, and describes by its numbers', () => {
    expect(подписьВыгрузки(imp())).toBe('Нарушители, 08.08.2026');
    expect(описаниеВыгрузки(imp())).toBe(
      'Разобрана. Разобрано сообщений: 214, предложений: 4, ждут решения: 3.',
    );
    expect(draftsQueryFromRoute(parseSearch('?f.import=imp-1&f.verdict=pending&f.status=x'))).toEqual({
      import_id: 'imp-1',
      verdict: 'pending',
    });
  });
});

describe('the proposals list', () => {
  it('never claims there are no exports while they load, and says so once they arrived empty', async () => {
    signIn(EDIT, RECRUITER);
    let answer!: (v: unknown) => void;
    hiringServer({
      'GET /blacklist/drafts': () => list([]),
      'GET /blacklist/imports': () => new Promise((r) => (answer = r)),
    });
    renderAt('/hiring/candidates', <DraftsList route={{ view: 'drafts', search: parseSearch('') }} />);
    expect(await screen.findByText('Предложений пока нет')).toBeInTheDocument();
    await act(async () => answer(list([])));
    expect(await screen.findByText('Выгрузок ещё не принимали')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Принять выгрузку' })).toHaveAttribute(
      'href',
      '/hiring/drafts?p=new-import:new',
    );
  });

  it('titles an unrecognised name in words and asks with the filters of the address', async () => {
    signIn(EDIT, RECRUITER);
    const service = hiringServer({
      'GET /blacklist/drafts': () =>
        list([draft({ full_name: '  ', phone_normalized: null, suggested_reason_title: null })]),
      'GET /blacklist/imports': () => list([imp()]),
    });
    renderAt(
      '/hiring/candidates',
      <DraftsList route={{ view: 'drafts', search: parseSearch('?f.import=imp-1') }} />,
    );
    expect(await screen.findByText('Имя не распознано')).toBeInTheDocument();
    expect(screen.getByText('телефон не распознан · причина не предложена')).toBeInTheDocument();
    const [ask] = service.callsTo('GET /blacklist/drafts');
    expect(ask!.query.get('import_id')).toBe('imp-1');
    expect(ask!.query.get('limit')).toBe('500');
  });
});

describe('the cards', () => {
  it('shows a pending proposal with its decision action and the source message as written', async () => {
    signIn(EDIT, RECRUITER);
    const service = hiringServer({ 'GET /blacklist/drafts': () => list([draft()]) });
    renderAt(
      '/hiring/candidates',
      <DraftDetail route={{ view: 'drafts', rowId: 'dr-1', search: parseSearch('') }} />,
    );
    expect(await screen.findByRole('link', { name: 'Принять решение' })).toHaveAttribute(
      'href',
      '/hiring/drafts/r/dr-1?p=draft-decision:dr-1',
    );
    expect(document.querySelector('[data-сообщение]')!.textContent).toBe(
      'Карпов Семён не вышел на смену,\nтелефон 8 912 008-80-01',
    );
    expect(screen.getAllByText('решения ещё нет')).toHaveLength(3);
    expect(service.callsTo('GET /blacklist/drafts')).toHaveLength(1);
  });

  it('offers no decision on a decided proposal and links its entry', async () => {
    signIn(EDIT, RECRUITER);
    hiringServer({
      'GET /blacklist/drafts': () =>
        list([
          draft({
            verdict: 'to_blacklist',
            verdict_title: 'В чёрный список',
            entry_id: 'bl-9',
            decided_at: '2026-08-09T10:00:00',
          }),
        ]),
    });
    renderAt(
      '/hiring/candidates',
      <DraftDetail route={{ view: 'drafts', rowId: 'dr-1', search: parseSearch('') }} />,
    );
    expect(await screen.findByRole('link', { name: 'Открыть запись чёрного списка' })).toHaveAttribute(
      'href',
      '/hiring/blacklist/r/bl-9',
    );
    expect(screen.getByText('09.08.2026')).toBeInTheDocument();
    expect(screen.getByText('видно в журнале действий')).toBeInTheDocument();
    expect(screen.queryByRole('link', { name: 'Принять решение' })).not.toBeInTheDocument();
  });

  it('says a proposal is not under the current filter, and offers to drop it', async () => {
    signIn(EDIT, RECRUITER);
    hiringServer({ 'GET /blacklist/drafts': () => list([]) });
    renderAt(
      '/hiring/candidates',
      <DraftDetail route={{ view: 'drafts', rowId: 'dr-1', search: parseSearch('?f.verdict=discarded') }} />,
    );
    expect(await screen.findByText('Этого предложения нет под текущим отбором')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Снять отбор' })).toHaveAttribute(
      'href',
      '/hiring/drafts/r/dr-1',
    );
  });

  it('says an export is gone rather than failing, and keeps the protocol’s line breaks', async () => {
    signIn(EDIT, RECRUITER);
    hiringServer({ 'GET /blacklist/imports': () => list([imp()]) });
    const { unmount } = renderAt(
      '/hiring/candidates',
      <DraftDetail route={{ view: 'drafts', search: parseSearch('?f.import=imp-0') }} />,
    );
    expect(await screen.findByText('Этой выгрузки больше нет')).toBeInTheDocument();
    unmount();
    renderAt(
      '/hiring/candidates',
      <DraftDetail route={{ view: 'drafts', search: parseSearch('?f.import=imp-1') }} />,
    );
    await screen.findByText('Выгрузка: Нарушители');
    expect(document.querySelector('[data-протокол]')!.textContent).toBe('Прочитано 214.\nОтброшено 2.');
    expect(screen.queryByRole('button', { name: 'Разобрать выгрузку моделью' })).not.toBeInTheDocument();
  });

  it.each([
    [
      'without the right',
      ['hiring.blacklist.review'],
      'Разбирать выгрузки может рекрутёр или администратор. Попросите открыть это право.',
    ],
    ['with no stored text', EDIT, ТЕКСТА_НЕТ],
  ])('refuses the parse of an uploaded export %s and sends nothing', async (_name, rights, text) => {
    signIn(rights, RECRUITER);
    const service = hiringServer({
      'GET /blacklist/imports': () => list([imp({ status: 'uploaded', protocol: null })]),
    });
    renderAt(
      '/hiring/candidates',
      <DraftDetail route={{ view: 'drafts', search: parseSearch('?f.import=imp-1') }} />,
    );
    expect(await screen.findByText('Протокола ещё нет: выгрузку не разбирали.')).toBeInTheDocument();
    press('Разобрать выгрузку моделью');
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(service.calls.filter((s) => s.method === 'POST')).toHaveLength(0);
  });
});

describe('accepting an export', () => {
  it('refuses no group and no text at once', () => {
    signIn(EDIT, RECRUITER);
    const service = hiringServer({});
    renderAt('/hiring/candidates', <NewImportPanel onClose={() => undefined} />);
    press('Принять и разобрать');
    expect(screen.getByText(НУЖНА_ГРУППА)).toBeInTheDocument();
    expect(screen.getByText(НУЖЕН_ТЕКСТ)).toBeInTheDocument();
    expect(service.calls).toHaveLength(0);
  });

  it('keeps the export after a failed parse, parses only it again, and then opens its proposals', async () => {
    signIn(EDIT, RECRUITER);
    let parses = 0;
    const service = hiringServer({
      'POST /blacklist/imports': () => imp({ id: 'imp-7', status: 'uploaded' }),
      'POST /blacklist/imports/:id/parse': () =>
        ++parses === 1
          ? { status: 502, json: { code: 'model_down', message: 'Модель не ответила' } }
          : imp({ id: 'imp-7' }),
    });
    renderAt(
      '/hiring/drafts?f.verdict=pending&p=draft-decision:dr-1,new-import:new',
      <NewImportPanel onClose={() => undefined} />,
    );
    await choose('Группа мессенджера', 'Нарушители');
    typeInto('Текст выгрузки', '  [12.08.2026 10:15] Иван: Карпов не вышел  ');
    press('Принять и разобрать');
    expect(await screen.findByText('Модель не ответила')).toBeInTheDocument();
    expect(screen.getByText(РАЗБОР_НЕ_УДАЛСЯ)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Закрыть' })).toBeInTheDocument();
    await choose('Группа мессенджера', 'Кандидаты');
    press('Повторить разбор');
    await waitFor(() =>
      expect(address()).toBe('/hiring/drafts?f.import=imp-7&f.verdict=pending&p=draft-decision:dr-1'),
    );
    expect(service.callsTo('POST /blacklist/imports')).toHaveLength(1);
    expect(service.callsTo('POST /blacklist/imports')[0]!.body).toEqual({
      group_kind: 'violators',
      file_id: null,
    });
    const parsed = service.callsTo('POST /blacklist/imports/:id/parse');
    expect(parsed.map((p) => p.path)).toEqual([
      '/api/v1/hiring/blacklist/imports/imp-7/parse',
      '/api/v1/hiring/blacklist/imports/imp-7/parse',
    ]);
    expect(parsed[1]!.body).toEqual({ text: '[12.08.2026 10:15] Иван: Карпов не вышел' });
  });
});

describe('deciding a proposal', () => {
  const fields = {
    исход: 'to_blacklist',
    причина: 'none',
    уточнение: '',
    основание: ' Приказ № 12 ',
    регион: ' ',
  };

  it.each([
    [
      'an empty reason with a valid model reason goes as null',
      'absence',
      { reason: null, legal_basis: 'Приказ № 12', region: null },
    ],
    ['a model reason outside the six is no proposal', null, 'refused'],
  ] as const)('%s', (_name, model, expected) => {
    const out = телоРешения(fields, model);
    if (expected === 'refused') expect(out).toEqual({ ошибки: { причина: НУЖНА_ПРИЧИНА } });
    else expect(out).toEqual({ тело: { verdict: 'to_blacklist', reason_note: null, ...expected } });
  });

  it('sends the verdict alone for the other outcomes', () => {
    expect(телоРешения({ ...fields, исход: 'discarded' }, null)).toEqual({ тело: { verdict: 'discarded' } });
  });

  it('refuses a decided proposal by its title, and says when the model’s proposal is not at hand', async () => {
    signIn(EDIT, RECRUITER);
    const service = hiringServer({
      'GET /blacklist/drafts': () =>
        list([draft({ verdict: 'note_only', verdict_title: 'Отметка о нарушении' })]),
    });
    const { unmount } = renderAt(
      '/hiring/candidates',
      <DraftDecisionPanel draftId="dr-1" onClose={() => undefined} />,
    );
    expect(await screen.findByText(/уже принято решение «Отметка о нарушении»/)).toBeInTheDocument();
    await choose('Решение', 'Отброшено');
    press('Принять решение');
    expect(screen.getByText(ужеРешено('Отметка о нарушении'))).toBeInTheDocument();
    expect(service.calls.filter((s) => s.method === 'POST')).toHaveLength(0);
    unmount();
    renderAt('/hiring/candidates', <DraftDecisionPanel draftId="dr-0" onClose={() => undefined} />);
    expect(await screen.findByText(/^Показать, что предложила модель, не удалось/)).toBeInTheDocument();
  });

  it('offers to keep the model’s reason and sends the decision', async () => {
    signIn(EDIT, RECRUITER);
    const service = hiringServer({
      'GET /blacklist/drafts': () => list([draft()]),
      'POST /blacklist/drafts/:id/decision': () => draft({ verdict: 'to_blacklist' }),
    });
    const onClose = vi.fn();
    renderAt('/hiring/candidates', <DraftDecisionPanel draftId="dr-1" onClose={onClose} />);
    expect(await screen.findByText('Карпов Семён · 79120088001')).toBeInTheDocument();
    await choose('Решение', 'В чёрный список');
    expect(screen.getByText(/^Заведётся настоящая запись/)).toBeInTheDocument();
    expect(screen.getByRole('combobox', { name: 'Причина' })).toHaveTextContent(
      'Оставить предложенную моделью: Невыход',
    );
    typeInto('Правовое основание', 'Акт');
    press('Принять решение');
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(service.callsTo('POST /blacklist/drafts/:id/decision')[0]!.body).toEqual({
      verdict: 'to_blacklist',
      reason: null,
      reason_note: null,
      legal_basis: 'Акт',
      region: null,
    });
  });
});
