// The grid's own sentences: why a cell cannot be typed into when its column gave no reason, and
// the refusals of the clipboard and the cell menu.
// Decisions:
// - A blocked cell without a reason is a fault of the column catalogue, and its sentence says so
//   instead of pretending to explain.
// - A clipboard refusal names the shortcut only to someone who has a key to press; on a tablet it
//   says that access is the system's to give.
// - The read-only sentence names the state, not a prohibition, and no switch: each screen turns
//   editing on in its own way.
import type { CellBehaviour } from './types';

const ПО_УМОЛЧАНИЮ: Record<Exclude<CellBehaviour, 'input'>, string> = {
  computed: 'Это значение считается системой, вводить его не нужно.',
  linked: 'Значение берётся из другой карточки. Откройте её, чтобы поправить.',
  blocked:
    'Эту ячейку сейчас править нельзя, а причина к ней не подписана. Так быть не должно: сообщите об этом финансовому отделу, они передадут разработчикам.',
};

/** The sentence for a cell that is not `input` and carries no reason of its own. */
export function причинаПоУмолчанию(behaviour: Exclude<CellBehaviour, 'input'>): string {
  return ПО_УМОЛЧАНИЮ[behaviour];
}

export const ТОЛЬКО_ЧТЕНИЕ =
  'Ввод в эту таблицу сейчас не включён, поэтому вставлять и очищать нечем. Включите правку наверху экрана — и оба действия заработают.';

export const ПУСТОЙ_БУФЕР = 'В буфере обмена пусто: вставлять нечего. Скопируйте нужное и повторите.';

export const ПОДСКАЗКА_ЗАПОЛНЕНИЯ = 'Ctrl+D заполнит выделенное значением верхней ячейки';

/** A refused copy or paste through the system clipboard. */
export function отказБуфера(действие: 'скопировать' | 'вставить', клавиатура: boolean): string {
  const начало = `Не вышло ${действие}: система не дала программе доступ к буферу обмена.`;
  if (!клавиатура) return `${начало} Повторите попытку: доступ к буферу выдаёт система, а не программа.`;
  const клавиши = действие === 'скопировать' ? 'Ctrl+C' : 'Ctrl+V';
  return `${начало} То же самое делает ${клавиши} — нажмите его.`;
}

/** "Откуда это число" on a cell that is typed by hand. */
export function откудаВвод(заголовок: string): string {
  return `«${заголовок}» — это то, что вводят руками прямо здесь. Ниоткуда оно не считается, источника у него нет.`;
}
