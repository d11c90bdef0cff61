// The assistant-mode panel: the threshold shown and read on its decimal text (0.725 opens as 73,
// 72,5 saves 0.725), numbers left as they opened sent as null so nothing stored is rounded, a set
// bound that cannot be emptied, the bounds compared as they will stand, a person without the right
// refused without a request, a second press while saving refused, and a missing account.
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Kopecks } from '@/shared/api/types';
import { deferred, list } from '@test/unit/answers';
import { named, press, typeInto } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { AssistantSettings } from '../api/dialogs';
import { hiringServer, RECRUITER } from '../test-kit';
import { assistantSettings } from '../test-records';
import {
  AssistantSettingsPanel,
  граница,
  НЕТ_ЗАПИСИ,
  НЕТ_ПРАВА,
  порог,
  ПОРОГ_НЕВЕРЕН,
  текстПорога,
  УЖЕ_СОХРАНЯЕТСЯ,
} from './AssistantSettingsPanel';

afterEach(() => vi.unstubAllGlobals());

const CONFIGURE = ['hiring.assistant.view', 'hiring.assistant.configure'];
const field = (label: string) => screen.getByLabelText(named(label));
const rub = (n: number) => (n * 100) as Kopecks;

const settings = (over: Partial<AssistantSettings> = {}): AssistantSettings =>
  assistantSettings({
    pay_min_kopecks: rub(3500),
    pay_max_kopecks: rub(5000),
    confidence_threshold: 0.725,
    ...over,
  });

function open(s: AssistantSettings, save: () => unknown = () => s, accountId = 'acc-1') {
  const onClose = vi.fn();
  const service = hiringServer({
    'GET /assistant/settings': () => list([s]),
    'PUT /assistant/settings/:id': () => save(),
  });
  renderAt('/hiring/candidates', <AssistantSettingsPanel accountId={accountId} onClose={onClose} />);
  return { service, onClose, saves: () => service.callsTo('PUT /assistant/settings/:id') };
}

describe('the numbers of the mode', () => {
  it.each([
    [0.7, '70'],
    [0.725, '73'],
    [0.005, '1'],
    [0.0049, '0'],
    [1, '100'],
    [0, '0'],
  ])('a stored threshold of %s opens as %s', (fraction, text) => {
    expect(текстПорога(fraction)).toBe(text);
  });

  it.each<[string, string, number | null | undefined]>([
    ['as it opened: no change', '73', null],
    ['72,5 is exactly 0.725', '72,5', 0.725],
    ['a point works as well', ' 72.5 ', 0.725],
    ['hundredths of a percent are kept', '33,335', 0.3334],
    ['zero is allowed', '0', 0],
    ['a hundred is allowed', '100', 1],
    ['above a hundred', '101', undefined],
    ['just above a hundred', '100,01', undefined],
    ['a negative number', '-5', undefined],
    ['a word', 'семьдесят', undefined],
    ['an exponent', '7e1', undefined],
    ['empty', '', undefined],
  ])('a threshold typed %s', (_name, typed, result) => {
    expect(порог(typed, 0.725)).toBe(result);
  });

  it.each<[string, string, Kopecks | null, ReturnType<typeof граница>]>([
    ['untouched over a set bound: no change', '3\u00a0500', rub(3500), { ok: true, value: null }],
    [
      'untouched over a bound with kopecks: no change, never rounded',
      '40\u00a0001',
      4_000_050 as Kopecks,
      { ok: true, value: null },
    ],
    ['empty over no bound: no change', '  ', null, { ok: true, value: null }],
    ['a new bound with kopecks rounds', '3500,50', null, { ok: true, value: rub(3501) }],
    ['grouped as typed', '6 000', rub(5000), { ok: true, value: rub(6000) }],
  ])('a bound: %s', (_name, typed, stored, result) => {
    expect(граница(typed, stored, 'нижнюю границу')).toEqual(result);
  });

  it('refuses to empty a set bound, naming what would remain', () => {
    const r = граница('', rub(3500), 'нижнюю границу');
    expect(r.ok).toBe(false);
    expect(!r.ok && r.error).toContain('после сохранения там осталось бы 3\u00a0500\u00a0₽');
  });
});

