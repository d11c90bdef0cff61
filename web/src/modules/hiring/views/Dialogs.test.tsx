// The assistant's conversations: the list row's words, the guard's verdict read defensively, where
// a found value came from, the reason for silence by strength (off over paused), the list's page
// hint, and the card: the log without proposals, plain text, approving a proposal with a second
// decision refused while the first is pending, the reply refused empty or twice, a person without
// the right, and a half-typed reply that never follows into another conversation.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { useParams } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import { deferred, list } from '@test/unit/answers';
import type { Routes } from '@test/unit/fetch';
import { press } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { AssistantSettings, DialogLog } from '../api/dialogs';
import { DialogDetail } from '../card/DialogCard';
import {
  источникЗначения,
  НЕТ_ПРАВА_РЕШАТЬ,
  ПУСТОЕ_СООБЩЕНИЕ,
  причинаМолчания,
  РЕШЕНИЕ_УХОДИТ,
  строкаСторожа,
  ТЕКСТ_СТЁРТ,
  УЖЕ_УХОДИТ,
} from '../card/dialog-rules';
import { hiringServer, RECRUITER } from '../test-kit';
import { DialogsList, заголовокПереписки, подписьПереписки } from './DialogsList';
import { assistantSettings as settings, dialogMessage as message, dialogRow as row } from '../test-records';

afterEach(() => vi.unstubAllGlobals());

const VIEW = ['hiring.assistant.view', 'hiring.candidate.view'];
const OPERATE = [...VIEW, 'hiring.assistant.operate'];

const log = (over: Partial<DialogLog> = {}): DialogLog => ({
  диалог: row(),
  сообщения: [message()],
  поля: [],
  передачи: [],
  ...over,
});

const proposal = (id: string, текст: string) =>
  message({
    id,
    author_kind: 'assistant',
    author_title: 'Помощник',
    state: 'proposed',
    state_title: 'Предложено',
    текст,
    сторож: { прошло: true, замечания: [] },
  });

function serve(d: DialogLog, extra: Routes = {}, mode: AssistantSettings['mode'] = 'suggest') {
  return hiringServer({
    'GET /dialogs/:id': () => d,
    'GET /assistant/settings': () => list([settings({ mode })]),
    'GET /assistant/script': () =>
      list([
        {
          code: 'vahta',
          order_no: 2,
          title: 'Готовность к вахте',
          slot_code: 'vahta_ready',
          is_required: true,
          skip_if_known: true,
          is_active: true,
        },
      ]),
    ...extra,
  });
}

function CardFromAddress() {
  const { rowId } = useParams();
  return <DialogDetail route={{ view: 'dialogs', ...(rowId ? { rowId } : {}), search: parseSearch('') }} />;
}

const openCard = (id = 'dlg-1') =>
  renderAt(
    `/hiring/dialogs/r/${id}`,
    <DialogDetail route={{ view: 'dialogs', rowId: id, search: parseSearch('') }} />,
  );

