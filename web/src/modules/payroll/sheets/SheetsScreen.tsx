// The pay sheets of a month («Ведомости»): for now the refusal without the sheets' right and a
// notice that the registry and the sheet screen are still to come.
// Decision: the right is tested here, not by the frame, so a link to the sheets opened without it
// explains itself while its tab stays hidden; without the right nothing is asked of the server.
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import type { SearchState } from '@/shared/routing/search';
import { ОтказВида, ЭкранСобирается } from '../Заглушки';

export function SheetsScreen(_props: { search: SearchState }) {
  const права = useAuthStore((s) => s.permissions);
  if (!can(права, 'core.payroll.view')) {
    return (
      <ОтказВида
        заголовок="Ведомости вам не показываются"
        описание="Ведомость видят финансовый отдел, руководство, операционное руководство и администратор. Табель и объекты при этом могут быть доступны: это разные права."
        дальше="Нужна по работе — попросите администратора добавить право."
      />
    );
  }
  return (
    <ЭкранСобирается
      название="Ведомости"
      что="ведомости месяца по городам и объектам, с их строками, итогами и шагами от черновика до выплаты"
    />
  );
}
