// The settlement document of one person: title with export and print, the preliminary notice, the
// totals per legal entity, what data is missing, what to pay attention to, the months and sites of
// each legal entity, the sub-tables and the reading notes — in the order of a finance director's
// questions.
// Decisions:
// - Blocks are grouped by legal entity against the server's totals; there is no sum across legal
//   entities (different cash desks, different pay days), so with two entities each totals block
//   carries the entity's name and no grand total exists.
// - The export asks for exactly the four bounds of the shown document (none when it has none), so
//   the file cannot differ from the screen if a sheet appeared meanwhile or the address had none.
//   It needs no report right: the server gives another person's settlement only to holders of the
//   sheets' right.
// - The preliminary notice is left out when every entity's total is undetermined: the totals then
//   say "Итог пока не посчитан" with the same reasons, and saying it twice buries the figures.
// - The whole document is marked for print; export and print buttons are hidden on paper.
import { exportPayslipPeriod, type PayslipPeriodOut } from '@/shared/api/endpoints/payslip';
import { ExportButton } from '@/shared/reports/ExportButton';
import { PrintButton } from '@/shared/reports/PrintButton';
import { Block } from '@/shared/ui/block';
import { БлокиРасчёта } from './БлокиРасчёта';
import { ИтогЮрлица } from './Итоги';
import { Подтаблицы } from './Подтаблицы';
import { ПлашкаПредварительно, Предупреждения, Пробелы } from './Плашки';
import {
  границыДокумента,
  заголовокРасчёта,
  итогНеизвестен,
  непосчитанноеВБлоках,
  фразаДиапазона,
} from './тексты';

export function Документ({ данные }: { данные: PayslipPeriodOut }) {
  const фраза = фразаДиапазона(данные.period);
  const группы = данные.totals.map((итог) => ({
    итог,
    блоки: данные.blocks.filter((б) => б.legal_entity_id === итог.legal_entity_id),
  }));
  const несколько = группы.length >= 2;
  const всеНеизвестны =
    группы.length > 0 && группы.every((г) => итогНеизвестен(непосчитанноеВБлоках(г.блоки), г.итог));
  const id = данные.person.employee_id;

  return (
    <article
      data-печать="документ"
      className="mx-auto flex w-full max-w-screen-2xl flex-col gap-4 p-5 узко:p-4"
    >
      <div className="flex flex-wrap items-start justify-between gap-3">
        <h1 className="text-title-h5 text-text-strong-950">{заголовокРасчёта(данные)}</h1>
        <div data-печать="скрыть" className="flex flex-wrap items-start gap-2">
          <ExportButton
            собрать={() => exportPayslipPeriod(id, границыДокумента(данные))}
            что="расчёт"
            требуетПраво={false}
          />
          <PrintButton />
        </div>
      </div>
      <ПлашкаПредварительно причины={всеНеизвестны ? [] : данные.preliminary_reasons} />
      {данные.totals.length === 0 && данные.empty_reason && (
        <p className="text-paragraph-sm text-text-sub-600">{данные.empty_reason}.</p>
      )}
      {группы.map(({ итог, блоки }) => (
        <ИтогЮрлица
          key={итог.legal_entity_id}
          итог={итог}
          заголовок={несколько ? итог.legal_entity_name : 'Итого за всё время'}
          фраза={фраза}
          блоки={блоки}
          предварительно={данные.is_preliminary}
          человек={id}
        />
      ))}
      <Пробелы пробелы={данные.gaps} employeeId={id} />
      <Предупреждения предупреждения={данные.warnings} />
      {группы.map(({ итог, блоки }) => (
        <Block
          key={итог.legal_entity_id}
          title={несколько ? `Месяцы и объекты: ${итог.legal_entity_name}` : 'Месяцы и объекты'}
          note="от старых к новым, как в листе расчёта"
          flush
        >
          <БлокиРасчёта
            блоки={блоки}
            итог={итог}
            пробелы={данные.gaps}
            подпись={`Расчёт по месяцам и объектам, ${итог.legal_entity_name}`}
          />
        </Block>
      ))}
      <Подтаблицы данные={данные} />
      {данные.notes.length > 0 && (
        <section className="flex flex-col gap-1" aria-label="Как читать расчёт">
          <h2 className="text-label-sm text-text-strong-950">Как читать расчёт</h2>
          {данные.notes.map((н, i) => (
            <p key={i} className="text-paragraph-sm text-text-sub-600">
              {н}
            </p>
          ))}
        </section>
      )}
    </article>
  );
}
