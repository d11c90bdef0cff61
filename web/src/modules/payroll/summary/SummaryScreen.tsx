// The month's summary («Сводка»): for now a notice that the screen is still to come.
import type { SearchState } from '@/shared/routing/search';
import { ЭкранСобирается } from '../Заглушки';

export function SummaryScreen(_props: { search: SearchState }) {
  return (
    <ЭкранСобирается
      название="Сводка"
      что="сводка месяца: сколько он стоит, где не хватает людей, кому перевести деньги, долги и потери"
    />
  );
}
