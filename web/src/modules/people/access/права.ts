// The rights the access tab, the issuing wizard and the bulk invitation read.
export const ПРАВА_ДОСТУПА = {
  видеть: 'core.user.view',
  заводить: 'core.user.manage',
  открыватьВход: 'core.user.access',
  приглашать: 'core.user.invite',
  роли: 'core.role.assign',
  удалять: 'core.user.delete',
} as const;

export const РОЛИ_СТАРШЕ =
  'Роли старше вашей здесь не перечислены: выдать их может финансовый или генеральный директор.';
