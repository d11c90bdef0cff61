// The candidate panels: the new-candidate form (the duplicate check on blur, the order of its
// refusals, the body it sends, a repeat that opens the existing card, one card on a double press),
// the stage panel (never «Оформлен», a rejection needs its reason), notes and tags.
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '@test/unit/answers';
import type { Routes } from '@test/unit/fetch';
import { named, press, typeInto } from '@test/unit/presses';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { hiringServer, RECRUITER } from '../test-kit';
import { CandidateStatusPanel, ВЫБЕРИТЕ_ЭТАП, НУЖНА_ПРИЧИНА, ужеНаЭтапе } from './CandidateStatusPanel';
import {
  NewCandidatePanel,
  ДАТА_НЕ_ДОПИСАНА,
  НЕТ_ПРАВА,
  НУЖНА_ФАМИЛИЯ_ИЛИ_ТЕЛЕФОН,
  поискДубля,
  УЖЕ_СОЗДАЁТСЯ,
} from './NewCandidatePanel';
import { NotePanel, ПУСТАЯ } from './NotePanel';
import { TagsPanel, НИЧЕГО, разобратьМетки } from './TagsPanel';

afterEach(() => vi.unstubAllGlobals());

const EDIT = ['hiring.candidate.view', 'hiring.candidate.edit'];
/** A field's label, with the asterisk of a required one. */

describe('the duplicate check of a new candidate', () => {
  it.each([
    ['ten digits search by the phone as typed', 'Сидоров', '912 000 11 22', { phone: '912 000 11 22' }],
    ['a phone wins over a filled surname', 'Сидоров', '+7 (912) 000-11-22', { phone: '+7 (912) 000-11-22' }],
    ['nine digits fall back to the trimmed surname', '  Сидоров ', '912 000 11 2', { last_name: 'Сидоров' }],
    ['nine digits and no surname search nothing', ' ', '912 000 11 2', null],
  ])('%s', (_name, surname, phone, query) => {
    expect(поискДубля(surname, phone)).toEqual(query);
  });

  it('asks on blur only, never per keystroke, and shows the warning', async () => {
    signIn(EDIT, RECRUITER);
    const service = hiringServer({
      'GET /duplicates/search': () => ({
        found: true,
        hits: [
          { candidate_id: 'c0', display_name: 'Сидоров Пётр', status: 'new', matched_by: 'phone', score: 1 },
        ],
      }),
    });
    renderAt('/hiring/candidates', <NewCandidatePanel onClose={() => undefined} />);
    for (const prefix of ['8', '89', '8912', '8912000', '89120001122']) typeInto('Телефон', prefix);
    expect(service.calls).toHaveLength(0);
    fireEvent.blur(screen.getByLabelText('Телефон'));
    expect(await screen.findByText('Похоже, такой кандидат уже в воронке')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Сидоров Пётр' })).toHaveAttribute(
      'href',
      '/hiring/candidates/r/c0',
    );
    expect(screen.getByText(/совпал телефон, сейчас «Новый»/)).toBeInTheDocument();
    expect(service.calls.map((s) => s.query.get('phone'))).toEqual(['89120001122']);
    fireEvent.blur(screen.getByLabelText('Фамилия'));
    expect(service.calls).toHaveLength(1);
  });

  it('sends nothing on blur for nine digits and no surname', () => {
    signIn(EDIT, RECRUITER);
    const service = hiringServer({});
    renderAt('/hiring/candidates', <NewCandidatePanel onClose={() => undefined} />);
    typeInto('Телефон', '912000112');
    fireEvent.blur(screen.getByLabelText('Телефон'));
    fireEvent.blur(screen.getByLabelText('Фамилия'));
    expect(service.calls).toHaveLength(0);
  });
});

