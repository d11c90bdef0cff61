// The four operation panels: how a typed amount is read, the body each panel sends, what stays and
// what is cleared after a success, when the key is kept and when renewed, the refusals in their
// order, the words about a press in flight only while it travels, the date refusal under its field
// only, the settings body with its basis, and a panel closed while its write travelled.
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { EARLIER_TEXT, forgetActions, PENDING_TEXT } from '@/shared/forms';
import type { IssueOut, PersonCardOut, ReturnOut, TransferOut } from '@/shared/api/endpoints/accountable';
import { kopecks } from '@/shared/api/types';
import { deferred, list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { choose, named, press, typeInto } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { ВСЕ_ПРАВА, карточка, человек } from '../test-kit';
import { IssuePanel, ТЕКСТЫ_ВЫДАЧИ, итогВыдачи } from './IssuePanel';
import { ReturnPanel, итогВозврата } from './ReturnPanel';
import { SettingsPanel, ТЕКСТЫ_НАСТРОЕК, телоНастроек } from './SettingsPanel';
import { TransferPanel, итогПередачи } from './TransferPanel';
import { ДАТА_НЕ_ДОПИСАНА, readAmount } from './AmountField';

// A screen here renders a form with three dictionaries; on a loaded machine that takes its time.
vi.setConfig({ testTimeout: 90_000 });

let server: ScriptedServer;
beforeEach(() => {
  forgetActions();
  server = scriptedServer();
  signIn(ВСЕ_ПРАВА);
});
afterEach(() => vi.unstubAllGlobals());

const nbsp = (s: string | null | undefined) => (s ?? '').replace(/[\u00a0\u202f]/g, ' ');

const ЮРЛИЦА = list([
  { id: 'le-1', name: 'ООО «Зарн-Охрана»', short_name: 'Зарн-Охрана', inn: null },
  { id: 'le-2', name: 'ООО «Зарн-Сервис»', short_name: null, inn: null },
]);

describe('reading an amount', () => {
  it.each([
    ['85 000,50', 8_500_100],
    ['1 234.5', 123_500],
    ["85'000", 8_500_000],
    ['1\u202f200,49', 120_000],
  ])('%s is %d kopecks', (text, value) => {
    expect(readAmount(text, { nominative: 'сумма выдачи', accusative: 'сумму выдачи' })).toEqual({
      ok: true,
      value,
    });
  });

  it.each([
    ['', 'Укажите сумму выдачи.'],
    ['0', 'Сумма выдачи должна быть больше нуля.'],
    ['0,40', 'Сумма выдачи должна быть больше нуля.'],
    ['-5', 'Сумма выдачи пишется цифрами'],
    ['1e2', 'Сумма выдачи пишется цифрами'],
    ['12,345', 'После запятой не больше двух цифр'],
  ])('%j is refused with words', (text, words) => {
    const r = readAmount(text, { nominative: 'сумма выдачи', accusative: 'сумму выдачи' });
    expect(r.ok).toBe(false);
    expect(!r.ok && r.text).toContain(words);
  });
});

const выдача = (изменения: Partial<IssueOut> = {}): IssueOut =>
  ({
    id: 'iss-9',
    accountable_person_id: 'ap-1',
    employee_name: 'Иванов ap-1',
    amount: kopecks(500_000),
    method: 'transfer',
    balance_after: kopecks(2_500_000),
    warning: null,
    idempotent_replay: false,
    ...изменения,
  }) as IssueOut;

describe('the issue panel', () => {
  function open(
    card: PersonCardOut = карточка('ap-1', { balance: { unconfirmed_balance: kopecks(2_000_000) } }),
  ) {
    server.on('GET /api/v1/accountable/persons/ap-1', card);
    server.on('GET /api/v1/legal-entities', ЮРЛИЦА);
    return renderAt('/money/accountable/r/ap-1?p=issue:ap-1', <IssuePanel id="ap-1" onClose={() => {}} />);
  }

  it('sends the body, then clears amount, purpose and date, keeps method and entity, and takes a new key', async () => {
    open();
    expect(nbsp((await screen.findByText(/сейчас на нём/)).textContent)).toBe(
      'Кому: Иванов ap-1 · сейчас на нём 20 000',
    );
    await choose('Юридическое лицо', 'ООО «Зарн-Сервис»');
    await choose('Как выдали', 'наличными');
    typeInto('Сумма', '85 000,50');
    typeInto('Когда выдали', '01.12.2026');
    typeInto('Назначение', '  Топливо  ');
    server.on(
      'POST /api/v1/accountable/issues',
      выдача({ amount: kopecks(8_500_100), method: 'cash', warning: 'Выше порога. Выдача проведена' }),
    );
    press('Выдать');
    const итог = await screen.findByText(/^Выдано/);
    expect(nbsp(итог.textContent)).toBe(
      'Выдано 85 001 ₽ наличными. На Иванов ap-1 стало 25 000 ₽. Выше порога. Выдача проведена',
    );
    expect(итог.closest('[data-итог]')).toHaveAttribute('data-итог', 'success');
    const [first] = server.callsTo('POST /api/v1/accountable/issues');
    expect(first!.body).toEqual({
      accountable_person_id: 'ap-1',
      legal_entity_id: 'le-2',
      amount: 8_500_100,
      method: 'cash',
      purpose: 'Топливо',
      issued_at: '2026-12-01',
    });
    expect(screen.getByLabelText(named('Сумма'))).toHaveValue('');
    expect(screen.getByLabelText(named('Когда выдали'))).toHaveValue('');
    expect(screen.getByLabelText(named('Назначение'))).toHaveValue('');
    expect(screen.getByRole('combobox', { name: named('Как выдали') })).toHaveTextContent('наличными');
    expect(screen.getByRole('combobox', { name: named('Юридическое лицо') })).toHaveTextContent(
      'ООО «Зарн-Сервис»',
    );
    expect(screen.getByRole('button', { name: 'Готово' })).toBeInTheDocument();

    // Locked until the card has been read again; then the next issue goes under a new key.
    await screen.findByRole('button', { name: 'Выдать' });
    typeInto('Сумма', '5 000');
    press('Выдать');
    await waitFor(() => expect(server.callsTo('POST /api/v1/accountable/issues')).toHaveLength(2));
    const [, second] = server.callsTo('POST /api/v1/accountable/issues');
    expect(second!.body).toMatchObject({ amount: 500_000, issued_at: null, purpose: null, method: 'cash' });
    expect(second!.headers.get('Idempotency-Key')).not.toBe(first!.headers.get('Idempotency-Key'));
  });

  it('refuses in order: a missing right, then the amount, a date typed in part, the legal entity', async () => {
    signIn(ВСЕ_ПРАВА.filter((c) => c !== 'core.accountable.issue'));
    server.on('GET /api/v1/legal-entities', list([]));
    server.on('GET /api/v1/accountable/persons/ap-1', карточка('ap-1'));
    const view = renderAt('/money/accountable/r/ap-1', <IssuePanel id="ap-1" onClose={() => {}} />);
    press('Выдать');
    expect(screen.getByRole('status')).toHaveTextContent(ТЕКСТЫ_ВЫДАЧИ.безПрава);
    view.unmount();

    signIn(ВСЕ_ПРАВА);
    open();
    await screen.findByText(/сейчас на нём/);
    typeInto('Сумма', '0,40');
    press('Выдать');
    expect(screen.getByText(/Сумма выдачи должна быть больше нуля/)).toBeInTheDocument();
    typeInto('Сумма', '100');
    typeInto('Когда выдали', '01.12.20');
    press('Выдать');
    expect(screen.getByText(ДАТА_НЕ_ДОПИСАНА)).toBeInTheDocument();
    typeInto('Когда выдали', '');
    press('Выдать');
    expect(screen.getByRole('status')).toHaveTextContent(ТЕКСТЫ_ВЫДАЧИ.безЮрлица);
    expect(server.callsTo('POST /api/v1/accountable/issues')).toHaveLength(0);
  });

  it('a single legal entity is chosen by itself; a second press while sending is refused with words that go with the answer', async () => {
    server.on('GET /api/v1/accountable/persons/ap-1', карточка('ap-1'));
    server.on('GET /api/v1/legal-entities', list([ЮРЛИЦА.items[0]]));
    renderAt('/money/accountable/r/ap-1', <IssuePanel id="ap-1" onClose={() => {}} />);
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: named('Юридическое лицо') })).toHaveTextContent(
        'Зарн-Охрана',
      ),
    );
    const answer = deferred<IssueOut>();
    server.on('POST /api/v1/accountable/issues', () => answer.promise);
    typeInto('Сумма', '5000');
    // A double click: the second press lands on the same button before it is drawn again.
    const выдать = screen.getByRole('button', { name: 'Выдать' });
    fireEvent.click(выдать);
    fireEvent.click(выдать);
    expect(screen.getByRole('status')).toHaveTextContent(ТЕКСТЫ_ВЫДАЧИ.ждём);
    await screen.findByRole('button', { name: 'Проводим…' });
    press('Проводим…');
    expect(screen.getByRole('status')).toHaveTextContent(ТЕКСТЫ_ВЫДАЧИ.ждём);
    await act(async () => answer.resolve(выдача({ balance_after: null })));
    expect(nbsp((await screen.findByText(/^Выдано/)).textContent)).toBe(
      'Выдано 5 000 ₽ переводом. Остаток по Иванов ap-1 сервер не прислал — посмотрите его в карточке человека.',
    );
    expect(screen.queryByText(ТЕКСТЫ_ВЫДАЧИ.ждём)).toBeNull();
    await screen.findByRole('button', { name: 'Выдать' });
    expect(screen.queryByText(ТЕКСТЫ_ВЫДАЧИ.ждём)).toBeNull();
    expect(server.callsTo('POST /api/v1/accountable/issues')).toHaveLength(1);
  });

  it('keeps the key after a failure without an answer, renews it after an answered refusal', async () => {
    open();
    await choose('Юридическое лицо', 'Зарн-Охрана');
    typeInto('Сумма', '100');
    server.on('POST /api/v1/accountable/issues', () => Promise.reject(new TypeError('Failed to fetch')));
    press('Выдать');
    await waitFor(() => expect(screen.getByRole('button', { name: 'Выдать' })).toBeInTheDocument());
    await screen.findByRole('alert');
    server.on('POST /api/v1/accountable/issues', { code: 'validation_error', message: 'Не то' }, 422);
    press('Выдать');
    await screen.findByText('Не то');
    server.on('POST /api/v1/accountable/issues', выдача());
    press('Выдать');
    await screen.findByText(/^Выдано/);
    const keys = server
      .callsTo('POST /api/v1/accountable/issues')
      .map((c) => c.headers.get('Idempotency-Key'));
    expect(keys[0]).toBe(keys[1]);
    expect(keys[2]).not.toBe(keys[1]);
  });

  it('shows the refusal of a future date under the date field only', async () => {
    open();
    await choose('Юридическое лицо', 'Зарн-Охрана');
    typeInto('Сумма', '100');
    typeInto('Когда выдали', '01.01.2030');
    server.on(
      'POST /api/v1/accountable/issues',
      { code: 'date_in_future', message: 'Дата выдачи не может быть в будущем', hint: 'сегодня 17.12.2026' },
      422,
    );
    press('Выдать');
    expect(
      await screen.findByText('Дата выдачи не может быть в будущем: сегодня 17.12.2026'),
    ).toBeInTheDocument();
    expect(screen.getAllByText(/не может быть в будущем/)).toHaveLength(1);
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('the return panel', () => {
  it('shows "загружаем…" for a balance not yet here, sends the body and turns to the warning tone', async () => {
    const card = deferred<PersonCardOut>();
    server.on('GET /api/v1/accountable/persons/ap-1', () => card.promise);
    renderAt('/money/accountable/r/ap-1', <ReturnPanel id="ap-1" onClose={() => {}} />);
    expect(screen.getByText(/От кого:/)).toHaveTextContent('От кого: загружаем… · сейчас на нём загружаем…');
    await act(async () =>
      card.resolve(карточка('ap-1', { balance: { unconfirmed_balance: kopecks(100_000) } })),
    );
    typeInto('Сумма', '5 000');
    typeInto('Когда вернули', '10.12.2026');
    const ответ = {
      amount: kopecks(500_000),
      balance_after: kopecks(-400_000),
      warning: 'Возврат больше остатка',
    };
    server.on('POST /api/v1/accountable/returns', ответ as ReturnOut);
    press('Провести возврат');
    const итог = await screen.findByText(/^Возвращено/);
    expect(nbsp(итог.textContent)).toBe('Возвращено 5 000 ₽. Остаток стал −4 000 ₽. Возврат больше остатка');
    expect(итог.closest('[data-итог]')).toHaveAttribute('data-итог', 'warning');
    expect(server.callsTo('POST /api/v1/accountable/returns')[0]!.body).toEqual({
      accountable_person_id: 'ap-1',
      amount: 500_000,
      method: 'cash',
      returned_at: '2026-12-10',
    });
    expect(screen.getByLabelText(named('Когда вернули'))).toHaveValue('');
  });
});

describe('the transfer panel', () => {
  function open(others: string[]) {
    server.on(
      'GET /api/v1/accountable/persons/ap-1',
      карточка('ap-1', {
        balance: { unconfirmed_balance: kopecks(1_000_000), in_transit_out: kopecks(200_000) },
      }),
    );
    server.on(
      'GET /api/v1/accountable/persons',
      list([
        человек('ap-1'),
        ...others.map((id) => человек(id, { balance: { unconfirmed_balance: kopecks(300_000) } })),
      ]),
    );
    renderAt('/money/accountable/r/ap-1', <TransferPanel id="ap-1" onClose={() => {}} />);
  }

  it('chooses the only other person, sends the transfer as done, keeps receiver and basis', async () => {
    open(['ap-2']);
    expect(nbsp((await screen.findByText(/свободный остаток 8/)).textContent)).toBe(
      'От кого: Иванов ap-1 · свободный остаток 8 000 (ещё 2 000 уже в пути)',
    );
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: named('Кому передают') })).toHaveTextContent(
        'Иванов ap-2 · 3 000',
      ),
    );
    typeInto('Сумма', '1 000');
    typeInto('Основание', ' смена ');
    server.on('POST /api/v1/accountable/transfers', {
      amount: kopecks(100_000),
      from_employee_name: 'Иванов ap-1',
      to_employee_name: 'Иванов ap-2',
      sender_balance_after: kopecks(900_000),
      receiver_balance_after: kopecks(400_000),
    } as TransferOut);
    press('Передать');
    expect(nbsp((await screen.findByText(/^Передано/)).textContent)).toContain(
      'Передано 1 000 ₽. У Иванов ap-1 стало 9 000 ₽, у Иванов ap-2 — 4 000 ₽.',
    );
    expect(server.callsTo('POST /api/v1/accountable/transfers')[0]!.body).toEqual({
      from_person_id: 'ap-1',
      to_person_id: 'ap-2',
      amount: 100_000,
      basis: 'смена',
      confirm_immediately: true,
    });
    expect(screen.getByLabelText(named('Сумма'))).toHaveValue('');
    expect(screen.getByLabelText(named('Основание'))).toHaveValue(' смена ');
  });

  it('with nobody else says so and refuses the press without a receiver', async () => {
    open([]);
    expect(await screen.findByText(/Других подотчётных лиц нет/)).toBeInTheDocument();
    typeInto('Сумма', '100');
    press('Передать');
    expect(screen.getByRole('status')).toHaveTextContent('Выберите, кому передают деньги.');
  });

  it('an answer without a balance sends the person to both cards', () => {
    const t = итогПередачи({
      amount: kopecks(100),
      from_employee_name: 'А',
      to_employee_name: 'Б',
      sender_balance_after: kopecks(0),
      receiver_balance_after: null,
    } as TransferOut);
    expect(t.text).toContain('Новые остатки сервер не прислал — посмотрите их в карточках А и Б.');
  });
});

