// Choosing a picture (or a PDF) from the disk and seeing it before it is sent.
// Decisions:
// - The preview comes from the local file through an object address: nothing goes over the
//   network, and seeing the file is the only chance to check it is the right one before it is sent
//   and cannot be taken back. The address is revoked when the file changes and on unmount (a tab at
//   a checkpoint stays open for days).
// - A chosen PDF cannot be drawn by a picture element, so it shows a document sign instead of a
//   broken image, with the same name, size and "Убрать" row.
// - The format hint always stands under the picker: HEIC photos from an iPhone are refused by the
//   server, and saying so before the attempt saves a failed upload.
import { RiFilePdf2Line, RiImageAddLine } from '@remixicon/react';
import { useEffect, useState } from 'react';
import * as Button from '../button';
import * as Hint from '../hint';
import * as Label from '../label';

const ПРИНИМАЕМЫЕ = 'image/jpeg,image/png,image/webp,application/pdf';
const ПОДСКАЗКА_ФОРМАТОВ =
  'Принимаются jpeg, png, webp и pdf. Снимки с айфона в формате HEIC не принимаются: сохраните как jpeg.';

export interface FilePickerProps {
  id: string;
  label: string;
  подсказка?: string;
  file: File | null;
  onPick: (file: File | null) => void;
  disabled?: boolean;
}

function useObjectUrl(file: File | null): string | null {
  const [url, setUrl] = useState<string | null>(null);
  useEffect(() => {
    if (!file || typeof URL.createObjectURL !== 'function') {
      setUrl(null);
      return;
    }
    const made = URL.createObjectURL(file);
    setUrl(made);
    return () => URL.revokeObjectURL(made);
  }, [file]);
  return url;
}

export function FilePicker({ id, label, подсказка, file, onPick, disabled = false }: FilePickerProps) {
  const url = useObjectUrl(file);
  const isPdf = file?.type === 'application/pdf';
  return (
    <div className="flex flex-col gap-2">
      <Label.Root htmlFor={id} disabled={disabled}>
        {label}
      </Label.Root>
      {file ? (
        <div className="flex flex-col gap-2">
          {isPdf ? (
            <div className="flex h-24 w-full items-center justify-center rounded-lg border border-stroke-soft-200 bg-bg-weak-50">
              <RiFilePdf2Line className="size-8 text-text-soft-400" aria-hidden />
            </div>
          ) : (
            url && (
              <img
                src={url}
                alt={label}
                className="max-h-60 w-full rounded-lg border border-stroke-soft-200 object-contain"
              />
            )
          )}
          <div className="flex items-center gap-2">
            <span className="min-w-0 flex-1 truncate text-paragraph-xs text-text-sub-600">
              {file.name} · {Math.round(file.size / 1024)} КБ
            </span>
            <Button.Root
              variant="neutral"
              mode="ghost"
              size="xxsmall"
              type="button"
              disabled={disabled}
              onClick={() => onPick(null)}
            >
              Убрать
            </Button.Root>
          </div>
        </div>
      ) : (
        <label
          htmlFor={id}
          className="relative flex cursor-pointer flex-col items-center justify-center gap-2 rounded-lg border border-dashed border-stroke-soft-200 p-5 text-center has-[:disabled]:cursor-default"
        >
          <RiImageAddLine className="size-6 text-text-soft-400" aria-hidden />
          <span className="text-paragraph-sm text-text-sub-600">
            {подсказка ?? `Выбрать с диска: ${label.toLocaleLowerCase('ru')}`}
          </span>
          <input
            id={id}
            type="file"
            accept={ПРИНИМАЕМЫЕ}
            disabled={disabled}
            className="sr-only"
            onChange={(e) => {
              onPick(e.target.files?.[0] ?? null);
              e.target.value = '';
            }}
          />
        </label>
      )}
      <Hint.Root>
        <Hint.Icon />
        {ПОДСКАЗКА_ФОРМАТОВ}
      </Hint.Root>
    </div>
  );
}
