// The panel kinds of the section «Суточные расходы», registered with the frame once, when the
// section's module loads. The section imports this file for its effect, so a link with one of these
// panels opens it even when the section is the run's first screen.
// Decisions:
// - Every panel's title is a constant text, whatever its id: the title says what the panel is for,
//   and the id is the person or claim it works on.
// - The summary panel exists for narrow windows, where the desk has no right column; its id is the
//   desk's legal entity (or `все`), because the summary is computed on the same selection as the
//   list under it.
// - The money forms are registered by kind from one table (`ФОРМЫ`): each is its own file, and a
//   kind without a form yet says so under its real title.
import type { ComponentType } from 'react';
import { registerPanel, type PanelContentProps } from '@/layout/panel-registry';
import { ПанельСобирается } from '../components/Собирается';
import {
  PANEL_CLAIM,
  PANEL_ISSUE,
  PANEL_NEW_CLAIM,
  PANEL_PERSON_SETTINGS,
  PANEL_RETURN,
  PANEL_SUMMARY,
  PANEL_TRANSFER,
  summaryEntity,
} from '../route';
import { СводкаПодотчёта } from '../views/PeriodSummary';
import { ClaimPanel } from './ClaimPanel';
import { IssuePanel } from './IssuePanel';
import { NewClaimPanel } from './NewClaimPanel';
import { ReturnPanel } from './ReturnPanel';
import { SettingsPanel } from './SettingsPanel';
import { TransferPanel } from './TransferPanel';

export const ЗАГОЛОВКИ_ПАНЕЛЕЙ: Readonly<Record<string, string>> = {
  [PANEL_ISSUE]: 'Оформить выдачу',
  [PANEL_RETURN]: 'Оформить возврат',
  [PANEL_TRANSFER]: 'Передать остаток',
  [PANEL_CLAIM]: 'Заявка подотчёта',
  [PANEL_NEW_CLAIM]: 'Отчитаться по чеку',
  [PANEL_PERSON_SETTINGS]: 'Настройки подотчёта',
  [PANEL_SUMMARY]: 'Сводка за период',
};

/** The form of each money panel kind. */
const ФОРМЫ: Readonly<Record<string, ComponentType<PanelContentProps>>> = {
  [PANEL_ISSUE]: IssuePanel,
  [PANEL_RETURN]: ReturnPanel,
  [PANEL_TRANSFER]: TransferPanel,
  [PANEL_PERSON_SETTINGS]: SettingsPanel,
  [PANEL_CLAIM]: ClaimPanel,
  [PANEL_NEW_CLAIM]: NewClaimPanel,
};

for (const kind of [
  PANEL_ISSUE,
  PANEL_RETURN,
  PANEL_TRANSFER,
  PANEL_CLAIM,
  PANEL_NEW_CLAIM,
  PANEL_PERSON_SETTINGS,
]) {
  const title = ЗАГОЛОВКИ_ПАНЕЛЕЙ[kind]!;
  const Форма = ФОРМЫ[kind];
  registerPanel(kind, {
    title: () => title,
    render: (props) => (Форма ? <Форма {...props} /> : <ПанельСобирается название={title} />),
  });
}

registerPanel(PANEL_SUMMARY, {
  title: () => ЗАГОЛОВКИ_ПАНЕЛЕЙ[PANEL_SUMMARY]!,
  render: ({ id }) => <СводкаПодотчёта legalEntityId={summaryEntity(id)} вПанели />,
});