describe('the words of a conversation', () => {
  const сейчас = new Date(2026, 7, 14, 18, 0);
  it.each([
    ['a message of today shows its time', new Date(2026, 7, 14, 9, 7).toISOString(), 'Соискатель · 09:07'],
    [
      'yesterday shows the date, never a time',
      new Date(2026, 7, 13, 23, 59).toISOString(),
      'Соискатель · 13.08.2026',
    ],
    ['no readable moment shows the word alone', 'вчера', 'Соискатель'],
  ])('%s', (_name, at, title) => {
    expect(заголовокПереписки(at, сейчас)).toBe(title);
  });

  it.each([
    [
      'three waiting, a hand-over, an operator',
      row({ ждут_подтверждения: 3, открытых_передач: 1, status: 'operator' }),
      '3 ответа ждут решения · передан человеку · Основная запись',
    ],
    [
      'the same under waiting_operator leaves the hand-over to the badge',
      row({ ждут_подтверждения: 3, открытых_передач: 1, status: 'waiting_operator' }),
      '3 ответа ждут решения · Основная запись',
    ],
    ['one waiting answer', row({ ждут_подтверждения: 1 }), 'ответ помощника ждёт решения · Основная запись'],
    ['five waiting answers', row({ ждут_подтверждения: 5 }), '5 ответов ждут решения · Основная запись'],
    ['nothing waiting', row(), 'Основная запись'],
  ])('subtitle: %s', (_name, r, text) => {
    expect(подписьПереписки(r)).toBe(text);
  });

  it.each<[string, unknown, string | null]>([
    ['passed', { прошло: true, замечания: [] }, 'Сторож исходящего проверил текст: замечаний нет.'],
    [
      'not passed names its remarks, skipping the empty ones',
      {
        прошло: false,
        замечания: [
          { правило: 'Сумма вне вилки', подробность: '90 000 ₽' },
          { правило: 'Обещания' },
          {},
          'мусор',
        ],
      },
      'Сторож исходящего: Сумма вне вилки: 90 000 ₽; Обещания',
    ],
    ['not passed without a remark gives no line', { прошло: false, замечания: [] }, null],
    ['"true" as text is no pass', { прошло: 'true', замечания: [] }, null],
    ['absent', undefined, null],
    ['a list instead of an object', [1, 2], null],
    ['remarks of a foreign shape', { прошло: false, замечания: 'много' }, null],
  ])('guard: %s', (_name, сторож, line) => {
    expect(строкаСторожа(сторож)).toBe(line);
  });

  it.each([
    [
      'the assistant, sure to 93 %',
      { source: 'assistant', source_title: 'Помощник', set_by_name: null, confidence: '0.93' },
      'Помощник · уверенность 93 %',
    ],
    [
      'a zero confidence is a fact',
      { source: 'assistant', source_title: 'Помощник', set_by_name: null, confidence: '0' },
      'Помощник · уверенность 0 %',
    ],
    [
      'a missing confidence is said',
      { source: 'assistant', source_title: 'Помощник', set_by_name: null, confidence: null },
      'Помощник · уверенность не записана',
    ],
    [
      'a person sets no confidence and nothing is said',
      { source: 'operator', source_title: 'Сотрудник', set_by_name: 'Морозова Ирина', confidence: null },
      'Сотрудник · Морозова Ирина',
    ],
    [
      '72.5 % rounds half up, not down through a float',
      { source: 'model', source_title: 'Модель', set_by_name: ' ', confidence: '0.725' },
      'Модель · уверенность 73 %',
    ],
  ])('source: %s', (_name, f, text) => {
    expect(источникЗначения(f)).toBe(text);
  });

  it.each([
    ['off outranks a pause', row({ на_паузе: true }), [settings({ mode: 'off' })], false, 'выключен'],
    ['a pause under suggest', row({ на_паузе: true }), [settings()], false, 'пауза'],
    ['auto with no pause', row(), [settings({ mode: 'auto' })], false, 'сам'],
    ['suggest with no pause', row(), [settings()], false, 'ждёт соискателя'],
    ['no settings row for the account', row(), [settings({ account_id: 'acc-2' })], false, 'нет настроек'],
    ['the mode not arrived and failed', row({ на_паузе: true }), undefined, true, 'не приехал'],
    ['the mode still loading names no reason', row({ на_паузе: true }), undefined, false, 'ждём'],
  ])('silence: %s', (_name, r, data, failed, вид) => {
    expect(причинаМолчания(r, { data, failed }).вид).toBe(вид);
  });
});