describe('creating a candidate', () => {
  const created: Routes = {
    'POST /candidates': () => ({ status: 201, json: { id: 'c9', duplicate_warning: { found: false } } }),
  };

  it('refuses without the right before anything else, and sends nothing', () => {
    signIn(['hiring.candidate.view'], RECRUITER);
    const service = hiringServer(created);
    renderAt('/hiring/candidates', <NewCandidatePanel onClose={() => undefined} />);
    expect(screen.getByText(/Права заводить кандидатов у вас нет/)).toBeInTheDocument();
    press('Завести кандидата');
    expect(screen.getByText(НЕТ_ПРАВА)).toBeInTheDocument();
    expect(screen.queryByText(НУЖНА_ФАМИЛИЯ_ИЛИ_ТЕЛЕФОН)).not.toBeInTheDocument();
    expect(service.calls).toHaveLength(0);
  });

  it('needs a surname or a phone, and a birth date typed whole', () => {
    signIn(EDIT, RECRUITER);
    const service = hiringServer(created);
    renderAt('/hiring/candidates', <NewCandidatePanel onClose={() => undefined} />);
    press('Завести кандидата');
    expect(screen.getByText(НУЖНА_ФАМИЛИЯ_ИЛИ_ТЕЛЕФОН)).toBeInTheDocument();
    typeInto('Телефон', '8 912 000 11 22');
    typeInto('Дата рождения', '12.03');
    press('Завести кандидата');
    expect(screen.queryByText(НУЖНА_ФАМИЛИЯ_ИЛИ_ТЕЛЕФОН)).not.toBeInTheDocument();
    expect(screen.getByText(ДАТА_НЕ_ДОПИСАНА)).toBeInTheDocument();
    expect(service.calls).toHaveLength(0);
  });

  it('sends exactly the eight fields, trimmed, with the form key, and opens the new card', async () => {
    signIn(EDIT, RECRUITER);
    const service = hiringServer(created);
    renderAt(
      '/hiring/candidates?f.status=new&p=new-candidate:new',
      <NewCandidatePanel onClose={() => undefined} />,
    );
    typeInto('Фамилия', '  Осипов ');
    typeInto('Телефон', ' 8 912 000 11 22 ');
    typeInto('Город', 'Пермь');
    typeInto('Дата рождения', '14.03.1991');
    typeInto('Удостоверение охранника', '   ');
    press('Завести кандидата');
    await waitFor(() => expect(address()).toBe('/hiring/candidates/r/c9'));
    const [post] = service.callsTo('POST /candidates');
    expect(post!.body).toStrictEqual({
      last_name: 'Осипов',
      first_name: null,
      middle_name: null,
      phone: '8 912 000 11 22',
      city: 'Пермь',
      region: null,
      guard_license_no: null,
      birth_date: '1991-03-14',
    });
    expect(post!.key).toBeTruthy();
  });

  it('opens the existing card when the service says it is a repeat', async () => {
    signIn(EDIT, RECRUITER);
    hiringServer({ 'POST /candidates': () => ({ id: 'c0', repeat: true }) });
    renderAt('/hiring/candidates?p=new-candidate:new', <NewCandidatePanel onClose={() => undefined} />);
    typeInto('Фамилия', 'Сидоров');
    press('Завести кандидата');
    await waitFor(() => expect(address()).toBe('/hiring/candidates/r/c0'));
  });

  it('refuses a second press while the first is pending, and repeats a failure with the same key', async () => {
    signIn(EDIT, RECRUITER);
    const held = deferred<{ status: number; json: unknown }>();
    let calls = 0;
    const service = hiringServer({
      'POST /candidates': () => (++calls === 1 ? held.promise : { id: 'c9' }),
    });
    renderAt('/hiring/candidates', <NewCandidatePanel onClose={() => undefined} />);
    typeInto('Фамилия', 'Осипов');
    press('Завести кандидата');
    expect(await screen.findByRole('button', { name: 'Создаём…' })).toBeInTheDocument();
    press('Создаём…');
    expect(screen.getByText(УЖЕ_СОЗДАЁТСЯ)).toBeInTheDocument();
    expect(service.callsTo('POST /candidates')).toHaveLength(1);
    await act(async () => held.resolve({ status: 503, json: { code: 'down', message: 'Сервер занят' } }));
    expect(await screen.findByText('Сервер занят')).toBeInTheDocument();
    press('Завести кандидата');
    await waitFor(() => expect(address()).toBe('/hiring/candidates/r/c9'));
    const keys = service.callsTo('POST /candidates').map((s) => s.key);
    expect(keys).toHaveLength(2);
    expect(keys[0]).toBe(keys[1]);
  });
});

