// The life-cycle bar: the one step per state as a table (marks and totals included), the body each
// step sends, the no-right wording of each step, the checks a press passes before anything is sent
// (a sheet still on its way, an unfinished day, an edit still travelling), one request for a
// double press, the return basis counted after trimming, the bulk result line and the server's
// refusal. (The text matcher folds the no-break spaces of the grouped sums.)
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PayrollEmployeeOut, PayrollOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import {
  ApproveBar,
  БАР_ЕЩЁ_ЕДЕТ,
  КОРОТКАЯ_ПРИЧИНА,
  НЕТ_ДНЯ,
  ПРАВКА_В_ПУТИ,
  безОтметкиВыплаты,
  выбратьШаг,
  суммаБезОтметкиВыплаты,
  состояниеСловами,
  type Обработчики,
} from './ApproveBar';
import { человек, итогиВедомости, k, ведомость } from './test-kit';

const ВСЕ_ПРАВА = [
  'core.payroll.view',
  'core.payroll.submit',
  'core.payroll.second_approve',
  'core.payroll.approve',
  'core.payroll.mark_paid',
  'core.payroll.reverse_approval',
  'core.payout.mark_fact',
];

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(ВСЕ_ПРАВА);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const ИТОГ = k(128_430_000);
const лист = (fields: Partial<PayrollOut> = {}) =>
  ведомость({
    id: 'S',
    version: 7,
    totals: итогиВедомости({ employees_count: 42, total_payout: ИТОГ }),
    ...fields,
  });

/** People: `платить` with something to pay, the first `отмечено` of them marked, `ноль` with nothing. */
function люди(платить: number, отмечено = 0, ноль = 0): PayrollEmployeeOut[] {
  const с = Array.from({ length: платить }, (_, i) =>
    человек({
      id: `p${i}`,
      total_payout: k(10_000_00),
      paid_at: i < отмечено ? '2026-08-10' : null,
    }),
  );
  const без = Array.from({ length: ноль }, (_, i) => человек({ id: `z${i}`, total_payout: k(0) }));
  return [...с, ...без];
}

function обработчики(идёт: Partial<Обработчики['идёт']> = {}): Обработчики {
  return {
    отправка: vi.fn(),
    согласование: vi.fn(),
    утверждение: vi.fn(),
    выплата: vi.fn(),
    пачка: vi.fn(),
    идёт: { отправка: false, согласование: false, утверждение: false, выплата: false, пачка: false, ...идёт },
  };
}

describe('who is still unmarked', () => {
  it('counts only people with something to pay, and sums them once somebody is marked', () => {
    expect(безОтметкиВыплаты(undefined)).toBe(0);
    expect(безОтметкиВыплаты(люди(3, 1, 2))).toBe(2);
    expect(суммаБезОтметкиВыплаты(люди(3, 0, 2))).toBeNull();
    expect(суммаБезОтметкиВыплаты(люди(3, 1, 2))).toBe(20_000_00);
    expect(суммаБезОтметкиВыплаты(люди(2, 2))).toBe(0);
  });
});

