// The long press on a hand-driven clock: which presses open the menu, which never do, and which
// mouse events and clicks afterwards belong to the press.
import { describe, expect, it } from 'vitest';
import { LongPress, type PressClock } from './long-press';

/** A clock the test advances by hand: `elapse()` runs what is due. */
function handClock() {
  let due: { run: () => void; handle: number } | null = null;
  let next = 0;
  const clock: PressClock = {
    set(run) {
      due = { run, handle: ++next };
      return due.handle;
    },
    clear(handle) {
      if (due?.handle === handle) due = null;
    },
  };
  return {
    clock,
    elapse() {
      const d = due;
      due = null;
      d?.run();
    },
    pending: () => due !== null,
  };
}

type Step = ['down', string, number, number, string | null] | ['move', number, number] | ['up'] | ['elapse'];

function play(steps: Step[], accept = true) {
  const t = handClock();
  const opened: { at: string; x: number; y: number }[] = [];
  const press = new LongPress<string>((at, p) => {
    if (accept) opened.push({ at, ...p });
    return accept;
  }, t.clock);
  for (const s of steps) {
    if (s[0] === 'down') press.down(s[1], s[2], s[3], s[4]);
    else if (s[0] === 'move') press.move(s[1], s[2]);
    else if (s[0] === 'up') press.end();
    else t.elapse();
  }
  return { press, opened, pending: t.pending() };
}

describe('which presses open the menu', () => {
  it.each<[string, Step[], number]>([
    ['a finger resting past the delay', [['down', 'touch', 30, 40, '2:1'], ['elapse']], 1],
    [
      'a finger that stays put to the pixel',
      [['down', 'touch', 30, 40, '2:1'], ['move', 30, 40], ['elapse']],
      1,
    ],
    ['a finger that moves is scrolling', [['down', 'touch', 30, 40, '2:1'], ['move', 30, 52], ['elapse']], 0],
    ['a finger lifted before the delay', [['down', 'touch', 30, 40, '2:1'], ['up'], ['elapse']], 0],
    ['a mouse held down', [['down', 'mouse', 30, 40, '2:1'], ['elapse']], 0],
    ['a pen held down', [['down', 'pen', 30, 40, '2:1'], ['elapse']], 0],
    ['a finger outside the cells or in the field', [['down', 'touch', 30, 40, null], ['elapse']], 0],
    [
      'a second press replaces the first',
      [['down', 'touch', 1, 1, '0:0'], ['down', 'touch', 30, 40, '2:1'], ['elapse']],
      1,
    ],
  ])('%s', (_, steps, count) => {
    const { opened, pending } = play(steps);
    expect(opened).toHaveLength(count);
    expect(pending).toBe(false);
  });

  it('opens at the point where the finger rests', () => {
    expect(play([['down', 'touch', 30, 40, '2:1'], ['elapse']]).opened).toEqual([
      { at: '2:1', x: 30, y: 40 },
    ]);
  });
});

describe('what belongs to a press afterwards', () => {
  it('after a long press its mouse events and its one click are its own, the next click is not', () => {
    const { press } = play([['down', 'touch', 30, 40, '2:1'], ['elapse'], ['up']]);
    expect(press.fired).toBe(true);
    expect(press.takeClick()).toBe(true);
    expect(press.takeClick()).toBe(false);
    expect(press.fired).toBe(false);
  });

  it('a tap, a declined press and a new press mark nothing', () => {
    expect(play([['down', 'touch', 30, 40, '2:1'], ['up']]).press.takeClick()).toBe(false);
    expect(play([['down', 'touch', 30, 40, '2:1'], ['elapse']], false).press.fired).toBe(false);
    const { press } = play([
      ['down', 'touch', 30, 40, '2:1'],
      ['elapse'],
      ['up'],
      ['down', 'touch', 5, 5, '3:1'],
    ]);
    expect(press.fired).toBe(false);
  });
});
