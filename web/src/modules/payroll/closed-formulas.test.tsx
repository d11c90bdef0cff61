// The section's three money chains read as formulas — the month overview of the sheets, the
// summary's «Сколько стоит месяц» and a sheet's totals band — close in the whole roubles they show.
// The figures are November of the demo: 822 198 660 kopecks accrued and 694 842 138 to pay, which,
// each rounded on its own, once read «8 221 987 − 1 273 565 = 6 948 421».
import { render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PayrollSummaryOut } from '@/shared/api/endpoints/reports';
import { useAuthStore } from '@/shared/auth/store';
import { scriptedServer, type ScriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { CostBlock } from './summary/CostBlock';
import { TotalsBar } from './sheets/TotalsBar';
import { СводкаПериода } from './sheets/СводкаПериода';
import type { SheetTotals } from './sheets/итоги';
import { k, ведомость, итогиВедомости } from './sheets/test-kit';

const НАЧИСЛЕНО = 822_198_660;
const К_ВЫПЛАТЕ = 694_842_138;
// Of the 127 356 522 between them: the official part, the advance withheld and the deductions.
const ОФИЦИАЛЬНО = 27_356_540;
const АВАНС = 50_000_000;
const УДЕРЖАНО = 49_999_982;

/** The figure a metric shows under its label, its no-break spaces read as spaces. */
const величина = (где: HTMLElement, label: string) =>
  within(где)
    .getByText(label)
    .nextElementSibling?.textContent?.replace(/\u00a0/g, ' ');

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

describe('a formula on screen closes in the roubles it shows', () => {
  it('the month overview: accrued − what the sheets hold back = payout', () => {
    const { container } = render(
      <СводкаПериода
        месяц={{ year: 2026, month: 11 }}
        ведомости={[
          ведомость({
            id: '1',
            totals: итогиВедомости({ accrued: k(НАЧИСЛЕНО - 100_000), total_payout: k(К_ВЫПЛАТЕ - 50_000) }),
          }),
          ведомость({ id: '2', totals: итогиВедомости({ accrued: k(100_000), total_payout: k(50_000) }) }),
        ]}
        грузится={false}
        ошибка={null}
        правит={false}
        естьВМесяце
        повторить={() => {}}
        создать={() => {}}
        сброситьОтборы={() => {}}
      />,
    );
    expect(
      ['Начислено по периоду', '− Официальная часть и удержания', '= Всего к выплате'].map((label) =>
        величина(container, label),
      ),
    ).toEqual(['8 221 987', '1 273 566', '6 948 421']);
  });

  it('the summary: accrued − official − advance and deductions = payout', async () => {
    signIn(['core.payroll.view']);
    server.on('GET /api/v1/reports/payroll-trend', {
      items: [],
      months: 12,
      generated_at: '2026-12-01T09:00:00Z',
    });
    server.on('GET /api/v1/reports/payroll-summary', {
      period_year: 2026,
      period_month: 11,
      total_employees: 1,
      items: [
        {
          payroll_id: 'p1',
          site_name: 'Склад',
          legal_entity_id: 'le1',
          legal_entity_name: 'ООО «Щит»',
          status: 'approved',
          status_title: 'Утверждена',
          employees: 1,
          hours_fact: '240',
          calculated: true,
          unknown_employees: 0,
          accrued: НАЧИСЛЕНО,
          official_total: ОФИЦИАЛЬНО,
          advance_total: АВАНС,
          advance_withheld: АВАНС,
          deductions_total: УДЕРЖАНО,
          total_payout: К_ВЫПЛАТЕ,
        },
      ],
      total_accrued: НАЧИСЛЕНО,
      total_official: ОФИЦИАЛЬНО,
      total_advance: АВАНС,
      total_advance_withheld: АВАНС,
      total_deductions: УДЕРЖАНО,
      total_payout: К_ВЫПЛАТЕ,
      generated_at: '2026-12-01T09:00:00Z',
    } as PayrollSummaryOut);
    const { container } = renderAt(
      '/payroll/summary',
      <CostBlock период={{ year: 2026, month: 11 }} scope={{}} />,
    );
    await screen.findByText('= К выплате');
    expect(
      ['Начислено', '− Официальная часть', '− Аванс и удержания', '= К выплате'].map((label) =>
        величина(container, label),
      ),
    ).toEqual(['8 221 987', '273 565', '1 000 001', '6 948 421']);
    expect(screen.queryByText(/Цепочка не сходится/)).toBeNull();
  });

  it.each([
    ['a sheet whose chain adds up closes on its other deductions', ОФИЦИАЛЬНО, К_ВЫПЛАТЕ, '500 001'],
    // One kopeck off is a chain that does not add up: every figure keeps its own rounding, and the
    // band says the chain does not close.
    ['a sheet whose chain does not add up keeps each figure', ОФИЦИАЛЬНО, К_ВЫПЛАТЕ - 1, '500 000'],
  ])('%s', (_name, official, payout, прочие) => {
    const t: SheetTotals = {
      accrued: НАЧИСЛЕНО,
      official,
      advance: АВАНС,
      advanceRequested: АВАНС,
      advanceCarried: 0,
      deductions: УДЕРЖАНО,
      payout,
      payoutByPeople: payout,
      employees: 1,
      rows: 1,
      excludedRows: 0,
      calculated: true,
      officialLinked: true,
    };
    const { container } = render(<TotalsBar totals={t} />);
    expect(величина(container, '− Прочие удержания')).toBe(прочие);
    expect(
      ['Начислено', '− Официальная часть', '− Аванс удержан', '= Всего к выплате'].map((label) =>
        величина(container, label),
      ),
    ).toEqual(['8 221 987', '273 565', '500 000', '6 948 421']);
  });
});
