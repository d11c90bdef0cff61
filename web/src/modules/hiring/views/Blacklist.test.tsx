// The blacklist registry: how an entry is named, the list's request and its two empty states, the
// region typed letter by letter, the card of a lifted entry and of one without personal data, and
// the three actions with their rights, refusals and bodies: adding (its phone taken from a
// candidate), lifting and erasing (which leaves the list without the entry and without the open
// row).
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { named, press, typeInto } from '@test/unit/presses';
import { address, newClient, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import {
  EraseDialog,
  ОСНОВАНИЕ_КОРОТКОЕ,
  ОСНОВАНИЕ_ОБЯЗАТЕЛЬНО,
  УЖЕ_УНИЧТОЖАЕТСЯ,
} from '../card/EraseDialog';
import { BlacklistDetail } from '../card/BlacklistCard';
import { entryTitle, hasPersonalData } from '../components/blacklist-entry';
import { hiringKeys } from '../queries';
import {
  LiftEntryPanel,
  НЕТ_ПРАВА as НЕТ_ПРАВА_СНЯТИЯ,
  ПРИЧИНА_КОРОТКАЯ,
  УЖЕ_СНЯТА,
} from '../panels/LiftEntryPanel';
import {
  NewEntryPanel,
  ИНОЕ_БЕЗ_ПОЯСНЕНИЯ,
  КАНДИДАТ_НЕ_ОТКРЫЛСЯ,
  НЕТ_ПРАВА,
  НУЖЕН_ПРИЗНАК,
  НУЖНА_ПРИЧИНА,
  НУЖНО_ОСНОВАНИЕ,
  ПУСТАЯ_ЗАПИСЬ,
  телоЗаписи,
} from '../panels/NewEntryPanel';
import { hiringServer, RECRUITER } from '../test-kit';
import { BlacklistList, queryFromRoute } from './BlacklistList';
import { blacklistEntryOut as entry } from '../test-records';

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('the name of an entry', () => {
  it.each([
    [
      'the name parts, trimmed',
      { last_name: ' Шилов ', first_name: 'Денис', middle_name: '  ' },
      'Шилов Денис',
      true,
    ],
    ['only a phone', { phone_normalized: '79120077001' }, '79120077001', true],
    ['only a passport', { passport_series: '4510' }, 'Имя в записи не указано', true],
    ['only a licence', { guard_license_no: 'УЧО 1' }, 'Имя в записи не указано', true],
    ['nothing but a region', { region: 'Пермский край', last_name: ' ' }, 'Без персональных данных', false],
  ])('%s', (_name, fields, title, personal) => {
    expect(entryTitle(fields)).toBe(title);
    expect(hasPersonalData(fields)).toBe(personal);
  });
});

describe('the list', () => {
  it('sends the state, the region and the search, and nothing else', () => {
    expect(queryFromRoute(parseSearch('?q=Шилов&f.status=lifted&f.region=Пермь&f.owner=u1'))).toEqual({
      q: 'Шилов',
      status: 'lifted',
      region: 'Пермь',
    });
  });

  it('says the narrowing emptied it, and drops the search, filters and row while keeping the panels', async () => {
    signIn(['hiring.blacklist.view'], RECRUITER);
    hiringServer({ 'GET /blacklist': () => list([]) });
    const search = '?q=Ив&f.region=Пермь&p=new-entry:new';
    renderAt(
      '/hiring/candidates',
      <BlacklistList route={{ view: 'blacklist', rowId: 'bl-1', search: parseSearch(search) }} />,
    );
    expect(await screen.findByText('Под этот отбор записей нет')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Снять отбор' })).toHaveAttribute(
      'href',
      '/hiring/blacklist?p=new-entry:new',
    );
  });

  it('offers the first entry and the messenger export when nothing narrows it', async () => {
    signIn(['hiring.blacklist.view'], RECRUITER);
    hiringServer({ 'GET /blacklist': () => list([]) });
    renderAt('/hiring/candidates', <BlacklistList route={{ view: 'blacklist', search: parseSearch('') }} />);
    expect(await screen.findByText('В чёрном списке пока никого нет')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Внести первую запись' })).toHaveAttribute(
      'href',
      '/hiring/blacklist?p=new-entry:new',
    );
    expect(screen.getByRole('link', { name: 'Принять выгрузку из мессенджера' })).toHaveAttribute(
      'href',
      '/hiring/drafts',
    );
  });

  it('offers «Внести в чёрный список» under the rows as a link to the new entry panel', async () => {
    signIn(['hiring.blacklist.view', 'hiring.blacklist.edit'], RECRUITER);
    hiringServer({ 'GET /blacklist': () => list([entry()]) });
    renderAt('/hiring/blacklist', <BlacklistList route={{ view: 'blacklist', search: parseSearch('') }} />);
    const link = await screen.findByRole('link', { name: 'Внести в чёрный список' });
    expect(link.tagName).toBe('A');
    expect(link).toHaveAttribute('href', '/hiring/blacklist?p=new-entry:new');
  });

  it('writes a region typed letter by letter into the address once, after the pause', async () => {
    signIn(['hiring.blacklist.view'], RECRUITER);
    hiringServer({ 'GET /blacklist': () => list([entry()], 6) });
    const { router } = renderAt(
      '/hiring/blacklist',
      <BlacklistList route={{ view: 'blacklist', search: parseSearch('') }} />,
    );
    expect(await screen.findByText('Кража · Пермский край · до 12.08.2029')).toBeInTheDocument();
    expect(screen.getByText(/^Показаны первые 1 из 6/)).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Отборы' }));
    vi.useFakeTimers();
    const changes: string[] = [];
    const stop = router.subscribe((s) => changes.push(s.location.search));
    for (const text of ['П', 'Пе', 'Пер', 'Пермь ']) typeInto('Регион', text);
    expect(changes).toEqual([]);
    await act(async () => vi.advanceTimersByTime(250));
    stop();
    expect(changes).toEqual([`?f.region=${encodeURIComponent('Пермь')}`]);
    expect(router.state.historyAction).toBe('REPLACE');
  });
});

describe('the card', () => {
  it('tells a lifted entry by its date and reason, offers no lift but keeps erasure', async () => {
    signIn(['hiring.blacklist.view'], RECRUITER);
    hiringServer({
      'GET /blacklist/:id': () =>
        entry({
          status: 'lifted',
          status_title: 'Снята',
          lifted_at: '2026-07-20T12:00:00',
          lifted_reason: 'Другой человек',
        }),
    });
    renderAt(
      '/hiring/candidates',
      <BlacklistDetail route={{ view: 'blacklist', rowId: 'bl-1', search: parseSearch('') }} />,
    );
    expect(
      await screen.findByText(/^Запись снята 20\.07\.2026\. Сверка её больше не находит/),
    ).toBeInTheDocument();
    expect(screen.getByText('Причина снятия: Другой человек')).toBeInTheDocument();
    expect(screen.queryByRole('link', { name: 'Снять запись' })).not.toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Уничтожить' })).toBeInTheDocument();
  });

  it('names an entry without personal data and offers one with data instead of an empty person block', async () => {
    signIn(['hiring.blacklist.view'], RECRUITER);
    hiringServer({
      'GET /blacklist/:id': () => entry({ last_name: null, first_name: null, phone_normalized: null }),
    });
    renderAt(
      '/hiring/candidates',
      <BlacklistDetail route={{ view: 'blacklist', rowId: 'bl-1', search: parseSearch('') }} />,
    );
    expect(await screen.findByRole('heading', { name: /Без персональных данных/ })).toBeInTheDocument();
    expect(screen.getByText(/^Персональных данных в записи нет/)).toBeInTheDocument();
    expect(screen.queryByText('Кто в записи')).not.toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Снять запись' })).toHaveAttribute(
      'href',
      '/hiring/blacklist/r/bl-1?p=entry-lift:bl-1',
    );
  });
});

