// A family root hands its variant values to parts at any depth, and keys every element.
import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { recursiveCloneChildren } from './recursive-clone-children';

function Part({ size }: { size?: string }) {
  return <i data-testid="part" data-size={size ?? 'none'} />;
}
Part.displayName = 'FamilyPart';

function Other({ size, children }: { size?: string; children?: ReactNode }) {
  return <b data-size={size ?? 'none'}>{children}</b>;
}
Other.displayName = 'Other';

function Root({ children, asChild }: { children: ReactNode; asChild?: boolean }) {
  return (
    <div data-testid="root">
      {recursiveCloneChildren(children, { size: 'xxsmall' }, ['FamilyPart'], 'u1', asChild)}
    </div>
  );
}

describe('recursiveCloneChildren', () => {
  it('reaches a part inside wrappers and leaves other components alone', () => {
    const { getAllByTestId, container } = render(
      <Root>
        text
        <span>
          <Other>
            <Part />
          </Other>
        </span>
        <Part />
      </Root>,
    );
    expect(getAllByTestId('part').map((p) => p.dataset.size)).toEqual(['xxsmall', 'xxsmall']);
    expect(container.querySelector('b')?.dataset.size).toBe('none');
  });

  it('with asChild returns only the first child', () => {
    const { getByTestId } = render(
      <Root asChild>
        <a href="#x">one</a>
        <a href="#y">two</a>
      </Root>,
    );
    expect(getByTestId('root').querySelectorAll('a')).toHaveLength(1);
  });
});