describe('the assistant-mode panel', () => {
  it('opens 0.725 as 73 and sends null for every number left as it opened', async () => {
    signIn(CONFIGURE, RECRUITER);
    const { saves, onClose } = open(settings());
    expect(
      await screen.findByText(/Режим действует на всю учётную запись «Основная запись»/),
    ).toBeInTheDocument();
    expect(field('Порог уверенности, процентов')).toHaveValue('73');
    expect(field('Вилка оплаты: от, рублей')).toHaveValue('3\u00a0500');
    expect(
      screen.getByText('Режим ещё ни разу не меняли: он такой с заведения учётной записи.'),
    ).toBeInTheDocument();
    press('Сохранить режим');
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(saves().map((s) => s.body)).toEqual([
      {
        mode: 'suggest',
        speech_mode: 'library',
        pay_min_kopecks: null,
        pay_max_kopecks: null,
        confidence_threshold: null,
        silence_after_human: true,
      },
    ]);
  });

  it('saves a typed 72,5 as 0.725 and a new upper bound in kopecks', async () => {
    signIn(CONFIGURE, RECRUITER);
    const { saves } = open(settings({ confidence_threshold: 0.7 }));
    await screen.findByDisplayValue('70');
    typeInto('Порог уверенности, процентов', '72,5');
    typeInto('Вилка оплаты: до, рублей', '6 000');
    press('Сохранить режим');
    await waitFor(() => expect(saves()).toHaveLength(1));
    expect(saves()[0]!.body).toMatchObject({
      confidence_threshold: 0.725,
      pay_max_kopecks: 600_000,
      pay_min_kopecks: null,
    });
  });

  it('refuses an emptied bound, a lower bound over the stored upper one and a bad threshold, all at once', async () => {
    signIn(CONFIGURE, RECRUITER);
    const { saves } = open(settings());
    await screen.findByDisplayValue('73');
    typeInto('Вилка оплаты: до, рублей', '');
    typeInto('Порог уверенности, процентов', '101');
    press('Сохранить режим');
    expect(screen.getByText(/Убрать уже заданную границу отсюда нельзя.*5 000 ₽/)).toBeInTheDocument();
    expect(screen.getByText(ПОРОГ_НЕВЕРЕН)).toBeInTheDocument();
    typeInto('Вилка оплаты: до, рублей', '5\u00a0000');
    typeInto('Вилка оплаты: от, рублей', '6 000');
    typeInto('Порог уверенности, процентов', '73');
    press('Сохранить режим');
    expect(
      screen.getByText('Нижняя граница больше верхней: 6 000 ₽ против 5 000 ₽. Поменяйте их местами.'),
    ).toBeInTheDocument();
    expect(saves()).toHaveLength(0);
  });

  it('speaks of the missing range and sends null for both empty bounds', async () => {
    signIn(CONFIGURE, RECRUITER);
    const { saves } = open(settings({ pay_min_kopecks: null, pay_max_kopecks: null, mode: 'off' }));
    expect(await screen.findByText(/Рамок нет — это законный ответ/)).toBeInTheDocument();
    press('Сохранить режим');
    await waitFor(() => expect(saves()).toHaveLength(1));
    expect(saves()[0]!.body).toMatchObject({ mode: 'off', pay_min_kopecks: null, pay_max_kopecks: null });
  });

  it('lets a person without the right fill and press, refusing without a request', async () => {
    signIn(['hiring.assistant.view', 'hiring.assistant.operate'], RECRUITER);
    const { saves } = open(settings());
    expect(await screen.findByText(/Права менять режим помощника у вас нет/)).toBeInTheDocument();
    expect(
      screen.getByText(/сохранение не пройдёт: право на режим помощника выдаётся отдельно/),
    ).toBeInTheDocument();
    typeInto('Порог уверенности, процентов', '80');
    press('Сохранить режим');
    expect(screen.getByText(НЕТ_ПРАВА)).toBeInTheDocument();
    expect(saves()).toHaveLength(0);
  });

  it('refuses a second press while saving and keeps the form on a failure', async () => {
    signIn(CONFIGURE, RECRUITER);
    const held = deferred<{ status: number; json: unknown }>();
    const { saves, onClose } = open(settings(), () => held.promise);
    await screen.findByDisplayValue('73');
    typeInto('Порог уверенности, процентов', '80');
    press('Сохранить режим');
    fireEvent.click(await screen.findByRole('button', { name: 'Сохраняем…' }));
    expect(screen.getByText(УЖЕ_СОХРАНЯЕТСЯ)).toBeInTheDocument();
    expect(saves()).toHaveLength(1);
    await act(async () =>
      held.resolve({
        status: 422,
        json: { code: 'validation_error', message: 'Порог уверенности — доля от 0 до 1' },
      }),
    );
    expect(await screen.findByText('Порог уверенности — доля от 0 до 1')).toBeInTheDocument();
    expect(field('Порог уверенности, процентов')).toHaveValue('80');
    expect(onClose).not.toHaveBeenCalled();
  });

  it('says so when the account is not in the settings list', async () => {
    signIn(CONFIGURE, RECRUITER);
    open(settings(), undefined, 'acc-gone');
    expect(await screen.findByText(НЕТ_ЗАПИСИ)).toBeInTheDocument();
  });
});
