// What stands where one record, cell or block cannot be drawn: a short grey "не читается" whose
// tooltip names the field, the record and what was wrong; and the boundary that puts it there.
// Decisions:
// - A bad field in a server answer fails its own row, cell or block, never the screen: an answer
//   one version off (a float kopeck amount, a missing list) once took a whole section down.
// - The formatters keep refusing what they must not show (a non-integer kopeck is never printed
//   as a number); the refusal is caught here and shown as the marker.
// - The boundary draws again when its record changes (`resetKey`, the record itself): a fresh
//   answer replaces the marker without a reload.
// - The words are the marker's own; the error's text goes to the tooltip only, so a screen of
//   rows never fills with technical lines.
// - Without a field of its own the marker names the one the reader's refusal names, so a row
//   boundary that caught it still says which field could not be read.
import { Component, type ReactNode } from 'react';
import { unreadableField } from '@/shared/api/types';
import { cnExt } from '@/utils/cn';

export const UNREADABLE = 'не читается';

/** The tooltip of a marker: which field of which record, and why. */
export function unreadableTitle(field: string | undefined, record: string | undefined, error?: unknown): string {
  const where = [field ? `поле «${field}»` : null, record ? `запись ${record}` : null].filter(Boolean).join(', ');
  const why = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return `${where ? `${where.charAt(0).toUpperCase()}${where.slice(1)}: ` : ''}сервер прислал то, что программа не может показать${why ? ` (${why})` : ''}`;
}

export function Unreadable({
  field,
  record,
  error,
  className,
}: {
  field?: string;
  record?: string;
  error?: unknown;
  className?: string;
}) {
  const named = field ?? unreadableField(error);
  return (
    <span
      data-unreadable={named ?? ''}
      title={unreadableTitle(named, record, error)}
      className={cnExt('text-paragraph-xs italic text-text-soft-400', className)}
    >
      {UNREADABLE}
    </span>
  );
}

interface RecordBoundaryProps {
  /** The record's id, for the tooltip. */
  record?: string;
  /** The field, when the boundary holds one field. */
  field?: string;
  /** When it changes, the boundary draws its children again. */
  resetKey?: unknown;
  /** What stands in place of the children; the marker when absent. */
  fallback?: (error: unknown) => ReactNode;
  children: ReactNode;
}

export class RecordBoundary extends Component<RecordBoundaryProps, { failed: boolean; error: unknown; key: unknown }> {
  override state = { failed: false, error: undefined as unknown, key: this.props.resetKey };

  static getDerivedStateFromError(error: unknown) {
    return { failed: true, error };
  }

  static getDerivedStateFromProps(props: RecordBoundaryProps, state: { failed: boolean; key: unknown }) {
    if (props.resetKey !== state.key) return { failed: false, error: undefined, key: props.resetKey };
    return null;
  }

  override componentDidCatch() {
    // Shown in place; React reports it to the console itself.
  }

  override render() {
    if (!this.state.failed) return this.props.children;
    if (this.props.fallback) return this.props.fallback(this.state.error);
    return <Unreadable field={this.props.field} record={this.props.record} error={this.state.error} />;
  }
}

/** Draws a value with `draw`, or the marker when drawing it throws (a cell's text, a figure). */
export function drawOr(draw: () => ReactNode, field?: string, record?: string): ReactNode {
  try {
    return draw();
  } catch (error) {
    return <Unreadable field={field} record={record} error={error} />;
  }
}
