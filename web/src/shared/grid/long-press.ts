// The long press of a finger on a grid cell, which opens the cell menu as the right button does
// for a mouse. A small keeper of one press at a time, with its clock handed in.
// Decisions:
// - Only a finger starts one (a pen or a mouse has its own ways to the menu), and only on a cell
//   outside the edit field, where a long press belongs to the text.
// - A finger that moves is scrolling, not pressing: any move before the delay cancels the press.
// - The mouse events and the click a finger leaves after a long press are the press's own: they
//   must not move the cursor, open a field or take the focus from the menu that just opened. The
//   mark lasts until that click, or the next press.
// - The press may be declined when it fires (an edit field is open): then nothing is marked.

/** How long a finger rests on a cell before the menu opens, in milliseconds. */
export const ДОЛГОЕ_НАЖАТИЕ = 500;

export interface PressClock {
  set(run: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

const REAL_CLOCK: PressClock = {
  set: (run, ms) => setTimeout(run, ms),
  clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export class LongPress<TAt> {
  #timer: unknown = null;
  #fired = false;
  #x = 0;
  #y = 0;

  /** `fire` opens the menu at the press and answers whether it did. */
  constructor(
    private readonly fire: (at: TAt, point: { x: number; y: number }) => boolean,
    private readonly clock: PressClock = REAL_CLOCK,
    private readonly delay = ДОЛГОЕ_НАЖАТИЕ,
  ) {}

  /** A pointer went down; `at` is the pressed cell, or null where a press is not the grid's. */
  down(pointerType: string, x: number, y: number, at: TAt | null): void {
    this.end();
    this.#fired = false;
    if (pointerType !== 'touch' || at === null) return;
    this.#x = x;
    this.#y = y;
    this.#timer = this.clock.set(() => {
      this.#timer = null;
      this.#fired = this.fire(at, { x: this.#x, y: this.#y });
    }, this.delay);
  }

  move(x: number, y: number): void {
    if (this.#timer !== null && (x !== this.#x || y !== this.#y)) this.end();
  }

  /** The pointer went up or was cancelled: a press not yet fired never will. */
  end(): void {
    if (this.#timer !== null) this.clock.clear(this.#timer);
    this.#timer = null;
  }

  /** A long press has fired since the last pointer went down: its mouse events are its own. */
  get fired(): boolean {
    return this.#fired;
  }

  /** The click after a long press is its own; answers whether this click was, and forgets it. */
  takeClick(): boolean {
    const was = this.#fired;
    this.#fired = false;
    return was;
  }
}
