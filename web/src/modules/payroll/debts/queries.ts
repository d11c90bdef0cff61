// The hooks only the debts view calls beyond the section's shared ones: the preview of the
// opening-balance transfer.
// Decisions:
// - A preview writes nothing (`dry_run` true), so nothing goes stale; the panel shows the answer's
//   report itself.
// - The answer comes back with the mark of its request: a preview asked for before the sheet or a
//   choice changed is told apart from the one asked for after, and a late one never replaces it.
// - The registry, the repayments, the schedule and the transfer itself stay in `../queries`: the
//   debt panel, the registry and the section's roots share them.
import { useMutation } from '@tanstack/react-query';
import * as losses from '@/shared/api/endpoints/losses';

/** A preview's answer tagged with the mark the form gave its request, so a late one is known. */
export interface PreviewOf<R> {
  ответ: R;
  метка: number;
}

/** The preview of the transfer: the panel's sheet as the server understood it, nothing written. */
export function usePreviewOpeningBalances() {
  return useMutation({
    mutationFn: async (в: {
      body: losses.OpeningBalancesIn;
      метка: number;
    }): Promise<PreviewOf<losses.OpeningBalancesPlanOut>> => ({
      ответ: await losses.planOpeningBalances({ ...в.body, dry_run: true }),
      метка: в.метка,
    }),
  });
}
