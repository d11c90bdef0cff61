// The titles of the frozen state codes that more than one section shows: an employee's state, an
// accountable person's level, a claim's and a transfer's state. The people and money sections show
// them on their screens, the settings' audit log shows them in the change lines of its records.
// Decisions:
// - They live here, not in a section, because sections never import each other, and one state must
//   read the same on the people screen, on the money screen and in the log ("accepted" is
//   «Принята» for a claim and «Подтверждена» for a transfer: two tables, never one flat one).
// - Every table is a record over its code type, so a code added on the server's side is a type
//   error here instead of a blank cell on screen.
import type { AccountableLevel, ClaimStatus, TransferStatus } from '@/shared/api/endpoints/accountable';
import type { EmployeeStatus } from '@/shared/api/endpoints/people';

export const STATUS_TITLES: Readonly<Record<EmployeeStatus, string>> = {
  on_shift: 'На вахте',
  between_shifts: 'Межвахтовый отдых',
  reserve: 'Резерв',
  leave: 'Отпуск',
  sick: 'Больничный',
  fired: 'Уволен',
};

export const LEVEL_TITLES: Readonly<Record<AccountableLevel, string>> = {
  primary: 'от кассы',
  field: 'в поле',
};

export const CLAIM_STATUS_TITLES: Readonly<Record<ClaimStatus, string>> = {
  draft: 'Черновик',
  submitted: 'Подана',
  accepted: 'Принята',
  rejected: 'Отклонена',
  returned: 'Возвращена',
  reversed: 'Сторнирована',
};

export const TRANSFER_STATUS_TITLES: Readonly<Record<TransferStatus, string>> = {
  pending: 'В пути',
  accepted: 'Подтверждена',
  declined: 'Отклонена',
  reversed: 'Сторнирована',
};
