// The copy button: puts a code or a link on the clipboard and says so for two seconds.
// Decisions:
// - A refusal by the system is not an error: the value is written on the screen beside the button,
//   so the button says how to copy it by hand.
// - Any state other than "нет" returns to "нет" 2000 ms after it was entered, so a second press
//   never looks as if it failed; a second press within the two seconds keeps the first timer.
import { RiCheckLine, RiFileCopyLine } from '@remixicon/react';
import { useEffect, useState } from 'react';
import * as Button from '../button';

export const ДЕРЖИМ_ОТВЕТ = 2000;

type Состояние = 'нет' | 'скопировано' | 'не вышло';

export interface КнопкаКопированияProps {
  что: string;
  подпись: string;
  вид?: 'filled' | 'stroke';
}

export function КнопкаКопирования({ что, подпись, вид = 'stroke' }: КнопкаКопированияProps) {
  const [состояние, setСостояние] = useState<Состояние>('нет');

  useEffect(() => {
    if (состояние === 'нет') return;
    const t = setTimeout(() => setСостояние('нет'), ДЕРЖИМ_ОТВЕТ);
    return () => clearTimeout(t);
  }, [состояние]);

  const copy = async () => {
    try {
      if (!navigator.clipboard) throw new Error('no clipboard');
      await navigator.clipboard.writeText(что);
      setСостояние('скопировано');
    } catch {
      setСостояние('не вышло');
    }
  };

  return (
    <div className="flex flex-col items-start gap-1">
      <Button.Root variant="neutral" mode={вид} size="xxsmall" type="button" onClick={() => void copy()}>
        <Button.Icon as={состояние === 'скопировано' ? RiCheckLine : RiFileCopyLine} />
        {состояние === 'скопировано' ? 'Скопировано' : подпись}
      </Button.Root>
      {состояние === 'не вышло' && (
        <p className="text-paragraph-xs text-text-sub-600">
          Скопировать не вышло — выделите написанное рядом и скопируйте сами.
        </p>
      )}
    </div>
  );
}
