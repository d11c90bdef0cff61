// The panel kinds of the pay sheets, registered into the frame's panel registry when the section's
// module loads: a tariff row, a person's calculation, the review, adding a person, creating the
// month's sheets, recalculating the period and the tariffs still to fill.
// Decision: every kind is registered with its real title now (a title never depends on the id),
// each body saying that it is still to come, so the cases queue's link to the tariffs and the
// settlement's links to creation and adding a person open real panels.
import {
  PANEL_SHEET_ADD,
  PANEL_SHEET_GENERATE,
  PANEL_SHEET_PERSON,
  PANEL_SHEET_RECALC,
  PANEL_SHEET_REVIEW,
  PANEL_SHEET_ROW,
  PANEL_SHEET_TARIFF,
} from '../../route';
import { registerPanel } from '@/layout/panel-registry';
import { зарегистрироватьЗаглушки } from '../../Заглушки';
import { TariffPanel } from './TariffPanel';

зарегистрироватьЗаглушки([
  [PANEL_SHEET_ROW, 'Тарифная строка'],
  [PANEL_SHEET_PERSON, 'Расчёт по человеку'],
  [PANEL_SHEET_REVIEW, 'Разбор замечаний'],
  [PANEL_SHEET_ADD, 'Добавить в ведомость'],
  [PANEL_SHEET_GENERATE, 'Создать ведомость'],
  [PANEL_SHEET_RECALC, 'Пересчёт периода'],
]);

registerPanel(PANEL_SHEET_TARIFF, {
  title: () => 'Тарифы: чего не хватает',
  render: ({ id }) => <TariffPanel id={id} />,
});
