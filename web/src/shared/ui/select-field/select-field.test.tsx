// The select field over a dictionary: a lone option is put in only where a choice is required and
// no "nothing" item exists; pending, failed and empty each say their own thing.
import { render, screen } from '@testing-library/react';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { NO_VALUE, SelectField, type SelectFieldProps } from '.';

// jsdom has no ResizeObserver; the select's scroll area needs one to mount.
beforeAll(() => {
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
});

const one = [{ value: 'e1', label: 'ООО Щит' }];
const two = [...one, { value: 'e2', label: 'ООО Страж' }];

function field(props: Partial<SelectFieldProps>) {
  const onChange = vi.fn();
  const base: SelectFieldProps = {
    id: 'le',
    label: 'Юрлицо',
    value: NO_VALUE,
    onChange,
    options: one,
    placeholder: 'Выберите юрлицо',
  };
  const view = render(<SelectField {...base} {...props} onChange={onChange} />);
  return {
    onChange,
    rerender: (p: Partial<SelectFieldProps>) =>
      view.rerender(<SelectField {...base} {...p} onChange={onChange} />),
  };
}

describe('SelectField auto-pick', () => {
  it.each([
    ['required, one option', { required: true }, 'e1'],
    ['required with a none item', { required: true, noneLabel: 'Не выбрано' }, null],
    ['optional', {}, null],
    ['required, two options', { required: true, options: two }, null],
    ['required, already chosen', { required: true, value: 'e9' }, null],
  ] as const)('%s', (_, props, expected) => {
    const { onChange } = field(props);
    if (expected) expect(onChange).toHaveBeenCalledWith(expected);
    else expect(onChange).not.toHaveBeenCalled();
  });

  it('waits while pending and picks once the single option arrives', () => {
    const { onChange, rerender } = field({ required: true, pending: true, options: [] });
    expect(onChange).not.toHaveBeenCalled();
    rerender({ required: true, pending: false, options: one });
    expect(onChange).toHaveBeenCalledExactlyOnceWith('e1');
  });
});

describe('SelectField states', () => {
  it('shows the placeholder, not an empty frame, for NO_VALUE without a none item', () => {
    field({ options: two });
    expect(screen.getByRole('combobox')).toHaveTextContent('Выберите юрлицо');
  });

  it.each([
    [{ pending: true }, 'Загружаем справочник…', null],
    [
      { failed: true, failedError: { status: 403 } },
      'Справочник не приехал',
      'Этот отбор вашей роли не открыт',
    ],
    [{ failed: true, failedError: { status: null } }, 'Справочник не приехал', 'связь с сервером прервалась'],
    [{ options: [], emptyNote: 'Юрлиц нет: их заводит администратор.' }, 'Выберите юрлицо', 'Юрлиц нет'],
  ] as const)('%j', (props, placeholder, note) => {
    field(props);
    const trigger = screen.getByRole('combobox');
    expect(trigger).toHaveTextContent(placeholder);
    expect(trigger).toBeDisabled();
    if (note) expect(screen.getByText(new RegExp(note))).toBeInTheDocument();
  });
});
