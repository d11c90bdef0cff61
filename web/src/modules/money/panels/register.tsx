// The panel kinds of the section «Суточные расходы», registered with the frame once, when the
// section's module loads. The section imports this file for its effect, so a link with one of these
// panels opens it even when the section is the run's first screen.
// Decisions:
// - Every panel's title is a constant text, whatever its id: the title says what the panel is for,
//   and the id is the person or claim it works on.
// - The summary panel exists for narrow windows, where the desk has no right column; its id is the
//   desk's legal entity (or `все`), because the summary is computed on the same selection as the
//   list under it.
// - The money forms are registered by kind from one table (`ФОРМЫ`): each is its own file.
import type { ComponentType } from 'react';
import { registerPanel, type PanelContentProps } from '@/layout/panel-registry';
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

for (const [kind, Форма] of Object.entries(ФОРМЫ)) {
  const title = ЗАГОЛОВКИ_ПАНЕЛЕЙ[kind]!;
  registerPanel(kind, { title: () => title, render: (props) => <Форма {...props} /> });
}

registerPanel(PANEL_SUMMARY, {
  title: () => ЗАГОЛОВКИ_ПАНЕЛЕЙ[PANEL_SUMMARY]!,
  render: ({ id }) => <СводкаПодотчёта legalEntityId={summaryEntity(id)} вПанели />,
});
