// The section «Настройки» as the frame mounts it for `/settings` and `/settings/<view>`: the general
// view with the blocks the person's rights open, or the audit log.
// Decisions:
// - The view comes from the address and the rights (`./route`): the log for `audit` with a right
//   to it, else the general view, so a link to the log sent to someone without the right still
//   opens the section, and so does an old or mistyped view: the general view is open to anyone who
//   reached the section, and a "no such screen" page there only sent people back to it.
// - The tab strip stands only when both views exist; without a right to the log the general view
//   has no strip at all. Choosing a tab is a navigation that drops the query string.
// - Blocks stand in a fixed order, each only with its right: the rules above the users because
//   they concern money and are opened more often; the prices right under the rules, since prices
//   change with every rise while requisites change once a year; the type catalogs after them,
//   since they are set up once at the start.
// - The fixed note and the version line close the general view for everyone who reached it.
import type { ReactNode } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { parseSearch } from '@/shared/routing/search';
import { SectionHeader } from '@/shared/ui/section-header';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';
import { AuditView } from './AuditView';
import { ПравилаРасчёта } from './ПравилаРасчёта';
import { ЖалобыНаПереписку } from './ЖалобыНаПереписку';
import { РеквизитыЮрлица } from './LegalEntityRequisites';
import { АдресСервера } from './АдресСервера';
import { СправочникТиповОбъектов, СправочникТиповОформления } from './TypeCatalogs';
import { СправочникСпецодежды } from './UniformCatalog';
import { UsersPanel } from './UsersPanel';
import { СтрокаВерсии, useОткрытьИсторию } from '@/layout/ЧтоНового';
import {
  settingsHref,
  VIEW_AUDIT,
  VIEW_GENERAL,
  VIEW_TITLES,
  вкладкиРаздела,
  видРаздела,
  type SettingsView,
} from './route';

export { VIEW_AUDIT, VIEW_GENERAL };

export const ФИКСИРОВАННАЯ_ЗАМЕТКА =
  'Категории трат, состояния строк и типы дел настраиваются данными, а не экранами: их заводит администратор системы по заявке.';

/** Every view of the section and what draws it; a view without its screen does not compile. */
const ЭКРАНЫ: Readonly<
  Record<SettingsView, (props: { permissions: readonly string[]; search: string }) => ReactNode>
> = {
  [VIEW_GENERAL]: ({ permissions }) => <GeneralView permissions={permissions} />,
  [VIEW_AUDIT]: ({ search }) => <AuditView search={parseSearch(search)} />,
};

export function SettingsSection({ view }: { view?: string }) {
  const permissions = useAuthStore((s) => s.permissions);
  const { search } = useLocation();
  const вид = видРаздела(view, permissions);
  return (
    <div className="flex h-full min-h-0 flex-1 flex-col bg-bg-weak-50" data-раздел="settings" data-вид={вид}>
      <ViewSwitch вид={вид} permissions={permissions} />
      {ЭКРАНЫ[вид]({ permissions, search })}
    </div>
  );
}

function ViewSwitch({ вид, permissions }: { вид: SettingsView; permissions: readonly string[] }) {
  const navigate = useNavigate();
  const вкладки = вкладкиРаздела(permissions);
  if (вкладки.length < 2) return null;
  return (
    <TabMenu.Root
      value={вид}
      onValueChange={(next) => {
        const выбран = вкладки.find((в) => в === next);
        if (выбран) navigate(settingsHref(выбран));
      }}
      className="shrink-0 border-b border-stroke-soft-200 bg-bg-white-0"
    >
      <TabMenu.List
        aria-label="Представления раздела «Настройки»"
        wrapperClassName="px-5 узко:px-4"
        className="h-11 gap-6 border-y-0 узко:gap-4"
      >
        {вкладки.map((в) => (
          <TabMenu.Trigger key={в} value={в} className="h-11 py-0">
            {VIEW_TITLES[в]}
          </TabMenu.Trigger>
        ))}
      </TabMenu.List>
    </TabMenu.Root>
  );
}

function GeneralView({ permissions }: { permissions: readonly string[] }) {
  const открытьИсторию = useОткрытьИсторию();
  const справочники = can(permissions, 'core.dictionary.view');
  return (
    <div className="flex min-h-0 flex-1 flex-col overflow-y-auto" data-вид-настроек={VIEW_GENERAL}>
      <SectionHeader title="Настройки" subtitle="Адрес сервера, люди и их права." />
      <div className="mx-auto flex w-full max-w-5xl flex-col gap-4 p-5 узко:p-4">
        <АдресСервера />
        {can(permissions, 'core.setting.view') && <ПравилаРасчёта />}
        {справочники && <СправочникСпецодежды />}
        {справочники && <РеквизитыЮрлица />}
        {справочники && <СправочникТиповОформления />}
        {справочники && <СправочникТиповОбъектов />}
        {can(permissions, 'core.user.view') && <UsersPanel />}
        {can(permissions, 'core.content_report.manage') && <ЖалобыНаПереписку />}
        <p className="text-paragraph-sm text-text-sub-600">{ФИКСИРОВАННАЯ_ЗАМЕТКА}</p>
        <СтрокаВерсии открыть={открытьИсторию} />
      </div>
    </div>
  );
}
