// Text typed in the English layout read as the Russian letters on the same keys: Ctrl+K is pressed
// without looking, often in the layout the person used a second ago ("dtl" for "вед").
// Decision: only the keys of the standard Russian layout's letters are mapped, row by row from the
// top; digits, spaces and everything else stay as typed. A text in which nothing moved comes back
// exactly as given.
const АНГЛИЙСКИЕ = "qwertyuiop[]asdfghjkl;'zxcvbnm,.";
const РУССКИЕ = 'йцукенгшщзхъфывапролджэячсмитьбю';

const РАСКЛАДКА: ReadonlyMap<string, string> = new Map(
  Array.from(АНГЛИЙСКИЕ, (знак, i) => [знак, РУССКИЕ[i]!] as const),
);

export function сРаскладки(text: string): string {
  let сдвинуто = false;
  let итог = '';
  for (const знак of text.toLowerCase()) {
    const русская = РАСКЛАДКА.get(знак);
    if (русская !== undefined) сдвинуто = true;
    итог += русская ?? знак;
  }
  return сдвинуто ? итог : text;
}
