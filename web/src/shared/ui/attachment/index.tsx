// An attached picture (a receipt, a scanned application) shown from the server.
// Decisions:
// - The bytes come through the request door with the session's token and show from a local object
//   address, since an image pointed at the server would be refused.
// - Only the path and query of the server's full address are kept (`путьФайла`), so the token
//   never travels to a host named in data.
// - No address gives a warning in words, never an endless skeleton.
// - A failed fetch shows the server's cause; bytes that are no picture (a PDF receipt) get their
//   own words instead of the broken-image sign; both offer to try again.
// - An answer after unmount or a newer request is dropped; each object address is revoked on the
//   next change and on unmount.
import { useEffect, useState } from 'react';
import { requestFile } from '@/shared/api/client';
import { ApiError } from '@/shared/errors/api-error';
import * as Alert from '../alert';
import * as Button from '../button';
import { ErrorAlert } from '../error-alert';
import { текстОшибки } from '../error-alert/конверт';
import { Skeleton } from '../screen-state';

/** The path and query of a file address, resolved against the page; an unreadable one as it is. */
export function путьФайла(address: string): string {
  try {
    const base = typeof window !== 'undefined' ? window.location.href : 'http://localhost/';
    const url = new URL(address, base);
    return `${url.pathname}${url.search}`;
  } catch {
    return address;
  }
}

export interface AttachmentImageProps {
  url: string | null;
  alt: string;
  /** What is shown, in the accusative: "чек", "скан заявления". */
  что: string;
  нетАдреса?: string;
}

type Состояние = { вид: 'ждём' } | { вид: 'есть'; адрес: string } | { вид: 'сбой'; ошибка: ApiError };

function неКартинка(что: string): ApiError {
  return new ApiError(
    {
      code: 'attachment_not_an_image',
      message: `${что.charAt(0).toLocaleUpperCase('ru')}${что.slice(1)} не открывается как изображение.`,
      hint: 'Похоже, документ приложен не картинкой — например, в pdf.',
      next_action: 'Скачайте его целиком и откройте на компьютере.',
    },
    null,
  );
}

export function AttachmentImage({ url, alt, что, нетАдреса }: AttachmentImageProps) {
  const [попытка, setПопытка] = useState(0);
  const [состояние, setСостояние] = useState<Состояние>({ вид: 'ждём' });

  useEffect(() => {
    if (url === null) return;
    setСостояние({ вид: 'ждём' });
    let живо = true;
    let адрес: string | null = null;
    requestFile(путьФайла(url))
      .then(({ blob }) => {
        if (!живо) return;
        адрес = URL.createObjectURL(blob);
        setСостояние({ вид: 'есть', адрес });
      })
      .catch((error: unknown) => {
        if (!живо) return;
        const ошибка = ApiError.is(error)
          ? error
          : new ApiError(
              {
                code: 'attachment_render_failed',
                message: `Не удалось показать ${что}.`,
                ...(текстОшибки(error) ? { hint: текстОшибки(error)! } : {}),
                next_action: 'Повторите; если не помогает, откройте запись заново.',
              },
              null,
            );
        setСостояние({ вид: 'сбой', ошибка });
      });
    return () => {
      живо = false;
      if (адрес) URL.revokeObjectURL(адрес);
    };
  }, [url, что, попытка]);

  if (url === null) {
    return (
      <Alert.Root variant="lighter" status="warning" size="small">
        <Alert.Icon />
        {нетАдреса ?? `Адрес файла не пришёл. Запись есть, открыть ${что} нечем — сообщите администратору.`}
      </Alert.Root>
    );
  }
  if (состояние.вид === 'ждём') return <Skeleton className="h-60 w-full rounded-lg" />;
  if (состояние.вид === 'сбой') {
    return (
      <ErrorAlert
        error={состояние.ошибка}
        action={
          <Button.Root
            variant="neutral"
            mode="stroke"
            size="xxsmall"
            type="button"
            onClick={() => setПопытка((n) => n + 1)}
          >
            Показать {что} ещё раз
          </Button.Root>
        }
      />
    );
  }
  return (
    <img
      src={состояние.адрес}
      alt={alt}
      className="max-h-96 w-full rounded-lg border border-stroke-soft-200 object-contain"
      onError={() => setСостояние({ вид: 'сбой', ошибка: неКартинка(что) })}
    />
  );
}
