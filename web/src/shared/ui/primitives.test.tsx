// The primitive controls: parts styled by their root at any depth, each family's root reaching its
// own parts only (one family drawn inside another), the progress bar's share, and the colour rules
// that are easy to get wrong (disabled wins, feature is grey).
import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import * as Alert from './alert';
import * as Badge from './badge';
import * as Button from './button';
import * as Hint from './hint';
import * as ProgressBar from './progress-bar';
import { доляВПроцентах } from './progress-bar';

describe('Button', () => {
  it('hands its size to an icon wrapped in another element', () => {
    render(
      <Button.Root size="xxsmall">
        <span>
          <Button.Icon data-testid="icon" />
        </span>
        Ещё
      </Button.Root>,
    );
    const icon = screen.getByTestId('icon');
    expect(icon).toHaveClass('size-5', '-mx-1');
    expect(screen.getByRole('button')).toHaveClass('h-7', 'px-2', 'цель-тача');
  });

  it('renders the caller element with asChild', () => {
    render(
      <Button.Root asChild variant="neutral" mode="stroke">
        <a href="/people">Люди</a>
      </Button.Root>,
    );
    expect(screen.getByRole('link', { name: 'Люди' })).toHaveClass('ring-stroke-soft-200');
  });
});

describe('ProgressBar', () => {
  it.each([
    [150, 100, 100],
    [-5, 100, 0],
    [25, 50, 50],
    [5, 0, 0],
    [5, -3, 0],
    [Number.NaN, 100, 0],
    [5, Number.POSITIVE_INFINITY, 0],
  ])('value %s of max %s fills %s%%', (value, max, share) => {
    expect(доляВПроцентах(value, max)).toBe(share);
  });

  it('reports the value as given and never writes a NaN width', () => {
    const { container } = render(<ProgressBar.Root value={150} max={0} />);
    const bar = screen.getByRole('progressbar');
    expect(bar).toHaveAttribute('aria-valuenow', '150');
    expect((container.querySelector('[role=progressbar] > div') as HTMLElement).style.width).toBe('0%');
  });
});

describe('Badge and Alert colours', () => {
  it('a disabled badge drops its colour for the soft ring', () => {
    render(
      <Badge.Root color="green" variant="lighter" disabled>
        Резерв
      </Badge.Root>,
    );
    const badge = screen.getByText('Резерв');
    expect(badge).toHaveClass('ring-stroke-soft-200', 'text-text-disabled-300');
    expect(badge.className).not.toMatch(/success/);
  });

  it('a lighter badge sets its words in the family dark token', () => {
    render(
      <Badge.Root color="green" variant="lighter">
        На вахте
      </Badge.Root>,
    );
    expect(screen.getByText('На вахте')).toHaveClass('bg-success-lighter', 'text-success-dark');
  });

  it('a feature alert is grey, and a leading icon gets its own column', () => {
    const { container } = render(
      <Alert.Root status="feature" variant="lighter">
        <Alert.Icon data-testid="icon" />
        Текст
      </Alert.Root>,
    );
    expect(container.firstElementChild).toHaveClass('bg-faded-lighter');
    expect(screen.getByTestId('icon')).toHaveClass('text-faded-base');
    expect(container.firstElementChild?.firstElementChild?.className).toContain(
      'grid-cols-[auto_minmax(0,1fr)]',
    );
  });
});

describe('one kit family inside another', () => {
  // Every part of the kit, as the families export it: a part is known by its display name, so two
  // families sharing one would hand one family's values to the other's parts.
  const kit = import.meta.glob<Record<string, unknown>>('./*/index.tsx', { eager: true });
  // A family that passes on another's part (the command menu's dialog is the modal's) counts it once.
  const seen = new Set<unknown>();
  const parts = Object.entries(kit).flatMap(([file, module]) =>
    Object.entries(module)
      .filter(([, value]) => typeof value === 'function' && 'displayName' in value && !seen.has(value))
      .map(([name, value]) => {
        seen.add(value);
        return { file, name, displayName: (value as { displayName: string }).displayName };
      }),
  );

  it('no two parts of the kit share a display name', () => {
    expect(parts.length).toBeGreaterThan(40);
    const byName = new Map<string, string[]>();
    for (const p of parts)
      byName.set(p.displayName, [...(byName.get(p.displayName) ?? []), `${p.file} ${p.name}`]);
    expect([...byName].filter(([, where]) => where.length > 1)).toEqual([]);
  });

  it('an outer root hands its values to its own parts only', () => {
    render(
      <Alert.Root status="error" variant="lighter" size="large">
        <Hint.Root>
          <Hint.Icon data-testid="hint" />
          Подсказка
        </Hint.Root>
        <Button.Root size="xxsmall">
          <Button.Icon data-testid="button" />
          Ещё
        </Button.Root>
        <Badge.Root color="green" size="medium">
          <Badge.Icon data-testid="badge" />
          На вахте
        </Badge.Root>
      </Alert.Root>,
    );
    for (const id of ['hint', 'button', 'badge']) {
      const icon = screen.getByTestId(id);
      expect([id, ['status', 'variant', 'size', 'mode'].filter((a) => icon.hasAttribute(a))]).toEqual([
        id,
        [],
      ]);
    }
    expect(screen.getByTestId('hint')).toHaveClass('size-4', 'text-text-soft-400');
    expect(screen.getByTestId('hint').className).not.toMatch(/error/);
    expect(screen.getByTestId('button')).toHaveClass('size-5');
    expect(screen.getByTestId('badge')).toHaveClass('size-4');
  });

  it('an alert gives an icon column to its own icon only', () => {
    const { container } = render(
      <Alert.Root status="warning" variant="lighter">
        <Hint.Icon data-testid="hint" />
        Текст
      </Alert.Root>,
    );
    const wrapper = container.firstElementChild?.firstElementChild;
    expect(wrapper?.className).toContain('grid-cols-1');
    expect(wrapper?.className).not.toContain('grid-cols-[auto_minmax(0,1fr)]');
  });
});
