// For tests only: a fake of the program's host behind `window.__ZARN__`, answering the commands it
// is given (a handler's throw or rejection is the host's rejection, a missing one the grant's
// refusal) and offering channels that record whether they were closed. Nothing of the product
// imports it.
import { vi } from 'vitest';
import type { ПараметрыВызова } from './мост';

export type Обработчик = (args: Record<string, unknown>, options?: ПараметрыВызова) => unknown;

export class ПоддельныйКанал {
  закрыт = false;
  close() {
    this.закрыт = true;
  }
  toJSON() {
    return '__CHANNEL__:1';
  }
}

/** Installs the fake host; returns its `invoke` mock. */
export function поддельныйХост(команды: Record<string, Обработчик>) {
  const invoke = vi.fn(async (cmd: string, args: Record<string, unknown> = {}, options?: ПараметрыВызова) => {
    const обработчик = команды[cmd];
    if (!обработчик) throw `команда ${cmd} не разрешена`;
    return обработчик(args, options);
  });
  window.__ZARN__ = { invoke, Channel: ПоддельныйКанал };
  return invoke;
}

/** The calls of one command. */
export function вызовы(invoke: ReturnType<typeof поддельныйХост>, cmd: string) {
  return invoke.mock.calls.filter((c) => c[0] === cmd);
}
