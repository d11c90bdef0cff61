// The command palette: one field, opened with Ctrl+K (Cmd+K on a Mac) or the rail's button, that
// finds a screen or a person or hands a question to the assistant, without asking which.
// Decisions:
// - The list shows before the first letter: the allowed screens are a table of contents.
// - "Спросить" is always there, so a question never ends in an empty list.
// - Groups stand in fixed order (screens, people, question), the library's sorting and filtering
//   off, since it floated "Спросить: вед" above "Ведомости".
// - Enter takes the first screen, else person, else question, reset only when that first row
//   changes, so arrows survive re-renders and a surname plus Enter opens the card.
// - Text and row start afresh on each opening, not on closing (the field would blink empty).
// - Ctrl+K also works by the physical key in the Russian layout ("л"); the library's own Ctrl+K is
//   off. "Найти и спросить" and "Ctrl K" show only in the wide rail (the latter with a keyboard
//   known), only the variant in use rendered. Section icons come from the mounting frame.
// - The button is named by its printed words (a spoken name that differs from the printed one
//   cannot be called by voice); «Найти экран или человека, спросить словами» is its description.
import {
  RiArrowRightUpLine,
  RiCornerDownLeftLine,
  RiSearchLine,
  RiSparkling2Line,
  RiUser3Line,
} from '@remixicon/react';
import { useEffect, useId, useMemo, useRef, useState, type ComponentType, type Ref } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { AssistantDialog } from '@/shared/assistant/AssistantDialog';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { sectionBySlug, type SectionSlug } from '@/shared/rbac/sections';
import { Command } from '@/shared/ui/command-menu';
import { useСреда } from '@/shared/среда';
import { cn } from '@/utils/cn';
import { путь } from './адреса';
import { доступныеАдреса } from './доступ';
import { гдеЧеловек, путьЧеловека, usePeopleSearch } from './люди';
import { отобрать } from './отбор';

export const СПРОСИТЬ = 'спросить помощника';

export type ЗначкиРазделов = Readonly<Record<SectionSlug, ComponentType<{ className?: string }>>>;

export interface ПалитраProps {
  значки: ЗначкиРазделов;
  /** The rail's button, for the first-time hint anchored to it. */
  ref?: Ref<HTMLButtonElement>;
}

/** Whether a key press is the palette's chord. */
export function этоВызовПалитры(e: Pick<KeyboardEvent, 'key' | 'code' | 'ctrlKey' | 'metaKey'>): boolean {
  return (e.ctrlKey || e.metaKey) && (e.key.toLowerCase() === 'k' || e.code === 'KeyK');
}

export function Палитра({ значки, ref }: ПалитраProps) {
  const [открыта, setОткрыта] = useState(false);
  const открытаСсылка = useRef(открыта);
  открытаСсылка.current = открыта;
  const [текст, setТекст] = useState('');
  const [сеанс, setСеанс] = useState(0);
  const [вопрос, setВопрос] = useState<string | null>(null);
  const [номер, setНомер] = useState(0);
  const среда = useСреда();

  const открыть = () => {
    setТекст('');
    setСеанс((н) => н + 1);
    setОткрыта(true);
  };
  const открытьСсылка = useRef(открыть);
  открытьСсылка.current = открыть;

  useEffect(() => {
    const поКлавише = (e: KeyboardEvent) => {
      if (!этоВызовПалитры(e)) return;
      e.preventDefault();
      if (открытаСсылка.current) setОткрыта(false);
      else открытьСсылка.current();
    };
    window.addEventListener('keydown', поКлавише);
    return () => window.removeEventListener('keydown', поКлавише);
  }, []);

  const широко = среда.ширина === 'широко';
  const описание = useId();
  return (
    <>
      <button
        ref={ref}
        type="button"
        aria-describedby={описание}
        onClick={открыть}
        className={cn(
          'цель-тача flex w-full items-center gap-2 rounded-lg px-3 py-2 text-left text-label-sm text-text-sub-600 transition duration-200 ease-out',
          'hover:bg-bg-weak-50 hover:text-text-strong-950 focus:outline-none focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary-base',
          'тесно:flex-col тесно:gap-1 тесно:px-1 тесно:text-center тесно:text-subheading-2xs',
        )}
      >
        <RiSearchLine className="size-5 shrink-0" aria-hidden />
        <span className="flex min-w-0 flex-col">
          <span>{широко ? 'Найти и спросить' : 'Найти'}</span>
          {широко && среда.клавиатура && <span className="text-paragraph-xs text-text-soft-400">Ctrl K</span>}
        </span>
      </button>
      <span id={описание} hidden>
        Найти экран или человека, спросить словами
      </span>
      {сеанс > 0 && (
        <PaletteWindow
          key={сеанс}
          открыта={открыта}
          текст={текст}
          onТекст={setТекст}
          значки={значки}
          onClose={() => setОткрыта(false)}
          onСпросить={(q) => {
            setОткрыта(false);
            setНомер((н) => н + 1);
            setВопрос(q);
          }}
        />
      )}
      <AssistantDialog question={вопрос} номер={номер} onClose={() => setВопрос(null)} />
    </>
  );
}

