// The duplicate warning: people in the funnel who look like the one being taken in.
// Decisions:
// - A warning, never a refusal, and worded so: not everybody leaves a phone, full namesakes exist,
//   and a ban would block a real second person. The save button stays; the person decides.
// - A phone match and a name match mean different things (by phone a recruiter merges without
//   looking, by name both cards must be compared), so each line says which it is.
// - Each found person is a link to their card with nothing else in the address, so following it
//   from the wizard closes the wizard. Names are text; nothing from the service is read as markup.
import { RiErrorWarningFill } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import * as Alert from '@/shared/ui/alert';
import type { CandidateDuplicateHit, CandidateDuplicateReport } from '../api/candidates';
import { candidateStatusTitle } from '../dictionaries';
import { candidateHref } from '../route';
import { displayName } from './candidate-name';

function чтоСовпало(hit: CandidateDuplicateHit): string {
  return hit.matched_by === 'phone' ? 'совпал телефон' : 'похожи фамилия и имя';
}

export function DuplicateNotice({ report, note }: { report: CandidateDuplicateReport; note: ReactNode }) {
  const hits = report.hits ?? [];
  if (!report.found || hits.length === 0) return null;
  return (
    <Alert.Root variant="lighter" status="warning" size="small" role="status" data-дубли="">
      <Alert.Icon as={RiErrorWarningFill} />
      <div className="flex min-w-0 flex-col gap-1">
        <p className="text-label-sm">
          {hits.length === 1
            ? 'Похоже, такой кандидат уже в воронке'
            : `Похожих карточек найдено: ${hits.length}`}
        </p>
        <ul className="flex flex-col gap-0.5">
          {hits.map((hit) => (
            <li key={hit.candidate_id}>
              <Link to={candidateHref(hit.candidate_id)} className="underline underline-offset-2">
                {displayName(hit.display_name)}
              </Link>
              {` — ${чтоСовпало(hit)}, сейчас «${candidateStatusTitle(hit.status)}»`}
            </li>
          ))}
        </ul>
        <p className="text-paragraph-xs text-text-sub-600">{note}</p>
      </div>
    </Alert.Root>
  );
}
