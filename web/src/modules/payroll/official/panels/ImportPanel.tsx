// The import wizard («Загрузка сумм»): a range pasted from the accounting workbook, the name
// matching report, and the bulk write of whole row bodies into the period.
// Decisions:
// - Nothing is written until the person has seen the report: matching only reads, and the load is
//   its own press. Lines not found are never loaded and stay listed; doubtful lines wait for a
//   person to choose among the candidates; any matched line can be excluded by hand.
// - Two lines that resolve to one person are marked and the load is refused until one of them is
//   excluded: two bodies for one row keep only the last sum while the report would count both.
// - Every body is a WHOLE row: the person's existing row in the period gives its percent, state
//   and note, since the bulk write overwrites a row whole and the workbook is pasted again after
//   every correction (a body with only the sum would lift the bailiffs' withholdings of everyone).
//   For the same reason the server's sum-only import is never called. The bodies are built inside
//   the write from the period's grid read anew just before it leaves, never from the grid the
//   panel happened to hold: with that grid absent or failed, every row once went out with the
//   percent, the state and the note empty. When the read fails nothing is written, and the panel
//   says so.
// - Sums travel as pasted and are read by the server; the report shows the server's kopecks.
// - Both presses go through the action layer: a second press while its request is pending is
//   refused with words and sends nothing; the load is remembered by the period, so the panel
//   opened again says what became of a load pressed before it was closed.
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { MatchOut, MatchRowOut, OfficialRowOut, RowIn } from '@/shared/api/endpoints/official';
import { kopecks } from '@/shared/api/types';
import { formatRubles } from '@/shared/money/format';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import {
  EarlierPress,
  NOT_SENT,
  RefusalLine,
  ServerRefusal,
  fieldError,
  useOneAction,
  type OneAction,
} from '@/shared/forms';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { TextArea } from '@/shared/ui/text-area';
import { useGrid, useLoadRows, useMatchNames, СеткаНеПрочитана } from '../queries';
import { разобратьВставкуСОтчётом, type РазборВставки } from './paste-lines';

const СТРОКА: PluralForms = ['строка', 'строки', 'строк'];
const СТРОКУ: PluralForms = ['строку', 'строки', 'строк'];

export const ТЕКСТЫ_ЗАГРУЗКИ = {
  нечегоРазбирать:
    'Разобрать нечего: вставьте строки вида «Фамилия И.» и сумма — так, как они копируются из Excel.',
  нечегоГрузить: 'Загружать нечего: ни одна строка не сопоставилась с человеком.',
  дубль: 'две строки на одного человека — оставьте одну',
  неПрочитано:
    'Строки периода не прочитались, поэтому ничего не записано: без них загрузка стёрла бы проценты по исполнительным документам, состояния и заметки. Нажмите «Загрузить» ещё раз.',
} as const;

const ПРИМЕР = 'Белов А.\t25 934,00\nКрылова Е.\t51 869,40\nСоколов В.Г.\t55 252,26';

/** The verdict of a report line in words. */
export function вердиктСловами(r: Pick<MatchRowOut, 'verdict' | 'employee_name' | 'note'>): string {
  switch (r.verdict) {
    case 'exact':
      return `нашли: ${r.employee_name ?? ''}`;
    case 'fuzzy':
      return `нашли с оговоркой: ${r.employee_name ?? ''}${r.note ? ` — ${r.note}` : ''}`;
    case 'ambiguous':
      return r.note || 'совпало несколько человек — выберите, на кого лягут деньги';
    default:
      return `не нашли${r.note ? ` — ${r.note}` : ''}; строка не загрузится`;
  }
}

export interface СтрокаЗагрузки {
  line: number;
  employee_id: string;
  gross_official: number;
}

/** The lines to load, in report order: a person, a read sum, found, and not excluded. */
export function собратьЗагрузку(
  report: readonly MatchRowOut[],
  выбор: Readonly<Record<number, string>>,
  исключены: ReadonlySet<number>,
): СтрокаЗагрузки[] {
  const out: СтрокаЗагрузки[] = [];
  for (const r of report) {
    const person = выбор[r.line] ?? r.employee_id;
    if (!person || r.amount === null || r.verdict === 'not_found' || исключены.has(r.line)) continue;
    out.push({ line: r.line, employee_id: person, gross_official: r.amount });
  }
  return out;
}

