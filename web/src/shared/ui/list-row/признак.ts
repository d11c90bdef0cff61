// The attribute that marks a list row for the list keyboard: rows are found by it, so arrow keys
// walk rows and not every link of a column. Set by `ListRow` and by rows of the sections' own making.
export const ПРИЗНАК_СТРОКИ = 'data-строка-списка';
