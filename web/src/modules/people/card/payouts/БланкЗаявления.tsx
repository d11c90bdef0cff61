// The printable payout application blank: the customer's sample that HR prints for signature when
// a person is hired, before any application exists. What the system knows for certain fills its
// head; every bank field is left for the hand, because the requisites enter the system only after
// this paper is signed (printing them back, or a masked card number, would be useless to the bank).
// Decisions:
// - The document is marked to print alone; its switch, print button and explanation never print.
// - The addressee is "Руководителю" (a position from the settings cannot be declined into the
//   dative) with the first legal entity's name and signer as they are; the person's name is not
//   filled in, since it would need the genitive case.
// - The blank stands outside the list's states: it is usable when the list is empty or failed.
import { useState } from 'react';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { PrintButton } from '@/shared/reports/PrintButton';
import { Block } from '@/shared/ui/block';
import * as SegmentedControl from '@/shared/ui/segmented-control';

type Вид = 'обычный' | 'официальный';

const ПРОБЕЛЫ = '\u00a0'.repeat(60);

function Строка({ подпись }: { подпись: string }) {
  return (
    <p className="flex items-end gap-2 text-paragraph-sm">
      <span className="shrink-0">{подпись}</span>
      <span className="min-w-[24rem] flex-1 border-b border-text-strong-950">{ПРОБЕЛЫ}</span>
    </p>
  );
}

function Подпись({ подпись }: { подпись: string }) {
  return (
    <span className="flex flex-col items-center">
      <span className="min-w-32 border-b border-text-strong-950">{'\u00a0'.repeat(24)}</span>
      <span className="text-paragraph-xs text-text-sub-600">{подпись}</span>
    </span>
  );
}

export function БланкЗаявления() {
  const [вид, setВид] = useState<Вид>('обычный');
  const юрлица = useLegalEntitiesQuery();
  const первое = юрлица.data?.items[0];
  return (
    <Block
      title="Бланк заявления"
      note="Печатается по образцу заказчика: человек заполняет банковские поля рукой и подписывает"
    >
      <div className="flex flex-col gap-4">
        <div data-печать="скрыть" className="flex flex-col gap-2">
          <div className="flex flex-wrap items-center gap-3">
            <SegmentedControl.Root value={вид} onValueChange={(v) => setВид(v as Вид)}>
              <SegmentedControl.List aria-label="Вид бланка">
                <SegmentedControl.Trigger value="обычный">Обычный</SegmentedControl.Trigger>
                <SegmentedControl.Trigger value="официальный">Официальный</SegmentedControl.Trigger>
              </SegmentedControl.List>
            </SegmentedControl.Root>
            <PrintButton подпись="Напечатать бланк" />
          </div>
          <p className="text-paragraph-xs text-text-sub-600">
            {вид === 'обычный'
              ? 'Карта или перевод по номеру телефона. Получателем может быть другой человек'
              : 'Со ссылкой на статью 136 ТК и полными банковскими реквизитами'}
          </p>
        </div>
        <article
          data-печать="документ"
          aria-label="Заявление о перечислении заработной платы"
          className="flex flex-col gap-4 rounded-xl bg-bg-white-0 p-6 text-text-strong-950 ring-1 ring-inset ring-stroke-soft-200"
        >
          <div className="ml-auto flex w-80 max-w-full flex-col gap-1 text-paragraph-sm">
            <span>Руководителю</span>
            {первое?.name && <span>{первое.name}</span>}
            {первое?.signer_name && <span>{первое.signer_name}</span>}
            <span>от</span>
            <Подпись подпись="должность" />
            <Подпись подпись="фамилия, имя, отчество" />
          </div>
          <div className="flex flex-col items-center gap-1">
            <h3 className="text-label-lg">ЗАЯВЛЕНИЕ</h3>
            <span className="text-paragraph-sm">о перечислении заработной платы на банковскую карту</span>
          </div>
          {вид === 'обычный' ? (
            <div className="flex flex-col gap-2">
              <p className="text-paragraph-sm">
                Прошу перечислять причитающиеся мне выплаты на указанные ниже банковские реквизиты (банковскую
                карту либо по системе быстрых платежей):
              </p>
              <Строка подпись="Банк получателя" />
              <Строка подпись="Номер карты" />
              <p className="text-paragraph-sm">Либо через систему быстрых платежей:</p>
              <Строка подпись="Номер телефона" />
              <Строка подпись="Банк для получения переводов" />
              <Строка подпись="ФИО получателя" />
              <p className="text-paragraph-sm">
                Ответственность за правильность предоставленных банковских реквизитов, номера телефона и
                выбранного банка несу лично. При изменении номера карты, номера телефона либо банка обязуюсь
                незамедлительно уведомить работодателя путём подачи нового заявления.
              </p>
            </div>
          ) : (
            <div className="flex flex-col gap-2">
              <p className="text-paragraph-sm">
                На основании статьи 136 Трудового кодекса прошу перечислять мою заработную плату по следующим
                реквизитам:
              </p>
              <Строка подпись="Банк получателя" />
              <Строка подпись="Номер карты" />
              <Строка подпись="ФИО держателя карты" />
              <Строка подпись="БИК" />
              <Строка подпись="Корреспондентский счёт" />
              <Строка подпись="Расчётный счёт" />
              <p className="text-paragraph-sm">Копию реквизитов счёта прилагаю на бумажном носителе.</p>
            </div>
          )}
          <div className="flex flex-wrap justify-between gap-4 pt-4">
            <Подпись подпись="дата" />
            <Подпись подпись="подпись" />
            <Подпись подпись="фамилия, инициалы" />
          </div>
        </article>
      </div>
    </Block>
  );
}
