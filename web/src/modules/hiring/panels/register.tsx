// The fourteen panel kinds of the hiring section, registered into the frame once, when the
// section's module loads; the frame draws the stack from the address (`?p=<kind>:<id>`).
// Decisions:
// - All creation and editing in the section happens in panels, because it is reversible; the two
//   irreversible actions (erasing a blacklist entry, promoting a candidate) are modal dialogs next
//   to their object and are not registered here.
// - A panel's title never depends on its id.
// - Kinds whose forms are not built yet are registered with their real titles and a short note,
//   so a link to them is already the real address and the stack never calls them unknown.
import type { ReactNode } from 'react';
import { registerPanel } from '@/layout/panel-registry';
import {
  PANEL_ASSISTANT_SETTINGS,
  PANEL_BULK_EDIT,
  PANEL_CANDIDATE_NOTE,
  PANEL_CANDIDATE_STATUS,
  PANEL_CANDIDATE_TAGS,
  PANEL_CREDENTIALS,
  PANEL_DRAFT_DECISION,
  PANEL_ENTRY_LIFT,
  PANEL_NEW_ACCOUNT,
  PANEL_NEW_CANDIDATE,
  PANEL_NEW_ENTRY,
  PANEL_NEW_IMPORT,
  PANEL_NEW_PHRASE,
  PANEL_NEW_VACANCY,
} from '../route';
import { AssistantSettingsPanel } from './AssistantSettingsPanel';
import { BulkEditPanel } from './BulkEditPanel';
import { CandidateStatusPanel } from './CandidateStatusPanel';
import { CredentialsPanel } from './CredentialsPanel';
import { DraftDecisionPanel } from './DraftDecisionPanel';
import { LiftEntryPanel } from './LiftEntryPanel';
import { NewAccountPanel } from './NewAccountPanel';
import { NewCandidatePanel } from './NewCandidatePanel';
import { NewEntryPanel } from './NewEntryPanel';
import { NewVacancyPanel } from './NewVacancyPanel';
import { NewImportPanel } from './NewImportPanel';
import { NewPhrasePanel } from './NewPhrasePanel';
import { NotePanel } from './NotePanel';
import { TagsPanel } from './TagsPanel';

export const PANEL_TITLES: Readonly<Record<string, string>> = {
  [PANEL_NEW_CANDIDATE]: 'Новый кандидат',
  [PANEL_CANDIDATE_STATUS]: 'Смена этапа воронки',
  [PANEL_CANDIDATE_NOTE]: 'Заметка о кандидате',
  [PANEL_CANDIDATE_TAGS]: 'Метки на карточке',
  [PANEL_NEW_ENTRY]: 'Внесение в чёрный список',
  [PANEL_ENTRY_LIFT]: 'Снятие записи',
  [PANEL_DRAFT_DECISION]: 'Решение по предложению',
  [PANEL_NEW_IMPORT]: 'Выгрузка из мессенджера',
  [PANEL_NEW_ACCOUNT]: 'Новая учётная запись площадки',
  [PANEL_CREDENTIALS]: 'Доступы площадки',
  [PANEL_NEW_VACANCY]: 'Черновик вакансии',
  [PANEL_BULK_EDIT]: 'Изменить у всех',
  [PANEL_ASSISTANT_SETTINGS]: 'Режим помощника',
  [PANEL_NEW_PHRASE]: 'Новая формулировка',
};

function ПанельПозже() {
  return (
    <p className="text-paragraph-sm text-text-sub-600">
      Эта форма появится вместе со своим экраном. Адрес панели уже настоящий: ссылка на неё откроет то же
      место.
    </p>
  );
}

const ФОРМЫ: Readonly<Record<string, (id: string, onClose: () => void) => ReactNode>> = {
  [PANEL_NEW_CANDIDATE]: (_id, onClose) => <NewCandidatePanel onClose={onClose} />,
  [PANEL_CANDIDATE_STATUS]: (id, onClose) => <CandidateStatusPanel candidateId={id} onClose={onClose} />,
  [PANEL_CANDIDATE_NOTE]: (id, onClose) => <NotePanel candidateId={id} onClose={onClose} />,
  [PANEL_CANDIDATE_TAGS]: (id, onClose) => <TagsPanel candidateId={id} onClose={onClose} />,
  [PANEL_NEW_ENTRY]: (id, onClose) => <NewEntryPanel candidateId={id} onClose={onClose} />,
  [PANEL_ENTRY_LIFT]: (id, onClose) => <LiftEntryPanel entryId={id} onClose={onClose} />,
  [PANEL_DRAFT_DECISION]: (id, onClose) => <DraftDecisionPanel draftId={id} onClose={onClose} />,
  [PANEL_NEW_IMPORT]: (_id, onClose) => <NewImportPanel onClose={onClose} />,
  [PANEL_NEW_ACCOUNT]: (_id, onClose) => <NewAccountPanel onClose={onClose} />,
  [PANEL_CREDENTIALS]: (id, onClose) => <CredentialsPanel accountId={id} onClose={onClose} />,
  [PANEL_ASSISTANT_SETTINGS]: (id, onClose) => <AssistantSettingsPanel accountId={id} onClose={onClose} />,
  [PANEL_NEW_PHRASE]: (id, onClose) => <NewPhrasePanel stepCode={id} onClose={onClose} />,
  [PANEL_NEW_VACANCY]: (id, onClose) => <NewVacancyPanel accountId={id} onClose={onClose} />,
  [PANEL_BULK_EDIT]: (id, onClose) => <BulkEditPanel accountId={id} onClose={onClose} />,
};

for (const [kind, title] of Object.entries(PANEL_TITLES)) {
  const форма = ФОРМЫ[kind];
  registerPanel(kind, {
    title: () => title,
    render: ({ id, onClose }) => (форма ? форма(id, onClose) : <ПанельПозже />),
  });
}
