// The shared result blocks of a placing, a transfer and an extension: the server's warnings, which
// hinder but never forbid, and the site's staffing after the change, in words.
// Decisions:
// - Warnings are a yellow alert, never a red one: the assignment is already made; the closing line
//   says so and leaves the decision to the person.
// - No warnings, no block; no staffing in the answer, no sentence: an empty frame would suggest
//   something was left out.
// - A warning or a staffing figure of another form is the marker on its own line; the rest of the
//   result (the assignment is made) still stands.
import { RiErrorWarningFill, RiGroupLine } from '@remixicon/react';
import type { AssignmentWarning, StaffingDelta } from '@/shared/api/endpoints/people';
import * as Alert from '@/shared/ui/alert';
import { drawOr } from '@/shared/ui/unreadable';
import { ТекстСервера } from '../показ';
import { staffingWords, warningLine, warningsClosing, warningsHeader } from './assignment-words';

export { staffingWords } from './assignment-words';

export function WarningsNotice({
  warnings,
  сделано = 'Назначение уже создано',
}: {
  warnings: readonly AssignmentWarning[] | undefined;
  сделано?: string;
}) {
  if (!Array.isArray(warnings) || warnings.length === 0) return null;
  return (
    <Alert.Root variant="lighter" status="warning" size="small" data-замечания="">
      <Alert.Icon as={RiErrorWarningFill} />
      <div className="flex flex-col gap-1">
        <p className="text-label-sm">{warningsHeader(warnings.length)}</p>
        <ul className="flex flex-col gap-0.5">
          {warnings.map((w, i) => (
            <li key={`${w?.code}-${i}`}>
              <ТекстСервера>{drawOr(() => warningLine(w), 'message')}</ТекстСервера>
            </li>
          ))}
        </ul>
        <p>{warningsClosing(сделано)}</p>
      </div>
    </Alert.Root>
  );
}

export function StaffingNotice({
  staffing,
  siteName,
}: {
  staffing: StaffingDelta | null | undefined;
  siteName: string;
}) {
  if (!staffing) return null;
  return (
    <p className="flex items-start gap-2 text-paragraph-sm text-text-strong-950" data-укомплектованность="">
      <RiGroupLine className="mt-0.5 size-4 shrink-0 text-text-sub-600" aria-hidden />
      <ТекстСервера className="min-w-0">
        {drawOr(() => staffingWords(staffing, siteName), 'staffing')}
      </ТекстСервера>
    </p>
  );
}
