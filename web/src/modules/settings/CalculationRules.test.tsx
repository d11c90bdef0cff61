// The calculation rules as the administrator and as a person who may only look: the controls by
// kind, what a change sends, the refusal without the right, the typed text kept over a refetch,
// the failed save under its row, and the payroll caches made stale by a save.
import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SettingOut } from '@/shared/api/endpoints/settings';
import { EARLIER_TEXT, forgetActions } from '@/shared/forms';
import { list } from '@test/unit/answers';
import { scriptedServer } from '@test/unit/fetch';
import { renderAt, testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { ПравилаРасчёта, НЕТ_ПРАВА_ПРАВИЛ } from './ПравилаРасчёта';
import { settingsKeys } from './queries';
import { СУММА_ПРАВИЛА } from './rules';
import { АДМИНИСТРАТОР } from './test-kit';

const НАСТРОЙКИ: SettingOut[] = [
  {
    key: 'payroll.round',
    value: 'TRUE',
    value_kind: 'bool',
    title: 'Округлять выплату',
    description: 'До рубля',
  },
  { key: 'payroll.split', value: 'yes', value_kind: 'bool', title: 'Делить аванс' },
  {
    key: 'payroll.approval',
    value: '"accepted"',
    value_kind: 'string',
    title: 'Порядок утверждения',
    options: [
      { value: 'draft', title: 'Сразу' },
      { value: 'accepted', title: 'После принятия' },
    ],
  },
  { key: 'payroll.min_payout', value: '145450', value_kind: 'money', title: 'Наименьшая выплата' },
];

let server: ReturnType<typeof scriptedServer>;
beforeEach(() => {
  forgetActions();
  server = scriptedServer();
  server.on('GET /api/v1/settings', list(НАСТРОЙКИ));
});
afterEach(() => vi.unstubAllGlobals());

const row = (key: string) => document.querySelector<HTMLElement>(`[data-настройка="${key}"]`)!;
const patches = () => server.calls.filter((c) => c.method === 'PATCH');

describe('the calculation rules', () => {
  it('shows each rule by its kind: a switch on only for "true", a choice unquoted, money in roubles', async () => {
    signIn(['core.setting.view', 'core.setting.edit'], АДМИНИСТРАТОР);
    renderAt('/settings/general', <ПравилаРасчёта />);
    expect(await screen.findByRole('switch', { name: 'Округлять выплату' })).toBeChecked();
    expect(screen.getByRole('switch', { name: 'Делить аванс' })).not.toBeChecked();
    expect(within(row('payroll.approval')).getByRole('combobox')).toHaveTextContent('После принятия');
    expect(screen.getByLabelText('Наименьшая выплата')).toHaveValue('1\u00a0455');
  });

  it('sends a switch and a money value as the server stores them', async () => {
    signIn(['core.setting.view', 'core.setting.edit'], АДМИНИСТРАТОР);
    server.on('PATCH /api/v1/settings/payroll.split', { ...НАСТРОЙКИ[1], value: 'true' });
    server.on('PATCH /api/v1/settings/payroll.min_payout', { ...НАСТРОЙКИ[3], value: '145500' });
    renderAt('/settings/general', <ПравилаРасчёта />);
    await userEvent.click(await screen.findByRole('switch', { name: 'Делить аванс' }));
    await waitFor(() => expect(server.callsTo('PATCH /api/v1/settings/payroll.split')).toHaveLength(1));
    expect(server.callsTo('PATCH /api/v1/settings/payroll.split')[0]!.body).toEqual({ value: 'true' });

    await userEvent.click(within(row('payroll.min_payout')).getByRole('button', { name: 'Сохранить' }));
    await waitFor(() => expect(server.callsTo('PATCH /api/v1/settings/payroll.min_payout')).toHaveLength(1));
    expect(server.callsTo('PATCH /api/v1/settings/payroll.min_payout')[0]!.body).toEqual({ value: '145500' });
  });

  it('without the edit right says who changes rules and sends nothing, keeping the server’s value', async () => {
    signIn(['core.setting.view'], АДМИНИСТРАТОР);
    renderAt('/settings/general', <ПравилаРасчёта />);
    const toggle = await screen.findByRole('switch', { name: 'Округлять выплату' });
    await userEvent.click(toggle);
    expect(within(row('payroll.round')).getByRole('status')).toHaveTextContent(НЕТ_ПРАВА_ПРАВИЛ);
    expect(toggle).toBeChecked();
    await userEvent.click(within(row('payroll.min_payout')).getByRole('button', { name: 'Сохранить' }));
    expect(within(row('payroll.min_payout')).getByRole('status')).toHaveTextContent(НЕТ_ПРАВА_ПРАВИЛ);
    expect(patches()).toEqual([]);
  });

  it('keeps the typed text over a refetch and shows a refused save under its row', async () => {
    signIn(['core.setting.view', 'core.setting.edit'], АДМИНИСТРАТОР);
    const { client } = renderAt('/settings/general', <ПравилаРасчёта />);
    const field = await screen.findByLabelText('Наименьшая выплата');
    await userEvent.clear(field);
    await userEvent.type(field, '2 000');
    server.on(
      'GET /api/v1/settings',
      list(НАСТРОЙКИ.map((н) => (н.value_kind === 'money' ? { ...н, value: '999900' } : н))),
    );
    await client.refetchQueries({ queryKey: settingsKeys.list() });
    expect(field).toHaveValue('2 000');

    server.on(
      'PATCH /api/v1/settings/payroll.min_payout',
      { code: 'validation_error', message: 'Значение не подходит', fields: { value: 'Слишком мало' } },
      422,
    );
    await userEvent.click(within(row('payroll.min_payout')).getByRole('button', { name: 'Сохранить' }));
    expect(await within(row('payroll.min_payout')).findByText('Значение не подходит')).toBeInTheDocument();
    expect(field).toHaveValue('2 000');
    expect(within(row('payroll.round')).queryByRole('status')).toBeNull();
  });

  it('makes the pay sheets, the official contour and the timesheet stale after a save, and nothing else', async () => {
    signIn(['core.setting.view', 'core.setting.edit'], АДМИНИСТРАТОР);
    const { client } = testQueryClient();
    const roots = [
      ['payroll', 'sheets'],
      ['official', 'tranches', '2026-11'],
      ['timesheet', 'x'],
      ['people', 'list'],
    ];
    for (const key of roots) client.setQueryData(key, { seeded: true });
    server.on('PATCH /api/v1/settings/payroll.round', { ...НАСТРОЙКИ[0], value: 'false' });
    renderAt('/settings/general', <ПравилаРасчёта />, { client });
    await userEvent.click(await screen.findByRole('switch', { name: 'Округлять выплату' }));
    await waitFor(() => expect(client.getQueryState(['payroll', 'sheets'])?.isInvalidated).toBe(true));
    expect(roots.map((key) => client.getQueryState(key)?.isInvalidated)).toEqual([true, true, true, false]);
  });

  it('an untouched field shows the server’s latest value over a restored one, and again after its save', async () => {
    signIn(['core.setting.view', 'core.setting.edit'], АДМИНИСТРАТОР);
    const { client } = testQueryClient();
    const с = (value: string) => list(НАСТРОЙКИ.map((н) => (н.value_kind === 'money' ? { ...н, value } : н)));
    // The previous run's list, restored from storage; the server has 1 500 since.
    client.setQueryData(settingsKeys.list(), с('100000'));
    server.on('GET /api/v1/settings', с('150000'));
    renderAt('/settings/general', <ПравилаРасчёта />, { client });
    const field = await screen.findByLabelText('Наименьшая выплата');
    await waitFor(() => expect(field).toHaveValue('1\u00a0500'));

    await userEvent.clear(field);
    await userEvent.type(field, '1 600');
    server.on('PATCH /api/v1/settings/payroll.min_payout', { ...НАСТРОЙКИ[3], value: '160000' });
    server.on('GET /api/v1/settings', с('160000'));
    await userEvent.click(within(row('payroll.min_payout')).getByRole('button', { name: 'Сохранить' }));
    await waitFor(() => expect(field).toHaveValue('1\u00a0600'));
    // Saved, the field is the server's again: another change on the server shows.
    server.on('GET /api/v1/settings', с('170000'));
    await client.refetchQueries({ queryKey: settingsKeys.list() });
    await waitFor(() => expect(field).toHaveValue('1\u00a0700'));
  });

  it.each(['abc', '-5', ''])(
    'a money rule typed %j says under the field what it takes and sends nothing',
    async (typed) => {
      signIn(['core.setting.view', 'core.setting.edit'], АДМИНИСТРАТОР);
      renderAt('/settings/general', <ПравилаРасчёта />);
      const field = await screen.findByLabelText('Наименьшая выплата');
      await userEvent.clear(field);
      if (typed) await userEvent.type(field, typed);
      await userEvent.click(within(row('payroll.min_payout')).getByRole('button', { name: 'Сохранить' }));
      expect(field).toHaveAccessibleDescription(СУММА_ПРАВИЛА);
      expect(patches()).toEqual([]);
      await userEvent.clear(field);
      await userEvent.type(field, '1 500');
      server.on('PATCH /api/v1/settings/payroll.min_payout', { ...НАСТРОЙКИ[3], value: '150000' });
      await userEvent.click(within(row('payroll.min_payout')).getByRole('button', { name: 'Сохранить' }));
      await waitFor(() => expect(patches()).toHaveLength(1));
      expect(patches()[0]!.body).toEqual({ value: '150000' });
    },
  );

  it('a rule left while its save travelled says on return what became of it', async () => {
    signIn(['core.setting.view', 'core.setting.edit'], АДМИНИСТРАТОР);
    let answer!: () => void;
    server.on(
      'PATCH /api/v1/settings/payroll.split',
      () => new Promise((r) => (answer = () => r({ ...НАСТРОЙКИ[1], value: 'true' }))),
    );
    const first = renderAt('/settings/general', <ПравилаРасчёта />);
    await userEvent.click(await screen.findByRole('switch', { name: 'Делить аванс' }));
    await waitFor(() => expect(server.callsTo('PATCH /api/v1/settings/payroll.split')).toHaveLength(1));
    first.unmount();
    renderAt('/settings/general', <ПравилаРасчёта />, { keepPresses: true });
    await waitFor(() => expect(row('payroll.split')).not.toBeNull());
    expect(await within(row('payroll.split')).findByText(EARLIER_TEXT.pending)).toBeInTheDocument();
    await userEvent.click(screen.getByRole('switch', { name: 'Делить аванс' }));
    expect(server.callsTo('PATCH /api/v1/settings/payroll.split')).toHaveLength(1);
    answer();
    expect(await within(row('payroll.split')).findByText(EARLIER_TEXT.done)).toBeInTheDocument();
  });
});
