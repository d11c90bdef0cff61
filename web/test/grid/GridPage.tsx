// The grid page (test only): the data grid over a generated pay sheet, acting as a screen would.
// It shows the refusal bar, the paste plan waiting for confirmation, the selected rows and the
// saves, so the end-to-end tests and a person looking at it can see what the grid handed over.
// Address: ?строк=300 (rows), ?дней=15 (day columns; 15 make the 30 columns of the sheet),
// ?правка=нет (read-only: no onCommit and no onPaste), ?тема=тёмная.
// Decisions:
// - A plan is applied only when "Применить" is pressed, as every screen must; until then the sheet
//   stays as it was.
// - A save replaces one person's object and nothing else, so the grid redraws one row.
// - `window.сеткаОбновить(как)` gives the sheet new rows as a live update from the server would
//   (a person added above, the order changed), without a press that would take the focus.
import { useCallback, useLayoutEffect, useMemo, useState } from 'react';
import { DataGrid, type CellSource, type PastePlan, type ПунктМеню } from '@/shared/grid';
import * as Button from '@/shared/ui/button';
import * as Switch from '@/shared/ui/switch';
import { колонкиЛиста, записать, проверить, создатьЛюдей, type Человек } from './лист';

const адрес = new URLSearchParams(location.search);
const СТРОК = Number(адрес.get('строк') ?? 300);
const ДНЕЙ = Number(адрес.get('дней') ?? 15);

declare global {
  interface Window {
    /** Milliseconds from the page's first script to the first frame that holds the grid. */
    сеткаПервыйКадр?: number;
    /** New rows for the sheet, made from the ones it holds, as a live update would bring them. */
    сеткаОбновить?: (как: (люди: Человек[]) => Человек[]) => void;
  }
}

export function GridPage() {
  const [люди, setЛюди] = useState(() => создатьЛюдей(СТРОК, ДНЕЙ));
  const [правка, setПравка] = useState(адрес.get('правка') !== 'нет');
  const [отказ, setОтказ] = useState('');
  const [открыто, setОткрыто] = useState('');
  const [выбрано, setВыбрано] = useState<Человек[]>([]);
  const [план, setПлан] = useState<PastePlan<Человек> | null>(null);
  const [сохранений, setСохранений] = useState(0);
  const [последнее, setПоследнее] = useState('');

  useLayoutEffect(() => {
    requestAnimationFrame(() => {
      window.сеткаПервыйКадр = performance.now();
    });
    window.сеткаОбновить = (как) => setЛюди((list) => как(list));
  }, []);

  const columns = useMemo(() => колонкиЛиста(ДНЕЙ, (p) => setОткрыто(`person:${p.id}`)), []);

  const onCommit = useCallback((row: Человек, columnId: string, value: string) => {
    setЛюди((list) => list.map((p) => (p.id === row.id ? записать(p, columnId, value) : p)));
    setСохранений((n) => n + 1);
    setПоследнее(`${row.id} ${columnId} = «${value}»`);
  }, []);

  const применить = () => {
    if (!план) return;
    const accepted = план.accepted;
    setЛюди((list) => {
      const byId = new Map(list.map((p) => [p.id, p]));
      for (const a of accepted) byId.set(a.row.id, записать(byId.get(a.row.id)!, a.columnId, a.value));
      return list.map((p) => byId.get(p.id)!);
    });
    setПоследнее(`применено значений: ${accepted.length}`);
    setПлан(null);
  };

  const onOpenSource = useCallback((source: CellSource, { columnId }: { columnId: string }) => {
    setОткрыто(`${source.panel}:${source.id}${source.focus ? `:${source.focus}` : ''} (${columnId})`);
  }, []);

  const menuExtras = useCallback(
    (p: Человек): ПунктМеню[] => [
      { подпись: 'Открыть карточку человека', выполнить: () => setОткрыто(`person:${p.id}`) },
    ],
    [],
  );

  return (
    <div className="flex h-screen flex-col gap-3 bg-bg-weak-50 p-4 text-text-strong-950">
      <header className="flex flex-wrap items-center gap-4">
        <h1 className="text-label-lg">Ведомость: тестовый лист</h1>
        <span className="text-paragraph-sm text-text-sub-600">
          {люди.length} строк · {columns.length} колонок
        </span>
        <label className="ml-auto flex items-center gap-2 text-paragraph-sm">
          <Switch.Root checked={правка} onCheckedChange={setПравка} data-переключатель="правка" />
          Правка включена
        </label>
      </header>

      <p role="status" data-отказ="" className="min-h-5 text-paragraph-sm text-warning-base">
        {отказ}
      </p>

      {план && (
        <div
          data-план=""
          className="flex flex-wrap items-center gap-3 rounded-xl bg-bg-white-0 p-3 ring-1 ring-inset ring-stroke-soft-200"
        >
          <span data-сводка="" className="text-paragraph-sm">
            {план.summary}
          </span>
          <Button.Root size="xsmall" type="button" onClick={применить}>
            Применить
          </Button.Root>
          <Button.Root
            size="xsmall"
            variant="neutral"
            mode="stroke"
            type="button"
            onClick={() => setПлан(null)}
          >
            Отменить
          </Button.Root>
        </div>
      )}

      <div className="min-h-0 flex-1 overflow-hidden rounded-xl bg-bg-white-0 ring-1 ring-stroke-soft-200">
        <DataGrid
          rows={люди}
          columns={columns}
          rowKey={(p) => p.id}
          rowLabel={(p) => p.фио}
          onCommit={правка ? onCommit : undefined}
          onPaste={правка ? setПлан : undefined}
          validate={проверить}
          onBlocked={setОтказ}
          onOpenSource={onOpenSource}
          onSelectionChange={setВыбрано}
          menuExtras={menuExtras}
          emptyText="В ведомости нет людей: назначьте людей на посты объекта, и они появятся здесь."
        />
      </div>

      <footer className="flex flex-wrap gap-4 text-paragraph-xs text-text-sub-600">
        <span data-выбрано={выбрано.length}>Выбрано строк: {выбрано.length}</span>
        <span data-сохранений={сохранений}>Сохранений: {сохранений}</span>
        <span data-последнее="">{последнее}</span>
        <span data-открыто="">{открыто && `Открыто: ${открыто}`}</span>
      </footer>
    </div>
  );
}