describe('changing the stage', () => {
  const card = (status: string) => ({
    'GET /candidates/:id': () => ({ id: 'c1', display_name: 'Сидоров Пётр', status }),
  });
  const choose = async (label: string, option: string) => {
    fireEvent.click(screen.getByRole('combobox', { name: named(label) }));
    fireEvent.click(await screen.findByRole('option', { name: option }));
  };

  it('never offers «Оформлен» and names the current stage', async () => {
    signIn(EDIT, RECRUITER);
    hiringServer(card('new'));
    renderAt('/hiring/candidates', <CandidateStatusPanel candidateId="c1" onClose={() => undefined} />);
    expect(await screen.findByText('Сидоров Пётр · сейчас «Новый»')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('combobox', { name: named('Новый этап') }));
    const options = screen.getAllByRole('option').map((o) => o.textContent);
    expect(options).toHaveLength(7);
    expect(options).not.toContain('Оформлен');
  });

  it('refuses no stage and the stage the card already stands on', async () => {
    signIn(EDIT, RECRUITER);
    const service = hiringServer(card('approved'));
    renderAt('/hiring/candidates', <CandidateStatusPanel candidateId="c1" onClose={() => undefined} />);
    await screen.findByText(/сейчас «Согласован»/);
    press('Сменить этап');
    expect(screen.getByText(ВЫБЕРИТЕ_ЭТАП)).toBeInTheDocument();
    await choose('Новый этап', 'Согласован');
    press('Сменить этап');
    expect(screen.getByText(ужеНаЭтапе('approved'))).toBeInTheDocument();
    expect(service.callsTo('POST /candidates/:id/status')).toHaveLength(0);
  });

  it('needs a reason for a rejection, then sends the stage, the reason and the trimmed words', async () => {
    signIn(EDIT, RECRUITER);
    const onClose = vi.fn();
    const service = hiringServer({
      ...card('approved'),
      'POST /candidates/:id/status': () => ({ id: 'c1' }),
    });
    renderAt('/hiring/candidates', <CandidateStatusPanel candidateId="c1" onClose={onClose} />);
    await screen.findByText(/сейчас «Согласован»/);
    await choose('Новый этап', 'Не согласован');
    press('Сменить этап');
    expect(screen.getByText(НУЖНА_ПРИЧИНА)).toBeInTheDocument();
    expect(service.callsTo('POST /candidates/:id/status')).toHaveLength(0);
    await choose('Причина отказа', 'Не выходит на связь');
    typeInto('Пояснение', '  трижды не ответил ');
    press('Сменить этап');
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(service.callsTo('POST /candidates/:id/status')[0]!.body).toStrictEqual({
      status: 'rejected',
      reason: 'трижды не ответил',
      rejection_reason: 'unreachable',
    });
  });

  it('draws no line for a card that cannot be read', async () => {
    signIn(EDIT, RECRUITER);
    hiringServer({
      'GET /candidates/:id': () => ({ status: 404, json: { code: 'not_found', message: 'нет' } }),
    });
    const { container } = renderAt(
      '/hiring/candidates',
      <CandidateStatusPanel candidateId="c1" onClose={() => undefined} />,
    );
    await waitFor(() => expect(container.querySelector('.animate-pulse')).toBeNull());
    expect(screen.queryByText(/сейчас/)).not.toBeInTheDocument();
  });
});

describe('notes and tags', () => {
  it('refuses an empty note and sends a trimmed one', async () => {
    signIn(EDIT, RECRUITER);
    const onClose = vi.fn();
    const service = hiringServer({ 'POST /candidates/:id/notes': () => ({ id: 'n1' }) });
    renderAt('/hiring/candidates', <NotePanel candidateId="c1" onClose={onClose} />);
    typeInto('Заметка', '   ');
    press('Добавить заметку');
    expect(screen.getByText(ПУСТАЯ)).toBeInTheDocument();
    typeInto('Заметка', ' готов с 10 числа \n');
    press('Добавить заметку');
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(service.calls.map((s) => s.body)).toEqual([{ body: 'готов с 10 числа' }]);
  });

  it.each([
    [' a, ,b,a ', ['a', 'b']],
    [',,,', []],
    ['Пермь, звонить в понедельник', ['Пермь', 'звонить в понедельник']],
    ['a&b=c#', ['a&b=c#']],
  ])('splits «%s» into %j', (input, tags) => {
    expect(разобратьМетки(input)).toEqual(tags);
  });

  it('refuses commas only, sends the distinct tags, and links each tag encoded', async () => {
    signIn(EDIT, RECRUITER);
    const onClose = vi.fn();
    const service = hiringServer({
      'GET /candidates/:id': () => ({ id: 'c1', status: 'new', tags: ['a&b=c#'] }),
      'POST /candidates/:id/tags': () => ({ id: 'c1' }),
    });
    renderAt('/hiring/candidates', <TagsPanel candidateId="c1" onClose={onClose} />);
    expect(await screen.findByRole('link', { name: 'Показать всех с меткой «a&b=c#»' })).toHaveAttribute(
      'href',
      '/hiring/candidates?f.tag=a%26b%3Dc%23',
    );
    typeInto('Добавить метки', ',,,');
    press('Добавить');
    expect(screen.getByText(НИЧЕГО)).toBeInTheDocument();
    expect(service.callsTo('POST /candidates/:id/tags')).toHaveLength(0);
    typeInto('Добавить метки', ' a, ,b,a ');
    press('Добавить');
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(service.callsTo('POST /candidates/:id/tags')[0]!.body).toEqual({ tags: ['a', 'b'] });
  });
});
