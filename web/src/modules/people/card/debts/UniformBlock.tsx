// The block "Выданная форма" of the debts tab: the uniform issued through the program and the issue
// form behind its action. Issuing uniform creates a debt at once, hence its place beside the debts.
// Decisions:
// - The right is checked on issuing, not on opening: anyone may look at the form.
// - Catalogue counters never go below zero; bought items (a shop, no catalogue price) are rows of
//   their own with name and price, quantity one.
// - The total is summed in kopecks from catalogue prices and the bought prices that parse.
// - Issue entries, catalogue items and the total are read on their own (the marker in place).
// - The form keeps one key until a success (held by the block, so the toggle clears its remark),
//   so a repeat after a lost answer is one issue and one debt; the press outlives the tab
//   (`people.uniform:<employee id>`).
// - A refusal becomes the form's remark with reason and next step; server texts about a bought
//   line stand under that line's fields, found by its place in the body sent.
import { RiAddLine, RiSubtractLine, RiTShirtLine } from '@remixicon/react';
import { useRef, useState } from 'react';
import type { UniformIssueIn, UniformIssueOut } from '@/shared/api/endpoints/losses';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { EarlierPress, fieldError, NOT_SENT, useOneAction, type OneAction } from '@/shared/forms';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { drawOr, RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { runChecked } from '../../components/checked-run';
import { текстОбязателен } from '../../показ';
import { useIssueUniform, useUniformIssues, useUniformItems } from '../../queries';
import { ServerRemark } from '../ServerRemark';
import { ПРАВО_ПРАВКИ_ДОЛГОВ } from './права';
import {
  датаМомента,
  итогВыдачи,
  сдвинутьСчётчик,
  словаВыдачи,
  строкиВыдачи,
  ТЕКСТЫ_ДОЛГОВ,
  type ПокупнаяСтрока,
  type Счётчики,
} from './правила';

export function UniformBlock({ employeeId }: { employeeId: string }) {
  const [открыта, setОткрыта] = useState(false);
  const выдачи = useUniformIssues(employeeId);
  const action = useOneAction(useIssueUniform(employeeId), {
    pendingText: ТЕКСТЫ_ДОЛГОВ.ждёмВыдачу,
    remember: `people.uniform:${employeeId}`,
  });
  return (
    <Block
      title="Выданная форма"
      icon={RiTShirtLine}
      action={
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="xsmall"
          onClick={() => {
            action.clear();
            setОткрыта((было) => !было);
          }}
        >
          {открыта ? 'Не выдавать' : 'Выдать форму'}
        </Button.Root>
      }
    >
      <div className="flex flex-col gap-4">
        {открыта && (
          <UniformIssueForm employeeId={employeeId} action={action} onClose={() => setОткрыта(false)} />
        )}
        <ScreenState
          data={выдачи.data?.items}
          error={выдачи.error as ApiError | null}
          subject="выдачи формы"
          isEmpty={(список) => список.length === 0}
          loading={<Skeleton aria-hidden className="h-14 w-full" />}
          empty={
            <EmptyState
              icon={RiTShirtLine}
              title="В программе этому человеку форму не выдавали"
              description="Здесь видно, что и когда человек получил через программу, с ценами на момент выдачи. Форма, выданная до начала работы в программе, сюда не переносится."
            />
          }
          onRetry={() => void выдачи.refetch()}
        >
          {(список) => (
            <ul aria-label="Выдачи формы" className="flex flex-col gap-2">
              {список.map((выдача, i) => (
                <RecordBoundary
                  key={выдача?.id ?? i}
                  resetKey={выдача}
                  fallback={(error) => (
                    <li className="p-3">
                      <Unreadable record={выдача?.id} error={error} />
                    </li>
                  )}
                >
                  <ЗаписьВыдачи выдача={выдача} />
                </RecordBoundary>
              ))}
            </ul>
          )}
        </ScreenState>
      </div>
    </Block>
  );
}

function ЗаписьВыдачи({ выдача }: { выдача: UniformIssueOut }) {
  const id = выдача.id;
  return (
    <li className="flex flex-col gap-1 rounded-xl p-3 ring-1 ring-inset ring-stroke-soft-200">
      <div className="flex items-center justify-between gap-3">
        <span className="text-label-sm text-text-strong-950">
          {drawOr(() => датаМомента(выдача.issued_at), 'issued_at', id)}
        </span>
        <span className="text-label-sm tabular-nums text-text-strong-950">
          {drawOr(() => formatKopecks(выдача.total_amount), 'total_amount', id)}
        </span>
      </div>
      {drawOr(
        () => {
          const { строки, счёт } = словаВыдачи(выдача);
          return (
            <>
              <span className="text-paragraph-sm text-text-strong-950 [overflow-wrap:anywhere]">
                {строки}
              </span>
              <span className="text-paragraph-xs text-text-sub-600">{счёт}</span>
            </>
          );
        },
        'lines',
        id,
      )}
    </li>
  );
}

type ВыдачаФормы = OneAction<{ тело: UniformIssueIn; ключПовтора: string }, UniformIssueOut>;

function UniformIssueForm({
  employeeId,
  action,
  onClose,
}: {
  employeeId: string;
  action: ВыдачаФормы;
  onClose: () => void;
}) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ_ДОЛГОВ,
  );
  const каталог = useUniformItems();
  const [счётчики, setСчётчики] = useState<Счётчики>({});
  const [покупные, setПокупные] = useState<ПокупнаяСтрока[]>([]);
  const следующий = useRef(1);
  /** The bought row behind each line of the body last sent (null: a catalogue line). */
  const [отправлено, setОтправлено] = useState<readonly (number | null)[]>([]);
  const позиции = каталог.data?.items ?? [];
  // A catalogue price the server sent in another form is refused by the sum, and only the total shows it.
  const итог = drawOr(() => formatRubles(итогВыдачи(позиции, счётчики, покупные)), 'price');

  const отправить = () => {
    const разбор = строкиВыдачи(позиции, счётчики, покупные);
    return runChecked(
      action,
      () => (!можно ? ТЕКСТЫ_ДОЛГОВ.безПраваВыдачи : разбор.ok ? null : разбор.ошибка),
      (key) => {
        if (!разбор.ok) return NOT_SENT;
        const изКаталога = разбор.lines.length - покупные.length;
        setОтправлено([...Array<null>(изКаталога).fill(null), ...покупные.map((с) => с.id)]);
        return { тело: { employee_id: employeeId, lines: разбор.lines }, ключПовтора: key };
      },
      {
        onSuccess: () => {
          setСчётчики({});
          setПокупные([]);
          onClose();
        },
      },
    );
  };
  /** The server's text about one field of a bought row, by the row's line in the body sent. */
  const оСтроке = (id: number, поле: 'title_manual' | 'price_manual') => {
    const i = отправлено.indexOf(id);
    if (i < 0) return undefined;
    return (
      fieldError(action.error, `lines.${i}.${поле}`) ??
      (поле === 'title_manual' ? fieldError(action.error, `lines.${i}`) : undefined)
    );
  };
  const размещены = отправлено.flatMap((id, i) =>
    id === null || !покупные.some((с) => с.id === id)
      ? []
      : [`lines.${i}`, `lines.${i}.title_manual`, `lines.${i}.price_manual`],
  );

  const строку = (id: number, часть: Partial<ПокупнаяСтрока>) =>
    setПокупные((было) => было.map((с) => (с.id === id ? { ...с, ...часть } : с)));

  return (
    <form
      noValidate
      className="flex max-w-2xl flex-col gap-4 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200"
      onSubmit={(e) => {
        e.preventDefault();
        отправить();
      }}
    >
      <EarlierPress state={action} />
      {каталог.isPending ? (
        <Skeleton aria-hidden className="h-20 w-full" />
      ) : каталог.isError ? (
        <p className="text-paragraph-sm text-text-strong-950">
          Справочник спецодежды не приехал{' '}
          <button
            type="button"
            className="цель-тача text-primary-base underline"
            onClick={() => void каталог.refetch()}
          >
            Повторить
          </button>
        </p>
      ) : позиции.length === 0 ? (
        <p className="text-paragraph-sm text-text-sub-600">
          В справочнике нет ни одной позиции. Их заводит администратор в настройках — до этого выдавать
          нечего.
        </p>
      ) : (
        <ul aria-label="Спецодежда из справочника" className="flex flex-col divide-y divide-stroke-soft-200">
          {позиции.map((п) => {
            const сколько = счётчики[п.id] ?? 0;
            const имя = typeof п.title === 'string' ? п.title : 'позиция справочника';
            return (
              <li key={п.id} className="flex items-center justify-between gap-3 py-2">
                <div className="flex min-w-0 flex-col">
                  <span className="text-label-sm text-text-strong-950 [overflow-wrap:anywhere]">
                    {drawOr(() => текстОбязателен(п.title), 'title', п.id)}
                  </span>
                  <span className="text-paragraph-xs text-text-sub-600">
                    {drawOr(() => formatRubles(п.price), 'price', п.id)} за штуку
                  </span>
                </div>
                <div className="flex items-center gap-2" role="group" aria-label={`Сколько: ${имя}`}>
                  <Button.Root
                    type="button"
                    variant="neutral"
                    mode="stroke"
                    size="xxsmall"
                    aria-label={`Меньше: ${имя}`}
                    onClick={() => setСчётчики((было) => сдвинутьСчётчик(было, п.id, -1))}
                  >
                    <Button.Icon as={RiSubtractLine} />
                  </Button.Root>
                  <output className="w-6 text-center text-label-sm tabular-nums">{сколько}</output>
                  <Button.Root
                    type="button"
                    variant="neutral"
                    mode="stroke"
                    size="xxsmall"
                    aria-label={`Больше: ${имя}`}
                    onClick={() => setСчётчики((было) => сдвинутьСчётчик(было, п.id, 1))}
                  >
                    <Button.Icon as={RiAddLine} />
                  </Button.Root>
                </div>
              </li>
            );
          })}
        </ul>
      )}
      {покупные.map((строка, i) => (
        <div key={строка.id} className="flex flex-wrap items-end gap-2">
          <div className="min-w-48 flex-1">
            <TextField
              id={`покупная-название-${строка.id}`}
              label={i === 0 ? 'Покупная позиция' : <span className="sr-only">Покупная позиция</span>}
              placeholder="куртка зимняя, куплена в магазине"
              value={строка.название}
              onChange={(название) => строку(строка.id, { название })}
              error={оСтроке(строка.id, 'title_manual')}
            />
          </div>
          <div className="w-32">
            <TextField
              id={`покупная-цена-${строка.id}`}
              label={i === 0 ? 'Цена' : <span className="sr-only">Цена</span>}
              placeholder="2 500"
              inputMode="decimal"
              value={строка.цена}
              onChange={(цена) => строку(строка.id, { цена })}
              error={оСтроке(строка.id, 'price_manual')}
            />
          </div>
          <Button.Root
            type="button"
            variant="neutral"
            mode="ghost"
            size="small"
            onClick={() => setПокупные((было) => было.filter((с) => с.id !== строка.id))}
          >
            Убрать
          </Button.Root>
        </div>
      ))}
      <div>
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="xsmall"
          onClick={() => {
            const id = следующий.current++;
            setПокупные((было) => [...было, { id, название: '', цена: '' }]);
          }}
        >
          <Button.Icon as={RiAddLine} />
          Добавить покупную позицию
        </Button.Root>
      </div>
      <div className="flex flex-col gap-0.5">
        <span className="text-label-md tabular-nums text-text-strong-950" data-итог-выдачи="">
          Итого {итог}
        </span>
        <span className="text-paragraph-xs text-text-sub-600">
          Заведётся долг на эту сумму, удержание тысяча в месяц
        </span>
      </div>
      <ServerRemark state={action} prefix="Выдача не оформлена" placed={размещены} />
      <div className="flex flex-wrap gap-2">
        <Button.Root type="submit" variant="primary" mode="filled" size="small">
          {action.busy ? 'Оформляем…' : 'Оформить выдачу'}
        </Button.Root>
      </div>
    </form>
  );
}
