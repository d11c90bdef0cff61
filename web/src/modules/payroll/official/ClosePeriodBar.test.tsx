// The closing bar over a scripted server: who may close, a window that never offers closing before
// its numbers or after their failure, blockers leading to the review, the result kept until the
// window is closed and only then the reopen face, a reopen preview with a paid person, the basis
// rule, and a double press that sends one request. (The text matcher folds the no-break spaces.)
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ClosePreviewOut, OfficialPeriodOut, ReopenPreviewOut } from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { предпросмотрОткрытия } from '../test-kit';
import { ClosePeriodBar, лицоПанели } from './ClosePeriodBar';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.official.view', 'core.official.close_period', 'core.official.reopen_period']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const open = {
  id: 'op-1',
  title: '15.07.2026 — 14.08.2026',
  status: 'open',
  status_title: 'Открыт',
  closed_at: null,
  closed_by_name: null,
  version: 4,
} as OfficialPeriodOut;
const closed = {
  ...open,
  status: 'closed',
  closed_at: '2026-08-16T09:00:00Z',
  closed_by_name: 'Лебедева М. С.',
  version: 5,
} as OfficialPeriodOut;

const preview = (over: Partial<ClosePreviewOut> = {}) =>
  ({
    rows_total: 53,
    settled_rows: 40,
    carry_rows: 11,
    carry_people: 11,
    refused_rows: 0,
    overpaid_rows: 1,
    unpaid_tranches: 0,
    carry_total: 1_234_500,
    refused_total: 0,
    overpaid_total: 500_000,
    unpaid_total: 0,
    next_period_id: null,
    next_period_title: '15.08.2026 — 14.09.2026',
    blockers: [],
    summary: '',
    ...over,
  }) as ClosePreviewOut;

interface Setup {
  предпросмотр?: ClosePreviewOut;
  ошибка?: unknown;
  период?: OfficialPeriodOut;
}

function mount({ предпросмотр, ошибка, период = open }: Setup = {}) {
  const { wrapper: Provider } = testQueryClient();
  const onOpenReview = vi.fn();
  const onGoToPeriod = vi.fn();
  const повторить = vi.fn();
  let поставить: (p: OfficialPeriodOut) => void = () => {};
  function Harness() {
    const [p, setP] = useState(период);
    поставить = setP;
    return (
      <ClosePeriodBar
        период={p}
        предпросмотр={предпросмотр}
        ошибкаПредпросмотра={ошибка}
        повторитьПредпросмотр={повторить}
        onOpenReview={onOpenReview}
        onGoToPeriod={onGoToPeriod}
      />
    );
  }
  render(
    <Provider>
      <Harness />
    </Provider>,
  );
  return {
    onOpenReview,
    onGoToPeriod,
    повторить,
    поставить: (p: OfficialPeriodOut) => act(() => поставить(p)),
  };
}

const окно = () => screen.getByRole('dialog');
const кнопка = (name: string) => within(окно()).queryByRole('button', { name });

describe('the face of the bar', () => {
  it.each([
    ['open, nothing on screen', 'open', null, null, 'закрытие'],
    ['closed', 'closed', null, null, 'открытие'],
    ['closed with the close result still on screen', 'closed', {}, null, 'закрытие'],
    ['open with the reopen report still on screen', 'open', null, {}, 'открытие'],
  ])('%s', (_name, status, итог, отчёт, лицо) => {
    expect(лицоПанели({ status }, итог, отчёт)).toBe(лицо);
  });
});

