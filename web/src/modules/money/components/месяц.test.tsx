// The register states: the three empty months with their buttons, the line naming a month other
// than the current one, the filter caption, and the month's reconciliation with its columns, its
// sign-free remainder and the note about returns under a legal entity.
import { fireEvent, render, screen } from '@testing-library/react';
import { RiWallet3Line } from '@remixicon/react';
import { describe, expect, it, vi } from 'vitest';
import type { CashFlowReportOut } from '@/shared/api/endpoints/reports';
import { kopecks } from '@/shared/api/types';
import { formatRubles } from '@/shared/money/format';
import { formatPeriodTitle, parsePeriod, shiftPeriod, type Period } from '@/shared/time/period';
import { ПоказанПоследнийМесяц, ЧТО_ВЫДАЧИ, текстПоказанногоМесяца } from './ПоказанПоследнийМесяц';
import { ПустойМесяц } from './ПустойМесяц';
import { СверкаМесяца, естьСверка } from './СверкаМесяца';
import { подписьОтбора } from './подписьОтбора';

const текущий = parsePeriod(null);
const nb = (s: string | null) => (s ?? '').replace(/\u00a0/g, ' ');

function пустой(месяц: Period, свои: { естьОтбор?: boolean; ближайший?: Period | null } = {}) {
  const вызовы = { снять: vi.fn(), назад: vi.fn(), кБлижайшему: vi.fn(), кТекущему: vi.fn() };
  render(
    <ПустойМесяц
      месяц={месяц}
      естьОтбор={свои.естьОтбор ?? false}
      ближайший={свои.ближайший ?? null}
      {...вызовы}
      значок={RiWallet3Line}
      картинка="деньги"
      заголовокПусто={(м) => `За ${м} выдач не было`}
      описаниеПусто="Пусто."
      заголовокОтбор="Под этот отбор выдач нет"
      описаниеОтбор="Снимите отбор."
    />,
  );
  return вызовы;
}

describe('the empty month', () => {
  it('a filter wins even over a month still to come, and «Снять отбор» is the only way', () => {
    const в = пустой(shiftPeriod(текущий, 2), { естьОтбор: true, ближайший: shiftPeriod(текущий, -3) });
    expect(screen.getByText('Под этот отбор выдач нет')).toBeInTheDocument();
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Снять отбор']);
    fireEvent.click(screen.getByRole('button', { name: 'Снять отбор' }));
    expect(в.снять).toHaveBeenCalledOnce();
  });

  it('a month after the current one cannot hold data and leads to the current month', () => {
    const next = shiftPeriod(текущий, 1);
    const в = пустой(next);
    expect(screen.getByText('Этот месяц ещё не наступил')).toBeInTheDocument();
    expect(
      screen.getByText(`Данных за ${formatPeriodTitle(next).toLowerCase()} быть не может.`),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'К текущему месяцу' }));
    expect(в.кТекущему).toHaveBeenCalledOnce();
  });

  it('an empty current month with a known nearest month offers it first, then one month back', () => {
    const may = shiftPeriod(текущий, -5);
    const в = пустой(текущий, { ближайший: may });
    const names = screen.getAllByRole('button').map((b) => b.textContent);
    expect(names).toEqual([`Открыть ${formatPeriodTitle(may).toLowerCase()}`, 'К прошлому месяцу']);
    fireEvent.click(screen.getAllByRole('button')[0]!);
    expect(в.кБлижайшему).toHaveBeenCalledWith(may);
  });

  it('without a nearest month only «К прошлому месяцу» stands, and the title names the month', () => {
    const в = пустой({ year: 2026, month: 3 });
    expect(screen.getByText('За март 2026 выдач не было')).toBeInTheDocument();
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['К прошлому месяцу']);
    fireEvent.click(screen.getByRole('button'));
    expect(в.назад).toHaveBeenCalledOnce();
  });
});

