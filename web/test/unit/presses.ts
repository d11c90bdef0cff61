// What a form test does as a person would: find a field by its label, type into it, press a
// button, open a select and pick an option, and find the one refusal line of a part of the screen.
// Decisions:
// - A label is matched whole, with or without the required star, and any space in it may be a
//   no-break one, as the forms draw them; its text is matched literally, never as a pattern.
// - A select is opened only once it is enabled (its list has come), so a test waits on that state
//   instead of a time.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { expect } from 'vitest';

const literal = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/ /g, '\\s');

/** A field's accessible name, with or without the required star. */
export const named = (label: string) => new RegExp(`^${literal(label)}\\*?$`);

/** Types `value` into the field of that label at once, as a paste does. */
export function typeInto(label: string, value: string): void {
  fireEvent.change(screen.getByLabelText(named(label)), { target: { value } });
}

export function press(name: string | RegExp): void {
  fireEvent.click(screen.getByRole('button', { name }));
}

export const combobox = (label: string) => screen.getByRole('combobox', { name: named(label) });

/** Waits for the select to be usable, opens it and picks the option. */
export async function choose(label: string, option: string | RegExp) {
  const box = await screen.findByRole('combobox', { name: named(label) });
  await waitFor(() => expect(box).toBeEnabled());
  fireEvent.click(box);
  fireEvent.click(await screen.findByRole('option', { name: option }));
}

/** Waits until the select of that label shows `text`. */
export const selected = (label: string, text: string) =>
  waitFor(() => expect(combobox(label)).toHaveTextContent(text));

/** The one refusal line inside a part of the screen (it fails on none or on two). */
export function refusalIn(scope: HTMLElement = document.body): HTMLElement {
  const lines = scope.querySelectorAll<HTMLElement>('[data-отказ]');
  if (lines.length !== 1) throw new Error(`expected one refusal line, found ${lines.length}`);
  return lines[0]!;
}