describe('adding an entry', () => {
  it('refuses every missing part at once; a passport series alone identifies the person', () => {
    const none = телоЗаписи({ ...ПУСТАЯ_ЗАПИСЬ, reason: 'other', legal_basis: 'ок' });
    expect(none).toEqual({
      ошибки: { признак: НУЖЕН_ПРИЗНАК, reason_note: ИНОЕ_БЕЗ_ПОЯСНЕНИЯ, legal_basis: НУЖНО_ОСНОВАНИЕ },
    });
    expect(телоЗаписи({ ...ПУСТАЯ_ЗАПИСЬ, passport_series: '4510', legal_basis: 'Акт' })).toEqual({
      ошибки: { reason: НУЖНА_ПРИЧИНА },
    });
  });

  it('sends every text trimmed and an empty one as null, with one key for the form', async () => {
    signIn(['hiring.blacklist.edit'], RECRUITER);
    let calls = 0;
    const service = hiringServer({
      'POST /blacklist': () =>
        ++calls === 1 ? { status: 503, json: { code: 'down', message: 'Занято' } } : entry(),
    });
    const onClose = vi.fn();
    renderAt('/hiring/candidates', <NewEntryPanel candidateId="new" onClose={onClose} />);
    typeInto('Фамилия', '  Карпов ');
    typeInto('Серия паспорта', ' 4510 ');
    typeInto('Правовое основание', ' Приказ № 3 ');
    fireEvent.click(screen.getByRole('combobox', { name: named('Причина') }));
    fireEvent.click(await screen.findByRole('option', { name: 'Невыход' }));
    press('Внести в чёрный список');
    expect(await screen.findByText('Занято')).toBeInTheDocument();
    press('Внести в чёрный список');
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    const posts = service.callsTo('POST /blacklist');
    expect(posts[1]!.body).toStrictEqual({
      reason: 'absence',
      legal_basis: 'Приказ № 3',
      reason_note: null,
      last_name: 'Карпов',
      first_name: null,
      middle_name: null,
      birth_date: null,
      phone: null,
      passport_series: '4510',
      passport_number: null,
      guard_license_no: null,
      region: null,
      retention_until: null,
    });
    expect(posts[0]!.key).toBeTruthy();
    expect(posts[1]!.key).toBe(posts[0]!.key);
  });

  it('refuses without the right before anything else, and says so above the form', () => {
    signIn(['hiring.blacklist.view'], RECRUITER);
    const service = hiringServer({});
    renderAt('/hiring/candidates', <NewEntryPanel candidateId="new" onClose={() => undefined} />);
    expect(screen.getByText(/^Права вносить в чёрный список у вас нет/)).toBeInTheDocument();
    press('Внести в чёрный список');
    expect(screen.getByText(НЕТ_ПРАВА)).toBeInTheDocument();
    expect(screen.queryByText(НУЖЕН_ПРИЗНАК)).not.toBeInTheDocument();
    expect(service.calls).toHaveLength(0);
  });

  it('fills the form from the candidate once it has arrived, and works empty when it cannot be read', async () => {
    signIn(['hiring.blacklist.edit'], RECRUITER);
    hiringServer({
      'GET /candidates/:id': (s) =>
        s.path.endsWith('/c1')
          ? {
              id: 'c1',
              last_name: 'Шилов',
              first_name: 'Денис',
              phone_normalized: null,
              phone_raw: '8 912 007 70 01',
              region: 'Пермский край',
            }
          : { status: 404, json: { code: 'not_found', message: 'нет' } },
    });
    const { unmount } = renderAt(
      '/hiring/candidates',
      <NewEntryPanel candidateId="c1" onClose={() => undefined} />,
    );
    expect(await screen.findByDisplayValue('Шилов')).toBeInTheDocument();
    expect(screen.getByLabelText('Телефон')).toHaveValue('8 912 007 70 01');
    unmount();
    renderAt('/hiring/candidates', <NewEntryPanel candidateId="c2" onClose={() => undefined} />);
    expect(await screen.findByText(КАНДИДАТ_НЕ_ОТКРЫЛСЯ)).toBeInTheDocument();
    expect(screen.getByLabelText('Фамилия')).toHaveValue('');
  });
});

