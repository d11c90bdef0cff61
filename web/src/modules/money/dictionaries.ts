// The words of accountable money: the Russian titles of the frozen codes the server sends and the
// noun forms the section counts with, so one state reads the same in a list, a card, a panel and
// the audit log.
// Decisions:
// - A claim state's colour only ever accompanies its title: on a glaring screen or for a
//   colour-blind reader the word is all that remains, so no screen shows the colour alone.
// - Level titles are words ("от кассы", "в поле"), not codes: site seniors read them.
// - Every table is a record over its code type, so a code added on the server's side is a type
//   error here instead of a blank cell on screen.
import type {
  AccountableLevel,
  CashMethod,
  ClaimStatus,
  TransferStatus,
} from '@/shared/api/endpoints/accountable';
import type { PluralForms } from '@/shared/text/plural';

export const LEVEL_TITLES: Readonly<Record<AccountableLevel, string>> = {
  primary: 'от кассы',
  field: 'в поле',
};

export const METHOD_TITLES: Readonly<Record<CashMethod, string>> = {
  cash: 'наличными',
  transfer: 'переводом',
};

export const CLAIM_STATUS_TITLES: Readonly<Record<ClaimStatus, string>> = {
  draft: 'Черновик',
  submitted: 'Подана',
  accepted: 'Принята',
  rejected: 'Отклонена',
  returned: 'Возвращена',
  reversed: 'Сторнирована',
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

export const TRANSFER_STATUS_TITLES: Readonly<Record<TransferStatus, string>> = {
  pending: 'В пути',
  accepted: 'Подтверждена',
  declined: 'Отклонена',
  reversed: 'Сторнирована',
};

export const PERSON_FORMS: PluralForms = ['подотчётное лицо', 'подотчётных лица', 'подотчётных лиц'];
export const CLAIM_FORMS: PluralForms = ['заявка', 'заявки', 'заявок'];
export const DAY_FORMS: PluralForms = ['день', 'дня', 'дней'];
