// The fake server's system settings, with the routes of the settings module.
// Decisions:
// - Values travel as text with their kind beside them; a value is checked by its kind (a whole
//   number, kopecks, "true"/"false", or a value of the closed list) and refused with 422 under
//   `value`, so the screen's control never has to know the rule.
// - The key is one path segment; an unknown key is a 404.
// - A number is also checked against what it means (`RANGES`): a percentage lies within 0–100, a
//   day of the month within 1–31, a term and a threshold above zero. (An advance of 150 % or
//   −20 % and a timesheet closing day of 99 were once saved.) The ranges stay beside the seed,
//   never in the answer, which keeps the wire record's shape.
import type { SettingOut } from '@/shared/api/endpoints/settings';
import { defineArea } from '../core/area';
import { fail, notFound } from '../core/http';
import { listResponse } from '../core/list';
import type { FakeState } from '../core/state';

export interface SettingsStore {
  settings: SettingOut[];
}

const SEED: SettingOut[] = [
  {
    key: 'payroll.advance_percent',
    value: '40',
    value_kind: 'int',
    title: 'Аванс, % от начислений',
    description: 'Какая доля начисленного выплачивается авансом. Меняется с ведомостей следующего месяца',
  },
  {
    key: 'payroll.min_payout',
    value: '100000',
    value_kind: 'money',
    title: 'Наименьшая выплата',
    description: 'Сумма, ниже которой выплата переносится на следующий месяц',
  },
  {
    key: 'payroll.ticket_compensation',
    value: '1500000',
    value_kind: 'money',
    title: 'Предел компенсации билета',
    description: 'Сколько компания возмещает за билет на вахту один раз',
  },
  {
    key: 'payroll.round_to_rubles',
    value: 'true',
    value_kind: 'bool',
    title: 'Округлять выплату до рублей',
    description: null,
  },
  {
    key: 'payroll.rounding_mode',
    value: 'half_up',
    value_kind: 'string',
    title: 'Правило округления',
    description: 'Как округляются копейки в ведомости',
    options: [
      { value: 'half_up', title: 'До ближайшего, половина вверх' },
      { value: 'down', title: 'Всегда вниз' },
    ],
  },
  {
    key: 'timesheet.close_day',
    value: '5',
    value_kind: 'int',
    title: 'День закрытия табеля',
    description: 'До какого числа следующего месяца табель можно править без открытия периода',
  },
  {
    key: 'accountable.default_soft_limit',
    value: '3000000',
    value_kind: 'money',
    title: 'Порог подотчёта по умолчанию',
    description: 'Выше этой суммы на руках человек подсвечивается на столе; это предупреждение, не запрет',
  },
  {
    key: 'accountable.report_days',
    value: '14',
    value_kind: 'int',
    title: 'Срок отчёта, дней',
    description: null,
  },
  {
    key: 'company.display_name',
    value: 'Зарн Охрана',
    value_kind: 'string',
    title: 'Название в шапке документов',
    options: [],
  },
];

/** What a number may be, by setting: the least and the most, and the words of a refusal. */
const RANGES: Readonly<Record<string, { min: number; max: number; text: string }>> = {
  'payroll.advance_percent': { min: 0, max: 100, text: 'Процент — от 0 до 100' },
  'timesheet.close_day': { min: 1, max: 31, text: 'День месяца — от 1 до 31' },
  'accountable.report_days': { min: 1, max: 365, text: 'Срок отчёта — от 1 до 365 дней' },
  'accountable.default_soft_limit': {
    min: 1,
    max: Number.MAX_SAFE_INTEGER,
    text: 'Порог — больше нуля: с нулевым порогом подсвечен каждый',
  },
};

declare module '../core/area' {
  interface AreaStores {
    settings: SettingsStore;
  }
}

export default defineArea({
  name: 'settings',
  seed({ state }) {
    state.init('settings', {
      settings: SEED.map((s) => ({
        ...s,
        ...(s.options ? { options: s.options.map((o) => ({ ...o })) } : {}),
      })),
    });
  },
  routes(router) {
    const store = (state: FakeState) => state.store('settings');
    router.get('/api/v1/settings', (ctx) => {
      ctx.requireAny('core.setting.view');
      return listResponse(ctx.state, store(ctx.state).settings);
    });
    router.patch('/api/v1/settings/:key', (ctx) => {
      ctx.requireAny('core.setting.edit');
      const setting =
        store(ctx.state).settings.find((s) => s.key === ctx.params.key) ?? notFound('Такой настройки нет');
      const value = ctx.objectBody().value;
      const refuse = (text: string): never =>
        fail(422, 'validation_error', 'Значение не подходит', { fields: { value: text } });
      if (typeof value !== 'string') refuse('Значение передаётся текстом');
      const v = value as string;
      if (setting.value_kind === 'int' && !/^-?\d+$/.test(v)) refuse('Нужно целое число');
      if (setting.value_kind === 'money' && !/^\d+$/.test(v)) refuse('Нужна сумма в копейках, целым числом');
      if (setting.value_kind === 'bool' && v !== 'true' && v !== 'false') refuse('Нужно «да» или «нет»');
      if (setting.options && setting.options.length > 0 && !setting.options.some((o) => o.value === v))
        refuse('Выберите значение из списка');
      if (setting.value_kind === 'string' && v.trim() === '') refuse('Значение не может быть пустым');
      const range = RANGES[setting.key];
      if (range && (Number(v) < range.min || Number(v) > range.max)) refuse(range.text);
      setting.value = v;
      return setting;
    });
  },
});
