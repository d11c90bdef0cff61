// The timesheet of hours by person and site («Табель»): for now a notice that the screen is still
// to come. It takes the frame's filter setter already, so the month and site it will read stay in
// the address from the first day.
import type { SearchState } from '@/shared/routing/search';
import { ЭкранСобирается } from '../Заглушки';

export interface TimesheetScreenProps {
  search: SearchState;
  /** Writes one filter into the address (null removes it) and closes every open panel. */
  onFilter: (key: string, value: string | null) => void;
}

export function TimesheetScreen(_props: TimesheetScreenProps) {
  return (
    <ЭкранСобирается
      название="Табель"
      что="табель часов по людям и объектам за месяц, с итогами, заметками и закрытием периода"
    />
  );
}