describe('the step of each state', () => {
  const шагДля = (fields: Partial<PayrollOut>, кто: PayrollEmployeeOut[] = []) =>
    выбратьШаг(лист(fields), обработчики(), безОтметкиВыплаты(кто), суммаБезОтметкиВыплаты(кто));

  it.each([
    ['draft', { status: 'draft' }, [], 'Отправить на согласование', 'core.payroll.submit', false],
    [
      'review, second approval absent',
      { status: 'review', second_approved_at: undefined },
      [],
      'Согласовать',
      'core.payroll.second_approve',
      false,
    ],
    [
      'review, second approval null',
      { status: 'review', second_approved_at: null },
      [],
      'Согласовать',
      'core.payroll.second_approve',
      false,
    ],
    [
      'review, second approval given',
      { status: 'review', second_approved_at: '2026-08-03T10:00:00Z' },
      [],
      'Утвердить: 42 чел., 1 284 300',
      'core.payroll.approve',
      false,
    ],
    [
      'approved, nobody marked',
      { status: 'approved' },
      люди(40),
      'Отметить выплату: 1 284 300',
      'core.payroll.mark_paid',
      true,
    ],
    [
      'approved, 2 of 40 marked',
      { status: 'approved' },
      люди(40, 2),
      'Отметить выплату: 380 000',
      'core.payroll.mark_paid',
      true,
    ],
    [
      'approved, everyone with money marked',
      { status: 'approved' },
      люди(3, 3, 1),
      'Отметить ведомость выплаченной',
      'core.payroll.mark_paid',
      false,
    ],
    [
      'approved, total zero, nobody marked',
      { status: 'approved', totals: итогиВедомости({ total_payout: k(0) }) },
      люди(0, 0, 2),
      'Отметить выплату: 0',
      'core.payroll.mark_paid',
      true,
    ],
    [
      'paid, 3 unmarked',
      { status: 'paid' },
      люди(5, 2),
      'Отметить выплаченными остальных (3)',
      'core.payout.mark_fact',
      true,
    ],
  ] as const)('%s', (_name, fields, кто, подпись, право, день) => {
    const шаг = шагДля(fields, [...кто])!;
    expect(шаг.подпись.replace(/\u00a0/g, ' ')).toBe(подпись);
    expect(шаг.право).toBe(право);
    expect(шаг.сДнёмПеревода).toBe(день);
  });

  it.each([
    ['paid, everyone marked', { status: 'paid' }, люди(3, 3)],
    ['closed', { status: 'closed' }, люди(3)],
    ['an unknown state', { status: 'archived' }, люди(3)],
  ] as const)('%s: no step', (_name, fields, кто) => {
    expect(шагДля(fields, [...кто])).toBeNull();
  });

  it('names the unmarked people when some are marked, and says nothing of them when none is', () => {
    const часть = шагДля({ status: 'approved' }, люди(40, 2))!;
    expect(часть.пояснение).toMatch(
      /^Отметки, уже поставленные построчно, не тронем\. Без отметки 38\u00a0человек: /,
    );
    expect(часть.пояснение).toMatch(/потом нажмите эту кнопку\.$/);
    const никто = шагДля({ status: 'approved' }, люди(40))!;
    expect(никто.пояснение).toMatch(
      /^Кому выплата ещё не отмечена, встанет отметка на весь итог днём перевода\. Кому перевели не всё/,
    );
  });

  it('a step whose own request runs does nothing when pressed', () => {
    const h = обработчики({ утверждение: true });
    const шаг = выбратьШаг(лист({ status: 'review', second_approved_at: 'x' }), h, 0)!;
    expect(шаг.идёт).toBe(true);
    шаг.действие();
    expect(h.утверждение).not.toHaveBeenCalled();
    const свободный = обработчики();
    выбратьШаг(лист({ status: 'draft' }), свободный, 0)!.действие();
    expect(свободный.отправка).toHaveBeenCalledOnce();
  });

  it.each([
    [{ status: 'paid', number: '17' }, 'Выплачена, № 17'],
    [{ status: 'approved', number: null }, 'Утверждена'],
    [{ status: 'approved', number: '9' }, 'Утверждена, № 9'],
    [{ status: 'review', second_approved_at: 'x' }, 'Согласована, ждёт утверждения'],
    [{ status: 'review' }, 'На согласовании'],
    [{ status: 'closed' }, 'Закрыта'],
    [{ status: 'draft' }, 'Черновик'],
    // A state of another server version is told by its code, never read as a draft.
    [{ status: 'что-то' }, 'что-то'],
  ] as const)('state words of %o', (fields, слова) => {
    expect(состояниеСловами(лист(fields))).toBe(слова);
  });
});

function mount(payroll: PayrollOut, employees: PayrollEmployeeOut[] = [], текущая = true) {
  const q = testQueryClient();
  render(
    <q.wrapper>
      <ApproveBar payroll={payroll} employees={employees} текущая={текущая} />
    </q.wrapper>,
  );
  return q;
}