describe('a result line over an answer one version off', () => {
  it.each([
    [
      'an issue to a nameless person by an unknown method',
      () =>
        итогВыдачи({
          amount: kopecks(100_000),
          method: 'crypto',
          employee_name: null,
          balance_after: kopecks(200_000),
          warning: null,
        } as never),
      'Выдано 1\u00a0000\u00a0₽ crypto. На — стало 2\u00a0000\u00a0₽.',
    ],
    [
      'an issue whose balance after is a float',
      () =>
        итогВыдачи({
          amount: kopecks(100_000),
          method: 'cash',
          employee_name: 'Громов',
          balance_after: 0.5,
          warning: null,
        } as never),
      'Выдано 1\u00a0000\u00a0₽ наличными. На Громов стало не читается.',
    ],
    [
      'an issue without a balance and without a name',
      () => итогВыдачи({ amount: kopecks(100_000), method: 'cash', warning: null } as never),
      'Выдано 1\u00a0000\u00a0₽ наличными. Остаток по — сервер не прислал — посмотрите его в карточке человека.',
    ],
    [
      'a return whose amount is beyond 2^53',
      () => итогВозврата({ amount: 2 ** 53 + 2, balance_after: null, warning: null } as never),
      'Возвращено не читается. Новый остаток сервер не прислал — посмотрите его в карточке человека.',
    ],
    [
      'a transfer between two names that did not come',
      () =>
        итогПередачи({
          amount: kopecks(100),
          from_employee_name: null,
          sender_balance_after: kopecks(0),
          receiver_balance_after: kopecks(100),
        } as never),
      'Передано 1\u00a0₽. У — стало 0\u00a0₽, у — — 1\u00a0₽. Сумма по обоим не изменилась: это перекладывание, а не создание денег.',
    ],
  ])('%s reads in words, never "undefined" or "null"', (_name, line, text) => {
    expect(line().text).toBe(text);
  });
});

