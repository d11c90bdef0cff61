// The panel «Внесение в чёрный список»: an empty form (id `new`) or one filled from a candidate
// (id = candidate); a panel, since an entry can be lifted.
// Decisions:
// - Filled from a candidate, the form is drawn once the card arrived, so filling never overwrites
//   typing; every value stays editable; an unreadable card leaves it empty, saying why.
// - One key for the form's life (the action layer); from a candidate it carries the candidate's
//   identity, so a reopened panel tells its entry's fate.
// - The phone is the candidate's normalised one, else the board's, since a normalised "" left the
//   field blank beside a raw number.
// - The form refuses an entry with only a reason and basis, since it stops nobody at the check.
// - All refusals show at once; a partial date is refused, since a birth date is the check's second
//   strongest sign. Texts are trimmed, empty as null; the clarification is needed only for «Иное».
import { RiPhoneLine, RiUserLine } from '@remixicon/react';
import { useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { DateField } from '@/shared/ui/date-field';
import * as Hint from '@/shared/ui/hint';
import { Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextArea } from '@/shared/ui/text-area';
import { TextField } from '@/shared/ui/text-field';
import { BLACKLIST_REASONS, type BlacklistEntryIn, type BlacklistReason } from '../api/blacklist';
import type { CandidateOut } from '../api/candidates';
import { useNoRight } from '../components/gate';
import { непусто } from '../components/когда';
import { BLACKLIST_REASON_TITLES } from '../dictionaries';
import { useCandidateQuery, useCreateEntryMutation } from '../queries';
import { BLANK, PANEL_NEW_ENTRY } from '../route';

export const НЕТ_ПРАВА =
  'Вносить в чёрный список может рекрутёр или администратор. Попросите открыть это право — заполненная форма никуда не денется.';
export const УЖЕ_СОЗДАЁТСЯ = 'Запись уже создаётся, ждём ответ сервера. Второй раз не отправляем.';
export const НУЖЕН_ПРИЗНАК =
  'Заполните хотя бы одно: фамилию, телефон, паспорт или номер удостоверения. По записи без единого признака сверка никого не найдёт — человека пропустят как незнакомого.';
export const НУЖНА_ПРИЧИНА = 'Выберите причину: без неё непонятно, за что человек в списке.';
export const ИНОЕ_БЕЗ_ПОЯСНЕНИЯ =
  'Причина «иное» без пояснения не говорит ничего ни рекрутёру, ни проверяющему. Напишите, что именно произошло.';
export const НУЖНО_ОСНОВАНИЕ =
  'Правовое основание указывает заказчик, система его не придумывает: назовите документ или решение, на котором стоит запись.';
export const ДАТА_НЕ_ДОПИСАНА = 'Дата набрана не до конца — допишите её или сотрите.';
export const КАНДИДАТ_НЕ_ОТКРЫЛСЯ =
  'Карточку кандидата открыть не удалось, поэтому поля пустые. Форма работает: заполните данные руками.';

export interface ПоляЗаписи {
  last_name: string;
  first_name: string;
  middle_name: string;
  birth_date: string;
  phone: string;
  passport_series: string;
  passport_number: string;
  guard_license_no: string;
  region: string;
  reason: string;
  reason_note: string;
  legal_basis: string;
  retention_until: string;
}

export const ПУСТАЯ_ЗАПИСЬ: ПоляЗаписи = {
  last_name: '',
  first_name: '',
  middle_name: '',
  birth_date: '',
  phone: '',
  passport_series: '',
  passport_number: '',
  guard_license_no: '',
  region: '',
  reason: NO_VALUE,
  reason_note: '',
  legal_basis: '',
  retention_until: '',
};

/** The form filled from a candidate card. */
export function изКандидата(c: CandidateOut): ПоляЗаписи {
  return {
    ...ПУСТАЯ_ЗАПИСЬ,
    last_name: c.last_name ?? '',
    first_name: c.first_name ?? '',
    middle_name: c.middle_name ?? '',
    birth_date: c.birth_date ?? '',
    phone: непусто(c.phone_normalized) ? c.phone_normalized : (c.phone_raw ?? ''),
    region: c.region ?? '',
    guard_license_no: c.guard_license_no ?? '',
  };
}

export type ОшибкиЗаписи = Partial<
  Record<'признак' | 'reason' | 'reason_note' | 'legal_basis' | 'birth_date' | 'retention_until', string>
>;

const илиНичего = (v: string) => (v.trim() === '' ? null : v.trim());

function причинаИзВыбора(value: string): BlacklistReason | null {
  return (BLACKLIST_REASONS as readonly string[]).includes(value) ? (value as BlacklistReason) : null;
}

/** The body of the entry, or every refusal of the form at once. */
export function телоЗаписи(
  п: ПоляЗаписи,
  набрано: { birth_date: string; retention_until: string } = { birth_date: '', retention_until: '' },
): { тело: BlacklistEntryIn } | { ошибки: ОшибкиЗаписи } {
  const ошибки: ОшибкиЗаписи = {};
  const паспорт = `${п.passport_series.trim()}${п.passport_number.trim()}`;
  if ([п.last_name, п.phone, паспорт, п.guard_license_no].every((v) => v.trim() === ''))
    ошибки.признак = НУЖЕН_ПРИЗНАК;
  const reason = причинаИзВыбора(п.reason);
  if (!reason) ошибки.reason = НУЖНА_ПРИЧИНА;
  if (reason === 'other' && п.reason_note.trim() === '') ошибки.reason_note = ИНОЕ_БЕЗ_ПОЯСНЕНИЯ;
  if (п.legal_basis.trim().length < 3) ошибки.legal_basis = НУЖНО_ОСНОВАНИЕ;
  if (п.birth_date === '' && набрано.birth_date.trim() !== '') ошибки.birth_date = ДАТА_НЕ_ДОПИСАНА;
  if (п.retention_until === '' && набрано.retention_until.trim() !== '')
    ошибки.retention_until = ДАТА_НЕ_ДОПИСАНА;
  if (Object.keys(ошибки).length > 0 || !reason) return { ошибки };
  return {
    тело: {
      reason,
      legal_basis: п.legal_basis.trim(),
      reason_note: илиНичего(п.reason_note),
      last_name: илиНичего(п.last_name),
      first_name: илиНичего(п.first_name),
      middle_name: илиНичего(п.middle_name),
      birth_date: илиНичего(п.birth_date),
      phone: илиНичего(п.phone),
      passport_series: илиНичего(п.passport_series),
      passport_number: илиНичего(п.passport_number),
      guard_license_no: илиНичего(п.guard_license_no),
      region: илиНичего(п.region),
      retention_until: илиНичего(п.retention_until),
    },
  };
}

const ПРИЧИНЫ = BLACKLIST_REASONS.map((r) => ({ value: r, label: BLACKLIST_REASON_TITLES[r] }));

/** The body's fields the form shows the server's texts under (the reason's words under the reason). */
const ПОЛЯ = [
  'last_name',
  'first_name',
  'middle_name',
  'birth_date',
  'phone',
  'passport_series',
  'passport_number',
  'guard_license_no',
  'region',
  'reason',
  'reason_note',
  'legal_basis',
  'retention_until',
] as const;

function EntryForm({
  начальные,
  кандидатНеОткрылся,
  candidateId,
  onClose,
}: {
  начальные: ПоляЗаписи;
  кандидатНеОткрылся: boolean;
  /** The candidate the form was filled from; none for an empty form. */
  candidateId?: string;
  onClose: () => void;
}) {
  const нетПрава = useNoRight('hiring.blacklist.edit', {
    что: 'вносить в чёрный список',
    кто: 'Это делают рекрутёр и администратор системы.',
    отказ: НЕТ_ПРАВА,
  });
  const создание = useOneAction(useCreateEntryMutation(), {
    pendingText: УЖЕ_СОЗДАЁТСЯ,
    remember: candidateId ? `${PANEL_NEW_ENTRY}:${candidateId}` : null,
  });
  const сервер = (имя: (typeof ПОЛЯ)[number]) => fieldError(создание.error, имя);
  const [п, setП] = useState<ПоляЗаписи>(начальные);
  const [набрано, setНабрано] = useState({ birth_date: '', retention_until: '' });
  const [ошибки, setОшибки] = useState<ОшибкиЗаписи>({});
  const поле = (имя: keyof ПоляЗаписи) => (value: string) => setП((x) => ({ ...x, [имя]: value }));
  const дата = (имя: 'birth_date' | 'retention_until') => (iso: string, typed: string) => {
    setП((x) => ({ ...x, [имя]: iso }));
    setНабрано((x) => ({ ...x, [имя]: typed }));
  };

  const отправить = () =>
    создание.run(
      (key) => {
        const готово = телоЗаписи(п, набрано);
        setОшибки('ошибки' in готово ? готово.ошибки : {});
        return 'ошибки' in готово ? NOT_SENT : { body: готово.тело, key };
      },
      { onSuccess: onClose },
    );

  return (
    <PanelForm
      label="Внесение в чёрный список"
      action={создание}
      noRight={нетПрава}
      fields={ПОЛЯ}
      submitText="Внести в чёрный список"
      busyText="Вносим…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      {кандидатНеОткрылся && (
        <Hint.Root hasError role="alert">
          {КАНДИДАТ_НЕ_ОТКРЫЛСЯ}
        </Hint.Root>
      )}
      <TextField
        id="entry-last-name"
        label="Фамилия"
        icon={RiUserLine}
        placeholder="Ветлугин"
        value={п.last_name}
        onChange={поле('last_name')}
        error={сервер('last_name')}
      />
      <TextField
        id="entry-first-name"
        label="Имя"
        placeholder="Олег"
        value={п.first_name}
        onChange={поле('first_name')}
        error={сервер('first_name')}
      />
      <TextField
        id="entry-middle-name"
        label="Отчество"
        placeholder="Семёнович"
        value={п.middle_name}
        onChange={поле('middle_name')}
        error={сервер('middle_name')}
      />
      <DateField
        id="entry-birth-date"
        label="Дата рождения"
        value={п.birth_date}
        onChange={дата('birth_date')}
        error={ошибки.birth_date ?? сервер('birth_date')}
        hint="Вместе с фамилией это второй по силе признак сверки: без неё однофамильцы дают только «возможное совпадение»."
      />
      <TextField
        id="entry-phone"
        label="Телефон"
        icon={RiPhoneLine}
        type="tel"
        inputMode="tel"
        autoComplete="off"
        placeholder="+7 900 000-00-00"
        value={п.phone}
        onChange={поле('phone')}
        error={сервер('phone')}
        hint="Самый сильный признак: по совпадению телефона сверка даёт точное совпадение. Пишите как удобно, номер приведётся к единому виду."
      />
      <div className="grid grid-cols-2 gap-3">
        <TextField
          id="entry-passport-series"
          label="Серия паспорта"
          inputMode="numeric"
          autoComplete="off"
          maxLength={16}
          placeholder="0000"
          value={п.passport_series}
          onChange={поле('passport_series')}
          error={сервер('passport_series')}
        />
        <TextField
          id="entry-passport-number"
          label="Номер паспорта"
          inputMode="numeric"
          autoComplete="off"
          maxLength={32}
          placeholder="000000"
          value={п.passport_number}
          onChange={поле('passport_number')}
          error={сервер('passport_number')}
        />
      </div>
      <TextField
        id="entry-license"
        label="Удостоверение частного охранника"
        placeholder="№ 000000"
        value={п.guard_license_no}
        onChange={поле('guard_license_no')}
        error={сервер('guard_license_no')}
      />
      <TextField
        id="entry-region"
        label="Регион"
        placeholder="Ханты-Мансийский АО"
        value={п.region}
        onChange={поле('region')}
        error={ошибки.признак ?? сервер('region')}
        hint="Список общий по всей группе юрлиц: регион не прячет запись от других регионов, а помогает отличить однофамильцев."
      />
      <SelectField
        id="entry-reason"
        label="Причина"
        required
        value={п.reason}
        onChange={поле('reason')}
        options={ПРИЧИНЫ}
        placeholder="Выберите причину"
        error={ошибки.reason ?? сервер('reason')}
      />
      <TextArea
        id="entry-reason-note"
        label="Уточнение причины"
        required={п.reason === 'other'}
        rows={2}
        value={п.reason_note}
        onChange={поле('reason_note')}
        placeholder="Что именно произошло, коротко"
        error={ошибки.reason_note ?? сервер('reason_note')}
        hint={
          п.reason === 'other'
            ? 'При причине «иное» обязательно: иначе в записи не останется ни одного слова о том, что случилось.'
            : 'Останется в карточке записи рядом с причиной.'
        }
      />
      <TextArea
        id="entry-legal-basis"
        label="Правовое основание"
        required
        rows={2}
        value={п.legal_basis}
        onChange={поле('legal_basis')}
        placeholder="Например: акт от 12.08.2026, объяснительная, приказ № 14"
        error={ошибки.legal_basis ?? сервер('legal_basis')}
        hint="Указывает заказчик: система оснований не придумывает."
      />
      <DateField
        id="entry-retention"
        label="Срок хранения"
        value={п.retention_until}
        onChange={дата('retention_until')}
        error={ошибки.retention_until ?? сервер('retention_until')}
        hint="Можно не заполнять: срок встанет сам, три года от сегодняшнего дня. После этой даты запись уничтожается."
      />
    </PanelForm>
  );
}

function FromCandidate({ candidateId, onClose }: { candidateId: string; onClose: () => void }) {
  const кандидат = useCandidateQuery(candidateId);
  if (кандидат.data)
    return (
      <EntryForm
        начальные={изКандидата(кандидат.data)}
        кандидатНеОткрылся={false}
        candidateId={candidateId}
        onClose={onClose}
      />
    );
  if (кандидат.isError)
    return (
      <EntryForm начальные={ПУСТАЯ_ЗАПИСЬ} кандидатНеОткрылся candidateId={candidateId} onClose={onClose} />
    );
  return (
    <div className="flex flex-col gap-4" aria-busy="true">
      <Skeleton className="h-4 w-2/3" />
      <Skeleton className="h-9 w-full" />
      <Skeleton className="h-9 w-full" />
      <Skeleton className="h-9 w-full" />
    </div>
  );
}

export function NewEntryPanel({ candidateId, onClose }: { candidateId: string; onClose: () => void }) {
  if (candidateId === BLANK)
    return <EntryForm начальные={ПУСТАЯ_ЗАПИСЬ} кандидатНеОткрылся={false} onClose={onClose} />;
  return <FromCandidate candidateId={candidateId} onClose={onClose} />;
}
