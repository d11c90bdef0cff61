// The version line at the bottom of the general view: "Программа {version} · История обновлений".
// The number is needed to name the version in a conversation with support; the link puts the
// version history (panel `versions`, id `all`) on top of the address's panel stack, so the person
// stays in the section.
import { useLocation, useNavigate } from 'react-router';
import { buildSearch, parseSearch, pushPanel } from '@/shared/routing/search';
import { cn } from '@/utils/cn';

export const PANEL_VERSIONS = 'versions';

function VersionLine({ className }: { className?: string }) {
  const navigate = useNavigate();
  const { pathname, search } = useLocation();
  const открыть = () =>
    navigate({
      pathname,
      search: buildSearch(pushPanel(parseSearch(search), { view: PANEL_VERSIONS, id: 'all' })),
    });
  return (
    <p className={cn('text-paragraph-xs text-text-sub-600', className)} data-строка-версии="">
      Программа {__APP_VERSION__} ·{' '}
      <button
        type="button"
        onClick={открыть}
        className="цель-тача underline decoration-dotted underline-offset-2 transition duration-200 ease-out hover:text-text-strong-950 focus:outline-none focus-visible:text-text-strong-950"
      >
        История обновлений
      </button>
    </p>
  );
}

export { VersionLine as СтрокаВерсииРаздела };