describe('closing', () => {
  it('without the right opens nothing and says who closes', () => {
    signIn(['core.official.view']);
    mount({ предпросмотр: preview() });
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть период' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByText(/^Закрывает период финансовый отдел или администратор/)).toBeTruthy();
  });

  it('offers no closing while the numbers have not come, nor after they failed', () => {
    mount();
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть период' }));
    expect(within(окно()).getByText('Считаем, что перенесётся. Это занимает мгновение.')).toBeTruthy();
    expect(кнопка('Закрыть период')).toBeNull();
  });

  it('a failed preview says so, shows the envelope and asks again on «Повторить»', () => {
    const { повторить } = mount({ ошибка: new Error('сеть') });
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть период' }));
    expect(within(окно()).getByText('Не удалось посчитать, что перенесётся')).toBeTruthy();
    expect(кнопка('Закрыть период')).toBeNull();
    fireEvent.click(кнопка('Повторить')!);
    expect(повторить).toHaveBeenCalledOnce();
  });

  it('blockers are listed and «Разобрать» closes the window and opens the review', () => {
    const { onOpenReview } = mount({
      предпросмотр: preview({ blockers: ['Заведены, но не проведены транши у 1 чел.'] }),
    });
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть период' }));
    expect(within(окно()).getByText('Заведены, но не проведены транши у 1 чел.')).toBeTruthy();
    expect(кнопка('Закрыть период')).toBeNull();
    fireEvent.click(кнопка('Разобрать')!);
    expect(onOpenReview).toHaveBeenCalledOnce();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('shows the numbers, closes once on a double press, keeps the result until the window is closed', async () => {
    let release: (v: unknown) => void = () => {};
    server.on('POST /api/v1/official/periods/op-1/close', () => new Promise((r) => (release = r)));
    server.on('GET /api/v1/official/periods/op-1/reopen-preview', {
      carried_rows: 11,
      carried_total: 1_234_500,
      paid_rows: 0,
      paid_total: 0,
      paid_people: [],
      blockers: [],
      summary: '',
    });
    const { onGoToPeriod, поставить } = mount({ предпросмотр: preview() });
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть период' }));
    expect(
      within(окно()).getByText(/^Перенесётся 12 345 по 11 строкам на 11 человек в период 15\.08\.2026/),
    ).toBeTruthy();
    expect(within(окно()).getByText(/^Переплат 1 на 5 000/)).toBeTruthy();
    fireEvent.click(кнопка('Закрыть период')!);
    await waitFor(() => expect(кнопка('Закрываем…')).toBeTruthy());
    fireEvent.click(кнопка('Закрываем…')!);
    expect(server.callsTo('POST /api/v1/official/periods/op-1/close')).toHaveLength(1);
    expect(server.callsTo('POST /api/v1/official/periods/op-1/close')[0]!.body).toEqual({ version: 4 });
    release({
      period: closed,
      carried_rows: 1,
      carried_people: 1,
      carried_total: 1_234_500,
      next_period_id: 'op-2',
      next_period_title: '15.08.2026 — 14.09.2026',
    });
    await within(окно()).findByText(/^Период закрыт\. Перенесено 12 345 по 1 строке на 1 человека/);
    поставить(closed);
    expect(screen.getByText('Закрыт')).toBeTruthy();
    fireEvent.click(кнопка('Перейти в период 15.08.2026 — 14.09.2026')!);
    expect(onGoToPeriod).toHaveBeenCalledWith('op-2');
    expect(screen.getByRole('dialog')).toBeTruthy();
    fireEvent.click(кнопка('Закрыть окно')!);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(screen.getByText('Закрыт · Лебедева М. С. · 16.08.2026')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Переоткрыть' })).toBeTruthy();
  });
});

describe('reopening', () => {
  const ROUTE = 'GET /api/v1/official/periods/op-1/reopen-preview';

  it('a paid person in the preview: the name and total, no basis field, no «Переоткрыть» in the window', async () => {
    server.on(
      ROUTE,
      предпросмотрОткрытия({
        carried_rows: 2,
        paid_rows: 1,
        paid_total: 300_000 as ReopenPreviewOut['paid_total'],
        paid_people: ['Иванов С. П.'],
        blockers: ['Уже выплачивали'],
      }),
    );
    mount({ период: closed });
    fireEvent.click(screen.getByRole('button', { name: 'Переоткрыть' }));
    await within(окно()).findByText(/^По перенесённым строкам уже выплачивали: Иванов С\. П\. — всего 3 000/);
    expect(within(окно()).queryByLabelText(/Основание переоткрытия/)).toBeNull();
    expect(кнопка('Переоткрыть')).toBeNull();
  });

  it('without the right only the standing line, never the button', () => {
    signIn(['core.official.view']);
    mount({ период: closed });
    expect(screen.getByText(/^Переоткрывает администратор/)).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Переоткрыть' })).toBeNull();
  });

  it('refuses a basis of two letters, sends three after trimming once, keeps the report until the window closes', async () => {
    server.on(ROUTE, предпросмотрОткрытия());
    let release: (v: unknown) => void = () => {};
    server.on('POST /api/v1/official/periods/op-1/reopen', () => new Promise((r) => (release = r)));
    server.on('GET /api/v1/official/periods/op-1/close-preview', preview());
    const { поставить } = mount({ период: closed });
    fireEvent.click(screen.getByRole('button', { name: 'Переоткрыть' }));
    const поле = await within(окно()).findByLabelText(/Основание переоткрытия/);
    expect(within(окно()).getByText(/^Вернётся 9 000 по 1 строке\./)).toBeTruthy();
    fireEvent.change(поле, { target: { value: ' аб ' } });
    fireEvent.click(кнопка('Переоткрыть')!);
    expect(
      within(окно()).getByText(/^Основание обязательно: без него в журнале останется откат переноса/),
    ).toBeTruthy();
    fireEvent.change(поле, { target: { value: '  абв ' } });
    fireEvent.click(кнопка('Переоткрыть')!);
    await waitFor(() => expect(кнопка('Переоткрываем…')).toBeTruthy());
    fireEvent.click(кнопка('Переоткрываем…')!);
    const calls = server.callsTo('POST /api/v1/official/periods/op-1/reopen');
    expect(calls.map((c) => c.body)).toEqual([{ version: 5, basis: 'абв' }]);
    release({ period: open, reverted_rows: 1, reverted_total: 900_000 });
    await within(окно()).findByText(/^Период вернулся в работу\. Отменено переносом 9 000 по 1 строке/);
    поставить(open);
    expect(screen.queryByRole('button', { name: 'Закрыть период' })).toBeNull();
    fireEvent.click(кнопка('Закрыть окно')!);
    expect(await screen.findByRole('button', { name: 'Закрыть период' })).toBeTruthy();
  });
});
