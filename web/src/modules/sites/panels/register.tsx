// The panel kinds of the sites section, registered into the frame's panel registry when the
// section's module loads; the frame draws the stack from the address and gives each panel its id
// and a close action. Every title is fixed text and does not depend on the id.
// Decisions:
// - "site-staff", the post-staffing wizard, belongs to the people section, which registers it
//   under the same kind. This section may not import that wizard, so it registers the kind only
//   when nobody has yet, with a body that says where the wizard lives: a registration made later
//   by the people section replaces it, and one made earlier is never overwritten by it.
import type { ReactNode } from 'react';
import { panelDef, registerPanel } from '@/layout/panel-registry';
import {
  PANEL_EDIT_CONTRACT,
  PANEL_EDIT_CUSTOMER,
  PANEL_EDIT_POST,
  PANEL_EDIT_SITE,
  PANEL_NEW_CUSTOMER,
  PANEL_NEW_POST,
  PANEL_NEW_SITE,
  PANEL_STAFF_POST,
} from '../route';
import { EditContractPanel } from './EditContractPanel';
import { EditCustomerPanel } from './EditCustomerPanel';
import { EditPostPanel } from './EditPostPanel';
import { EditSitePanel } from './EditSitePanel';
import { NewCustomerPanel } from './NewCustomerPanel';
import { NewPostPanel } from './NewPostPanel';
import { NewSitePanel } from './NewSitePanel';

function Пояснение({ children }: { children: ReactNode }) {
  return <p className="text-paragraph-sm text-text-sub-600">{children}</p>;
}

registerPanel(PANEL_NEW_SITE, {
  title: () => 'Новый объект',
  render: ({ id, onClose }) => <NewSitePanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_EDIT_SITE, {
  title: () => 'Правка объекта',
  render: ({ id, onClose }) => <EditSitePanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_NEW_POST, {
  title: () => 'Новый пост',
  render: ({ id, onClose }) => <NewPostPanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_NEW_CUSTOMER, {
  title: () => 'Новый заказчик',
  render: ({ onClose }) => <NewCustomerPanel onClose={onClose} />,
});
registerPanel(PANEL_EDIT_CUSTOMER, {
  title: () => 'Правка заказчика',
  render: ({ id, onClose }) => <EditCustomerPanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_EDIT_CONTRACT, {
  title: () => 'Правка договора',
  render: ({ id, onClose }) => <EditContractPanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_EDIT_POST, {
  title: () => 'Правка поста',
  render: ({ id, onClose }) => <EditPostPanel id={id} onClose={onClose} />,
});
if (!panelDef(PANEL_STAFF_POST)) {
  registerPanel(PANEL_STAFF_POST, {
    title: () => 'Поставить людей на пост',
    render: () => (
      <Пояснение>
        Постановка людей на пост — мастер раздела «Люди». Он откроется здесь, как только раздел будет
        загружен: ссылка уже настоящая.
      </Пояснение>
    ),
  });
}
