// The card of one accountable person in the desk's detail column: four head actions, five tabs,
// the balance with its parts above every tab, and the tab's content. `КарточкаПодотчётного` loads
// it for the row in the address and opens the wizards over it.
// Decisions:
// - A detail column, not a panel: it has tabs, and the panel stack stays free for its wizards.
// - "Оформить выдачу" is the one filled button: issuing is what the card is opened for most.
// - The actions stand on their own line under the name, since beside it they cut the name to a
//   few letters in a desk-wide window.
// - A head button never greys out: without the right its press puts a warning with the reason and
//   next step under the balance, where it can be re-read; the next press replaces or clears it.
// - Cancelling is its own right apart from issuing: seniors issue, bookkeepers cancel.
// - Balance and tab each stand in their own boundary; name, actions and the other block stay.
import { RiAlertLine } from '@remixicon/react';
import { useState } from 'react';
import type { PersonCardOut } from '@/shared/api/endpoints/accountable';
import type { ApiError } from '@/shared/errors/api-error';
import { DetailPane } from '@/layout/DetailPane';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { ПолосаВкладок, type Вкладка } from '../components/ПолосаВкладок';
import { ВНЕШНИЙ_ТЕКСТ, текст } from '../показ';
import { usePerson } from '../queries';
import {
  PANEL_ISSUE,
  PANEL_NEW_CLAIM,
  PANEL_PERSON_SETTINGS,
  PANEL_RETURN,
  PANEL_TRANSFER,
  type PersonTab,
  type МастерКарточки,
} from '../route';
import { BalanceHeader } from './BalanceHeader';
import { ОбзорПодотчётного } from './ОбзорПодотчётного';
import { ВкладкаВозвратов, ВкладкаВыдач, ВкладкаЗаявок, ВкладкаПередач } from './СпискиДенег';

export const ПРАВА_КАРТОЧКИ = {
  выдача: 'core.accountable.issue',
  возврат: 'core.accountable.return',
  передача: 'core.accountable.transfer',
  чек: 'core.accountable.claim_create',
  отмена: 'core.accountable.reverse',
} as const;

export type ПраваКарточки = Record<keyof typeof ПРАВА_КАРТОЧКИ, boolean>;

export function праваКарточки(permissions: readonly string[]): ПраваКарточки {
  return {
    выдача: can(permissions, ПРАВА_КАРТОЧКИ.выдача),
    возврат: can(permissions, ПРАВА_КАРТОЧКИ.возврат),
    передача: can(permissions, ПРАВА_КАРТОЧКИ.передача),
    чек: can(permissions, ПРАВА_КАРТОЧКИ.чек),
    отмена: can(permissions, ПРАВА_КАРТОЧКИ.отмена),
  };
}

type ДействиеГоловы = 'выдача' | 'возврат' | 'передача' | 'чек';

export const ОТКАЗЫ: Readonly<Record<ДействиеГоловы, string>> = {
  выдача:
    'Выдать деньги под отчёт может финансовый отдел. Попросите его оформить выдачу либо администратора выдать вам право.',
  возврат: 'Возврат проводит финансовый отдел. Попросите его оформить либо администратора выдать вам право.',
  передача:
    'Передачу оформляет финансовый отдел или сам подотчётный. Попросите их либо администратора выдать вам право.',
  чек: 'Отчитывается подотчётное лицо либо финансовый отдел за него. Попросите их либо администратора выдать вам право.',
};

/** The head actions in their order; issuing is the one filled button. */
const ДЕЙСТВИЯ: readonly (readonly [ДействиеГоловы, string])[] = [
  ['выдача', 'Оформить выдачу'],
  ['возврат', 'Оформить возврат'],
  ['передача', 'Передать другому'],
  ['чек', 'Отчитаться по чеку'],
];

const ВКЛАДКИ: readonly Вкладка<PersonTab>[] = [
  { value: 'overview', title: 'Обзор' },
  { value: 'issues', title: 'Выдачи' },
  { value: 'claims', title: 'Заявки' },
  { value: 'transfers', title: 'Передачи' },
  { value: 'returns', title: 'Возвраты' },
];

export interface PersonCardProps {
  person: PersonCardOut;
  tab: PersonTab;
  onTab: (tab: PersonTab) => void;
  onIssue: () => void;
  onReturn: () => void;
  onTransfer: () => void;
  onClaim: () => void;
  onSettings: () => void;
  rights: ПраваКарточки;
}

