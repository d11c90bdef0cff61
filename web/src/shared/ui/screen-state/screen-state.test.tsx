// The four states of a data view: data (also cached) wins over a fresh error, the error names what
// failed, and a next step that only captions "Повторить" is not repeated.
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/shared/errors/api-error';
import { ErrorState, GridSkeleton, ScreenState } from '.';

const offline = new ApiError(
  {
    code: 'network_offline',
    message: 'нет связи с сервером',
    hint: 'компьютер сейчас без сети',
    next_action: 'проверьте сеть и Повторите',
  },
  null,
);

function view(data: string[] | undefined, error: ApiError | null) {
  const onRetry = vi.fn();
  render(
    <ScreenState
      data={data}
      error={error}
      subject="список людей"
      isEmpty={(d) => d.length === 0}
      loading={<p>загрузка</p>}
      empty={<p>пусто</p>}
      onRetry={onRetry}
    >
      {(d) => <p>строк: {d.length}</p>}
    </ScreenState>,
  );
  return onRetry;
}

describe('ScreenState', () => {
  it.each([
    ['cached data and a network error', ['a'], offline, 'строк: 1'],
    ['an empty list while a reload fails', [], offline, 'пусто'],
    ['data and no error', ['a', 'b'], null, 'строк: 2'],
    ['neither data nor error', undefined, null, 'загрузка'],
  ] as const)('%s shows %s', (_, data, error, text) => {
    view(data as string[] | undefined, error);
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('without data shows the error with the subject and repeats the load', () => {
    const onRetry = view(undefined, offline);
    expect(screen.getByRole('alert')).toHaveTextContent('Не удалось загрузить: список людей');
    expect(screen.getByText('нет связи с сервером')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Повторить' }));
    expect(onRetry).toHaveBeenCalledOnce();
  });
});

describe('ErrorState next step', () => {
  it.each([
    ['проверьте сеть и ПОВТОРИТЬ', false],
    ['Повторите позже', true],
    ['обратитесь к администратору', true],
  ])('%s is shown: %s', (next_action, shown) => {
    const error = new ApiError({ code: 'x', message: 'm', next_action }, 500);
    render(<ErrorState subject="s" error={error} onRetry={() => {}} />);
    expect(screen.queryByText(next_action) !== null).toBe(shown);
  });

  it('an envelope whose next step is a number and hint an object shows its message, not a crash', () => {
    const error = new ApiError({ code: 'x', message: 'Сервер занят', next_action: 5, hint: {} } as never, 503);
    render(<ErrorState subject="ведомости" error={error} onRetry={() => {}} />);
    expect(screen.getByRole('alert')).toHaveTextContent('Не удалось загрузить: ведомостиСервер занятПовторить');
  });

  it('shows any thrown value as a program failure instead of failing itself', () => {
    render(<ErrorState subject="s" error={new TypeError('x is undefined')} onRetry={() => {}} />);
    expect(screen.getByText('Сбой в программе')).toBeInTheDocument();
    expect(screen.getByText('x is undefined')).toBeInTheDocument();
  });
});

it('GridSkeleton without the band shows the header brick and eight rows', () => {
  const { container } = render(<GridSkeleton band={false} />);
  expect(container.querySelectorAll('.animate-pulse')).toHaveLength(9);
});