describe('the settings panel', () => {
  const с = (soft: number | null, balance: number, is_active = true) =>
    карточка('ap-1', {
      soft_limit: soft === null ? null : kopecks(soft),
      is_active,
      balance: { unconfirmed_balance: kopecks(balance) },
    });

  it.each([
    [
      'untouched: no threshold, no is_active',
      с(3_000_000, 0),
      { порог: '30\u00a0000', действует: true, основание: '' },
      {},
    ],
    // the field shows whole roubles: an untouched 30 000,50 must not come back rounded to 30 001
    [
      'untouched over a threshold with kopecks: nothing sent for it',
      с(3_000_050, 0),
      { порог: '30\u00a0001', действует: true, основание: '' },
      {},
    ],
    [
      'retyped to another figure: the figure typed',
      с(3_000_050, 0),
      { порог: '30 000', действует: true, основание: '' },
      { soft_limit: 3_000_000 },
    ],
    ['emptied: null', с(3_000_000, 0), { порог: '  ', действует: true, основание: '' }, { soft_limit: null }],
    [
      'off with a zero balance: no basis needed',
      с(null, 0),
      { порог: '', действует: false, основание: '' },
      { is_active: false },
    ],
    [
      'a person already off with a zero balance: no basis for a threshold',
      с(null, 0, false),
      { порог: '100', действует: false, основание: '' },
      { soft_limit: 10_000 },
    ],
    [
      'off owing −5 000 with a basis',
      с(null, -500_000),
      { порог: '', действует: false, основание: ' уволен ' },
      { is_active: false, basis: 'уволен' },
    ],
  ])('%s', (_, card, поля, body) => {
    expect(телоНастроек(card, поля)).toEqual({ ok: true, body });
  });

  it.each([
    ['a threshold in words', с(null, 0), { порог: 'много', действует: true, основание: '' }, 'порог'],
    [
      'off owing −5 000 with two letters',
      с(null, -500_000),
      { порог: '', действует: false, основание: ' аб ' },
      'основание',
    ],
    [
      'a person already off who still holds 2 000, without a basis',
      с(null, 200_000, false),
      { порог: '', действует: false, основание: '' },
      'основание',
    ],
  ])('refuses %s', (_, card, поля, поле) => {
    expect(телоНастроек(card, поля)).toMatchObject({ ok: false, поле });
  });

  it('shows the card, warns when switching off with money, saves once and tells where the money went', async () => {
    server.on('GET /api/v1/accountable/persons/ap-1', с(3_000_000, 1_250_000));
    renderAt('/money/accountable/r/ap-1', <SettingsPanel id="ap-1" onClose={() => {}} />);
    expect(await screen.findByLabelText('Порог подсветки')).toHaveValue('30\u00a0000');
    fireEvent.click(screen.getByLabelText(/Подотчётность действует/));
    expect(nbsp(screen.getByText(/На человеке висит/).textContent)).toContain('На человеке висит 12 500 ₽.');
    press('Сохранить');
    expect(screen.getByText(ТЕКСТЫ_НАСТРОЕК.основание)).toBeInTheDocument();
    typeInto('Основание', 'уволен');
    const answer = deferred<PersonCardOut>();
    server.on('PATCH /api/v1/accountable/persons/ap-1', () => answer.promise);
    press('Сохранить');
    await screen.findByRole('button', { name: 'Сохраняем…' });
    press('Сохраняем…');
    expect(screen.getByRole('status')).toHaveTextContent(ТЕКСТЫ_НАСТРОЕК.ждём);
    await act(async () => answer.resolve({ ...с(3_000_000, 0, false), carried_to_debt: kopecks(1_250_000) }));
    expect(nbsp((await screen.findByText(/переведён человеку личным долгом/)).textContent)).toContain(
      'Остаток 12 500 ₽ переведён',
    );
    expect(server.callsTo('PATCH /api/v1/accountable/persons/ap-1')).toHaveLength(1);
    expect(server.callsTo('PATCH /api/v1/accountable/persons/ap-1')[0]!.body).toEqual({
      is_active: false,
      basis: 'уволен',
    });
    expect(screen.getByRole('button', { name: 'Закрыть' })).toBeInTheDocument();
  });

  it.each([
    ['an active person holding 12 500', true, с(null, 1_250_000)],
    ['a person already off who still holds 12 500', true, с(null, 1_250_000, false)],
    ['a person already off and owed 12 500', true, с(null, -1_250_000, false)],
    ['a person already off with nothing', false, с(null, 0, false)],
  ])('with the switch off, %s: the warning and the basis stand = %s', async (_, shown, card) => {
    server.on('GET /api/v1/accountable/persons/ap-1', card);
    renderAt('/money/accountable/r/ap-1', <SettingsPanel id="ap-1" onClose={() => {}} />);
    await screen.findByLabelText('Порог подсветки');
    if (card.is_active) fireEvent.click(screen.getByLabelText(/Подотчётность действует/));
    expect(screen.queryByText(/На человеке висит −?12.500/) !== null).toBe(shown);
    expect(screen.queryByLabelText(named('Основание')) !== null).toBe(shown);
  });

  it('an emptied threshold saves null and says the threshold is gone', async () => {
    server.on('GET /api/v1/accountable/persons/ap-1', с(3_000_000, 0));
    server.on('PATCH /api/v1/accountable/persons/ap-1', с(null, 0));
    renderAt('/money/accountable/r/ap-1', <SettingsPanel id="ap-1" onClose={() => {}} />);
    await screen.findByLabelText('Порог подсветки');
    typeInto('Порог подсветки', '');
    press('Сохранить');
    expect(
      await screen.findByText(
        'Порог снят: строка не покраснеет ни при какой сумме. Пульт обновился: строка красится по новому порогу.',
      ),
    ).toBeInTheDocument();
    typeInto('Порог подсветки', '100');
    expect(screen.queryByText(/Порог снят/)).toBeNull();
    expect(screen.getByRole('button', { name: 'Отмена' })).toBeInTheDocument();
  });
});

