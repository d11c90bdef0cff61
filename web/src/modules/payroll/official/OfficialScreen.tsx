// The official payroll contour («Официально»): for now the refusal without its right and a notice
// that the screen is still to come.
// Decision: without the right nothing is asked of the server and the contour is not even named
// beyond its refusal.
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import type { SearchState } from '@/shared/routing/search';
import { ОтказВида, ЭкранСобирается } from '../Заглушки';

export function OfficialScreen(_props: { search: SearchState }) {
  const права = useAuthStore((s) => s.permissions);
  if (!can(права, 'core.official.view')) {
    return (
      <ОтказВида
        заголовок="Официальная часть вам не показывается"
        описание="Контур видят финансовый отдел, руководство, операционное руководство и администратор. Остальным он не показывается ни на одном экране, в поиске и в выгрузках."
        дальше="Нужен по работе — попросите администратора добавить право."
      />
    );
  }
  return (
    <ЭкранСобирается
      название="Официально"
      что="официальный контур периода: строки людей, транши, исполнительные документы, загрузка сумм и закрытие периода"
    />
  );
}