export function PersonCard({
  person,
  tab,
  onTab,
  onIssue,
  onReturn,
  onTransfer,
  onClaim,
  onSettings,
  rights,
}: PersonCardProps) {
  const [отказ, setОтказ] = useState<string | null>(null);
  const открыть: Record<ДействиеГоловы, () => void> = {
    выдача: onIssue,
    возврат: onReturn,
    передача: onTransfer,
    чек: onClaim,
  };
  const действие = (что: ДействиеГоловы, открыть: () => void) => () => {
    if (!rights[что]) {
      setОтказ(ОТКАЗЫ[что]);
      return;
    }
    setОтказ(null);
    открыть();
  };
  return (
    <DetailPane
      title={<span className={ВНЕШНИЙ_ТЕКСТ}>{текст(person.employee_name)}</span>}
      tabs={
        <>
          <div
            className="flex flex-wrap items-center gap-2 pb-3"
            role="group"
            aria-label="Действия с подотчётом"
          >
            {ДЕЙСТВИЯ.map(([что, подпись]) => (
              <Button.Root
                key={что}
                variant={что === 'выдача' ? 'primary' : 'neutral'}
                mode={что === 'выдача' ? 'filled' : 'stroke'}
                size="small"
                type="button"
                onClick={действие(что, открыть[что])}
              >
                {подпись}
              </Button.Root>
            ))}
          </div>
          <ПолосаВкладок
            value={tab}
            вкладки={ВКЛАДКИ}
            подпись="Разделы карточки подотчётного лица"
            onChange={onTab}
          />
        </>
      }
    >
      <div className="flex flex-col gap-4 p-5 узко:p-4">
        <RecordBoundary resetKey={person} record={person.id} field="balance">
          <BalanceHeader person={person} />
        </RecordBoundary>
        {отказ && (
          <Alert.Root variant="lighter" status="warning" size="small" role="status">
            <Alert.Icon as={RiAlertLine} />
            {отказ}
          </Alert.Root>
        )}
        <RecordBoundary resetKey={person} record={person.id}>
          {tab === 'overview' && <ОбзорПодотчётного person={person} onSettings={onSettings} />}
          {tab === 'issues' && <ВкладкаВыдач personId={person.id} можноОтменять={rights.отмена} />}
          {tab === 'claims' && <ВкладкаЗаявок personId={person.id} можноОтменять={rights.отмена} />}
          {tab === 'transfers' && <ВкладкаПередач personId={person.id} />}
          {tab === 'returns' && <ВкладкаВозвратов personId={person.id} можноОтменять={rights.отмена} />}
        </RecordBoundary>
      </div>
    </DetailPane>
  );
}

export interface КарточкаПодотчётногоProps {
  personId: string;
  tab: PersonTab;
  permissions: readonly string[];
  onTab: (tab: PersonTab) => void;
  onWizard: (kind: МастерКарточки) => void;
}

function PersonCardLoader({ personId, tab, permissions, onTab, onWizard }: КарточкаПодотчётногоProps) {
  const card = usePerson(personId);
  const person = card.data;
  if (person)
    return (
      <PersonCard
        key={person.id}
        person={person}
        tab={tab}
        onTab={onTab}
        onIssue={() => onWizard(PANEL_ISSUE)}
        onReturn={() => onWizard(PANEL_RETURN)}
        onTransfer={() => onWizard(PANEL_TRANSFER)}
        onClaim={() => onWizard(PANEL_NEW_CLAIM)}
        onSettings={() => onWizard(PANEL_PERSON_SETTINGS)}
        rights={праваКарточки(permissions)}
      />
    );
  // Nothing cached: the loading and error states stand inside the detail column.
  return (
    <DetailPane>
      <ScreenState
        data={person}
        error={card.error as ApiError | null}
        subject="карточку подотчётного лица"
        isEmpty={() => false}
        empty={null}
        onRetry={() => void card.refetch()}
        loading={
          <div className="flex flex-col gap-4 p-5" aria-hidden data-скелет="карточка">
            <Skeleton className="h-7 w-1/2" />
            <Skeleton className="h-32 w-full" />
          </div>
        }
      >
        {() => null}
      </ScreenState>
    </DetailPane>
  );
}
export { PersonCardLoader as КарточкаПодотчётного };