describe('a panel closed while its write travelled', () => {
  it('opened again refuses the press while it travels, then says the press went through', async () => {
    server.on('GET /api/v1/accountable/persons/ap-1', карточка('ap-1'));
    server.on('GET /api/v1/legal-entities', list([ЮРЛИЦА.items[0]]));
    const answer = deferred<IssueOut>();
    server.on('POST /api/v1/accountable/issues', () => answer.promise);
    const first = renderAt('/money/accountable/r/ap-1', <IssuePanel id="ap-1" onClose={() => {}} />);
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: named('Юридическое лицо') })).toHaveTextContent(
        'Зарн-Охрана',
      ),
    );
    typeInto('Сумма', '5000');
    press('Выдать');
    await screen.findByRole('button', { name: 'Проводим…' });
    first.unmount();

    renderAt('/money/accountable/r/ap-1', <IssuePanel id="ap-1" onClose={() => {}} />, { keepPresses: true });
    expect(await screen.findByText(EARLIER_TEXT.pending)).toBeInTheDocument();
    typeInto('Сумма', '5000');
    press('Проводим…');
    expect(screen.getByText(ТЕКСТЫ_ВЫДАЧИ.ждём)).toBeInTheDocument();
    await act(async () => answer.resolve(выдача()));
    expect(await screen.findByText(EARLIER_TEXT.done)).toBeInTheDocument();
    expect(server.callsTo('POST /api/v1/accountable/issues')).toHaveLength(1);
    expect(screen.queryByText(PENDING_TEXT)).toBeNull();
  });
});