describe('the month shown instead of the current one', () => {
  it('names both months and what the current one lacks', () => {
    expect(текстПоказанногоМесяца({ year: 2026, month: 5 }, { year: 2026, month: 10 }, ЧТО_ВЫДАЧИ)).toBe(
      'Показан май 2026: последний месяц, где есть выдачи. В октябре 2026 выдач ещё не было.',
    );
  });

  it('renders nothing when the shown month is the asked one', () => {
    const { container } = render(
      <ПоказанПоследнийМесяц
        показан={{ year: 2026, month: 5 }}
        запрошен={{ year: 2026, month: 5 }}
        что={ЧТО_ВЫДАЧИ}
      />,
    );
    expect(container).toBeEmptyDOMElement();
  });
});

describe('the filter caption', () => {
  it.each([
    [[undefined, ''], null],
    [[null, 'Иванов Иван'], 'отбор: Иванов Иван'],
    [['Щит', undefined], 'отбор: Щит'],
    [['Щит', 'Иванов Иван'], 'отбор: Щит, Иванов Иван'],
  ] as const)('%j gives %j', (parts, caption) => {
    expect(подписьОтбора(...parts)).toBe(caption);
  });
});

function отчёт(свои: Partial<CashFlowReportOut> = {}): CashFlowReportOut {
  return {
    period_from: '2026-05-01',
    period_to: '2026-05-31',
    items: [],
    total_amount: kopecks(4_000_000),
    total_claims: 1,
    issued_total: kopecks(7_000_000),
    issued_count: 48,
    returned_total: kopecks(0),
    left_total: kopecks(3_000_000),
    generated_at: '2026-05-31T12:00:00Z',
    ...свои,
  };
}

describe('the month reconciliation', () => {
  const рисовать = (d: CashFlowReportOut, юрлицоВыбрано = false) =>
    render(<СверкаМесяца данные={d} месяц="май 2026" юрлицоВыбрано={юрлицоВыбрано} срез="данные на 12:00" />);
  const подписи = () =>
    [...document.querySelectorAll('[data-сверка] .text-balance')].map((e) => e.textContent);

  it.each([
    [{ issued_total: kopecks(100), left_total: null }, false],
    [{ issued_total: null, left_total: kopecks(100) }, false],
    [{ issued_total: undefined, left_total: undefined }, false],
    [{ issued_total: kopecks(0), left_total: kopecks(0) }, true],
  ])('%j carries the reconciliation: %s', (поля, есть) => {
    expect(естьСверка(поля)).toBe(есть);
  });

  it('draws nothing without the reconciliation', () => {
    const { container } = рисовать(отчёт({ left_total: null }));
    expect(container).toBeEmptyDOMElement();
  });

  it('reads as a formula in three columns, counting issues and accepted claims in words', () => {
    рисовать(отчёт());
    expect(подписи()).toEqual(['Выдано за май 2026', '\u2212 Потрачено', '= Осталось']);
    expect(nb(screen.getByText(/выдач$/).textContent)).toBe('48 выдач');
    expect(nb(screen.getByText(/заявка$/).textContent)).toBe('1 принятая заявка');
  });

  it('spending beyond the issued sum says so in the label and shows the sum without a minus', () => {
    рисовать(отчёт({ left_total: kopecks(-3_000_000) }));
    expect(подписи().at(-1)).toBe('= Потрачено сверх выданного');
    expect(nb(screen.getByText('= Потрачено сверх выданного').nextElementSibling!.textContent)).toBe(
      nb(formatRubles(3_000_000)),
    );
    expect(screen.getByText('принятый расход больше выдач за этот месяц')).toBeInTheDocument();
  });

  it('a return adds the fourth column; zero adds none', () => {
    рисовать(отчёт({ returned_total: kopecks(200_000) }));
    expect(подписи()).toContain('\u2212 Вернули в кассу');
  });

  it.each([
    [false, false],
    [true, true],
  ])('returns null with a legal entity chosen %s: the note about returns %s', (юрлицо, заметка) => {
    рисовать(отчёт({ returned_total: null }), юрлицо);
    expect(подписи()).toHaveLength(3);
    expect(screen.queryByText('Возвраты по юрлицам не разделены: в сверке не учтены') !== null).toBe(заметка);
  });
});
