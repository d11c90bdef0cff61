// The sites of the month to tick for new sheets, with a search, and, folded apart, the sites whose
// sheet already exists with a link to it.
// Decisions:
// - A search opens the folded group, so a site typed for is found whichever group it is in.
// - The server's text about the ticked sites (`site_ids`) stands under the list it is about.
import { RiArrowDownSLine, RiErrorWarningFill } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import type { SiteOut } from '@/shared/api/endpoints/org';
import { описаниеПоля } from '@/shared/ui/field-shell';
import * as Hint from '@/shared/ui/hint';
import * as LinkButton from '@/shared/ui/link-button';
import { RowCheckbox } from '@/shared/ui/row-checkbox';
import { названиеПодходит } from '../объекты-периода';
import type { Адреса } from './sheet-addresses';

/** The element id of the list of sites without a sheet (the field `site_ids` of the body). */
const СПИСОК_ОБЪЕКТОВ = 'sheet-generate-sites';

export function SiteList({
  безВедомости,
  сВедомостью,
  запрос,
  выбор,
  занято,
  месяц,
  переключить,
  адреса,
  всеНажать,
  ошибка,
}: {
  безВедомости: SiteOut[];
  сВедомостью: { объект: SiteOut; ведомость: PayrollOut }[];
  запрос: string;
  выбор: ReadonlySet<string>;
  занято: boolean;
  месяц: string;
  переключить: (siteId: string) => void;
  адреса: Адреса;
  всеНажать: () => void;
  /** The server's text about the ticked sites. */
  ошибка?: string;
}) {
  const [раскрыто, setРаскрыто] = useState(false);
  const видны = безВедомости.filter((o) => названиеПодходит(o.name, запрос));
  const ищем = запрос !== '';
  const сВедомостьюВидны = сВедомостью.filter((x) => названиеПодходит(x.объект.name, запрос));
  const группаСкрыта = сВедомостью.length === 0 || (ищем && сВедомостьюВидны.length === 0);
  const группаОткрыта = раскрыто || ищем;

  return (
    <div className="flex flex-col gap-3">
      {видны.length > 0 ? (
        <ul
          id={СПИСОК_ОБЪЕКТОВ}
          className="flex flex-col"
          aria-label="Объекты без ведомости"
          aria-busy={занято || undefined}
          aria-describedby={ошибка ? описаниеПоля(СПИСОК_ОБЪЕКТОВ) : undefined}
        >
          {видны.map((o) => (
            <li key={o.id} className="scroll-mb-28" data-объект-без-ведомости={o.id}>
              <label
                htmlFor={`sheet-pick-${o.id}`}
                className="flex min-h-11 cursor-pointer items-center gap-2 rounded-lg px-1 hover:bg-bg-weak-50"
              >
                <RowCheckbox
                  id={`sheet-pick-${o.id}`}
                  label={`Выбрать: ${o.name}`}
                  checked={выбор.has(o.id)}
                  onCheckedChange={() => переключить(o.id)}
                />
                <span className="flex min-w-0 flex-col py-1">
                  <span className="text-paragraph-sm text-text-strong-950">{o.name}</span>
                  {o.city && <span className="text-paragraph-xs text-text-sub-600">{o.city}</span>}
                </span>
              </label>
            </li>
          ))}
        </ul>
      ) : (
        <p className="text-paragraph-sm text-text-sub-600" data-нечего-отметить="">
          {безВедомости.length + сВедомостью.length === 0
            ? 'Действующих объектов нет. Объекты заводятся в разделе «Объекты».'
            : безВедомости.length === 0
              ? `На все объекты за ${месяц} ведомости уже заведены.`
              : 'Объектов без ведомости с таким названием нет.'}
        </p>
      )}
      {ошибка && (
        <Hint.Root hasError id={описаниеПоля(СПИСОК_ОБЪЕКТОВ)} role="alert">
          <Hint.Icon as={RiErrorWarningFill} />
          {ошибка}
        </Hint.Root>
      )}
      {!группаСкрыта && (
        <div className="flex flex-col gap-1">
          <button
            type="button"
            className="flex w-fit items-center gap-1 text-label-sm text-text-sub-600"
            aria-expanded={группаОткрыта}
            onClick={() => setРаскрыто((v) => !v)}
          >
            Ведомость уже есть ({ищем ? сВедомостьюВидны.length : сВедомостью.length})
            <RiArrowDownSLine
              className={`size-4 transition ${группаОткрыта ? 'rotate-180' : ''}`}
              aria-hidden
            />
          </button>
          {группаОткрыта && (
            <ul className="flex flex-col" aria-label="Объекты, где ведомость уже есть">
              {сВедомостьюВидны.map(({ объект, ведомость }) => (
                <li key={объект.id} className="flex min-h-11 items-center justify-between gap-2 px-1">
                  <span className="flex min-w-0 flex-col">
                    <span className="text-paragraph-sm text-text-sub-600">{объект.name}</span>
                    {объект.city && (
                      <span className="text-paragraph-xs text-text-soft-400">{объект.city}</span>
                    )}
                  </span>
                  <Link
                    className="shrink-0 text-label-sm text-primary-base hover:underline"
                    to={адреса.ведомость(ведомость.id)}
                    aria-label={`Открыть ведомость: ${объект.name}`}
                  >
                    Открыть
                  </Link>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
      {безВедомости.length >= 2 && (
        <div>
          <LinkButton.Root type="button" variant="primary" underline onClick={всеНажать}>
            Создать на все объекты без ведомости ({безВедомости.length})
          </LinkButton.Root>
        </div>
      )}
    </div>
  );
}
