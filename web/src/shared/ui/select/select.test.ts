// @vitest-environment jsdom
// The focus guard of the select: the caller's word first, then focus stays wherever it already is
// unless it fell to the page body.
import { describe, expect, it, vi } from 'vitest';
import { охранаФокуса } from '.';

function event() {
  const e = { defaultPrevented: false, preventDefault: vi.fn(() => (e.defaultPrevented = true)) };
  return e;
}

describe('охранаФокуса', () => {
  it('returns focus to the trigger when it fell to the body (picked with the keyboard)', () => {
    const e = event();
    (document.activeElement as HTMLElement | null)?.blur();
    охранаФокуса(e, undefined);
    expect(e.preventDefault).not.toHaveBeenCalled();
  });

  it('leaves focus in a field the person already touched', () => {
    const input = document.createElement('input');
    document.body.append(input);
    input.focus();
    const e = event();
    охранаФокуса(e, undefined);
    expect(e.preventDefault).toHaveBeenCalled();
    input.remove();
  });

  it("the caller's handler runs first, and its prevention wins even with focus on the body", () => {
    const order: string[] = [];
    const e = event();
    const caller = vi.fn((ev: { preventDefault(): void }) => {
      order.push('caller');
      ev.preventDefault();
    });
    (document.activeElement as HTMLElement | null)?.blur();
    охранаФокуса(e, caller as never);
    expect(caller).toHaveBeenCalledOnce();
    expect(e.preventDefault).toHaveBeenCalledOnce();
    expect(order).toEqual(['caller']);
  });
});
