// The settlement of one employee («Расчёт сотрудника»): for now the refusal without the sheets'
// right and a notice that the screen is still to come.
// Decision: the settlement is built from the sheets, so it opens with their right; without it
// nothing is asked of the server.
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import type { SearchState } from '@/shared/routing/search';
import { ОтказВида, ЭкранСобирается } from '../Заглушки';

export function SettlementScreen(_props: { search: SearchState }) {
  const права = useAuthStore((s) => s.permissions);
  if (!can(права, 'core.payroll.view')) {
    return (
      <ОтказВида
        заголовок="Расчёт сотрудника вам не показывается"
        описание="Расчёт собирается из ведомостей, поэтому его видят те, кто видит ведомости: финансовый отдел, руководство, операционное руководство и администратор. Табель и карточки людей при этом могут быть доступны: это разные права."
        дальше="Нужен по работе: попросите администратора добавить право."
      />
    );
  }
  return (
    <ЭкранСобирается
      название="Расчёт сотрудника"
      что="расчёт одного человека за все месяцы и объекты: начислено, удержано, долги и что осталось выплатить"
    />
  );
}
