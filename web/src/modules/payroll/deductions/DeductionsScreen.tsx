// The month's deductions («Удержания»): for now a notice that the screen is still to come.
import type { SearchState } from '@/shared/routing/search';
import { ЭкранСобирается } from '../Заглушки';

export function DeductionsScreen(_props: { search: SearchState }) {
  return (
    <ЭкранСобирается
      название="Удержания"
      что="кому сколько удержали за месяц: аванс, билеты, форма, обучение"
    />
  );
}
