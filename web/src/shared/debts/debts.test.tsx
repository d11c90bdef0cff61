// Debts: the repayment schedule read from the two fields, the fields themselves (a method clears the
// value, the default and the no-default warning), the three states of the old-debt transfer with
// "неизвестно" for a failed flag, the shared empty-list wording, and one person's debts asked only
// for a chosen person.
import { fireEvent, render, renderHook, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DebtScheduleTypeOut } from '@/shared/api/endpoints/losses';
import type { ListResponse } from '@/shared/api/types';
import { NO_VALUE } from '@/shared/ui/select-field';
import { scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { useEmployeeDebts } from './queries';
import {
  пустоУВсех,
  пустоУЧеловека,
  состояниеПереноса,
  useПереносДолгов,
  ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ,
} from './перенос';
import {
  ПоляГрафика,
  НЕ_УДЕРЖИТСЯ_НИЧЕГО,
  ПУСТОЙ_ГРАФИК,
  разобратьГрафик,
  type СостояниеГрафика,
} from './ПоляГрафика';

afterEach(() => vi.unstubAllGlobals());

const method = (
  code: string,
  value_kind: DebtScheduleTypeOut['value_kind'],
  value_label = '',
): DebtScheduleTypeOut => ({
  code,
  title: code,
  value_kind,
  value_label,
  hint: `про ${code}`,
});
const methods: ListResponse<DebtScheduleTypeOut> = {
  items: [
    method('fixed', 'kopecks', 'Сколько удерживать в месяц, ₽'),
    method('months', 'months', 'За сколько месяцев'),
    method('percent', 'percent', 'Процент от выплаты'),
    method('final', 'none'),
  ],
  total: 4,
  generated_at: '2026-10-01T09:00:00Z',
};

describe('разобратьГрафик', () => {
  const ok = (schedule_type: string, schedule_value: number | null) => ({
    ok: true,
    schedule_type,
    schedule_value,
  });
  const no = (поле: string, ошибка: string) => ({ ok: false, поле, ошибка });
  it.each([
    ['no method', { тип: NO_VALUE, значение: '' }, no('тип', 'Выберите, как гасить долг.')],
    ['an empty method', { тип: '', значение: '' }, no('тип', 'Выберите, как гасить долг.')],
    [
      'a method not in the list',
      { тип: 'gone', значение: '5' },
      no('тип', 'Способ ещё не загрузился, повторите через миг.'),
    ],
    ['a method with nothing to enter', { тип: 'final', значение: 'junk' }, ok('final', null)],
    ['an empty amount', { тип: 'fixed', значение: '  ' }, ok('fixed', null)],
    ['an amount with kopecks', { тип: 'fixed', значение: '1 000,50' }, ok('fixed', 100100)],
    [
      'an amount that rounds to zero',
      { тип: 'fixed', значение: '0,4' },
      no('значение', 'Ноль означает «не удерживать»: оставьте поле пустым либо укажите сумму.'),
    ],
    [
      'an amount in words',
      { тип: 'fixed', значение: 'тысяча' },
      no('значение', 'Сумма пишется числом: 1 000 или 1 000,50.'),
    ],
    [
      'no months',
      { тип: 'months', значение: '' },
      no('значение', 'Укажите, за сколько месяцев гасить долг.'),
    ],
    ['zero months', { тип: 'months', значение: '0' }, no('значение', 'Месяцев бывает от 1 до 120.')],
    ['121 months', { тип: 'months', значение: '121' }, no('значение', 'Месяцев бывает от 1 до 120.')],
    [
      'five digits of months',
      { тип: 'months', значение: '12345' },
      no('значение', 'Месяцы пишутся целым числом: 3, 6, 12.'),
    ],
    [
      'a fraction of months',
      { тип: 'months', значение: '1.5' },
      no('значение', 'Месяцы пишутся целым числом: 3, 6, 12.'),
    ],
    ['twelve months', { тип: 'months', значение: ' 12 ' }, ok('months', 12)],
    [
      'no percent',
      { тип: 'percent', значение: '' },
      no('значение', 'Укажите, какой процент от выплаты удерживать.'),
    ],
    ['a hundred percent', { тип: 'percent', значение: '100' }, ok('percent', 100)],
    ['101 percent', { тип: 'percent', значение: '101' }, no('значение', 'Процент бывает от 1 до 100.')],
    [
      'a percent sign',
      { тип: 'percent', значение: '10%' },
      no('значение', 'Процент пишется целым числом: 10, 25, 50.'),
    ],
  ])('%s', (_name, state, expected) => expect(разобратьГрафик(state, methods)).toEqual(expected));

  it('refuses any method while the list has not arrived', () => {
    expect(разобратьГрафик({ тип: 'fixed', значение: '' }, undefined)).toMatchObject({
      ok: false,
      поле: 'тип',
    });
  });
});

function Form({ start, умолчание }: { start: СостояниеГрафика; умолчание: number | null }) {
  const [state, setState] = useState(start);
  return (
    <>
      <ПоляГрафика
        id="debt"
        состояние={state}
        onChange={setState}
        способы={methods}
        загружаются={false}
        ошибкаСправочника={null}
        умолчаниеКопеек={умолчание}
      />
      <output data-testid="state">{JSON.stringify(state)}</output>
    </>
  );
}

describe('ПоляГрафика', () => {
  it('with a default, explains the empty amount and warns of nothing', () => {
    render(<Form start={{ тип: 'fixed', значение: '' }} умолчание={150000} />);
    expect(screen.getByLabelText('Сколько удерживать в месяц, ₽')).not.toBeRequired();
    expect(
      screen.getByText(
        'Оставьте пусто — будем удерживать 1 500 ₽ в месяц, как принято для этого типа долга. Если у человека в месяце несколько ведомостей, сумма удержится один раз.',
      ),
    ).toBeInTheDocument();
    expect(screen.queryByText(НЕ_УДЕРЖИТСЯ_НИЧЕГО)).not.toBeInTheDocument();
    expect(screen.getByText('про fixed')).toBeInTheDocument();
  });

  it('without a default warns while the amount is empty, and stops once it is typed', () => {
    render(<Form start={{ тип: 'fixed', значение: '' }} умолчание={null} />);
    expect(screen.getByText(НЕ_УДЕРЖИТСЯ_НИЧЕГО)).toBeInTheDocument();
    fireEvent.change(screen.getByLabelText('Сколько удерживать в месяц, ₽'), { target: { value: '500' } });
    expect(screen.queryByText(НЕ_УДЕРЖИТСЯ_НИЧЕГО)).not.toBeInTheDocument();
  });

  it('asks for months as a required number and shows no value field for a method without one', () => {
    const { unmount } = render(<Form start={{ тип: 'months', значение: '6' }} умолчание={null} />);
    expect(screen.getByLabelText(/За сколько месяцев/)).toBeRequired();
    expect(screen.getByLabelText(/За сколько месяцев/)).toHaveAttribute('inputmode', 'numeric');
    unmount();
    render(<Form start={{ тип: 'final', значение: '' }} умолчание={null} />);
    expect(screen.queryByRole('textbox')).not.toBeInTheDocument();
    expect(ПУСТОЙ_ГРАФИК).toEqual({ тип: NO_VALUE, значение: '' });
  });
});

describe('the old-debt transfer', () => {
  it('is "неизвестно" while the flag has not arrived and when it failed, else what it says', async () => {
    const server = scriptedServer();
    server.on('GET /api/v1/debts/opening-balances', { code: 'forbidden', message: 'нет права' }, 403);
    const { wrapper } = testQueryClient();
    const { result } = renderHook(() => useПереносДолгов(), { wrapper });
    expect(состояниеПереноса(result.current)).toBe('неизвестно');
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(состояниеПереноса(result.current)).toBe('неизвестно');
    expect(состояниеПереноса({ data: { migrated: true } })).toBe('перенесены');
    expect(состояниеПереноса({ data: { migrated: false } })).toBe('не перенесены');
  });

  it('sends nothing when switched off, nor for debts of no person', async () => {
    const server = scriptedServer();
    const { wrapper, keys } = testQueryClient();
    renderHook(() => [useПереносДолгов(false), useEmployeeDebts(null)], { wrapper });
    await waitFor(() => expect(keys()).toHaveLength(2));
    expect(server.calls).toEqual([]);
    expect(keys()).toContainEqual(['people', 'debts', 'нет']);
  });

  it('words each empty list once', () => {
    expect(пустоУЧеловека('не перенесены').description).toBe(
      `${ДОЛГИ_НЕ_ПЕРЕНЕСЕНЫ} Перенести их можно сразу у всех — одним листом из Excel. Один старый долг — кнопкой «Завести долг» здесь.`,
    );
    expect(пустоУВсех('не перенесены')).toEqual({
      title: 'В программе долгов пока нет',
      description:
        'Долги, которые были до начала работы в программе, — за форму, билеты, обучение, — ещё не перенесены. Перенести их можно сразу у всех — одним листом из Excel: «Расчёт» → «Долги» → «Перенести остатки». Новые появятся сами: при выдаче формы и приёмке чека с признаком долга.',
    });
    expect(пустоУВсех('не перенесены', true).description).toContain(
      'ещё не перенесены. Перенести их можно сразу у всех — одним листом из Excel. Новые',
    );
    expect(пустоУВсех('перенесены').title).toBe('Долгов нет ни за кем');
    expect(пустоУЧеловека('неизвестно')).toEqual({
      title: 'В программе долгов по нему нет',
      description: 'Долг появится здесь, как только его заведут или выдадут форму.',
    });
  });
});
