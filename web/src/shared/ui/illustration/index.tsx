// The ten empty-state pictures and the still drawing of a name.
// Decisions:
// - The set is closed: a new empty state reuses a name, it never adds an eleventh picture; names
//   and meanings are the same as in the mobile applications of the system.
// - One size everywhere, 128 × 128: equally important pictures in different sizes would read as
//   different importance, and the one-pixel line turns into a smudge below it.
// - Hidden from screen readers: the title and the reason beside the picture say it in words.
// - Only five names have an animation (`ОЖИВЛЁННЫЕ`); the animated picture lives in ./Оживлённая,
//   so the still drawings never pull in the player.
import type { ComponentType, SVGProps } from 'react';
import { cnExt } from '@/utils/cn';
import { IllustrationРасход } from './finance-budget-overview';
import { IllustrationОбмен } from './finance-exchange';
import { IllustrationДеньги } from './finance-major-expenses';
import { IllustrationЗаявки } from './finance-saved-actions';
import { IllustrationПериод } from './finance-spending-summary';
import { IllustrationПомощник } from './hr-current-project';
import { IllustrationПереписка } from './hr-employee-comments';
import { IllustrationЛюди } from './hr-employee-spotlight-overview';
import { IllustrationЗаметки } from './hr-notes';
import { IllustrationСпокойно } from './hr-status-tracker';

export type ИмяКартинки =
  | 'деньги'
  | 'заявки'
  | 'расход'
  | 'период'
  | 'обмен'
  | 'люди'
  | 'спокойно'
  | 'переписка'
  | 'заметки'
  | 'помощник';

export const КАРТИНКИ: Record<ИмяКартинки, ComponentType<SVGProps<SVGSVGElement>>> = {
  деньги: IllustrationДеньги,
  заявки: IllustrationЗаявки,
  расход: IllustrationРасход,
  период: IllustrationПериод,
  обмен: IllustrationОбмен,
  люди: IllustrationЛюди,
  спокойно: IllustrationСпокойно,
  переписка: IllustrationПереписка,
  заметки: IllustrationЗаметки,
  помощник: IllustrationПомощник,
};

export const ОЖИВЛЁННЫЕ: ReadonlySet<ИмяКартинки> = new Set<ИмяКартинки>([
  'деньги',
  'заявки',
  'спокойно',
  'переписка',
  'люди',
]);

export function естьОживление(имя: ИмяКартинки): boolean {
  return ОЖИВЛЁННЫЕ.has(имя);
}

export function Illustration({ имя, className }: { имя: ИмяКартинки; className?: string }) {
  const Drawing = КАРТИНКИ[имя];
  return (
    <Drawing
      aria-hidden
      focusable="false"
      data-картинка={имя}
      className={cnExt('size-32 shrink-0', className)}
    />
  );
}