const главная = () => document.querySelector<HTMLButtonElement>('[data-шаг]')!;
const свойОтказ = () => document.querySelector('[data-отказ]')?.textContent ?? null;
const пояснение = () => document.querySelector('[data-пояснение-шага]')?.textContent ?? null;
const отправлено = () => server.calls.filter((c) => c.method === 'POST');

describe('a press sends the step’s body', () => {
  it.each([
    ['draft', { status: 'draft' }, [], 'POST /api/v1/payroll/S/submit', { version: 7 }],
    ['review', { status: 'review' }, [], 'POST /api/v1/payroll/S/second-approve', { version: 7 }],
    [
      'review after the second approval',
      { status: 'review', second_approved_at: 'x' },
      [],
      'POST /api/v1/payroll/S/approve',
      { expected_total_payout: 128_430_000 },
    ],
    [
      'approved',
      { status: 'approved' },
      люди(2),
      'POST /api/v1/payroll/S/mark-paid',
      { version: 7, paid_on: '2026-08-12' },
    ],
    [
      'paid with unmarked people',
      { status: 'paid' },
      люди(2, 1),
      'POST /api/v1/payouts/facts/bulk',
      { payroll_id: 'S', paid_on: '2026-08-12' },
    ],
  ] as const)('%s', async (_name, fields, кто, маршрут, тело) => {
    server.on(
      маршрут,
      маршрут.includes('bulk') ? { created: 1, skipped: 0, total_amount: 0, rows: [] } : лист(),
    );
    mount(лист(fields), [...кто]);
    const поле = document.getElementById('payroll-paid-on') as HTMLInputElement | null;
    if (поле) fireEvent.change(поле, { target: { value: '12.08.2026' } });
    fireEvent.click(главная());
    await waitFor(() => expect(server.callsTo(маршрут)).toHaveLength(1));
    expect(server.callsTo(маршрут)[0]!.body).toEqual(тело);
  });

  it('the day of transfer is today unless changed, also for a sheet with everyone marked', async () => {
    server.on('POST /api/v1/payroll/S/mark-paid', лист());
    vi.useFakeTimers({ toFake: ['Date'], now: new Date(2026, 7, 14, 10, 0) });
    try {
      mount(лист({ status: 'approved' }), люди(2, 2));
      expect(document.getElementById('payroll-paid-on')).toBeNull();
      fireEvent.click(главная());
    } finally {
      vi.useRealTimers();
    }
    await waitFor(() => expect(отправлено()).toHaveLength(1));
    expect(отправлено()[0]!.body).toEqual({ version: 7, paid_on: '2026-08-14' });
  });
});

