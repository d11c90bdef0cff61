// The panel "Новый документ": a passport, tax numbers, a guard licence with its grade or a medical
// check entered once, with the full number, which the server keeps encrypted.
// Decisions:
// - One key per filled form, so a repeat or a retry after a lost answer stores one document; the
//   press outlives the panel (`people.document:<id>`).
// - Server field texts stand under their fields; the grade's only while its field is shown.
// - The number is required, since only its last four characters ever come back to check the paper
//   against; the hint says so before saving.
// - The grade belongs to a guard licence only and is not sent for another type.
// - Partly typed dates are refused in their field. Without the edit right the form fills in, a
//   warning stands, and the save explains.
import { useState } from 'react';
import { DOC_TYPES, type DocType } from '@/shared/api/endpoints/people';
import type { PanelContentProps } from '@/layout/panel-registry';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { DateField } from '@/shared/ui/date-field';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { ДАТА_НЕДОПИСАНА, датаНедописана } from '../components/дата-приёма';
import { DOC_TYPE_TITLES, GUARD_CATEGORIES, ПРАВО_ПРАВКИ } from '../dictionaries';
import { useAddDocumentMutation } from '../queries';
import { EmployeeLine } from './StatusPanel';

export const ТЕКСТЫ_ДОКУМЕНТА = {
  безПрава:
    'Права на правку карточек у вас нет: форму можно заполнить, но документ не сохранится. Право выдаёт администратор.',
  отказБезПрава:
    'Заводить документы может тот, у кого есть право на правку карточек. Попросите администратора выдать его.',
  ждём: 'Документ уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.',
  номер:
    'Введите номер: без него документ нельзя будет сверить — наружу система отдаёт только последние четыре знака.',
} as const;

export interface ПоляДокумента {
  doc_type: DocType;
  series: string;
  number: string;
  issued_by: string;
  issued_at: string;
  expires_at: string;
  /** "4", "5", "6" or NO_VALUE. */
  grade: string;
}

export const ПУСТОЙ_ДОКУМЕНТ: ПоляДокумента = {
  doc_type: 'passport',
  series: '',
  number: '',
  issued_by: '',
  issued_at: '',
  expires_at: '',
  grade: NO_VALUE,
};

/** The body's fields in the order of the form; the grade last, shown only for a licence. */
export const ПОЛЯ_ДОКУМЕНТА = [
  'doc_type',
  'series',
  'number',
  'issued_by',
  'issued_at',
  'expires_at',
  'guard_category',
] as const;

const илиNull = (v: string) => (v.trim() === '' ? null : v.trim());

export function телоДокумента(п: ПоляДокумента) {
  return {
    doc_type: п.doc_type,
    series: илиNull(п.series),
    number: п.number.trim(),
    issued_by: илиNull(п.issued_by),
    issued_at: п.issued_at || null,
    expires_at: п.expires_at || null,
    guard_category: п.doc_type === 'guard_license' && п.grade !== NO_VALUE ? Number(п.grade) : null,
  };
}

