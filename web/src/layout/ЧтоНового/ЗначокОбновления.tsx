// The rail's update badge: it stays while a new version waits (the bottom bar goes away for two
// hours on "Позже", the badge does not) and opens the update panel of that version.
// Decisions:
// - The primary tone, never red (red is for money and refusals): the primary colour at 10 % (16 %
//   on hover) under the feature family's dark text, which keeps 4.5:1 in both themes where the
//   primary colours themselves fall below it in the dark theme.
// - In the wide rail two lines, "Есть обновление" and "Версия {v}: что нового"; in any narrower
//   rail the two short words "Новая версия". Chosen in code, not hidden by style, so the button
//   never carries a second name.
import { RiDownloadCloud2Line } from '@remixicon/react';
import { useОбновление } from '@/shared/desktop/обновление';
import { PANEL_UPDATE } from '@/shared/desktop/что-нового';
import { Tooltip } from '@/shared/ui/tooltip';
import { useСреда } from '@/shared/среда';
import { useОткрытьПанель } from './хуки';

export function ЗначокОбновления() {
  const этап = useОбновление((s) => s.этап);
  const версия = useОбновление((s) => s.версия);
  const широко = useСреда().ширина === 'широко';
  const открыть = useОткрытьПанель();
  if (этап === 'нет' || !версия) return null;
  return (
    <Tooltip.Root>
      <Tooltip.Trigger asChild>
        <button
          type="button"
          data-значок-обновления=""
          onClick={() => открыть(PANEL_UPDATE, версия)}
          className="цель-тача flex w-full items-center gap-2 rounded-lg bg-primary-alpha-10 px-3 py-2 text-left text-feature-dark transition duration-200 ease-out hover:bg-primary-alpha-16 focus:outline-none focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary-base тесно:flex-col тесно:px-1 тесно:text-center"
        >
          <RiDownloadCloud2Line aria-hidden="true" className="size-5 shrink-0" />
          {широко ? (
            <span className="flex min-w-0 flex-col">
              <span className="text-label-sm">Есть обновление</span>{' '}
              <span className="text-paragraph-xs">Версия {версия}: что нового</span>
            </span>
          ) : (
            <span className="text-subheading-2xs">Новая версия</span>
          )}
        </button>
      </Tooltip.Trigger>
      <Tooltip.Content side="right">Что нового в версии {версия}</Tooltip.Content>
    </Tooltip.Root>
  );
}
