// Every money form that sends a body places the server's field refusals under its own fields: each
// form is given a 422 whose envelope names a text for each of its fields, and each text must stand
// under its field and nowhere else (the refusal box lists only texts no field shows).
import { fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CategoryOut, ClaimOut } from '@/shared/api/endpoints/accountable';
import { kopecks } from '@/shared/api/types';
import { forgetActions } from '@/shared/forms';
import { parseSearch } from '@/shared/routing/search';
import { описаниеПоля } from '@/shared/ui/field-shell';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { choose, press, selected, typeInto } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { renderCard, ВСЕ_ПРАВА, карточка, человек } from '../test-kit';
import { ClaimsQueue } from '../views/ClaimsQueue';
import { ClaimPanel } from './ClaimPanel';
import { IssuePanel } from './IssuePanel';
import { NewClaimPanel } from './NewClaimPanel';
import { ReturnPanel } from './ReturnPanel';
import { SettingsPanel } from './SettingsPanel';
import { TransferPanel } from './TransferPanel';

vi.setConfig({ testTimeout: 90_000 });

let server: ScriptedServer;
beforeEach(() => {
  forgetActions();
  server = scriptedServer();
  signIn([...ВСЕ_ПРАВА, 'core.accountable.claim_reject']);
});
afterEach(() => vi.unstubAllGlobals());

const ЮРЛИЦО = list([{ id: 'le-1', name: 'ООО «Зарн-Охрана»', short_name: 'Зарн-Охрана', inn: null }]);
const заявка = (id: string, status: ClaimOut['status'] = 'submitted') =>
  ({
    id,
    person_name: 'Иванов Пётр',
    recipient_name: null,
    category_title: 'Топливо',
    title: `Чек ${id}`,
    amount: kopecks(100_000),
    spent_at: '2026-12-15',
    status,
    receipts: [],
    reject_reason: null,
    debt_id: null,
    debt_annulled: false,
    debt_repaid: null,
    balance_after: null,
    warning: null,
  }) as unknown as ClaimOut;

interface Форма {
  /** The route the form sends its body to. */
  route: string;
  /** Body field → the element id of the field that shows its text. */
  fields: Record<string, string>;
  /** Renders the form, fills it and presses its submit. */
  send: () => Promise<void>;
}