describe('the conversations list', () => {
  it('asks for 200 with the filters and says when more exist', async () => {
    signIn(VIEW, RECRUITER);
    const rows = Array.from({ length: 200 }, (_, i) => row({ id: `dlg-${i}` }));
    const service = hiringServer({
      'GET /dialogs': () => list(rows, 350),
      'GET /platform/accounts': () => list([]),
    });
    renderAt(
      '/hiring/candidates',
      <DialogsList route={{ view: 'dialogs', search: parseSearch('?f.account=acc-1&f.status=assistant') }} />,
    );
    expect(await screen.findByText(/Показаны первые 200 из 350\./)).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: /350\u00a0переписок/ })).toBeInTheDocument();
    const [ask] = service.callsTo('GET /dialogs');
    expect(Object.fromEntries(ask!.query)).toEqual({
      status: 'assistant',
      account_id: 'acc-1',
      limit: '200',
    });
  });

  it('tells an empty list under a filter from an empty list', async () => {
    signIn(VIEW, RECRUITER);
    hiringServer({ 'GET /dialogs': () => list([]), 'GET /platform/accounts': () => list([]) });
    renderAt(
      '/hiring/candidates',
      <DialogsList route={{ view: 'dialogs', search: parseSearch('?f.status=paused') }} />,
    );
    expect(await screen.findByText('Под этот отбор переписок нет')).toBeInTheDocument();
  });
});

