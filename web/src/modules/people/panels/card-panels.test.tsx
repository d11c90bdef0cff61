// The card's panels "Смена статуса" and "Новый документ": what stops a save and says why, one request
// for a double press, the body that goes out, and the form's one key; a status change repeated after
// a lost answer carries the same key, and a panel closed while its change travels says, reopened,
// that the press is on its way and then what became of it.
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as people from '@/shared/api/endpoints/people';
import { ApiError } from '@/shared/errors/api-error';
import { EARLIER_TEXT } from '@/shared/forms';
import { choose, named, press } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { DocumentPanel, ТЕКСТЫ_ДОКУМЕНТА } from './DocumentPanel';
import { StatusPanel, ТЕКСТЫ_СТАТУСА, тотЖеСтатус } from './StatusPanel';

vi.mock('@/shared/api/endpoints/people', async (original) => ({
  ...(await original<typeof people>()),
  getEmployee: vi.fn(),
  changeEmployeeStatus: vi.fn(),
  addDocument: vi.fn(),
}));

const EDIT = ['core.employee.view', 'core.employee.edit'];
const card = (status: people.EmployeeStatus) =>
  ({ id: 'emp-9', display_name: 'Петров Иван', status }) as people.EmployeeOut;

beforeEach(() => {
  signIn(EDIT);
  vi.mocked(people.getEmployee).mockReset().mockResolvedValue(card('fired'));
  vi.mocked(people.changeEmployeeStatus).mockReset();
  vi.mocked(people.addDocument).mockReset();
});

describe('the status panel', () => {
  it('offers every state but firing, refuses none and the current one, and brings a fired person back', async () => {
    const closed = vi.fn();
    vi.mocked(people.changeEmployeeStatus).mockResolvedValue(card('reserve'));
    renderAt('/people/employees/r/emp-9?p=emp-status:emp-9', <StatusPanel id="emp-9" onClose={closed} />);
    expect(
      await screen.findByText(
        (_, el) => el?.tagName === 'P' && el.textContent === 'Петров Иван · сейчас «Уволен»',
      ),
    ).toBeInTheDocument();
    press('Сменить статус');
    expect(screen.getByText(ТЕКСТЫ_СТАТУСА.невыбран)).toBeInTheDocument();
    fireEvent.click(screen.getByRole('combobox', { name: named('Новый статус') }));
    expect((await screen.findAllByRole('option')).map((o) => o.textContent)).toEqual([
      'На вахте',
      'Межвахтовый отдых',
      'Резерв',
      'Отпуск',
      'Больничный',
    ]);
    fireEvent.click(screen.getByRole('option', { name: 'Резерв' }));
    fireEvent.change(screen.getByLabelText('Основание'), { target: { value: '  Вернулся  ' } });
    press('Сменить статус');
    await waitFor(() => expect(closed).toHaveBeenCalled());
    expect(people.changeEmployeeStatus).toHaveBeenCalledWith(
      'emp-9',
      { status: 'reserve', basis: 'Вернулся' },
      expect.any(String),
    );
  });

  it('refuses the state the person stands in and a second press while pending, sending once', async () => {
    vi.mocked(people.getEmployee).mockResolvedValue(card('on_shift'));
    let done!: (v: people.EmployeeOut) => void;
    vi.mocked(people.changeEmployeeStatus).mockReturnValueOnce(new Promise((resolve) => (done = resolve)));
    renderAt('/people/employees/r/emp-9', <StatusPanel id="emp-9" onClose={() => undefined} />);
    await screen.findByText(/сейчас «На вахте»/);
    await choose('Новый статус', 'На вахте');
    press('Сменить статус');
    expect(screen.getByText(тотЖеСтатус('На вахте'))).toBeInTheDocument();
    expect(people.changeEmployeeStatus).not.toHaveBeenCalled();

    await choose('Новый статус', 'Отпуск');
    const save = screen.getByRole('button', { name: 'Сменить статус' });
    fireEvent.click(save);
    fireEvent.click(save);
    expect(await screen.findByText(ТЕКСТЫ_СТАТУСА.ждём)).toBeInTheDocument();
    expect(people.changeEmployeeStatus).toHaveBeenCalledTimes(1);
    expect(people.changeEmployeeStatus).toHaveBeenCalledWith(
      'emp-9',
      { status: 'leave', basis: null },
      expect.any(String),
    );
    await act(async () => done(card('leave')));
  });

  it("sends the form's key, and the same key again after a lost answer", async () => {
    vi.mocked(people.changeEmployeeStatus)
      .mockRejectedValueOnce(new ApiError({ code: 'network_error', message: 'Нет связи с сервером' }, 0))
      .mockResolvedValueOnce(card('reserve'));
    const closed = vi.fn();
    renderAt('/people/employees/r/emp-9', <StatusPanel id="emp-9" onClose={closed} />);
    await screen.findByText(/сейчас «Уволен»/);
    await choose('Новый статус', 'Резерв');
    press('Сменить статус');
    await waitFor(() => expect(people.changeEmployeeStatus).toHaveBeenCalledTimes(1));
    await screen.findByRole('button', { name: 'Сменить статус' });
    press('Сменить статус');
    await waitFor(() => expect(closed).toHaveBeenCalled());
    const [first, second] = vi.mocked(people.changeEmployeeStatus).mock.calls;
    expect(first![2]).toEqual(expect.any(String));
    expect(second![2]).toBe(first![2]);
  });

  it('closed while the change travels, reopened says the press is on its way, sends nothing, then says it went through', async () => {
    let done!: (v: people.EmployeeOut) => void;
    vi.mocked(people.changeEmployeeStatus).mockReturnValueOnce(new Promise((resolve) => (done = resolve)));
    const first = renderAt('/people/employees/r/emp-9', <StatusPanel id="emp-9" onClose={() => undefined} />);
    await screen.findByText(/сейчас «Уволен»/);
    await choose('Новый статус', 'Резерв');
    press('Сменить статус');
    await waitFor(() => expect(people.changeEmployeeStatus).toHaveBeenCalledTimes(1));
    first.unmount();

    renderAt('/people/employees/r/emp-9', <StatusPanel id="emp-9" onClose={() => undefined} />, {
      keepPresses: true,
    });
    expect(await screen.findByText(EARLIER_TEXT.pending)).toBeInTheDocument();
    await choose('Новый статус', 'Резерв');
    press('Меняем статус…');
    expect(people.changeEmployeeStatus).toHaveBeenCalledTimes(1);
    await act(async () => done(card('reserve')));
    expect(await screen.findByText(EARLIER_TEXT.done)).toBeInTheDocument();
    expect(people.changeEmployeeStatus).toHaveBeenCalledTimes(1);
  });

  it('explains instead of sending without the edit right', async () => {
    signIn(['core.employee.view']);
    renderAt('/people/employees/r/emp-9', <StatusPanel id="emp-9" onClose={() => undefined} />);
    expect(screen.getByText(ТЕКСТЫ_СТАТУСА.безПрава)).toBeInTheDocument();
    press('Сменить статус');
    expect(screen.getByText(ТЕКСТЫ_СТАТУСА.отказБезПрава)).toBeInTheDocument();
    expect(people.changeEmployeeStatus).not.toHaveBeenCalled();
  });
});