export function DocumentPanel({ id, onClose }: PanelContentProps) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const добавить = useAddDocumentMutation(id);
  const action = useOneAction(добавить, {
    pendingText: ТЕКСТЫ_ДОКУМЕНТА.ждём,
    remember: `people.document:${id}`,
  });
  const [поля, setПоля] = useState<ПоляДокумента>(ПУСТОЙ_ДОКУМЕНТ);
  const [набрано, setНабрано] = useState({ issued_at: '', expires_at: '' });
  const [ошибки, setОшибки] = useState<Partial<Record<'number' | 'issued_at' | 'expires_at', string>>>({});
  const сервер = (name: string) => fieldError(action.error, name);
  const задать =
    <K extends keyof ПоляДокумента>(key: K) =>
    (value: ПоляДокумента[K]) =>
      setПоля((п) => ({ ...п, [key]: value }));

  const отправить = () =>
    action.run(
      (key) => {
        const найдено: typeof ошибки = {};
        if (!поля.number.trim()) найдено.number = ТЕКСТЫ_ДОКУМЕНТА.номер;
        if (датаНедописана(поля.issued_at, набрано.issued_at)) найдено.issued_at = ДАТА_НЕДОПИСАНА;
        if (датаНедописана(поля.expires_at, набрано.expires_at)) найдено.expires_at = ДАТА_НЕДОПИСАНА;
        setОшибки(найдено);
        if (Object.keys(найдено).length > 0) return NOT_SENT;
        return { тело: телоДокумента(поля), ключПовтора: key };
      },
      { onSuccess: () => onClose() },
    );

  return (
    <div className="flex flex-col gap-4">
      <EmployeeLine id={id} />
      <PanelForm
        label="Новый документ"
        action={action}
        onSubmit={отправить}
        onCancel={onClose}
        noRight={
          можно ? null : { warning: ТЕКСТЫ_ДОКУМЕНТА.безПрава, refusal: ТЕКСТЫ_ДОКУМЕНТА.отказБезПрава }
        }
        fields={поля.doc_type === 'guard_license' ? ПОЛЯ_ДОКУМЕНТА : ПОЛЯ_ДОКУМЕНТА.slice(0, -1)}
        submitText="Добавить документ"
        busyText="Сохраняем документ…"
      >
        <SelectField
          id={`документ-тип-${id}`}
          label="Тип документа"
          required
          value={поля.doc_type}
          onChange={(v) => задать('doc_type')(v as DocType)}
          options={DOC_TYPES.map((t) => ({ value: t, label: DOC_TYPE_TITLES[t] }))}
          placeholder="Выберите тип"
          error={сервер('doc_type')}
        />
        <div className="flex flex-col gap-1">
          <div className="grid grid-cols-[2fr_3fr] gap-3">
            <TextField
              id={`документ-серия-${id}`}
              label="Серия"
              placeholder="4510"
              maxLength={16}
              autoComplete="off"
              value={поля.series}
              onChange={задать('series')}
              error={сервер('series')}
            />
            <TextField
              id={`документ-номер-${id}`}
              label="Номер"
              required
              placeholder="123456"
              maxLength={32}
              autoComplete="off"
              value={поля.number}
              onChange={(v) => {
                задать('number')(v);
                setОшибки((о) => ({ ...о, number: undefined }));
              }}
              error={ошибки.number ?? сервер('number')}
            />
          </div>
          <p className="text-paragraph-xs text-text-sub-600">
            Сверьте номер до сохранения: обратно система отдаёт только последние четыре знака, полный номер
            хранится зашифрованным.
          </p>
        </div>
        <TextField
          id={`документ-кем-${id}`}
          label="Кем выдан"
          placeholder="ГУ МВД России по г. Москве"
          value={поля.issued_by}
          onChange={задать('issued_by')}
          error={сервер('issued_by')}
        />
        <div className="grid grid-cols-2 gap-3 тесно:grid-cols-1">
          <DateField
            id={`документ-выдан-${id}`}
            label="Дата выдачи"
            value={поля.issued_at}
            onChange={(iso, текст) => {
              задать('issued_at')(iso);
              setНабрано((н) => ({ ...н, issued_at: текст }));
            }}
            error={ошибки.issued_at ?? сервер('issued_at')}
          />
          <DateField
            id={`документ-до-${id}`}
            label="Действует до"
            value={поля.expires_at}
            onChange={(iso, текст) => {
              задать('expires_at')(iso);
              setНабрано((н) => ({ ...н, expires_at: текст }));
            }}
            error={ошибки.expires_at ?? сервер('expires_at')}
            hint="По этой дате система предупредит, что документ вот-вот истечёт."
          />
        </div>
        {поля.doc_type === 'guard_license' && (
          <SelectField
            id={`документ-разряд-${id}`}
            label="Разряд охранника"
            value={поля.grade}
            onChange={задать('grade')}
            noneLabel="Разряд не указан"
            options={GUARD_CATEGORIES.map((g) => ({ value: g, label: `${g} разряд` }))}
            placeholder="Выберите разряд"
            error={сервер('guard_category')}
            hint="Разряд из удостоверения решает, на какие посты человека можно поставить."
          />
        )}
      </PanelForm>
    </div>
  );
}
