// The right end of the timesheet's action strip: marking the month for review, closing it, and
// reopening a closed month on a written basis.
// Decisions:
// - Nothing is greyed for a missing right: a press says who does it instead, and sends nothing.
// - Review is not a freeze: edits are still accepted in it; the one who keeps the timesheet says
//   with it that the month is done and may be checked.
// - The closing dialog states the outcome instead of asking whether the person is sure. Closing an
//   empty month stays possible (it is sometimes needed) but the dialog warns in place of the hours
//   line that no hour of the site will reach the pay sheet.
// - Reopening needs a basis of at least three characters after trimming: without it the journal
//   would keep a reopening without a word of why.
// - Every write carries the month's version; a refusal is shown as the server's envelope, and the
//   section hooks read the grid again at once after a version conflict.
// - Each write goes through the action layer, remembered by the site's month: a second press while
//   a write is under way sends nothing and says so, and the bar shown again (another site and
//   back) says what became of a press made before. The server's text for the basis stands under
//   the basis field.
// - The hours line of the closing dialog reads the totals as they must be: a month whose totals
//   cannot be read shows the marker in place of the bar rather than closing on figures unknown.
// - The site's name and the name of whoever closed the month are isolated for direction in the
//   bar's sentences: an override in a name reversed the words after it.
import { UnreadableField } from '@/shared/api/types';
import { RiInformationLine } from '@remixicon/react';
import { useState } from 'react';
import type { PeriodOut } from '@/shared/api/endpoints/timesheet';
import { useAuthStore } from '@/shared/auth/store';
import { formatHours, moreHours } from '@/shared/hours/format';
import { isLenientDecimal } from '@/shared/money/decimal';
import { can } from '@/shared/rbac/permissions';
import { isolate } from '@/shared/text/isolate';
import type { Period } from '@/shared/time/period';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { EarlierPress, NOT_SENT, ServerRefusal, fieldError, useOneAction } from '@/shared/forms';
import * as Modal from '@/shared/ui/modal';
import { TextField } from '@/shared/ui/text-field';
import { useClosePeriod, useReopenPeriod, useSetTimesheetStatus } from '../queries';
import { CLOSE_PERMISSION, EDIT_PERMISSION, REOPEN_PERMISSION } from './права';
import { запись, часы } from '../чтение';

/** Hours as decimal text, else the failure naming the field. */
function часыТекстом(value: unknown, field: string): string {
  if (isLenientDecimal(value)) return value;
  throw new UnreadableField(field, value);
}

export const ОТМЕЧАЕТ_ТАБЕЛЬЩИК = 'Отмечает табельщик или финансовый отдел. Попросите их.';
export const ЗАКРЫВАЕТ_ФИНОТДЕЛ = 'Закрывает период финансовый отдел или табельщик. Попросите их.';
export const ПЕРЕОТКРЫВАЕТ_АДМИН =
  'Переоткрывает администратор. Скопируйте ссылку на этот табель из адресной строки и передайте ему.';
export const НУЖНО_ОСНОВАНИЕ =
  'Основание обязательно: без него в журнале останется отмена без единого слова о том, почему.';
export const ПУСТОЙ_ТАБЕЛЬ =
  'За этот месяц не отмечено ни одной смены. Закрытый пустой табель означает, что в расчёт по объекту не попадёт ни один час.';

/** The hours line of the closing dialog; null when no shift is marked (the warning stands instead). */
export function строкаЧасов(период: Pick<PeriodOut, 'totals'>): string | null {
  const t = запись(период.totals, 'totals') as unknown as PeriodOut['totals'];
  if (!t.has_any_shift) return null;
  let text = `Вышло ${часы(t.fact, 'fact')}`;
  if (t.norm !== null) text += ` из ${часы(t.norm, 'norm')}`;
  if (t.shortfall !== null && moreHours(часыТекстом(t.shortfall, 'shortfall'), '0'))
    text += `, не хватает ${formatHours(t.shortfall)}`;
  return `${text}.`;
}

/** The field error of a reopening basis; null when it may be sent. */
export function ошибкаОснования(basis: string): string | null {
  return basis.trim().length < 3 ? НУЖНО_ОСНОВАНИЕ : null;
}

export interface ClosePeriodBarProps {
  период: PeriodOut;
  siteId: string;
  месяц: Period;
  /** The number of people in the timesheet (rows of the grid). */
  строк: number;
  /** Whether closing is the usual action on the screen now; false for an empty timesheet. */
  главная?: boolean;
}

