// The word forms of the sites section, one place for each (one, few, many), joined to numbers by
// `countLabel`.
import type { PluralForms } from '@/shared/text/plural';

export const ОБЪЕКТЫ: PluralForms = ['объект', 'объекта', 'объектов'];
export const ЗАКАЗЧИКИ: PluralForms = ['заказчик', 'заказчика', 'заказчиков'];
export const ПОСТЫ: PluralForms = ['пост', 'поста', 'постов'];
export const ОХРАННИКИ: PluralForms = ['охранник', 'охранника', 'охранников'];
/** People missing, after «не хватает» or «на … больше». */
export const НЕ_ХВАТАЕТ_ЛЮДЕЙ: PluralForms = ['человека', 'человек', 'человек'];
/** People counted. */
export const ЛЮДИ: PluralForms = ['человек', 'человека', 'человек'];
/** Sites where people are missing, after «на». */
export const НА_ОБЪЕКТАХ: PluralForms = ['объекте', 'объектах', 'объектах'];
export const ДНИ: PluralForms = ['день', 'дня', 'дней'];
/** Sites after «применяется к». */
export const К_ОБЪЕКТАМ: PluralForms = ['объекту', 'объектам', 'объектам'];
export const К_ТИПАМ: PluralForms = ['типу объектов', 'типам объектов', 'типам объектов'];
export const КОЛОНКИ: PluralForms = ['колонка', 'колонки', 'колонок'];
