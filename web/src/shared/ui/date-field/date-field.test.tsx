// Dates typed as day, month and year: parsing by position, refusing dates that do not exist, and a
// field that neither resets what is being typed nor hides an unfinished entry from its form.
import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { DateField, isoВПоказ, todayIso, показВIso, показПоВводу } from '.';

describe('typing and reading', () => {
  it.each([
    ['05082026', '05.08.2026', '2026-08-05'],
    ['05/08/2026', '05.08.2026', '2026-08-05'],
    ['05-08 2026', '05.08.2026', '2026-08-05'],
    ['31022026', '31.02.2026', ''],
    ['29022028', '29.02.2028', '2028-02-29'],
    ['29022027', '29.02.2027', ''],
    ['01011899', '01.01.1899', ''],
    ['01012201', '01.01.2201', ''],
    ['00012026', '00.01.2026', ''],
    ['0508', '05.08', ''],
    ['050820261234', '05.08.2026', '2026-08-05'],
    ['5', '5', ''],
  ])('%s shows %s and gives %j', (typed, shown, iso) => {
    expect(показПоВводу(typed)).toBe(shown);
    expect(показВIso(показПоВводу(typed))).toBe(iso);
  });

  it('writes an ISO date back as day, month and year, and nothing else', () => {
    expect(isoВПоказ('2026-12-01')).toBe('01.12.2026');
    expect(isoВПоказ('2026-12-1')).toBe('');
  });

  it('today is the local date, also late in the evening', () => {
    expect(todayIso(new Date(2026, 7, 31, 23, 30))).toBe('2026-08-31');
    expect(todayIso(new Date(2026, 0, 1, 0, 5))).toBe('2026-01-01');
  });
});

function Form({
  onChange,
  initial = '',
}: {
  onChange: (iso: string, typed: string) => void;
  initial?: string;
}) {
  const [value, setValue] = useState(initial);
  return (
    <>
      <DateField
        id="d"
        label="Дата"
        value={value}
        onChange={(iso, typed) => {
          setValue(iso);
          onChange(iso, typed);
        }}
      />
      <button type="button" onClick={() => setValue('2026-12-01')}>
        извне
      </button>
    </>
  );
}

describe('DateField', () => {
  it('keeps a partial entry on screen while handing out "" with the text as typed', () => {
    const onChange = vi.fn();
    render(<Form onChange={onChange} />);
    const input = screen.getByLabelText('Дата') as HTMLInputElement;
    fireEvent.change(input, { target: { value: '0508' } });
    expect(input.value).toBe('05.08');
    fireEvent.change(input, { target: { value: '05.08.20' } });
    expect(input.value).toBe('05.08.20');
    expect(onChange).toHaveBeenLastCalledWith('', '05.08.20');
    fireEvent.change(input, { target: { value: '05.08.2026' } });
    expect(onChange).toHaveBeenLastCalledWith('2026-08-05', '05.08.2026');
    expect(input).not.toHaveAttribute('aria-invalid');
  });

  it('names a complete date that does not exist', () => {
    const onChange = vi.fn();
    render(<Form onChange={onChange} />);
    const input = screen.getByLabelText('Дата');
    fireEvent.change(input, { target: { value: '31022026' } });
    expect(screen.getByText('Такой даты нет — проверьте день и месяц')).toBeInTheDocument();
    expect(input).toHaveAttribute('aria-invalid', 'true');
    expect(onChange).toHaveBeenLastCalledWith('', '31.02.2026');
  });

  it('takes a value set from outside', () => {
    render(<Form onChange={() => {}} initial="2026-01-05" />);
    const input = screen.getByLabelText('Дата') as HTMLInputElement;
    expect(input.value).toBe('05.01.2026');
    fireEvent.click(screen.getByText('извне'));
    expect(input.value).toBe('01.12.2026');
  });

  it('a parent that keeps its value until a whole date arrives does not wipe the digits typed', () => {
    function Keeper() {
      const [value, setValue] = useState('2026-01-05');
      const [, setRenders] = useState(0);
      return (
        <DateField
          id="d"
          label="Дата"
          value={value}
          onChange={(iso) => {
            setRenders((n) => n + 1);
            if (iso) setValue(iso);
          }}
        />
      );
    }
    render(<Keeper />);
    const input = screen.getByLabelText('Дата') as HTMLInputElement;
    fireEvent.change(input, { target: { value: '1' } });
    expect(input.value).toBe('1');
    fireEvent.change(input, { target: { value: '1012' } });
    expect(input.value).toBe('10.12');
    fireEvent.change(input, { target: { value: '10.12.2026' } });
    expect(input.value).toBe('10.12.2026');
  });

  it("the caller's error wins over the field's own", () => {
    render(<DateField id="d" label="Дата" value="" onChange={() => {}} error="Дата обязательна" />);
    fireEvent.change(screen.getByLabelText('Дата'), { target: { value: '31022026' } });
    expect(screen.getByText('Дата обязательна')).toBeInTheDocument();
    expect(screen.queryByText('Такой даты нет — проверьте день и месяц')).toBeNull();
  });
});
