// Any thrown value is shown: the server's envelope as it came, anything else as a program failure
// with its own text, and the display itself never throws.
import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { ApiError } from '@/shared/errors/api-error';
import { ErrorAlert, ошибкаКакКонверт } from '.';

describe('ErrorAlert', () => {
  it('shows the envelope of an ApiError', () => {
    render(
      <ErrorAlert
        error={
          new ApiError(
            { code: 'version_conflict', message: 'Запись уже изменили', next_action: 'Обновите данные' },
            409,
          )
        }
        action={<button type="button">Повторить</button>}
      />,
    );
    const alert = screen.getByRole('alert');
    expect(alert).toHaveTextContent('Запись уже изменили');
    expect(alert).toHaveTextContent('Обновите данные');
    expect(screen.getByRole('button', { name: 'Повторить' })).toBeInTheDocument();
  });

  it('shows a plain error as a program failure with its own message and the reload advice', () => {
    render(<ErrorAlert error={new TypeError("Cannot read properties of undefined (reading 'items')")} />);
    expect(screen.getByText('Сбой в программе')).toBeInTheDocument();
    expect(screen.getByText("Cannot read properties of undefined (reading 'items')")).toBeInTheDocument();
    expect(
      screen.getByText('Обновите страницу; если повторится — сообщите администратору'),
    ).toBeInTheDocument();
  });

  it.each([
    ['a string', 'нет файла', 'нет файла'],
    ['an object with a message', { message: 'сломалось' }, 'сломалось'],
    ['a symbol', Symbol('x'), 'Symbol(x)'],
    ['null', null, undefined],
    ['a plain object', { a: 1 }, undefined],
    [
      'a value whose text throws',
      {
        toString() {
          throw new Error('boom');
        },
      },
      undefined,
    ],
  ])('%s becomes "Сбой в программе"', (_, error, hint) => {
    const envelope = ошибкаКакКонверт(error);
    expect(envelope.message).toBe('Сбой в программе');
    expect(envelope.hint).toBe(hint);
  });

  it.each([
    ['a number in next_action', { next_action: 5 }],
    ['an object in hint', { hint: { причина: 'версия' } }],
    ['an object in fields and an array in details', { fields: { login: {} }, details: [1] }],
  ])('an envelope with %s still shows its message and the text fields', (_, odd) => {
    const envelope = { code: 'conflict', message: 'Запись уже изменили', ...odd } as never;
    render(<ErrorAlert error={new ApiError(envelope, 409)} />);
    const alert = screen.getByRole('alert');
    expect(alert).toHaveTextContent('Запись уже изменили');
    expect(ошибкаКакКонверт(new ApiError(envelope, 409))).toEqual({
      code: 'conflict',
      message: 'Запись уже изменили',
    });
  });

  it('an ApiError from another copy of its module keeps its envelope', () => {
    const foreign = { name: 'ApiError', status: 403, envelope: { code: 'forbidden', message: 'Нет права' } };
    expect(ошибкаКакКонверт(foreign).message).toBe('Нет права');
  });
});