/** The report lines that resolve to a person already taken by another line to load. */
export function двойные(lines: readonly СтрокаЗагрузки[]): Set<number> {
  const по = new Map<string, number[]>();
  for (const l of lines) по.set(l.employee_id, [...(по.get(l.employee_id) ?? []), l.line]);
  return new Set([...по.values()].filter((ls) => ls.length > 1).flat());
}

/** Whole row bodies: the percent, the state and the note from the person's existing row. */
export function собратьТела(lines: readonly СтрокаЗагрузки[], rows: readonly OfficialRowOut[]): RowIn[] {
  return lines.map((l) => {
    const был = rows.find((r) => r.employee_id === l.employee_id);
    return {
      employee_id: l.employee_id,
      gross_official: kopecks(l.gross_official),
      writ_percent: был?.writ_percent ?? null,
      state: был?.state ?? null,
      note: был?.note ?? null,
    };
  });
}

export function ImportPanel({ id }: PanelContentProps) {
  const сетка = useGrid(id);
  const своя = сетка.data && сетка.data.period.id === id ? сетка.data : undefined;
  const сопоставить = useMatchNames(id);
  const сопоставление = useOneAction(сопоставить);
  const загрузить = useLoadRows(id);
  const загрузка = useOneAction(загрузить, { remember: `official.import:${id}` });
  const [текст, setТекст] = useState('');
  const [отказ, setОтказ] = useState<string | null>(null);
  const [разбор, setРазбор] = useState<Omit<РазборВставки, 'строки'> | null>(null);
  const [выбор, setВыбор] = useState<Record<number, string>>({});
  const [исключены, setИсключены] = useState<Set<number>>(() => new Set());

  const забытьОтчёт = () => {
    сопоставить.reset();
    сопоставление.clear();
    setРазбор(null);
    setВыбор({});
    setИсключены(new Set());
    setОтказ(null);
  };

  const нажатьСопоставить = () =>
    сопоставление.run(() => {
      const r = разобратьВставкуСОтчётом(текст);
      if (r.строки.length === 0) {
        setОтказ(ТЕКСТЫ_ЗАГРУЗКИ.нечегоРазбирать);
        return NOT_SENT;
      }
      setОтказ(null);
      const { строки, ...флаги } = r;
      setРазбор(флаги);
      return строки;
    });

  const heading = своя ? `В период ${своя.period.title}` : 'Загрузка сумм';
  const итог = загрузить.data;
  const отчёт = сопоставить.data;

  if (итог) {
    return (
      <div className="flex flex-col gap-3" data-загрузка="итог">
        <h3 className="text-label-lg text-text-strong-950">Загружено</h3>
        <p className="text-paragraph-sm text-text-strong-950">Легло {countLabel(итог.loaded, СТРОКА)}.</p>
        {итог.skipped.length > 0 && (
          <>
            <p className="text-paragraph-sm text-warning-base">Не легло {итог.skipped.length}:</p>
            <ul className="list-disc pl-5 text-paragraph-sm">
              {итог.skipped.map((s, i) => (
                <li key={i}>
                  {s.label} — {s.reason}
                </li>
              ))}
            </ul>
          </>
        )}
        <Button.Root
          type="button"
          size="small"
          className="w-fit"
          onClick={() => {
            загрузить.reset();
            загрузка.clear();
            забытьОтчёт();
            setТекст('');
          }}
        >
          Загрузить ещё
        </Button.Root>
      </div>
    );
  }

  if (отчёт && разбор) {
    return (
      <MatchReport
        heading={heading}
        отчёт={отчёт}
        разбор={разбор}
        rows={своя?.rows ?? []}
        выбор={выбор}
        выбрать={(line, person) => setВыбор((v) => ({ ...v, [line]: person }))}
        исключены={исключены}
        переключить={(line) =>
          setИсключены((s) => {
            const n = new Set(s);
            if (n.has(line)) n.delete(line);
            else n.add(line);
            return n;
          })
        }
        назад={забытьОтчёт}
        загрузка={загрузка}
      />
    );
  }

  return (
    <div className="flex flex-col gap-3" data-загрузка="вставка">
      <h3 className="text-label-lg text-text-strong-950">{heading}</h3>
      <p className="text-paragraph-sm text-text-sub-600">
        Скопируйте таблицу из Excel вместе со строкой шапки: колонки «ФИО» и «Всего…» найдутся сами. Без
        шапки: фамилия в первой колонке, сумма в последней. Ничего не запишется, пока вы не увидите отчёт.
      </p>
      <EarlierPress state={загрузка} />
      <TextArea
        id={`вставка-${id}`}
        label="Фамилии и суммы из книги"
        rows={10}
        monospace
        value={текст}
        onChange={setТекст}
        placeholder={ПРИМЕР}
        error={fieldError(сопоставление.error, 'lines')}
      />
      {отказ && (
        <p role="alert" className="text-paragraph-sm text-warning-base">
          {отказ}
        </p>
      )}
      <Button.Root
        type="button"
        size="small"
        className="w-fit"
        onClick={нажатьСопоставить}
        aria-busy={сопоставление.busy || undefined}
      >
        {сопоставление.busy ? 'Сопоставляем…' : 'Сопоставить фамилии'}
      </Button.Root>
      <RefusalLine text={сопоставление.refusal} />
      <ServerRefusal error={сопоставление.error} placed={['lines']} />
    </div>
  );
}