interface ОкноProps {
  открыта: boolean;
  текст: string;
  onТекст: (текст: string) => void;
  значки: ЗначкиРазделов;
  onClose: () => void;
  onСпросить: (вопрос: string) => void;
}

function PaletteWindow({ открыта, текст, onТекст, значки, onClose, onСпросить }: ОкноProps) {
  const permissions = useAuthStore((s) => s.permissions);
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const адреса = useMemo(() => доступныеАдреса(permissions), [permissions]);
  const экраны = отобрать(адреса, текст, pathname.split('/')[1] ?? null);
  const { люди, ищем } = usePeopleSearch(текст, открыта && can(permissions, 'core.employee.view'));

  const первый = экраны[0] ? путь(экраны[0].адрес) : люди[0] ? путьЧеловека(люди[0].id) : СПРОСИТЬ;
  const [выбор, setВыбор] = useState(первый);
  const [прежнийПервый, setПрежнийПервый] = useState(первый);
  if (первый !== прежнийПервый) {
    setПрежнийПервый(первый);
    setВыбор(первый);
  }

  const перейти = (куда: string) => {
    onClose();
    navigate(куда);
  };
  const вопрос = текст.trim();

  return (
    <Command.Dialog
      open={открыта}
      onOpenChange={(open) => !open && onClose()}
      shouldFilter={false}
      vimBindings={false}
      loop
      label="Найти и спросить"
      value={выбор}
      onValueChange={setВыбор}
    >
      <Command.DialogTitle className="sr-only">Найти и спросить</Command.DialogTitle>
      <Command.DialogDescription className="sr-only">
        Название экрана, фамилия человека или вопрос про деньги словами.
      </Command.DialogDescription>
      <div className="flex items-center gap-2 px-5 py-4">
        <RiSearchLine className="size-5 shrink-0 text-text-soft-400" aria-hidden />
        <Command.Input
          value={текст}
          onValueChange={onТекст}
          placeholder="Экран, фамилия или вопрос про деньги"
          autoFocus
        />
      </div>
      <Command.List label="Что можно открыть">
        {экраны.length > 0 && (
          <Command.Group heading="Перейти">
            {экраны.map(({ адрес }) => {
              const Значок = значки[адрес.раздел];
              const раздел = sectionBySlug(адрес.раздел)?.title;
              const куда = путь(адрес);
              return (
                <Command.Item key={куда} value={куда} onSelect={() => перейти(куда)}>
                  <Command.ItemIcon as={Значок} aria-hidden />
                  <span className="min-w-0 flex-1 truncate">{адрес.название}</span>
                  {раздел && раздел !== адрес.название && (
                    <span className="shrink-0 text-paragraph-xs text-text-soft-400">{раздел}</span>
                  )}
                </Command.Item>
              );
            })}
          </Command.Group>
        )}
        {(люди.length > 0 || ищем) && (
          <Command.Group heading="Люди">
            {люди.length > 0 ? (
              люди.map((человек) => {
                const куда = путьЧеловека(человек.id);
                return (
                  <Command.Item key={куда} value={куда} onSelect={() => перейти(куда)}>
                    <Command.ItemIcon as={RiUser3Line} aria-hidden />
                    <span className="min-w-0 flex-1 truncate">{человек.display_name}</span>
                    <span className="shrink-0 text-paragraph-xs text-text-soft-400">
                      {гдеЧеловек(человек)}
                    </span>
                  </Command.Item>
                );
              })
            ) : (
              <div
                className="flex items-center gap-3 px-3 py-2.5 text-paragraph-sm text-text-sub-600"
                role="status"
              >
                <RiUser3Line className="size-5 shrink-0 text-text-soft-400" aria-hidden />
                Ищу среди людей…
              </div>
            )}
          </Command.Group>
        )}
        <Command.Group heading="Спросить">
          <Command.Item value={СПРОСИТЬ} onSelect={() => onСпросить(вопрос)}>
            <Command.ItemIcon as={RiSparkling2Line} aria-hidden />
            <span className="min-w-0 flex-1 truncate">
              {вопрос === '' ? 'Спросить про деньги словами' : `Спросить: ${вопрос}`}
            </span>
            <Command.ItemIcon as={RiArrowRightUpLine} aria-hidden />
          </Command.Item>
        </Command.Group>
      </Command.List>
      <Command.Footer>
        <span className="text-paragraph-xs text-text-sub-600">Стрелками выбрать, Enter открыть</span>
        <span className="flex items-center gap-1" aria-hidden>
          <Command.FooterKeyBox>↑</Command.FooterKeyBox>
          <Command.FooterKeyBox>↓</Command.FooterKeyBox>
          <Command.FooterKeyBox>
            <RiCornerDownLeftLine className="size-3" />
          </Command.FooterKeyBox>
          <Command.FooterKeyBox className="w-auto px-1 text-[10px]">esc</Command.FooterKeyBox>
        </span>
      </Command.Footer>
    </Command.Dialog>
  );
}