describe('the conversation card', () => {
  it('keeps proposals out of the log, shows each in its strip and every text as plain text', async () => {
    signIn(OPERATE, RECRUITER);
    serve(
      log({
        сообщения: [
          message({ текст: 'Вахта <b>какая</b>?\nИ жильё?' }),
          message({ id: 'm2', author_kind: 'applicant', текст: null }),
          proposal('p1', 'Вахта 60/30.'),
          proposal('p2', 'Жильё за счёт компании.'),
        ],
      }),
    );
    openCard();
    const лента = await screen.findByRole('list', { name: 'Лента переписки' });
    expect(лента.querySelector('b')).toBeNull();
    expect(within(лента).getByText(/Вахта <b>какая<\/b>\?/)).toBeInTheDocument();
    expect(within(лента).getByText(ТЕКСТ_СТЁРТ)).toBeInTheDocument();
    expect(within(лента).queryByText('Вахта 60/30.')).toBeNull();
    expect(screen.getAllByRole('region', { name: 'Помощник предлагает ответ' })).toHaveLength(2);
    expect(document.querySelector('[data-молчание]')).toBeNull();
    expect(screen.getByRole('link', { name: 'Карточка кандидата' })).toHaveAttribute(
      'href',
      '/hiring/candidates/r/cand-1',
    );
    expect(screen.getByRole('link', { name: 'Режим помощника' })).toHaveAttribute(
      'href',
      '/hiring/dialogs/r/dlg-1?p=assistant-mode:acc-1',
    );
  });

  it('approves a proposal once: a second decision while the first is pending is refused in words', async () => {
    signIn(OPERATE, RECRUITER);
    const held = deferred<{ status: number; json: unknown }>();
    const service = serve(
      log({ сообщения: [message(), proposal('p1', 'Вахта 60/30.'), proposal('p2', 'Ещё')] }),
      {
        'POST /dialogs/messages/:id/approve': () => held.promise,
      },
    );
    openCard();
    const [первое, второе] = await screen.findAllByRole('region', { name: 'Помощник предлагает ответ' });
    fireEvent.click(within(первое!).getByRole('button', { name: 'Отправить' }));
    expect(await within(первое!).findByRole('button', { name: 'Отправляем…' })).toBeInTheDocument();
    fireEvent.click(within(второе!).getByRole('button', { name: 'Отправить' }));
    fireEvent.click(within(второе!).getByRole('button', { name: 'Отклонить' }));
    expect(screen.getByText(РЕШЕНИЕ_УХОДИТ)).toBeInTheDocument();
    expect(service.callsTo('POST /dialogs/messages/:id/approve').map((s) => s.path)).toEqual([
      '/api/v1/hiring/dialogs/messages/p1/approve',
    ]);
    expect(service.callsTo('POST /dialogs/messages/:id/discard')).toHaveLength(0);
    const reads = service.callsTo('GET /dialogs/:id').length;
    await act(async () => held.resolve({ status: 200, json: { dialog_id: 'dlg-1', исход: 'ответил' } }));
    await waitFor(() => expect(service.callsTo('GET /dialogs/:id').length).toBeGreaterThan(reads));
  });

  it('says the account is switched off rather than paused, and a pause offers the return', async () => {
    signIn([...OPERATE, 'hiring.assistant.configure'], RECRUITER);
    serve(log({ диалог: row({ на_паузе: true }) }), {}, 'off');
    const { unmount } = openCard();
    expect(
      await screen.findByText(/Помощник выключен на учётной записи «Основная запись»/),
    ).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Вернуть помощника' })).toBeNull();
    expect(screen.getByRole('link', { name: 'Открыть режим помощника' })).toBeInTheDocument();
    unmount();

    const service = serve(log({ диалог: row({ на_паузе: true }) }), {
      'POST /dialogs/:id/resume': () => ({ dialog_id: 'dlg-1', исход: 'молчит' }),
    });
    openCard();
    expect(await screen.findByText(/помощник молчит по ней до явного возврата/)).toBeInTheDocument();
    press('Вернуть помощника');
    await waitFor(() => expect(service.callsTo('POST /dialogs/:id/resume')).toHaveLength(1));
  });

  it('writes the trimmed reply once, refuses an empty one and a second send while pending, and empties the field', async () => {
    signIn(OPERATE, RECRUITER);
    const held = deferred<{ status: number; json: unknown }>();
    const service = serve(log(), { 'POST /dialogs/:id/messages': () => held.promise });
    openCard();
    const поле = await screen.findByLabelText('Написать соискателю');
    expect(поле).toHaveAttribute('maxlength', '4000');
    press('Написать соискателю');
    expect(screen.getByText(ПУСТОЕ_СООБЩЕНИЕ)).toBeInTheDocument();
    fireEvent.change(поле, { target: { value: '  Перезвоню сегодня  ' } });
    press('Написать соискателю');
    expect(await screen.findByRole('button', { name: 'Отправляем…' })).toBeInTheDocument();
    press('Отправляем…');
    expect(screen.getByText(УЖЕ_УХОДИТ)).toBeInTheDocument();
    expect(service.callsTo('POST /dialogs/:id/messages').map((s) => s.body)).toEqual([
      { текст: 'Перезвоню сегодня' },
    ]);
    await act(async () => held.resolve({ status: 200, json: { dialog_id: 'dlg-1', исход: 'пауза' } }));
    await waitFor(() => expect(поле).toHaveValue(''));
  });

  it('lets a person without the right press, answering with the refusal and sending nothing', async () => {
    signIn(VIEW, RECRUITER);
    const service = serve(
      log({ диалог: row({ на_паузе: false }), сообщения: [proposal('p1', 'Вахта 60/30.')] }),
    );
    openCard();
    expect(await screen.findByText(/Права вести эту переписку у вас нет/)).toBeInTheDocument();
    press('Отправить');
    expect(screen.getByText(НЕТ_ПРАВА_РЕШАТЬ)).toBeInTheDocument();
    fireEvent.change(screen.getByLabelText('Написать соискателю'), { target: { value: 'Да' } });
    press('Написать соискателю');
    expect(
      screen.getByText(
        'Писать соискателю может тот, кто ведёт переписку. Право выдаёт администратор системы.',
      ),
    ).toBeInTheDocument();
    expect(service.calls.filter((s) => s.method === 'POST')).toHaveLength(0);
  });

  it('starts another conversation with an empty reply field', async () => {
    signIn(OPERATE, RECRUITER);
    hiringServer({
      'GET /dialogs/:id': (s) => log({ диалог: row({ id: s.path.split('/').pop()! }) }),
      'GET /assistant/settings': () => list([settings()]),
      'GET /assistant/script': () => list([]),
    });
    const { router } = renderAt('/hiring/dialogs/r/dlg-1', <CardFromAddress />);
    fireEvent.change(await screen.findByLabelText('Написать соискателю'), { target: { value: 'Полуфраза' } });
    await act(() => router.navigate('/hiring/dialogs/r/dlg-2'));
    await screen.findByText(/чат u2i-1000/);
    await waitFor(() => expect(screen.getByLabelText('Написать соискателю')).toHaveValue(''));
  });
});