describe('the document panel', () => {
  it('requires the number and sends no grade once the type is switched away from the licence', async () => {
    const closed = vi.fn();
    vi.mocked(people.addDocument).mockResolvedValue({} as people.DocumentOut);
    renderAt('/people/employees/r/emp-9', <DocumentPanel id="emp-9" onClose={closed} />);
    await choose('Тип документа', 'Удостоверение охранника');
    await choose('Разряд охранника', '6 разряд');
    press('Добавить документ');
    expect(screen.getByText(ТЕКСТЫ_ДОКУМЕНТА.номер)).toBeInTheDocument();
    await choose('Тип документа', 'Паспорт');
    expect(screen.queryByRole('combobox', { name: named('Разряд охранника') })).toBeNull();
    fireEvent.change(screen.getByLabelText(named('Номер')), { target: { value: ' 123456 ' } });
    fireEvent.change(screen.getByLabelText('Серия'), { target: { value: '4510' } });
    fireEvent.change(screen.getByLabelText('Дата выдачи'), { target: { value: '12.08.2019' } });
    press('Добавить документ');
    await waitFor(() => expect(closed).toHaveBeenCalled());
    expect(vi.mocked(people.addDocument).mock.calls[0]!.slice(0, 2)).toEqual([
      'emp-9',
      {
        doc_type: 'passport',
        series: '4510',
        number: '123456',
        issued_by: null,
        issued_at: '2019-08-12',
        expires_at: null,
        guard_category: null,
      },
    ]);
  });

  it('sends a licence grade, refuses a half-typed date, and keeps one key across a double press', async () => {
    let done!: (v: people.DocumentOut) => void;
    vi.mocked(people.addDocument).mockReturnValueOnce(new Promise((resolve) => (done = resolve)));
    renderAt('/people/employees/r/emp-9', <DocumentPanel id="emp-9" onClose={() => undefined} />);
    await choose('Тип документа', 'Удостоверение охранника');
    await choose('Разряд охранника', '5 разряд');
    fireEvent.change(screen.getByLabelText(named('Номер')), { target: { value: 'ОХ 998877' } });
    fireEvent.change(screen.getByLabelText('Действует до'), { target: { value: '01.09.20' } });
    press('Добавить документ');
    expect(screen.getByText(/Дата набрана не целиком/)).toBeInTheDocument();
    expect(people.addDocument).not.toHaveBeenCalled();

    fireEvent.change(screen.getByLabelText('Действует до'), { target: { value: '01.09.2030' } });
    const save = screen.getByRole('button', { name: 'Добавить документ' });
    fireEvent.click(save);
    fireEvent.click(save);
    expect(await screen.findByText(ТЕКСТЫ_ДОКУМЕНТА.ждём)).toBeInTheDocument();
    expect(people.addDocument).toHaveBeenCalledTimes(1);
    const [, body, key] = vi.mocked(people.addDocument).mock.calls[0]!;
    expect(body).toMatchObject({ doc_type: 'guard_license', guard_category: 5, expires_at: '2030-09-01' });
    expect(key).toEqual(expect.any(String));
    await act(async () => done({} as people.DocumentOut));
  });
});