function MatchReport({
  heading,
  отчёт,
  разбор,
  rows,
  выбор,
  выбрать,
  исключены,
  переключить,
  назад,
  загрузка,
}: {
  heading: string;
  отчёт: MatchOut;
  разбор: Omit<РазборВставки, 'строки'>;
  rows: readonly OfficialRowOut[];
  выбор: Readonly<Record<number, string>>;
  выбрать: (line: number, person: string) => void;
  исключены: ReadonlySet<number>;
  переключить: (line: number) => void;
  назад: () => void;
  загрузка: OneAction<(rows: readonly OfficialRowOut[]) => RowIn[], unknown>;
}) {
  const [отказ, setОтказ] = useState<string | null>(null);
  const строки = собратьЗагрузку(отчёт.rows, выбор, исключены);
  const дубли = двойные(строки);
  const тела = собратьТела(строки, rows);
  const поверх = тела.filter((t) => rows.some((r) => r.employee_id === t.employee_id));
  const сПроцентом = поверх.filter((t) => t.writ_percent).length;
  const спорныхБезРешения = отчёт.rows.filter(
    (r) => r.verdict === 'ambiguous' && !выбор[r.line] && !исключены.has(r.line),
  ).length;
  const сумма = строки.reduce((s, l) => s + l.gross_official, 0);

  const нажатьЗагрузить = () =>
    загрузка.run(() => {
      if (строки.length === 0) {
        setОтказ(ТЕКСТЫ_ЗАГРУЗКИ.нечегоГрузить);
        return NOT_SENT;
      }
      if (дубли.size > 0) {
        setОтказ(
          `Строк на одного человека: ${дубли.size}. Оставьте по одной — иначе ляжет только последняя сумма.`,
        );
        return NOT_SENT;
      }
      setОтказ(null);
      // The bodies are built from the grid the write reads anew, never from `rows` on screen.
      const выбранные = строки;
      return (свежие: readonly OfficialRowOut[]) => собратьТела(выбранные, свежие);
    });

  return (
    <div className="flex flex-col gap-3" data-загрузка="отчёт">
      <button
        type="button"
        className="w-fit text-paragraph-sm text-primary-base underline-offset-2 hover:underline"
        onClick={назад}
      >
        К вставке
      </button>
      <h3 className="text-label-lg text-text-strong-950">{heading}</h3>
      <h4 className="text-label-md text-text-strong-950">Что получится</h4>
      <p className="text-paragraph-sm text-text-strong-950" data-ляжет="">
        Ляжет {countLabel(строки.length, СТРОКА)} на {formatRubles(сумма)}.
      </p>
      <p className="text-paragraph-sm text-text-sub-600">
        Точных совпадений {отчёт.exact_count}, с оговоркой {отчёт.fuzzy_count}, спорных{' '}
        {отчёт.ambiguous_count}, не найдено {отчёт.not_found_count}.
      </p>
      {разбор.поШапке && (
        <p className="text-paragraph-sm text-text-sub-600">
          Колонки найдены по шапке таблицы: фамилии из «ФИО», суммы из «{разбор.колонкаСуммы || 'Всего'}».
          Если нужна другая колонка, вернитесь к вставке.
        </p>
      )}
      {разбор.несколькоЧисел && (
        <p className="text-paragraph-sm text-warning-base">
          В строках по нескольку чисел, а шапки нет, поэтому взята последняя колонка. Если вам нужна «Всего
          без НДФЛ», а не «Остаток», вернитесь к вставке и скопируйте таблицу вместе со строкой шапки.
        </p>
      )}
      {поверх.length > 0 && (
        <p className="text-paragraph-sm text-text-sub-600">
          Ляжет поверх уже заведённых строк: {поверх.length}. Проценты по исполнительным документам, состояния
          и заметки у них сохранятся{сПроцентом > 0 && ` — удержание стоит у ${сПроцентом}`}.
        </p>
      )}
      {спорныхБезРешения > 0 && (
        <p className="text-paragraph-sm text-warning-base">
          Спорных строк без решения: {спорныхБезРешения}. Они не загрузятся, пока вы не выберете человека —
          деньги, легшие не на того, снимаются только сторно.
        </p>
      )}
      <ol className="flex flex-col divide-y divide-stroke-soft-200 rounded-lg ring-1 ring-inset ring-stroke-soft-200">
        {отчёт.rows.map((r) => {
          const исключена = исключены.has(r.line);
          return (
            <li
              key={r.line}
              className={`flex flex-col gap-1 px-3 py-2 ${исключена ? 'opacity-50' : ''}`}
              data-строка-отчёта={r.line}
            >
              <div className="flex items-start justify-between gap-3 text-paragraph-sm">
                <span className="text-text-strong-950">{r.raw_name}</span>
                <span className="shrink-0 tabular-nums">
                  {r.amount === null ? '—' : formatRubles(r.amount)}
                </span>
              </div>
              <span className="text-paragraph-xs text-text-sub-600">{вердиктСловами(r)}</span>
              {r.amount_error && (
                <span className="text-paragraph-xs text-warning-base">{r.amount_error}</span>
              )}
              {дубли.has(r.line) && (
                <span className="text-paragraph-xs text-warning-base">{ТЕКСТЫ_ЗАГРУЗКИ.дубль}</span>
              )}
              {r.verdict === 'ambiguous' && (r.candidates?.length ?? 0) > 0 && (
                <div className="flex flex-wrap gap-1">
                  {r.candidates!.map((c) => {
                    const выбран = выбор[r.line] === c.employee_id;
                    return (
                      <Button.Root
                        key={c.employee_id}
                        type="button"
                        size="xxsmall"
                        variant={выбран ? 'primary' : 'neutral'}
                        mode={выбран ? 'filled' : 'stroke'}
                        aria-pressed={выбран}
                        onClick={() => выбрать(r.line, c.employee_id)}
                      >
                        {c.employee_name}
                        {c.status_title ? ` · ${c.status_title}` : ''}
                      </Button.Root>
                    );
                  })}
                </div>
              )}
              {r.verdict !== 'not_found' && r.amount !== null && (
                <button
                  type="button"
                  className="w-fit text-paragraph-xs text-primary-base underline-offset-2 hover:underline"
                  onClick={() => переключить(r.line)}
                >
                  {исключена ? 'Вернуть в загрузку' : 'Не грузить эту строку'}
                </button>
              )}
            </li>
          );
        })}
      </ol>
      <Button.Root
        type="button"
        size="small"
        className="w-fit"
        onClick={нажатьЗагрузить}
        aria-busy={загрузка.busy || undefined}
      >
        {загрузка.busy ? 'Загружаем…' : `Загрузить ${countLabel(строки.length, СТРОКУ)}`}
      </Button.Root>
      {отказ && (
        <p role="alert" className="text-paragraph-sm text-warning-base">
          {отказ}
        </p>
      )}
      <RefusalLine text={загрузка.refusal} />
      <EarlierPress state={загрузка} />
      {загрузка.error instanceof СеткаНеПрочитана ? (
        <>
          <RefusalLine text={ТЕКСТЫ_ЗАГРУЗКИ.неПрочитано} />
          <ErrorAlert error={загрузка.error.причина} />
        </>
      ) : (
        <ServerRefusal error={загрузка.error} />
      )}
    </div>
  );
}