export function ClosePeriodBar({ период, siteId, месяц, строк, главная = true }: ClosePeriodBarProps) {
  const права = useAuthStore((s) => s.permissions);
  const месяцТабеля = `${siteId}:${месяц.year}-${месяц.month}`;
  const статус = useOneAction(useSetTimesheetStatus(siteId, месяц), {
    remember: `timesheet.status:${месяцТабеля}`,
  });
  const закрыть = useOneAction(useClosePeriod(siteId, месяц), { remember: `timesheet.close:${месяцТабеля}` });
  const открыть = useOneAction(useReopenPeriod(siteId, месяц), {
    remember: `timesheet.reopen:${месяцТабеля}`,
  });
  const [окно, setОкно] = useState(false);
  const [отказ, setОтказ] = useState<string | null>(null);
  const [основание, setОснование] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);
  // The refusal of a press, the bar's own words first.
  const словаОтказа = отказ ?? статус.refusal ?? закрыть.refusal ?? открыть.refusal;

  if (период.status === 'closed') {
    const переоткрыть = () =>
      открыть.run(
        () => {
          const e = ошибкаОснования(основание);
          setОшибка(e);
          return e ? NOT_SENT : { version: период.version, basis: основание.trim() };
        },
        { onSuccess: () => setОснование('') },
      );
    return (
      <div className="flex flex-wrap items-end gap-2" data-полоса-закрытия="закрыт">
        <Alert.Root variant="lighter" status="information" size="xsmall" className="w-fit">
          <Alert.Icon as={RiInformationLine} />
          Закрыт{период.closed_by_name ? ` · ${isolate(период.closed_by_name)}` : ''}
        </Alert.Root>
        {can(права, REOPEN_PERMISSION) ? (
          <>
            <div className="w-72">
              <TextField
                id="timesheet-reopen-basis"
                label="Основание переоткрытия"
                value={основание}
                onChange={setОснование}
                placeholder="табельщик ошибся в часах по двум людям"
                error={ошибка ?? fieldError(открыть.error, 'basis')}
              />
            </div>
            <Button.Root
              type="button"
              variant="error"
              size="small"
              onClick={переоткрыть}
              aria-busy={открыть.busy || undefined}
            >
              {открыть.busy ? 'Переоткрываем…' : 'Переоткрыть'}
            </Button.Root>
          </>
        ) : (
          <p className="max-w-72 text-paragraph-xs text-text-sub-600">{ПЕРЕОТКРЫВАЕТ_АДМИН}</p>
        )}
        {словаОтказа && <p className="max-w-72 text-paragraph-xs text-text-sub-600">{словаОтказа}</p>}
        <EarlierPress state={открыть} />
        <EarlierPress state={закрыть} />
        <ServerRefusal error={открыть.error} placed={['basis']} />
      </div>
    );
  }

  const наПроверку = период.status === 'draft';
  const переключить = () => {
    if (!can(права, EDIT_PERMISSION)) return setОтказ(ОТМЕЧАЕТ_ТАБЕЛЬЩИК);
    setОтказ(null);
    статус.run(() => ({ status: наПроверку ? 'review' : 'draft', version: период.version }));
  };
  const нажатьЗакрыть = () => {
    if (!can(права, CLOSE_PERMISSION)) return setОтказ(ЗАКРЫВАЕТ_ФИНОТДЕЛ);
    setОтказ(null);
    закрыть.clear();
    setОкно(true);
  };
  const подтвердить = () => закрыть.run(() => период.version, { onSuccess: () => setОкно(false) });
  const часы = строкаЧасов(период);
  const мм = String(период.month).padStart(2, '0');

  return (
    <div className="flex flex-wrap items-center gap-2" data-полоса-закрытия="открыт">
      {(отказ ?? статус.refusal) && (
        <p className="max-w-64 text-paragraph-xs text-text-sub-600">{отказ ?? статус.refusal}</p>
      )}
      <EarlierPress state={статус} />
      <Button.Root
        type="button"
        variant={наПроверку ? 'neutral' : 'primary'}
        mode={наПроверку ? 'ghost' : 'filled'}
        size="small"
        onClick={переключить}
        aria-busy={статус.busy || undefined}
      >
        {статус.busy ? 'Отмечаем…' : наПроверку ? 'На проверку' : 'Вернуть в работу'}
      </Button.Root>
      <Button.Root
        type="button"
        variant={главная ? 'primary' : 'neutral'}
        mode="stroke"
        size="small"
        onClick={нажатьЗакрыть}
      >
        Закрыть период
      </Button.Root>
      <ServerRefusal error={статус.error} />
      <Modal.Root open={окно} onOpenChange={(open) => !open && setОкно(false)}>
        <Modal.Content>
          <Modal.Header title={`Закрыть табель за ${мм}.${период.year}?`} />
          <Modal.Body
            className="flex flex-col gap-2 text-paragraph-sm text-text-strong-950"
            data-окно-закрытия=""
          >
            <p>
              Объект «{isolate(период.site_name)}», человек в табеле: {строк}.
            </p>
            {часы ? <p>{часы}</p> : <p className="text-warning-base">{ПУСТОЙ_ТАБЕЛЬ}</p>}
            <p className="text-text-sub-600">
              После закрытия часы этого месяца не правятся ни в табеле, ни через норматив объекта. Переоткрыть
              может только администратор, и переоткрытие записывается в журнал.
            </p>
            <EarlierPress state={закрыть} />
            {закрыть.refusal && <p className="text-paragraph-xs text-text-sub-600">{закрыть.refusal}</p>}
            <ServerRefusal error={закрыть.error} />
          </Modal.Body>
          <Modal.Footer>
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="small"
              onClick={() => setОкно(false)}
            >
              Отмена
            </Button.Root>
            <Button.Root
              type="button"
              size="small"
              onClick={подтвердить}
              aria-busy={закрыть.busy || undefined}
            >
              {закрыть.busy ? 'Закрываем…' : 'Закрыть период'}
            </Button.Root>
          </Modal.Footer>
        </Modal.Content>
      </Modal.Root>
    </div>
  );
}
