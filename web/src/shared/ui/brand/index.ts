// The product mark: a shield with the letter of the product's name, packaged under /assets/ with a
// content hash (it is larger than the inlining limit, so it stays a file). Shown 32 points high
// with automatic width and empty alternative text beside the product's name, which says it in words.
import zarnMarkUrl from './zarn-mark.png';

export const zarnMark: string = zarnMarkUrl;
