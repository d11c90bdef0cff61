// The line above a monthly register that says another month than the current one is shown: a
// register opened without a month asks for the current one and the server may answer with the
// latest earlier month that has data.
// Decisions:
// - The words of what was looked for belong to the view (`ЧтоИскали`): the cash-flow register of a
//   site senior, whom the cash desk does not pay, must not speak of issues.
// - Nothing is said when the shown month is the asked one; the caller shows the line only while the
//   address holds no month, since a month the person chose needs no explanation. A month replaced
//   without a word would make the person take May's figures for October's.
import { RiInformationLine } from '@remixicon/react';
import * as Alert from '@/shared/ui/alert';
import { formatPeriodTitle, месяцВПредложном, type Period } from '@/shared/time/period';

/** What a view looks for: what the shown month has and what the current month lacks. */
export interface ЧтоИскали {
  есть: string;
  небыло: string;
}

export const ЧТО_ВЫДАЧИ: ЧтоИскали = { есть: 'выдачи', небыло: 'выдач' };
export const ЧТО_ВЫДАЧИ_И_РАСХОДЫ: ЧтоИскали = { есть: 'выдачи или принятые расходы', небыло: 'их' };
export const ЧТО_РАСХОДЫ: ЧтоИскали = { есть: 'принятые расходы', небыло: 'принятых расходов' };

export const тотЖеМесяц = (а: Period, б: Period) => а.year === б.year && а.month === б.month;

/** "май 2026": the month in words, lower case. */
export const месяцСловами = (период: Period) => formatPeriodTitle(период).toLowerCase();

/** The sentence of the line, or null when the shown month is the asked one. */
export function текстПоказанногоМесяца(показан: Period, запрошен: Period, что: ЧтоИскали): string | null {
  if (тотЖеМесяц(показан, запрошен)) return null;
  return `Показан ${месяцСловами(показан)}: последний месяц, где есть ${что.есть}. В ${месяцВПредложном(запрошен)} ${что.небыло} ещё не было.`;
}

export interface ПоказанПоследнийМесяцProps {
  показан: Period;
  запрошен: Period;
  что: ЧтоИскали;
}

export function ПоказанПоследнийМесяц({ показан, запрошен, что }: ПоказанПоследнийМесяцProps) {
  const текст = текстПоказанногоМесяца(показан, запрошен, что);
  if (текст === null) return null;
  return (
    <Alert.Root variant="light" status="information" size="small" role="note" data-показан-месяц="">
      <Alert.Icon as={RiInformationLine} />
      {текст}
    </Alert.Root>
  );
}
