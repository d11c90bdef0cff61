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
// - Each part stands in its own boundary: a total, a group of months, the gaps, the warnings or a
//   sub-table one server version off shows the marker in its place and the rest reads as usual.
//   Totals, months and gaps that cannot be read are named with the marker, never dropped unsaid;
//   reasons and notes that are not text show the marker in their line.
import { exportPayslipPeriod, type PayslipPeriodOut } from '@/shared/api/endpoints/payslip';
import { ExportButton } from '@/shared/reports/ExportButton';
import { PrintButton } from '@/shared/reports/PrintButton';
import { Block } from '@/shared/ui/block';
import { НеПрочитанные, нужныйТекст, разобрать, idПоКлючу } from '../чтение';
import { Запись, показать, попытка, поле } from '../sheets/чтение';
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
import { блокЮрлица, итогДокумента, периодДокумента, пробелДокумента } from './чтение';

export function Документ({
  данные,
  запрошен,
}: {
  данные: PayslipPeriodOut;
  /** The person the document was asked for: the id when the answer's own cannot be read. */
  запрошен: string;
}) {
  const фраза = попытка(() => фразаДиапазона(периодДокумента(данные.period)), null);
  const итоги = разобрать(данные.totals, итогДокумента, 'legal_entity_id');
  const группы = итоги.строки.map((итог) => ({
    итог,
    блоки: данные.blocks.filter((б) => блокЮрлица(б, итог.legal_entity_id)),
  }));
  const вГруппах = new Set(группы.flatMap((г) => г.блоки));
  const безГруппы = данные.blocks
    .filter((б) => !вГруппах.has(б))
    .flatMap((б) => {
      const error = ошибкаБлока(б);
      return error === null ? [] : [{ id: idПоКлючу(б, 'payroll_id'), error }];
    });
  const пробелы = разобрать(данные.gaps, пробелДокумента, 'kind');
  const несколько = группы.length >= 2;
  const всеНеизвестны =
    группы.length > 0 &&
    попытка(() => группы.every((г) => итогНеизвестен(непосчитанноеВБлоках(г.блоки), г.итог)), false);
  const id = попытка(() => нужныйТекст(поле(данные.person, 'employee_id'), 'employee_id'), запрошен);

  return (
    <article
      data-печать="документ"
      className="mx-auto flex w-full max-w-screen-2xl flex-col gap-4 p-5 узко:p-4"
    >
      <div className="flex flex-wrap items-start justify-between gap-3">
        <h1 className="text-title-h5 text-text-strong-950">
          {показать(() => заголовокРасчёта(данные), 'person')}
        </h1>
        <div data-печать="скрыть" className="flex flex-wrap items-start gap-2">
          <ExportButton
            собрать={() => exportPayslipPeriod(id, границыДокумента(данные))}
            что="расчёт"
            требуетПраво={false}
          />
          <PrintButton />
        </div>
      </div>
      <Запись запись={данные.preliminary_reasons} field="preliminary_reasons">
        <ПлашкаПредварительно причины={всеНеизвестны ? [] : данные.preliminary_reasons} />
      </Запись>
      {данные.totals.length === 0 && данные.empty_reason && (
        <p className="text-paragraph-sm text-text-sub-600">
          {показать(() => `${нужныйТекст(данные.empty_reason, 'empty_reason')}.`, 'empty_reason')}
        </p>
      )}
      {группы.map(({ итог, блоки }) => (
        <Запись key={итог.legal_entity_id} запись={итог} field="totals">
          <ИтогЮрлица
            итог={итог}
            заголовок={несколько ? итог.legal_entity_name : 'Итого за всё время'}
            фраза={фраза}
            блоки={блоки}
            предварительно={данные.is_preliminary === true}
            человек={id}
          />
        </Запись>
      ))}
      <НеПрочитанные сбои={итоги.сбои} что="Итоги, которые не удалось прочитать" />
      <Запись запись={данные.gaps} field="gaps">
        <Пробелы пробелы={пробелы.строки} сбои={пробелы.сбои} employeeId={id} />
      </Запись>
      <Запись запись={данные.warnings} field="warnings">
        <Предупреждения предупреждения={данные.warnings} />
      </Запись>
      {группы.map(({ итог, блоки }) => (
        <Block
          key={итог.legal_entity_id}
          title={несколько ? `Месяцы и объекты: ${итог.legal_entity_name}` : 'Месяцы и объекты'}
          note="от старых к новым, как в листе расчёта"
          flush
        >
          <Запись запись={блоки} field="blocks">
            <БлокиРасчёта
              блоки={блоки}
              итог={итог}
              пробелы={пробелы.строки}
              подпись={`Расчёт по месяцам и объектам, ${итог.legal_entity_name}`}
            />
          </Запись>
        </Block>
      ))}
      <НеПрочитанные сбои={безГруппы} что="Месяцы, которые не удалось прочитать" />
      <Подтаблицы данные={данные} />
      {данные.notes.length > 0 && (
        <section className="flex flex-col gap-1" aria-label="Как читать расчёт">
          <h2 className="text-label-sm text-text-strong-950">Как читать расчёт</h2>
          {данные.notes.map((н, i) => (
            <p key={i} className="text-paragraph-sm text-text-sub-600">
              {показать(() => нужныйТекст(н, 'notes'), 'notes')}
            </p>
          ))}
        </section>
      )}
    </article>
  );
}

/** Why a block stands in no legal entity's group when it has none it could name; null when it names one. */
function ошибкаБлока(блок: unknown): unknown {
  try {
    нужныйТекст(поле(блок, 'legal_entity_id'), 'legal_entity_id');
    return null;
  } catch (error) {
    return error;
  }
}
