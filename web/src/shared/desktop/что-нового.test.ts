// What's new and the history: the start table of the memory (clean device, an update from a
// version without memory, updates told and untold, a rollback), the pending notice and the
// entries of its panel, told on showing, the automation switch, the release-notes reader, and the
// history's leniency (drafts and versions newer than the installed one never show).
import { describe, expect, it } from 'vitest';
import {
  КЛЮЧ_АВТОМАТИЗАЦИИ,
  КЛЮЧ_ПАМЯТИ,
  ВЕРСИЯ_ПРОГРАММЫ,
  type Хранилище,
  ждётРассказа,
  записиЛинии,
  записиМежду,
  группыЗаписи,
  историяДо,
  отметитьЗапуск,
  отметитьРассказ,
  показРазрешён,
  прочестьПамять,
  разобратьЗаметки,
  чтоНовогоВ,
} from './что-нового';

function storage(entries: Record<string, string> = {}): Хранилище & { data: Map<string, string> } {
  const data = new Map(Object.entries(entries));
  return {
    data,
    get length() {
      return data.size;
    },
    key: (i: number) => [...data.keys()][i] ?? null,
    getItem: (k: string) => data.get(k) ?? null,
    setItem: (k: string, v: string) => void data.set(k, v),
  };
}

const HISTORY = записиЛинии(
  {
    линии: {
      программа: [
        { версия: '1.0.22', дата: '2026-10-13', новое: ['двадцать второй'], исправлено: [] },
        { версия: '1.0.24', дата: '2026-10-20', новое: ['двадцать четвёртый'], исправлено: ['  ', 'правка'] },
        { версия: '1.0.23', дата: '2026-10-18', новое: [], исправлено: ['двадцать третий', 7] },
        { версия: '1.0.25', дата: '2026-10-20', новое: [], исправлено: ['двадцать пятый'] },
        { версия: '1.0.26', дата: null, новое: ['черновик'], исправлено: [] },
        { версия: '1.0', дата: '2026-01-01', новое: ['не три числа'], исправлено: [] },
        'не запись',
      ],
    },
  },
  'программа',
);
const versions = (записи: { версия: string }[]) => записи.map((з) => з.версия);
const memory = (s: ReturnType<typeof storage>) => JSON.parse(s.data.get(КЛЮЧ_ПАМЯТИ) ?? 'null');

describe('the history', () => {
  it('reads leniently, newest first, and shows neither drafts nor versions newer than installed', () => {
    expect(versions(HISTORY)).toEqual(['1.0.26', '1.0.25', '1.0.24', '1.0.23', '1.0.22']);
    expect(HISTORY.find((з) => з.версия === '1.0.24')!.исправлено).toEqual(['правка']);
    expect(versions(историяДо('1.0.26', HISTORY))).toEqual(['1.0.25', '1.0.24', '1.0.23', '1.0.22']);
    expect(versions(историяДо('1.0.23', HISTORY))).toEqual(['1.0.23', '1.0.22']);
    expect(записиЛинии({ линии: {} }, 'iphone')).toEqual([]);
    expect(записиЛинии(null, 'программа')).toEqual([]);
  });

  it('between two versions takes what lies above the lower one; without it only the upper one', () => {
    expect(versions(записиМежду('1.0.22', '1.0.24', HISTORY))).toEqual(['1.0.24', '1.0.23']);
    expect(versions(записиМежду(null, '1.0.24', HISTORY))).toEqual(['1.0.24']);
    expect(versions(записиМежду('1.0.25', '1.0.26', HISTORY))).toEqual([]);
  });

  it('groups an entry as "Новое" then "Исправлено", each only with items', () => {
    expect(группыЗаписи(HISTORY[2]!)).toEqual([
      { заголовок: 'Новое', пункты: ['двадцать четвёртый'] },
      { заголовок: 'Исправлено', пункты: ['правка'] },
    ]);
    expect(группыЗаписи(HISTORY[1]!)).toEqual([{ заголовок: 'Исправлено', пункты: ['двадцать пятый'] }]);
  });

  it('the compiled history holds the installed version, dated', () => {
    const installed = историяДо().find((з) => з.версия === ВЕРСИЯ_ПРОГРАММЫ);
    expect(installed?.дата).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    expect(записиЛинии(undefined, 'программа')).toEqual([]);
  });
});