describe('a press that sends nothing', () => {
  it.each([
    [
      'draft',
      { status: 'draft' },
      [],
      'core.payroll.submit',
      'Нет права на это действие: его выполняет финансовый отдел.',
      'Это делает финансовый отдел.',
    ],
    [
      'review',
      { status: 'review' },
      [],
      'core.payroll.second_approve',
      'Нет права на это действие: его выполняет операционное руководство.',
      'Это делает операционное руководство.',
    ],
    [
      'review after the second approval',
      { status: 'review', second_approved_at: 'x' },
      [],
      'core.payroll.approve',
      'Нет права на это действие: его выполняет руководство.',
      'Это делает руководство.',
    ],
    [
      'approved',
      { status: 'approved' },
      люди(2),
      'core.payroll.mark_paid',
      'Нет права на это действие: его выполняет финансовый отдел.',
      'Это делает финансовый отдел.',
    ],
    [
      'paid',
      { status: 'paid' },
      люди(2),
      'core.payout.mark_fact',
      'Отмечает выплату финансовый отдел или администратор. Скопируйте ссылку на эту ведомость и передайте им.',
      'Это делает финансовый отдел или администратор.',
    ],
  ] as const)('%s without its right says who does it', (_name, fields, кто, право, отказ, строка) => {
    signIn(ВСЕ_ПРАВА.filter((p) => p !== право));
    mount(лист(fields), [...кто]);
    expect(пояснение()).toBe(строка);
    fireEvent.click(главная());
    expect(свойОтказ()).toBe(отказ);
    expect(отправлено()).toHaveLength(0);
  });

  it('an unfinished day of transfer is refused under the field, and typing clears it', () => {
    mount(лист({ status: 'approved' }), люди(2));
    const поле = document.getElementById('payroll-paid-on') as HTMLInputElement;
    fireEvent.change(поле, { target: { value: '120826' } });
    fireEvent.click(главная());
    expect(screen.getByText(НЕТ_ДНЯ)).toBeTruthy();
    expect(отправлено()).toHaveLength(0);
    fireEvent.change(поле, { target: { value: '1208202' } });
    expect(screen.queryByText(НЕТ_ДНЯ)).toBeNull();
  });

  it('an edit of the pay sheets still travelling holds the approval back', () => {
    const { client } = mount(лист({ status: 'review', second_approved_at: 'x' }));
    void client
      .getMutationCache()
      .build(client, { mutationKey: ['payroll'], mutationFn: () => new Promise(() => {}) })
      .execute(undefined);
    fireEvent.click(главная());
    expect(свойОтказ()).toBe(ПРАВКА_В_ПУТИ);
    expect(отправлено()).toHaveLength(0);
  });

  it('the previous sheet still on screen is not acted upon', () => {
    mount(лист({ status: 'draft' }), [], false);
    fireEvent.click(главная());
    expect(свойОтказ()).toBe(БАР_ЕЩЁ_ЕДЕТ);
    expect(отправлено()).toHaveLength(0);
  });
});

describe('one request at a time', () => {
  it('a double press on the approval sends one request and reads «Записываем…» until the answer', async () => {
    let ответить: (v: unknown) => void = () => {};
    server.on('POST /api/v1/payroll/S/approve', () => new Promise((r) => (ответить = r)));
    mount(лист({ status: 'review', second_approved_at: 'x' }));
    fireEvent.click(главная());
    fireEvent.click(главная());
    await waitFor(() => expect(главная().textContent).toBe('Записываем…'));
    fireEvent.click(главная());
    expect(server.callsTo('POST /api/v1/payroll/S/approve')).toHaveLength(1);
    await act(async () => ответить(лист({ status: 'approved' })));
    await waitFor(() => expect(главная().textContent).not.toBe('Записываем…'));
    expect(server.callsTo('POST /api/v1/payroll/S/approve')).toHaveLength(1);
  });

  it('a server refusal is shown with its envelope and goes at the next press', async () => {
    server.on(
      'POST /api/v1/payroll/S/approve',
      {
        code: 'total_changed',
        message: 'Сумма к выплате изменилась',
        next_action: 'Проверьте новую сумму и утвердите снова',
      },
      409,
    );
    mount(лист({ status: 'review', second_approved_at: 'x' }));
    fireEvent.click(главная());
    await screen.findByText('Сумма к выплате изменилась');
    expect(screen.getByText('Проверьте новую сумму и утвердите снова')).toBeTruthy();
    signIn(['core.payroll.view']);
    fireEvent.click(главная());
    expect(screen.queryByText('Сумма к выплате изменилась')).toBeNull();
  });
});

