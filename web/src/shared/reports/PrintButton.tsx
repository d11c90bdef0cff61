// The one button that prints what the screen shows, through the platform layer (the program's
// window prints itself, a browser tab opens its print dialog, the tablet its print sheet).
// Decisions:
// - A press while printing starts is ignored without a word: on the tablet a second call while the
//   print sheet rises is refused as "not ready yet", a refusal where all is well.
// - A failure reaches the person in the platform's own words inside one sentence, with a fallback
//   when the platform gave none; the line stays until the next press.
// - `скрытьПриПечати` marks the button with `data-печать="скрыть"`, which the print styles hide:
//   a button on the printed payslip would be printed with it.
// - The button does not align itself: the screen that places it decides.
import { RiPrinterLine } from '@remixicon/react';
import { useRef, useState } from 'react';
import { напечатать } from '@/shared/desktop';
import * as Button from '@/shared/ui/button';
import * as Hint from '@/shared/ui/hint';
import { текстВнутриФразы } from './текст-ошибки';

export function неНапечаталось(error: unknown): string {
  return `Не напечаталось: ${текстВнутриФразы(error, 'система не открыла печать')}. Повторите — если не поможет, скажите администратору.`;
}

export interface PrintButtonProps {
  размер?: 'xsmall' | 'xxsmall';
  подпись?: string;
  /** No printer icon, for a dense line beside text. */
  безЗначка?: boolean;
  /** The button itself is not printed. */
  скрытьПриПечати?: boolean;
}

export function PrintButton({
  размер = 'xsmall',
  подпись = 'Напечатать',
  безЗначка = false,
  скрытьПриПечати = false,
}: PrintButtonProps) {
  const идёт = useRef(false);
  const [отказ, setОтказ] = useState<string | null>(null);

  async function нажать() {
    if (идёт.current) return;
    идёт.current = true;
    setОтказ(null);
    try {
      await напечатать();
    } catch (error) {
      setОтказ(неНапечаталось(error));
    } finally {
      идёт.current = false;
    }
  }

  return (
    <div className="flex flex-col items-start" data-печать={скрытьПриПечати ? 'скрыть' : undefined}>
      <Button.Root type="button" variant="neutral" mode="stroke" size={размер} onClick={() => void нажать()}>
        {!безЗначка && <Button.Icon as={RiPrinterLine} />}
        {подпись}
      </Button.Root>
      <div aria-live="polite" className="mt-1 empty:mt-0">
        {отказ && <Hint.Root hasError>{отказ}</Hint.Root>}
      </div>
    </div>
  );
}
