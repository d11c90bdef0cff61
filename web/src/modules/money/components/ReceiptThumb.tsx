// The receipt's thumbnail in a claims queue row: a 40-point square in each of its five states.
// Decisions:
// - No receipt is the person's conscious mark: a dashed square with a list icon and "Расход без
//   подтверждающего документа", never an empty square that reads as a failed image.
// - The bytes come through the request door (path and query only), since file content needs a
//   signed request and an image element carries no token.
// - An empty answer (204 for a PDF, a video or an unreadable photo) is no error: a solid square
//   with a paper icon says a document has no preview.
// - A refused request or bytes that are no image say "Изображение чека не читается", never the
//   browser's broken-image sign.
// - A new address drops the previous image and states first, so one claim's receipt never stands
//   by another; late answers are dropped and object addresses released on change or unmount.
import { RiFileList3Line, RiFileTextLine, RiImageLine } from '@remixicon/react';
import { useEffect, useState } from 'react';
import { requestFile } from '@/shared/api/client';
import { путьФайла } from '@/shared/ui/attachment';
import { cnExt } from '@/utils/cn';

export const ТЕКСТЫ_МИНИАТЮРЫ = {
  безЧека: 'Расход без подтверждающего документа',
  безПревью: 'Документ приложен, показать его уменьшенным нечем — откройте заявку',
  нечитается: 'Изображение чека не читается',
} as const;

type Состояние = { вид: 'ждём' } | { вид: 'пусто' } | { вид: 'сбой' } | { вид: 'есть'; адрес: string };

const КВАДРАТ = 'flex size-10 shrink-0 items-center justify-center overflow-hidden rounded-lg';

export function ReceiptThumb({ url, alt }: { url: string | null; alt: string }) {
  const [состояние, setСостояние] = useState<{ для: string | null; с: Состояние }>({
    для: url,
    с: { вид: 'ждём' },
  });
  // A new address forgets the previous one's picture and states before anything else is drawn.
  const текущее: Состояние = состояние.для === url ? состояние.с : { вид: 'ждём' };

  useEffect(() => {
    if (url === null) return;
    setСостояние({ для: url, с: { вид: 'ждём' } });
    let живо = true;
    let адрес: string | null = null;
    requestFile(путьФайла(url)).then(
      ({ blob }) => {
        if (!живо) return;
        if (blob.size === 0) return setСостояние({ для: url, с: { вид: 'пусто' } });
        адрес = URL.createObjectURL(blob);
        setСостояние({ для: url, с: { вид: 'есть', адрес } });
      },
      () => {
        if (живо) setСостояние({ для: url, с: { вид: 'сбой' } });
      },
    );
    return () => {
      живо = false;
      if (адрес) URL.revokeObjectURL(адрес);
    };
  }, [url]);

  if (url === null)
    return (
      <div
        role="img"
        aria-label={ТЕКСТЫ_МИНИАТЮРЫ.безЧека}
        data-миниатюра="без-чека"
        className={cnExt(КВАДРАТ, 'border border-dashed border-stroke-sub-300 text-text-soft-400')}
      >
        <RiFileList3Line className="size-5" aria-hidden />
      </div>
    );
  switch (текущее.вид) {
    case 'ждём':
      return (
        <div aria-hidden data-миниатюра="ждём" className={cnExt(КВАДРАТ, 'animate-pulse bg-bg-soft-200')} />
      );
    case 'пусто':
      return (
        <div
          role="img"
          aria-label={ТЕКСТЫ_МИНИАТЮРЫ.безПревью}
          data-миниатюра="без-превью"
          className={cnExt(КВАДРАТ, 'bg-bg-weak-50 text-text-sub-600')}
        >
          <RiFileTextLine className="size-5" aria-hidden />
        </div>
      );
    case 'сбой':
      return (
        <div
          role="img"
          aria-label={ТЕКСТЫ_МИНИАТЮРЫ.нечитается}
          data-миниатюра="не-читается"
          className={cnExt(КВАДРАТ, 'bg-bg-weak-50 text-text-soft-400')}
        >
          <RiImageLine className="size-5" aria-hidden />
        </div>
      );
    case 'есть':
      return (
        <img
          src={текущее.адрес}
          alt={alt}
          data-миниатюра="снимок"
          className={cnExt(КВАДРАТ, 'object-cover')}
          onError={() => setСостояние({ для: url, с: { вид: 'сбой' } })}
        />
      );
  }
}
