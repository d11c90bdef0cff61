// The words of accountable money: the Russian titles of the frozen codes the server sends and the
// noun forms the section counts with, so one state reads the same in a list, a card, a panel and
// the audit log.
// Decisions:
// - A claim state's colour only ever accompanies its title: on a glaring screen or for a
//   colour-blind reader the word is all that remains, so no screen shows the colour alone.
// - Level titles are words ("от кассы", "в поле"), not codes: site seniors read them.
// - Every table is a record over its code type, so a code added on the server's side is a type
//   error here instead of a blank cell on screen. A code that reaches the screen without a title
//   (a server one version ahead) is shown as it came, in grey (`тонЗаявки`).
import type { CashMethod, ClaimStatus } from '@/shared/api/endpoints/accountable';
import type { PluralForms } from '@/shared/text/plural';

// The titles the audit log reads too live in the shared dictionaries; the section keeps its names.
export { CLAIM_STATUS_TITLES, LEVEL_TITLES, TRANSFER_STATUS_TITLES } from '@/shared/dictionaries/состояния';

export const METHOD_TITLES: Readonly<Record<CashMethod, string>> = {
  cash: 'наличными',
  transfer: 'переводом',
};

export type ТонЗаявки = 'gray' | 'blue' | 'green' | 'red' | 'orange';

export const CLAIM_STATUS_TONE: Readonly<Record<ClaimStatus, ТонЗаявки>> = {
  draft: 'gray',
  submitted: 'blue',
  accepted: 'green',
  rejected: 'red',
  returned: 'orange',
  reversed: 'gray',
};

/** The badge colour of a claim's state; a state without a colour here is grey. */
export function тонЗаявки(status: unknown): ТонЗаявки {
  const тон =
    typeof status === 'string'
      ? (CLAIM_STATUS_TONE as Partial<Record<string, ТонЗаявки>>)[status]
      : undefined;
  return тон ?? 'gray';
}

export const PERSON_FORMS: PluralForms = ['подотчётное лицо', 'подотчётных лица', 'подотчётных лиц'];
export const CLAIM_FORMS: PluralForms = ['заявка', 'заявки', 'заявок'];
export const DAY_FORMS: PluralForms = ['день', 'дня', 'дней'];