const ФОРМЫ: Record<string, Форма> = {
  'the issue panel': {
    route: 'POST /api/v1/accountable/issues',
    fields: {
      amount: 'issue-amount',
      method: 'issue-method',
      issued_at: 'issue-date',
      legal_entity_id: 'issue-entity',
      purpose: 'issue-purpose',
    },
    send: async () => {
      server.on('GET /api/v1/accountable/persons/ap-1', карточка('ap-1'));
      server.on('GET /api/v1/legal-entities', ЮРЛИЦО);
      renderAt('/money/accountable/r/ap-1', <IssuePanel id="ap-1" onClose={() => {}} />);
      await selected('Юридическое лицо', 'Зарн-Охрана');
      typeInto('Сумма', '5000');
      press('Выдать');
    },
  },
  'the return panel': {
    route: 'POST /api/v1/accountable/returns',
    fields: { amount: 'return-amount', method: 'return-method', returned_at: 'return-date' },
    send: async () => {
      server.on('GET /api/v1/accountable/persons/ap-1', карточка('ap-1'));
      renderAt('/money/accountable/r/ap-1', <ReturnPanel id="ap-1" onClose={() => {}} />);
      typeInto('Сумма', '5000');
      press('Провести возврат');
    },
  },
  'the transfer panel': {
    route: 'POST /api/v1/accountable/transfers',
    fields: { to_person_id: 'transfer-to', amount: 'transfer-amount', basis: 'transfer-basis' },
    send: async () => {
      server.on('GET /api/v1/accountable/persons/ap-1', карточка('ap-1'));
      server.on('GET /api/v1/accountable/persons', list([человек('ap-1'), человек('ap-2')]));
      renderAt('/money/accountable/r/ap-1', <TransferPanel id="ap-1" onClose={() => {}} />);
      await selected('Кому передают', 'Иванов ap-2');
      typeInto('Сумма', '1000');
      press('Передать');
    },
  },
  'the claim filing panel': {
    route: 'POST /api/v1/accountable/claims',
    fields: {
      expense_category_id: 'claim-category',
      legal_entity_id: 'claim-entity',
      title: 'claim-title',
      amount: 'claim-amount',
      spent_at: 'claim-date',
      recipient_employee_id: 'claim-recipient',
      receipt_file_ids: 'claim-receipt',
      no_receipt: 'claim-no-receipt',
    },
    send: async () => {
      server.on(
        'GET /api/v1/accountable/categories',
        list([
          {
            id: 'cat-7',
            title: 'Аванс сотруднику',
            needs_recipient: true,
            creates_debt: true,
            is_active: true,
          },
        ] as CategoryOut[]),
      );
      server.on('GET /api/v1/legal-entities', ЮРЛИЦО);
      server.on(
        'GET /api/v1/employees',
        list([{ id: 'emp-5', display_name: 'Гусельников Олег', status: 'on_shift', fired_at: null }]),
      );
      renderAt('/money/accountable/r/ap-1', <NewClaimPanel id="ap-1" onClose={() => {}} />);
      await choose('Категория расхода', 'Аванс сотруднику');
      await selected('Кому выдали', 'Гусельников Олег');
      await selected('Юридическое лицо', 'Зарн-Охрана');
      typeInto('За что', 'Аванс');
      typeInto('Сумма', '500');
      fireEvent.click(screen.getByLabelText('Чека нет: расход без подтверждающего документа'));
      press('Подать заявку');
    },
  },
  'the settings panel': {
    route: 'PATCH /api/v1/accountable/persons/ap-1',
    fields: { soft_limit: 'person-soft-limit', is_active: 'person-active', basis: 'person-settings-basis' },
    send: async () => {
      server.on(
        'GET /api/v1/accountable/persons/ap-1',
        карточка('ap-1', { balance: { unconfirmed_balance: kopecks(100_000) } }),
      );
      renderAt('/money/accountable/r/ap-1', <SettingsPanel id="ap-1" onClose={() => {}} />);
      fireEvent.click(await screen.findByLabelText(/Подотчётность действует/));
      typeInto('Основание', 'уволен');
      press('Сохранить');
    },
  },
  'the claim panel rejecting': {
    route: 'POST /api/v1/accountable/claims/cl-1/reject',
    fields: { reason: 'claim-reason' },
    send: async () => {
      server.on('GET /api/v1/accountable/claims/cl-1', заявка('cl-1'));
      renderAt('/money/claims?p=claim:cl-1', <ClaimPanel id="cl-1" onClose={() => {}} />);
      await screen.findByText('Чек cl-1');
      typeInto('Причина отклонения или возврата', 'не по работе');
      press('Отклонить');
    },
  },
  'the claim panel reversing': {
    route: 'POST /api/v1/accountable/claims/cl-2/reverse',
    fields: { basis: 'claim-basis' },
    send: async () => {
      server.on('GET /api/v1/accountable/claims/cl-2', заявка('cl-2', 'accepted'));
      renderAt('/money/claims?p=claim:cl-2', <ClaimPanel id="cl-2" onClose={() => {}} />);
      await screen.findByText('Чек cl-2');
      typeInto('Основание сторно', 'не то юрлицо');
      press('Сторнировать');
    },
  },
  'a queue row returning for rework': {
    route: 'POST /api/v1/accountable/claims/cl-1/return',
    fields: { reason: 'claim-reason-cl-1' },
    send: async () => {
      server.on('GET /api/v1/accountable/claims', list([заявка('cl-1')]));
      renderAt(
        '/money/claims',
        <ClaimsQueue
          search={parseSearch('')}
          onFilter={() => {}}
          onClearFilters={() => {}}
          onOpenClaim={() => {}}
        />,
      );
      fireEvent.click(await screen.findByRole('button', { name: 'Ещё' }));
      fireEvent.click(await screen.findByRole('button', { name: 'Вернуть на доработку' }));
      typeInto('Что исправить', 'чек нечитаемый');
      press('Вернуть');
    },
  },
  'the reversal window': {
    route: 'POST /api/v1/accountable/returns/ret-1/reverse',
    fields: { basis: 'reversal-basis' },
    send: async () => {
      server.on(
        'GET /api/v1/accountable/returns',
        list([
          {
            id: 'ret-1',
            amount: kopecks(200_000),
            method: 'cash',
            returned_at: '2026-12-10T10:00:00Z',
            status: 'posted',
            reversal_of_id: null,
            reversal_basis: null,
          },
        ]),
      );
      renderCard('returns', { выдача: false, возврат: false, передача: false, чек: false, отмена: true });
      fireEvent.click(await screen.findByRole('button', { name: 'Отменить' }));
      typeInto('Почему отменяете', 'возврат записан дважды');
      press('Отменить запись');
    },
  },
};

describe('a 422 with a text for each field', () => {
  it.each(Object.entries(ФОРМЫ))('%s shows each text under its field', async (_, форма) => {
    const texts = Object.fromEntries(
      Object.keys(форма.fields).map((name) => [name, `Сервер о поле ${name}`]),
    );
    server.on(форма.route, { code: 'validation_error', message: 'Проверьте поля', fields: texts }, 422);
    await форма.send();
    await screen.findByText('Проверьте поля');
    expect(server.callsTo(форма.route)).toHaveLength(1);
    for (const [name, id] of Object.entries(форма.fields)) {
      const line = document.getElementById(описаниеПоля(id));
      expect(line, `the line under #${id}`).not.toBeNull();
      expect(within(line!).getByText(texts[name]!)).toBeInTheDocument();
      expect(screen.getAllByText(texts[name]!)).toHaveLength(1);
    }
  });
});