describe('the phone of an entry filled from a candidate', () => {
  it.each([
    ['the normalized phone when there is one', '79120077001', '8 912 007 70 01', '79120077001'],
    ['the phone as typed when the normalized one is empty', '', '8 912 007 70 01', '8 912 007 70 01'],
    ['the phone as typed when there is no normalized one', null, '8 912 007 70 01', '8 912 007 70 01'],
    ['nothing when neither is there', '', null, ''],
  ])('takes %s', async (_name, phone_normalized, phone_raw, shown) => {
    signIn(['hiring.blacklist.edit'], RECRUITER);
    hiringServer({
      'GET /candidates/:id': () => ({ id: 'c1', last_name: 'Шилов', phone_normalized, phone_raw }),
    });
    renderAt('/hiring/candidates', <NewEntryPanel candidateId="c1" onClose={() => undefined} />);
    await screen.findByDisplayValue('Шилов');
    expect(screen.getByLabelText('Телефон')).toHaveValue(shown);
  });
});

describe('lifting an entry', () => {
  it('is the administrator’s: without the right the press is refused in words', async () => {
    signIn(['hiring.blacklist.view', 'hiring.blacklist.edit'], RECRUITER);
    const service = hiringServer({ 'GET /blacklist/:id': () => entry() });
    renderAt('/hiring/candidates', <LiftEntryPanel entryId="bl-1" onClose={() => undefined} />);
    expect(await screen.findByText('Шилов Денис')).toBeInTheDocument();
    expect(screen.getByText(/^Права снимать записи чёрного списка у вас нет/)).toBeInTheDocument();
    press('Снять запись');
    expect(screen.getByText(НЕТ_ПРАВА_СНЯТИЯ)).toBeInTheDocument();
    expect(service.callsTo('POST /blacklist/:id/lift')).toHaveLength(0);
  });

  it('refuses an entry already lifted and a short reason, then sends the trimmed reason', async () => {
    signIn(['hiring.blacklist.manage'], RECRUITER);
    let lifted = true;
    const service = hiringServer({
      'GET /blacklist/:id': () => (lifted ? entry({ status: 'lifted', status_title: 'Снята' }) : entry()),
      'POST /blacklist/:id/lift': () => entry({ status: 'lifted' }),
    });
    const onClose = vi.fn();
    const { unmount } = renderAt('/hiring/candidates', <LiftEntryPanel entryId="bl-1" onClose={onClose} />);
    await screen.findByText('Снята');
    typeInto('Причина снятия', 'долг погашен');
    press('Снять запись');
    expect(screen.getByText(УЖЕ_СНЯТА)).toBeInTheDocument();
    unmount();
    lifted = false;
    renderAt('/hiring/candidates', <LiftEntryPanel entryId="bl-1" onClose={onClose} />);
    await screen.findByText('Действует');
    typeInto('Причина снятия', ' ок ');
    press('Снять запись');
    expect(screen.getByText(ПРИЧИНА_КОРОТКАЯ)).toBeInTheDocument();
    typeInto('Причина снятия', '  долг погашен ');
    press('Снять запись');
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(service.callsTo('POST /blacklist/:id/lift')[0]!.body).toEqual({ reason: 'долг погашен' });
  });
});

