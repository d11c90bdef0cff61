// The panel kinds of the pay sheets, registered into the frame's panel registry when the section's
// module loads: a tariff row, a person's calculation, the review, adding a person, creating the
// month's sheets, recalculating the period and the tariffs still to fill.
// Decisions:
// - One table, one line per kind in a fixed order, each with its real title (a title never
//   depends on the id) and its component.
// - Every panel gets the id and the close action; only the add-person panel uses the latter.
import type { ComponentType } from 'react';
import { registerPanel, type PanelContentProps } from '@/layout/panel-registry';
import {
  PANEL_SHEET_ADD,
  PANEL_SHEET_GENERATE,
  PANEL_SHEET_PERSON,
  PANEL_SHEET_RECALC,
  PANEL_SHEET_REVIEW,
  PANEL_SHEET_ROW,
  PANEL_SHEET_TARIFF,
} from '../../route';
import { AddPersonPanel } from './AddPersonPanel';
import { GeneratePanel } from './GeneratePanel';
import { PersonPanel } from './PersonPanel';
import { RecalcPeriodPanel } from './RecalcPeriodPanel';
import { ReviewPanel } from './ReviewPanel';
import { RowPanel } from './RowPanel';
import { TariffPanel } from './TariffPanel';

const ПАНЕЛИ: ReadonlyArray<readonly [kind: string, title: string, ComponentType<PanelContentProps>]> = [
  [PANEL_SHEET_ROW, 'Тарифная строка', RowPanel],
  [PANEL_SHEET_PERSON, 'Расчёт по человеку', PersonPanel],
  [PANEL_SHEET_REVIEW, 'Разбор замечаний', ReviewPanel],
  [PANEL_SHEET_ADD, 'Добавить в ведомость', AddPersonPanel],
  [PANEL_SHEET_GENERATE, 'Создать ведомость', GeneratePanel],
  [PANEL_SHEET_RECALC, 'Пересчёт периода', RecalcPeriodPanel],
  [PANEL_SHEET_TARIFF, 'Тарифы: чего не хватает', TariffPanel],
];

for (const [kind, title, Panel] of ПАНЕЛИ) {
  registerPanel(kind, {
    title: () => title,
    render: (props) => <Panel {...props} />,
  });
}
