// The what's-new panels in the panel registry, registered when the shell loads this module:
// "update:{v}", "whats-new:{v}" and "versions:all", real addresses that can be sent to someone.
import { registerPanel } from '../panel-registry';
import { PANEL_UPDATE, PANEL_VERSIONS, PANEL_WHATS_NEW } from '@/shared/desktop/что-нового';
import { ОкноИстории, ОкноОбновления, ОкноЧтоНового } from './Окна';

registerPanel(PANEL_UPDATE, {
  title: (версия) => `Что нового в ${версия}`,
  render: ({ id }) => <ОкноОбновления версия={id} />,
});
registerPanel(PANEL_WHATS_NEW, {
  title: (версия) => `Что нового в ${версия}`,
  render: ({ id }) => <ОкноЧтоНового версия={id} />,
});
registerPanel(PANEL_VERSIONS, {
  title: () => 'История обновлений',
  render: () => <ОкноИстории />,
});
