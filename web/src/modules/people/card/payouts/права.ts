// The right the requisites tab and panel read: creating a payout application (administrators and
// the finance department).
export const ПРАВО_РЕКВИЗИТОВ = 'core.payout.edit';
