// The notice that names the cards that may be the same person, with what matched.
// Decisions:
// - A warning, never a refusal: full namesakes occur and not everyone has a phone, so forbidding a
//   matching phone would block a real second person, while silence would create a third card for
//   the same one.
// - Each hit names what matched ("совпало по телефону", "по паспорту"): that matters more to the
//   person than the fact of a match. Its name links to the clean whole register with that card
//   open, leaving the current panels.
// - Nothing is drawn unless the report says `found` and has at least one hit.
// - The closing note is the caller's: the new-employee form (the person may still change their
//   mind) and the card (which already exists) advise differently.
// - A name is the server's: isolated, wrapping, and the marker when it is not text.
import { RiAlertFill } from '@remixicon/react';
import { Link } from 'react-router';
import type { DuplicateReport } from '@/shared/api/endpoints/people';
import * as Alert from '@/shared/ui/alert';
import { cardHref } from '../route';
import { имяЧеловека } from '@/shared/people/имя';
import { drawOr } from '@/shared/ui/unreadable';

const СОВПАЛО = { phone: ' — совпало по телефону', document: ' — совпало по паспорту' } as const;

export function DuplicateNotice({
  report,
  note,
}: {
  report: DuplicateReport | null | undefined;
  note: string;
}) {
  const hits = report?.found ? (report.hits ?? []) : [];
  if (hits.length === 0) return null;
  return (
    <Alert.Root variant="light" status="warning" size="small" role="status">
      <Alert.Icon as={RiAlertFill} />
      <div className="flex min-w-0 flex-col gap-1">
        <p className="text-label-sm">
          {hits.length === 1
            ? 'Похоже, такой человек уже заведён'
            : `Похожих карточек найдено: ${hits.length}`}
        </p>
        <ul className="flex flex-col gap-0.5">
          {hits.map((hit) => (
            <li key={`${hit.employee_id}:${hit.matched_by}`}>
              <Link
                to={cardHref(hit.employee_id)}
                className="text-label-sm underline underline-offset-4 [overflow-wrap:anywhere]"
              >
                {drawOr(() => имяЧеловека(hit.display_name), 'display_name', hit.employee_id)}
              </Link>
              {СОВПАЛО[hit.matched_by] ?? ''}
            </li>
          ))}
        </ul>
        <p className="text-paragraph-xs">{note}</p>
      </div>
    </Alert.Root>
  );
}
