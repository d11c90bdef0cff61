// The choice screen of the settlement: whom to settle. While the search is empty it lists the
// fired (the usual case), otherwise everyone found by the text, the fired first; a row opens that
// person's settlement at once.
// Decisions:
// - Every keystroke asks anew, with no pause, and a new text aborts the previous request: the list
//   never shows the answer of an older text over a newer one. The previous list stays meanwhile.
// - The return link to the last person appears only when that person could be fetched with the
//   reader's rights: a remembered id shows nothing to someone who may not see that person.
// - A fired person without a firing date gets no badge: firing may be set in bulk without a date,
//   and "Уволен —" would read as a fault.
import { RiArrowGoBackLine, RiSearchLine } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import { адресРасчётаСотрудника } from '@/shared/payroll/расчёт-сотрудника';
import { countLabel } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as LinkButton from '@/shared/ui/link-button';
import { ListRow } from '@/shared/ui/list-row';
import { EmptyState, ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { useЛюдиДляРасчёта, useЧеловек } from './queries';
import { подписьЧеловека } from './тексты';

const ЛЮДИ = ['человек', 'человека', 'человек'] as const;

export function ВыборЧеловека({ последний }: { последний: string | null }) {
  const [текст, setТекст] = useState('');
  const ищем = текст.trim() !== '';
  const люди = useЛюдиДляРасчёта(текст);
  const прежний = useЧеловек(последний);

  return (
    <div className="flex min-h-0 flex-1 flex-col overflow-auto bg-bg-weak-50" data-экран="settlement-choice">
      <div className="mx-auto flex w-full max-w-3xl flex-col gap-4 p-5 узко:p-4">
        <div className="flex flex-col gap-1">
          <h1 className="text-title-h5 text-text-strong-950">Кого рассчитываем</h1>
          <p className="text-paragraph-sm text-text-sub-600">
            Выберите человека: расчёт за все его месяцы и объекты появится сразу, отдельной кнопки не нужно.
          </p>
        </div>
        {последний && прежний.data && (
          <LinkButton.Root variant="primary" size="medium" className="self-start" asChild>
            <Link to={адресРасчётаСотрудника(последний)}>
              <LinkButton.Icon as={RiArrowGoBackLine} />
              Вернуться к расчёту: {прежний.data.display_name}
            </Link>
          </LinkButton.Root>
        )}
        <TextField
          id="settlement-search"
          label="Найти человека"
          value={текст}
          onChange={setТекст}
          placeholder="Фамилия, имя или телефон"
          autoComplete="off"
          icon={RiSearchLine}
          hint={ищем ? 'Ищем среди всех: уволенные стоят первыми.' : 'Пока поиск пуст, показаны уволенные.'}
        />
        <Block
          title={ищем ? 'Найдено' : 'Уволенные'}
          note={люди.data ? countLabel(люди.data.items.length, ЛЮДИ) : undefined}
          flush
        >
          {люди.data ? (
            люди.data.items.length === 0 ? (
              <div className="p-5">
                {ищем ? (
                  <EmptyState
                    icon={RiSearchLine}
                    title="Никого не нашли"
                    description="Проверьте фамилию или поищите по телефону или табельному номеру."
                  />
                ) : (
                  <EmptyState
                    icon={RiSearchLine}
                    title="Уволенных пока нет"
                    description="Начните вводить фамилию: расчёт можно построить и для работающего, например перед увольнением."
                  />
                )}
              </div>
            ) : (
              <nav aria-label="Люди для расчёта" aria-busy={люди.isPlaceholderData || undefined}>
                {люди.data.items.map((ч) => (
                  <ListRow
                    key={ч.id}
                    to={адресРасчётаСотрудника(ч.id)}
                    selected={false}
                    title={ч.display_name}
                    subtitle={подписьЧеловека(ч) || 'на объекте не числится'}
                    badge={
                      ч.status === 'fired' && ч.fired_at ? (
                        <Badge.Root color="gray" variant="light" size="medium">
                          Уволен {formatDateOnly(ч.fired_at)}
                        </Badge.Root>
                      ) : undefined
                    }
                    blockInset
                  />
                ))}
              </nav>
            )
          ) : люди.isError ? (
            <div className="p-5">
              <ErrorState subject="список людей" error={люди.error} onRetry={() => void люди.refetch()} />
            </div>
          ) : (
            <div role="status" aria-label="Загружаем людей" className="flex flex-col gap-3 p-5">
              {Array.from({ length: 5 }, (_, i) => (
                <Skeleton key={i} className="h-10 w-full" />
              ))}
            </div>
          )}
        </Block>
      </div>
    </div>
  );
}
