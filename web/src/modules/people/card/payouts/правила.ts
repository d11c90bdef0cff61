// The rules of the requisites tab and panel that need no screen: the method titles, where the
// money goes in words, the payout mark lines, and the checks and body of a new application.
// Decisions:
// - A full card number never appears on screen: the answers carry only its last four digits, and
//   "куда переводить" shows those behind four middle dots, like a phone's or an account's last four.
// - A card number is sent without any whitespace; fewer than twelve characters are refused.
// - The official blank's bank fields are sent only while the switch is on: switching the blank off
//   never carries accounts typed earlier; every empty optional field goes as null.
// - A reversal's amount is shown with the sign it came with; no sign is ever added.
// - The answers these lines are built from are read as they came: a field in another form (a
//   number for a phone, an object for a basis) throws, so the line shows the marker in place,
//   and text from the server comes isolated for direction.
import { isolate } from '@/shared/text/isolate';
import type { ApplicationIn, ApplicationOut, FactOut, PayoutMethod } from '@/shared/api/endpoints/payouts';

export const СПОСОБЫ: readonly { code: PayoutMethod; title: string }[] = [
  { code: 'card', title: 'На карту' },
  { code: 'sbp', title: 'По номеру телефона' },
];

/** A text field of an answer: the text, null when not filled; anything else throws. */
function текстОтвета(значение: unknown, поле: string): string | null {
  if (значение === null || значение === undefined || значение === '') return null;
  if (typeof значение !== 'string') throw new Error(`поле ${поле} пришло не текстом`);
  return значение;
}

/** The title of a method; an unknown code is shown as it came, isolated; no code throws. */
export function названиеСпособа(code: unknown): string {
  const код = текстОтвета(code, 'method');
  if (код === null) throw new Error('способ выплаты не указан');
  return СПОСОБЫ.find((с) => с.code === код)?.title ?? isolate(код);
}

const ТОЧКИ = '\u00b7\u00b7\u00b7\u00b7';

/** "карта ···· 4417", "телефон ···· 1122", "счёт ···· 0001" or "—". */
export function кудаПереводить(
  з: Pick<ApplicationOut, 'card_last4' | 'phone' | 'settlement_account'>,
): string {
  const карта = текстОтвета(з.card_last4, 'card_last4');
  if (карта) return `карта ${ТОЧКИ} ${isolate(карта.slice(-4))}`;
  const телефон = текстОтвета(з.phone, 'phone');
  if (телефон) return `телефон ${ТОЧКИ} ${isolate(телефон.slice(-4))}`;
  const счёт = текстОтвета(з.settlement_account, 'settlement_account');
  if (счёт) return `счёт ${ТОЧКИ} ${isolate(счёт.slice(-4))}`;
  return '—';
}

export const ТЕКСТЫ_ЗАЯВЛЕНИЯ = {
  безПрава: 'Заводить реквизиты может администратор или финансовый отдел. Право выдаёт администратор.',
  ждём: 'Заявление уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.',
  карта: 'Введите номер карты целиком: по нему делается перевод.',
  телефон: 'Введите номер телефона: по нему делается перевод.',
  бик: 'В официальном бланке БИК обязателен: без него банковские реквизиты неполные, и бухгалтерия заказчика такое заявление не примет.',
  скан: 'Скан заявления не загрузился. Заявление не сохранили: попробуйте выбрать файл ещё раз или сохраните без скана.',
} as const;

export interface ПоляЗаявления {
  способ: PayoutMethod;
  банк: string;
  карта: string;
  телефон: string;
  получатель: string;
  дата: string;
  официальный: boolean;
  бик: string;
  корСчёт: string;
  счёт: string;
}

export const ПУСТОЕ_ЗАЯВЛЕНИЕ: ПоляЗаявления = {
  способ: 'card',
  банк: '',
  карта: '',
  телефон: '',
  получатель: '',
  дата: '',
  официальный: false,
  бик: '',
  корСчёт: '',
  счёт: '',
};

export type РазборЗаявления =
  | { ok: true; тело: Omit<ApplicationIn, 'doc_file_id'> }
  | { ok: false; поле?: 'карта' | 'телефон'; ошибка?: string; замечание?: string };

const илиNull = (текст: string) => (текст.trim() === '' ? null : текст.trim());

/** The field checks in their order, or the body without the scan. */
export function разобратьЗаявление(поля: ПоляЗаявления, employeeId: string): РазборЗаявления {
  const номер = поля.карта.replace(/\s+/g, '');
  if (поля.способ === 'card' && номер.length < 12)
    return { ok: false, поле: 'карта', ошибка: ТЕКСТЫ_ЗАЯВЛЕНИЯ.карта };
  if (поля.способ === 'sbp' && поля.телефон.trim() === '')
    return { ok: false, поле: 'телефон', ошибка: ТЕКСТЫ_ЗАЯВЛЕНИЯ.телефон };
  if (поля.официальный && поля.бик.trim() === '') return { ok: false, замечание: ТЕКСТЫ_ЗАЯВЛЕНИЯ.бик };
  const оф = (текст: string) => (поля.официальный ? илиNull(текст) : null);
  return {
    ok: true,
    тело: {
      employee_id: employeeId,
      method: поля.способ,
      bank_name: илиNull(поля.банк),
      card_number: поля.способ === 'card' ? номер : null,
      phone: поля.способ === 'sbp' ? поля.телефон.trim() : null,
      recipient_name: илиNull(поля.получатель),
      application_date: поля.дата === '' ? null : поля.дата,
      bik: оф(поля.бик),
      corr_account: оф(поля.корСчёт),
      settlement_account: оф(поля.счёт),
    },
  };
}

/** The first line of a payout mark: the date, the method, the last four. */
export function строкаВыплаты(факт: Pick<FactOut, 'method_used' | 'last4'>, дата: string): string {
  let строка = дата;
  if (текстОтвета(факт.method_used, 'method_used')) строка += `, ${названиеСпособа(факт.method_used)}`;
  const last4 = текстОтвета(факт.last4, 'last4');
  if (last4) строка += ` · ${isolate(last4)}`;
  return строка;
}

/** The second line of a reversal, or null for an ordinary mark. */
export function строкаСторно(факт: Pick<FactOut, 'reversal_of_id' | 'reversal_basis'>): string | null {
  if (!факт.reversal_of_id) return null;
  const основание = текстОтвета(факт.reversal_basis, 'reversal_basis');
  return основание ? `Сторно: ${isolate(основание)}` : 'Сторно';
}