describe('разобратьЗаметки', () => {
  it.each([
    [
      'headings with a colon, markers stripped, blank lines skipped',
      'Новое:\r\n• Быстрее открывается ведомость\n\nИсправлено\n- Дата «По» не теряется',
      [
        { заголовок: 'Новое', пункты: ['Быстрее открывается ведомость'] },
        { заголовок: 'Исправлено', пункты: ['Дата «По» не теряется'] },
      ],
    ],
    [
      'one sentence is one group without heading',
      'Исправлены мелкие ошибки.',
      [{ заголовок: null, пункты: ['Исправлены мелкие ошибки.'] }],
    ],
    [
      'every marker, and a marker alone is no item',
      '· один\n– два\n— три\n* четыре\n•',
      [{ заголовок: null, пункты: ['один', 'два', 'три', 'четыре'] }],
    ],
    [
      'a heading without items is dropped',
      'Новое\nИсправлено\n• одно',
      [{ заголовок: 'Исправлено', пункты: ['одно'] }],
    ],
    ['markup is text', '<b>жирно</b>', [{ заголовок: null, пункты: ['<b>жирно</b>'] }]],
    ['null gives nothing', null, []],
  ])('%s', (_name, text, groups) => {
    expect(разобратьЗаметки(text)).toEqual(groups);
  });
});

describe('the start table of отметитьЗапуск', () => {
  it.each([
    [
      'a clean device: nothing to tell',
      {},
      '1.0.25',
      { версия: '1.0.25', прежняя: null, рассказано: true },
      null,
    ],
    [
      'only its own keys count as clean',
      { [КЛЮЧ_АВТОМАТИЗАЦИИ]: 'да' },
      '1.0.25',
      { версия: '1.0.25', прежняя: null, рассказано: true },
      null,
    ],
    [
      '"zarn.theme" but no memory: tell this version only',
      { 'zarn.theme': 'тёмная' },
      '1.0.25',
      { версия: '1.0.25', прежняя: null, рассказано: false },
      { после: null, до: '1.0.25' },
    ],
    [
      'from 1.0.22, told, straight to 1.0.24',
      { [КЛЮЧ_ПАМЯТИ]: JSON.stringify({ версия: '1.0.22', прежняя: null, рассказано: true }) },
      '1.0.24',
      { версия: '1.0.24', прежняя: '1.0.22', рассказано: false },
      { после: '1.0.22', до: '1.0.24' },
    ],
    [
      'a double update without the shell in between starts after what was told',
      { [КЛЮЧ_ПАМЯТИ]: JSON.stringify({ версия: '1.0.23', прежняя: '1.0.22', рассказано: false }) },
      '1.0.24',
      { версия: '1.0.24', прежняя: '1.0.22', рассказано: false },
      { после: '1.0.22', до: '1.0.24' },
    ],
    [
      'a rollback opens nothing',
      { [КЛЮЧ_ПАМЯТИ]: JSON.stringify({ версия: '1.0.25', прежняя: '1.0.24', рассказано: false }) },
      '1.0.24',
      { версия: '1.0.24', прежняя: null, рассказано: true },
      null,
    ],
    [
      'the same version changes nothing',
      { [КЛЮЧ_ПАМЯТИ]: JSON.stringify({ версия: '1.0.24', прежняя: '1.0.23', рассказано: false }) },
      '1.0.24',
      { версия: '1.0.24', прежняя: '1.0.23', рассказано: false },
      { после: '1.0.23', до: '1.0.24' },
    ],
    [
      'an update with nothing recorded between counts as told',
      { [КЛЮЧ_ПАМЯТИ]: JSON.stringify({ версия: '1.0.25', прежняя: null, рассказано: true }) },
      '1.0.26',
      { версия: '1.0.26', прежняя: '1.0.25', рассказано: true },
      null,
    ],
    [
      'a broken memory on a used device reads as none',
      { [КЛЮЧ_ПАМЯТИ]: '{"версия": 25}', 'zarn.server-address': 'http://x' },
      '1.0.25',
      { версия: '1.0.25', прежняя: null, рассказано: false },
      { после: null, до: '1.0.25' },
    ],
  ])('%s', (_name, entries, version, after, pending) => {
    const s = storage(entries);
    отметитьЗапуск(version, s, HISTORY);
    expect(memory(s)).toEqual(after);
    expect(ждётРассказа(s, HISTORY)).toEqual(pending);
  });

  it('without storage, or with storage that throws, nothing is kept and nothing opens', () => {
    expect(() => отметитьЗапуск('1.0.25', null, HISTORY)).not.toThrow();
    const broken = {
      ...storage(),
      getItem: () => {
        throw new Error('закрыто');
      },
    } as unknown as Хранилище;
    expect(() => отметитьЗапуск('1.0.25', broken, HISTORY)).not.toThrow();
    expect(ждётРассказа(broken, HISTORY)).toBeNull();
    expect(показРазрешён(broken, { webdriver: false })).toBe(false);
  });
});