describe('the return to work', () => {
  const открытьФорму = () => {
    mount(лист({ status: 'approved', number: '5' }), люди(2));
    fireEvent.click(screen.getAllByRole('button', { name: 'Вернуть в работу' })[0]!);
  };
  const вернуть = () => {
    const кнопки = screen.getAllByRole('button', { name: /^(Вернуть в работу|Возвращаем…)$/ });
    fireEvent.click(кнопки[кнопки.length - 1]!);
  };

  it('is offered only on an approved sheet and only with its right', () => {
    mount(лист({ status: 'review', second_approved_at: 'x' }));
    expect(screen.queryByRole('button', { name: 'Вернуть в работу' })).toBeNull();
  });

  it('without the right it is not shown', () => {
    signIn(ВСЕ_ПРАВА.filter((p) => p !== 'core.payroll.reverse_approval'));
    mount(лист({ status: 'approved' }), люди(2));
    expect(screen.queryByRole('button', { name: 'Вернуть в работу' })).toBeNull();
  });

  it('a basis of nine characters after trimming is refused, whatever spaces surround it', () => {
    открытьФорму();
    fireEvent.change(document.getElementById('payroll-return-basis')!, {
      target: { value: '    девять зн   ' },
    });
    вернуть();
    expect(свойОтказ()).toBe(КОРОТКАЯ_ПРИЧИНА);
    expect(отправлено()).toHaveLength(0);
  });

  it('ten characters after trimming go trimmed, once, and the form closes with the basis emptied', async () => {
    let ответить: (v: unknown) => void = () => {};
    server.on('POST /api/v1/payroll/S/return-to-work', () => new Promise((r) => (ответить = r)));
    открытьФорму();
    fireEvent.change(document.getElementById('payroll-return-basis')!, {
      target: { value: '  десять зна  ' },
    });
    вернуть();
    вернуть();
    await screen.findByText('Возвращаем…');
    вернуть();
    expect(server.callsTo('POST /api/v1/payroll/S/return-to-work')).toHaveLength(1);
    expect(server.callsTo('POST /api/v1/payroll/S/return-to-work')[0]!.body).toEqual({ basis: 'десять зна' });
    await act(async () => ответить(лист({ status: 'draft' })));
    await waitFor(() => expect(document.querySelector('[data-возврат]')).toBeNull());
    fireEvent.click(screen.getByRole('button', { name: 'Вернуть в работу' }));
    expect((document.getElementById('payroll-return-basis') as HTMLInputElement).value).toBe('');
  });

  it('«Отмена» closes the form and keeps the typed basis for the next opening', () => {
    открытьФорму();
    fireEvent.change(document.getElementById('payroll-return-basis')!, { target: { value: 'часы позже' } });
    fireEvent.click(screen.getByRole('button', { name: 'Отмена' }));
    expect(document.querySelector('[data-возврат]')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Вернуть в работу' }));
    expect((document.getElementById('payroll-return-basis') as HTMLInputElement).value).toBe('часы позже');
  });
});

describe('marking the rest paid', () => {
  it.each([
    [0, 0, 'Отмечать было нечего: у всех строк выплата уже отмечена либо к выплате ноль.'],
    [
      3,
      4_500_000,
      'Отмечено выплаченными 3 человека на 45 000. Кому перевели не всё — поправьте построчно, в панели человека.',
    ],
    // a sum the bar cannot read: the marks are still told as made, the marker stands for the sum
    [
      3,
      4_500_000.5,
      'Отмечено выплаченными 3 человека на не читается. Кому перевели не всё — поправьте построчно, в панели человека.',
    ],
  ])('%i marks made on %d: the result line says so and the button is free again', async (created, total, строка) => {
    server.on('POST /api/v1/payouts/facts/bulk', { created, skipped: 0, total_amount: total, rows: [] });
    mount(лист({ status: 'paid' }), люди(4, 1));
    fireEvent.click(главная());
    await waitFor(() => expect(document.querySelector('[data-итог-пачки]')).not.toBeNull());
    expect(document.querySelector('[data-итог-пачки]')!.textContent!.replace(/\u00a0/g, ' ')).toBe(строка);
    await waitFor(() => expect(главная().getAttribute('aria-busy')).toBeNull());
    expect(главная().textContent).not.toBe('Записываем…');
  });

  it('a paid sheet with everyone marked has no main button and no explanation, the exports remain', () => {
    mount(лист({ status: 'paid', number: '3' }), люди(2, 2));
    expect(главная()).toBeNull();
    expect(пояснение()).toBeNull();
    expect(screen.getByText('Выплачена, № 3')).toBeTruthy();
    expect(screen.getByText('Выгрузить в Excel')).toBeTruthy();
    expect(screen.getByText('Выгрузить под подпись')).toBeTruthy();
  });
});