describe('erasing an entry', () => {
  it('explains who erases to a person without the right, with nothing to send', async () => {
    signIn(['hiring.blacklist.view', 'hiring.blacklist.edit'], RECRUITER);
    const service = hiringServer({});
    renderAt('/hiring/blacklist/r/bl-1', <EraseDialog entry={entry()} />);
    press('Уничтожить');
    expect(await screen.findByText('Уничтожить запись нельзя')).toBeInTheDocument();
    expect(screen.getByText(/снятие оставляет причину и историю на месте\.$/)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Понятно' })).toBeInTheDocument();
    expect(screen.queryByLabelText(named('Основание уничтожения'))).not.toBeInTheDocument();
    expect(service.calls).toHaveLength(0);
  });

  it('needs a basis, refuses a second press, and leaves for the list without the entry anywhere in the cache', async () => {
    signIn(['hiring.blacklist.manage'], RECRUITER);
    let release!: (v: unknown) => void;
    const service = hiringServer({ 'POST /blacklist/:id/erasure': () => new Promise((r) => (release = r)) });
    const client = newClient();
    client.setQueryData(hiringKeys.entry('bl-1'), entry());
    client.setQueryData(hiringKeys.blacklist({}), list([entry(), entry({ id: 'bl-2', last_name: 'Рябов' })]));
    renderAt('/hiring/blacklist/r/bl-1?q=Ш&p=entry-lift:bl-1', <EraseDialog entry={entry()} />, { client });
    press('Уничтожить');
    expect(
      await screen.findByText('Шилов Денис. Действие необратимо: обратной кнопки у стирания нет.'),
    ).toBeInTheDocument();
    const erase = () => fireEvent.click(screen.getAllByRole('button', { name: /^Уничтож/ }).at(-1)!);
    erase();
    expect(screen.getByText(ОСНОВАНИЕ_ОБЯЗАТЕЛЬНО)).toBeInTheDocument();
    typeInto('Основание уничтожения', 'да');
    erase();
    expect(screen.getByText(ОСНОВАНИЕ_КОРОТКОЕ)).toBeInTheDocument();
    typeInto('Основание уничтожения', '  заявление человека ');
    erase();
    await screen.findByRole('button', { name: 'Уничтожаем…' });
    press('Уничтожаем…');
    expect(screen.getByText(УЖЕ_УНИЧТОЖАЕТСЯ)).toBeInTheDocument();
    expect(service.callsTo('POST /blacklist/:id/erasure')).toHaveLength(1);
    expect(service.callsTo('POST /blacklist/:id/erasure')[0]!.body).toEqual({ reason: 'заявление человека' });
    await act(async () => release({ erased: true }));
    await waitFor(() => expect(address()).toBe('/hiring/blacklist?q=Ш&p=entry-lift:bl-1'));
    expect(client.getQueryState(hiringKeys.entry('bl-1'))).toBeUndefined();
    expect(JSON.stringify(client.getQueryData(hiringKeys.blacklist({})))).not.toContain('Шилов');
  });
});