describe('the panel of a version and its telling', () => {
  it('lists everything missed newest first, and counts as told once shown', () => {
    const s = storage({
      [КЛЮЧ_ПАМЯТИ]: JSON.stringify({ версия: '1.0.22', прежняя: null, рассказано: true }),
    });
    отметитьЗапуск('1.0.24', s, HISTORY);
    expect(versions(чтоНовогоВ('1.0.24', s, HISTORY))).toEqual(['1.0.24', '1.0.23']);
    отметитьРассказ('1.0.23', s);
    expect(memory(s).рассказано).toBe(false);
    отметитьРассказ('1.0.24', s);
    expect(memory(s)).toEqual({ версия: '1.0.24', прежняя: '1.0.22', рассказано: true });
    expect(ждётРассказа(s, HISTORY)).toBeNull();
    // Opened later by its address: still the same list.
    expect(versions(чтоНовогоВ('1.0.24', s, HISTORY))).toEqual(['1.0.24', '1.0.23']);
  });

  it('a version the memory does not name shows its own entry, or nothing', () => {
    const s = storage({
      [КЛЮЧ_ПАМЯТИ]: JSON.stringify({ версия: '1.0.25', прежняя: '1.0.22', рассказано: true }),
    });
    expect(versions(чтоНовогоВ('1.0.23', s, HISTORY))).toEqual(['1.0.23']);
    expect(чтоНовогоВ('1.0.26', s, HISTORY)).toEqual([]);
    expect(чтоНовогоВ('1.0.19', s, HISTORY)).toEqual([]);
  });

  it('memory is read leniently', () => {
    const read = (raw: string) => прочестьПамять(storage({ [КЛЮЧ_ПАМЯТИ]: raw }));
    expect(read('{"версия":"1.0.25","прежняя":7,"рассказано":"да"}')).toEqual({
      версия: '1.0.25',
      прежняя: null,
      рассказано: false,
    });
    expect(read('не JSON')).toBeNull();
    expect(read('null')).toBeNull();
  });
});

describe('показРазрешён', () => {
  it.each([
    ['a person', {}, false, true],
    ['automation', {}, true, false],
    ['automation with the switch', { [КЛЮЧ_АВТОМАТИЗАЦИИ]: 'да' }, true, true],
    ['automation with another value', { [КЛЮЧ_АВТОМАТИЗАЦИИ]: 'yes' }, true, false],
  ])('%s', (_name, entries, webdriver, allowed) => {
    expect(показРазрешён(storage(entries), { webdriver })).toBe(allowed);
  });
});
