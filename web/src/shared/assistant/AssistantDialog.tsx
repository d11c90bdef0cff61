// The assistant's one surface in the office client: a modal opened only from the palette's row
// "Спросить", holding the assistant bar.
// Decisions:
// - `question` null means closed, an empty text open with nothing asked yet.
// - The bar is made anew for every question handed over from the palette (`номер` changes with
//   each handover), while questions asked inside the dialog keep their conversation; closing the
//   dialog discards it.
// - Following an answer's link closes the dialog first, then navigates (a new history entry).
// - While the dialog fades out it keeps showing the last question's bar, so the window does not
//   collapse to its header during the closing animation.
import { RiSparkling2Line } from '@remixicon/react';
import { useRef } from 'react';
import { useNavigate } from 'react-router';
import * as Modal from '@/shared/ui/modal';
import { AssistantBar } from './AssistantBar';

export interface AssistantDialogProps {
  question: string | null;
  /** Changes with every question handed over from the palette. */
  номер?: number;
  onClose: () => void;
}

export function AssistantDialog({ question, номер = 0, onClose }: AssistantDialogProps) {
  const navigate = useNavigate();
  const показан = useRef(question);
  if (question !== null) показан.current = question;
  return (
    <Modal.Root open={question !== null} onOpenChange={(open) => !open && onClose()}>
      <Modal.Content className="max-w-[36rem]">
        <Modal.Header
          icon={RiSparkling2Line}
          title="Спросить про деньги"
          description="Вопрос словами — ответ числом из базы. Считает система, модель только формулирует."
        />
        <Modal.Body>
          {показан.current !== null && (
            <AssistantBar
              key={номер}
              initialQuestion={показан.current}
              onFollowLink={(path) => {
                onClose();
                navigate(path);
              }}
            />
          )}
        </Modal.Body>
      </Modal.Content>
    </Modal.Root>
  );
}
