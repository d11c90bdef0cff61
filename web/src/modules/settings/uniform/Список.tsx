// The list of the uniform catalog: the items in issue in the server's order, then the removed ones
// behind a toggle line that counts them.
// Decisions:
// - Removed items are never lost from the screen: folded away, they are at least counted under the
//   list, and opened they can be brought back.
// - Each item stands in its own boundary: one that cannot be read shows the marker in its row and
//   the others stay.
import { RiArrowDownSLine } from '@remixicon/react';
import { useState } from 'react';
import type { UniformItem } from '@/shared/api/endpoints/losses';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { recordId, recordKey } from '@/layout/server-record';
import { cn } from '@/utils/cn';
import { Позиция } from './Позиция';

export function Список({ позиции }: { позиции: readonly UniformItem[] }) {
  const [показатьУбранные, setПоказатьУбранные] = useState(false);
  const вВыдаче = позиции.filter((п) => п?.is_active !== false);
  const убранные = позиции.filter((п) => п?.is_active === false);
  return (
    <div className="flex flex-col gap-2">
      <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Позиции в выдаче">
        {вВыдаче.map((п, i) => (
          <li key={recordKey(п, i)} className="py-3 first:pt-0">
            <RecordBoundary record={recordId(п)} resetKey={п}>
              <Позиция позиция={п} />
            </RecordBoundary>
          </li>
        ))}
      </ul>
      {убранные.length > 0 && (
        <div className="flex flex-col gap-2 border-t border-stroke-soft-200 pt-3">
          <button
            type="button"
            className="inline-flex items-center gap-1 self-start text-label-sm text-text-sub-600 цель-тача hover:text-text-strong-950"
            aria-expanded={показатьУбранные}
            onClick={() => setПоказатьУбранные((v) => !v)}
          >
            {показатьУбранные ? 'Скрыть убранные' : `Убрано из выдачи: ${убранные.length}`}
            <RiArrowDownSLine
              className={cn('size-4 transition-transform', показатьУбранные && 'rotate-180')}
              aria-hidden
            />
          </button>
          {показатьУбранные && (
            <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Убранные из выдачи">
              {убранные.map((п, i) => (
                <li key={recordKey(п, i)} className="py-3">
                  <RecordBoundary record={recordId(п)} resetKey={п}>
                    <Позиция позиция={п} />
                  </RecordBoundary>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
    </div>
  );
}
