// The debts registry of the whole organisation («Долги»): for now a notice that the screen is
// still to come.
import type { SearchState } from '@/shared/routing/search';
import { ЭкранСобирается } from '../Заглушки';

export function DebtsScreen(_props: { search: SearchState }) {
  return (
    <ЭкранСобирается
      название="Долги"
      что="реестр долгов всей организации: за форму, билеты, обучение, с графиками удержания и переносом остатков"
    />
  );
}
