// The months and sites of one legal entity as a table where the table fits and as cards where it
// does not. The number of columns depends on the data and the window can be anything (a tablet in
// portrait, a laptop, a monitor), so no width threshold can tell whether this person's table fits:
// the window decides coarsely, then the table is measured.
// Decisions:
// - Under 900 points: cards at once, nothing measured.
// - Otherwise the table is drawn and its container tested in a layout effect, before the frame
//   reaches the screen, so the table never flashes: content wider than the visible width by more
//   than 1 point means cards, and that content width is remembered with the data's shape (visible
//   columns and number of blocks); other columns or another number of blocks mean another width.
// - While cards stand for lack of room, each resize of the container compares its width with the
//   remembered one; with at least that much room the table returns and is tested again (and if it
//   still does not fit the cards come back in the same frame).
// - The container's own width is measured, not the window's: the section rail and list take
//   different widths. A size observer watches the container and, while the table is shown, the
//   table itself (its columns change width while the web font loads). Without an observer only the
//   first test is made and the container keeps horizontal scrolling as the last resort. With no
//   layout at all (every width zero) the table counts as fitting.
import { useLayoutEffect, useRef, useState } from 'react';
import type {
  PayslipPeriodBlock,
  PayslipPeriodGap,
  PayslipPeriodTotals,
} from '@/shared/api/endpoints/payslip';
import { useСреда } from '@/shared/среда';
import { КарточкиБлоков } from './КарточкиБлоков';
import { ТаблицаБлоков } from './ТаблицаБлоков';
import { видимыеКолонки, формаТаблицы, часыНазванные } from './тексты';

export const ДОПУСК = 1;

export interface БлокиРасчётаProps {
  блоки: readonly PayslipPeriodBlock[];
  итог: PayslipPeriodTotals;
  подпись: string;
  пробелы: readonly PayslipPeriodGap[];
}

interface Нехватка {
  ширина: number;
  форма: string;
}

export function БлокиРасчёта({ блоки, итог, подпись, пробелы }: БлокиРасчётаProps) {
  const { ширина } = useСреда();
  const узкоеОкно = ширина === 'мало' || ширина === 'узко';
  const форма = формаТаблицы(видимыеКолонки(блоки), блоки.length);
  const [нехватка, setНехватка] = useState<Нехватка | null>(null);
  const безМеста = нехватка !== null && нехватка.форма === форма;
  const карточки = узкоеОкно || безМеста;
  const контейнер = useRef<HTMLDivElement>(null);
  const таблица = useRef<HTMLTableElement>(null);
  const назв = часыНазванные(пробелы);

  useLayoutEffect(() => {
    if (узкоеОкно) return;
    const к = контейнер.current;
    if (!к) return;
    const проверить = () => {
      if (безМеста) {
        if (к.clientWidth + ДОПУСК >= нехватка!.ширина) setНехватка(null);
        return;
      }
      if (к.scrollWidth - к.clientWidth > ДОПУСК) setНехватка({ ширина: к.scrollWidth, форма });
    };
    проверить();
    if (typeof ResizeObserver === 'undefined') return;
    const наблюдатель = new ResizeObserver(() => проверить());
    наблюдатель.observe(к);
    if (!безМеста && таблица.current) наблюдатель.observe(таблица.current);
    return () => наблюдатель.disconnect();
  }, [узкоеОкно, безМеста, нехватка, форма]);

  return (
    <div ref={контейнер} className="overflow-x-auto" data-раскладка={карточки ? 'карточки' : 'таблица'}>
      {карточки ? (
        <КарточкиБлоков блоки={блоки} итог={итог} подпись={подпись} часыУжеНазваны={назв} />
      ) : (
        <ТаблицаБлоков ref={таблица} блоки={блоки} итог={итог} подпись={подпись} часыУжеНазваны={назв} />
      )}
    </div>
  );
}
