// What a screen shows when its own render throws: the crash message with the technical line and
// two exits, and a boundary that catches a failure below it.
// Decisions:
// - The technical line is there because people forward the screen as a screenshot: an Error gives
//   its message, a non-blank string itself, anything else (a thrown object, a blank string) no
//   line rather than "[object Object]".
// - Two exits side by side: reloading the page, and the start screen, which redirects on by role.
// - A section's boundary draws the screen again on "Повторить" (its answers are asked again); the
//   frame's crash screen adds the last exit: clearing the stored data and reloading.
// - The boundary serves places that are not route levels (a panel of the stack), so one broken
//   panel does not take the section rail and the other panels with it.
import { RiRestartLine } from '@remixicon/react';
import { Component, type ErrorInfo, type ReactNode } from 'react';
import { Link } from 'react-router';
import { Button } from '@/shared/ui/button';
import { LinkButton } from '@/shared/ui/link-button';

/** The technical line of a thrown value, or null. */
function строкаСбоя(ошибка: unknown): string | null {
  if (ошибка instanceof Error) return ошибка.message.trim() === '' ? null : ошибка.message;
  if (typeof ошибка === 'string') return ошибка.trim() === '' ? null : ошибка;
  return null;
}

export function СбойОтрисовки({
  ошибка,
  onRetry,
  extra,
}: {
  ошибка: unknown;
  /** Draws the screen again (a section's boundary): "Повторить" instead of reloading the page. */
  onRetry?: () => void;
  /** A further exit (the frame's: clearing the stored data). */
  extra?: ReactNode;
}) {
  const строка = строкаСбоя(ошибка);
  return (
    <div
      role="alert"
      className="flex h-full min-h-0 w-full flex-1 items-center justify-center overflow-auto bg-bg-weak-50 p-6"
    >
      <div className="flex max-w-md flex-col items-center gap-3 text-center">
        <h1 className="text-label-md text-text-strong-950">Экран не удалось показать</h1>
        <p className="text-paragraph-sm text-text-sub-600">
          Программа остановилась на середине отрисовки. Данные при этом не пострадали: ничего не сохранялось и
          не отправлялось.
        </p>
        {строка != null && (
          <p className="break-words text-paragraph-xs text-text-sub-600" data-выделяется="">
            Что именно случилось: {строка}
          </p>
        )}
        <div className="mt-1 flex flex-wrap items-center justify-center gap-4">
          {onRetry ? (
            <Button.Root variant="neutral" mode="stroke" size="small" onClick={onRetry}>
              <Button.Icon as={RiRestartLine} />
              Повторить
            </Button.Root>
          ) : (
            <Button.Root variant="neutral" mode="stroke" size="small" onClick={() => window.location.reload()}>
              <Button.Icon as={RiRestartLine} />
              Обновить экран
            </Button.Root>
          )}
          {extra}
          <LinkButton.Root variant="primary" underline asChild>
            <Link to="/">На стартовый экран</Link>
          </LinkButton.Root>
        </div>
      </div>
    </div>
  );
}

interface ГраницаProps {
  children: ReactNode;
}

export class ГраницаСбоя extends Component<ГраницаProps, { ошибка: unknown; есть: boolean }> {
  override state = { ошибка: undefined as unknown, есть: false };

  static getDerivedStateFromError(ошибка: unknown) {
    return { ошибка, есть: true };
  }

  override componentDidCatch(_: unknown, __: ErrorInfo) {
    // Shown on screen; React reports it to the console itself.
  }

  override render() {
    return this.state.есть ? <СбойОтрисовки ошибка={this.state.ошибка} /> : this.props.children;
  }
}
