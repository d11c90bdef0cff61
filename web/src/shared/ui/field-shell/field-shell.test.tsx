// Every field twin names the line under its control exactly when the shell draws that line: a
// control that names a missing element reads nothing, one that names none hides its error.
import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { describe, expect, it } from 'vitest';
import { DateField } from '../date-field';
import { NO_VALUE, SelectField } from '../select-field';
import { TextArea } from '../text-area';
import { TextField } from '../text-field';

type Line = { error?: string | null; hint?: string };

const twins: [string, (line: Line) => ReactElement][] = [
  ['TextField', (l) => <TextField id="f" label="Имя" value="" onChange={() => {}} {...l} />],
  ['TextArea', (l) => <TextArea id="f" label="Причина" value="" onChange={() => {}} {...l} />],
  ['DateField', (l) => <DateField id="f" label="Дата" value="" onChange={() => {}} {...l} />],
  [
    'SelectField',
    (l) => (
      <SelectField
        id="f"
        label="Юрлицо"
        value={NO_VALUE}
        onChange={() => {}}
        options={[]}
        placeholder="Выберите"
        {...l}
      />
    ),
  ],
];

const lines: [string, Line, boolean][] = [
  ['nothing', {}, false],
  ['an empty hint', { hint: '' }, false],
  ['a hint', { hint: 'Как в паспорте' }, true],
  ['an error', { error: 'Введите значение' }, true],
  ['a null error', { error: null }, false],
];

describe.each(twins)('%s', (_name, make) => {
  it.each(lines)('with %s', (_what, line, drawn) => {
    const { container } = render(make(line));
    const control = container.querySelector('#f');
    const named = control?.getAttribute('aria-describedby') ?? null;
    const under = container.querySelector('[id="f-описание"]');
    expect(Boolean(under)).toBe(drawn);
    expect(named).toBe(drawn ? 'f-описание' : null);
  });
});
