// The hooks only the summary view calls beyond the section's report hooks: the money section's
// indicators for the tiles.
// Decisions:
// - The indicators are read under the money section's own key, its literal root and not its
//   code (sections do not import each other): one answer serves both screens, and every money
//   action makes it stale.
// - The previous answer stays while the next loads, and switched off nothing is asked: the tiles
//   are drawn only once the indicators have answered, never over a blank.
import { keepPreviousData, useQuery } from '@tanstack/react-query';
import * as accountable from '@/shared/api/endpoints/accountable';

/** The money section's indicators for the summary's tiles, under that section's key. */
export function useMoneyDashboard(params: accountable.DashboardQuery = {}, включено = true) {
  return useQuery({
    queryKey: ['money', 'dashboard', params],
    queryFn: ({ signal }) => accountable.fetchDashboard(params, { signal }),
    placeholderData: keepPreviousData,
    enabled: включено,
  });
}
