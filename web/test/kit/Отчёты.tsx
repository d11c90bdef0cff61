// The kit page's report part (test only): every report widget over the seeded reports of the demo
// organisation, in the states worth looking at, and the export and print buttons working against a
// real server.
// Decisions:
// - The figures come from the demo server at build time (`virtual:демо-отчёты`), so the widgets are
//   seen with the numbers of `make run`. A few states the seed lacks (one row, an unknown whole,
//   too few months) are cut from the same answers.
// - The export needs a signed-in person with the export right and a server: the part carries a
//   small sign-in of its own against the address kept in local storage, so an end-to-end test can
//   sign in as the role that exports, press the button and receive the server's file.
import { useEffect, useState, type ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import отчёты from 'virtual:демо-отчёты';
import * as reports from '@/shared/api/endpoints/reports';
import { login } from '@/shared/auth/session';
import { useAuthStore } from '@/shared/auth/store';
import { текстОшибки } from '@/shared/reports/текст-ошибки';
import { ExportButton } from '@/shared/reports/ExportButton';
import { PrintButton } from '@/shared/reports/PrintButton';
import { ДавностьПодотчёта } from '@/shared/reports/ДавностьПодотчёта';
import { ДеньгиВПолях } from '@/shared/reports/ДеньгиВПолях';
import { ДоляОтЦелого } from '@/shared/reports/ДоляОтЦелого';
import { Сравнение } from '@/shared/reports/Сравнение';
import { СтоимостьМесяца } from '@/shared/reports/СтоимостьМесяца';
import { СтруктураСуммы } from '@/shared/reports/СтруктураСуммы';
import { дельтаКПрошлому } from '@/shared/reports/дельта';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import { TextField } from '@/shared/ui/text-field';
import { useToast } from '@/shared/ui/toast';
import { назначитьПоказ } from '@/shared/ui/toast/подтверждение';

const ЧЕЛОВЕК = ['человек', 'человека', 'человек'] as const;

/** A caption cut to fit the comparison's caption column. */
const коротко = (текст: string, знаков: number) =>
  текст.length > знаков ? `${текст.slice(0, знаков - 1).trimEnd()}…` : текст;

function Плитка({ id, title, children }: { id: string; title: string; children: ReactNode }) {
  return (
    <section
      data-виджет={id}
      className="flex min-w-0 flex-col gap-3 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200"
    >
      <h3 className="text-label-sm text-text-sub-600">{title}</h3>
      {children}
    </section>
  );
}

// Components with hooks carry Latin names: the hooks linter knows only Latin capitals.

/** Shows the confirmations (the export's "Файл сохранён") as toasts, as the application does. */
function ConfirmationToasts() {
  const { addToast } = useToast();
  useEffect(() => {
    назначитьПоказ((п) => addToast({ variant: 'success', title: п.что, description: п.подробность }));
    return () => назначитьПоказ(null);
  }, [addToast]);
  return null;
}

function SignInForExport() {
  const user = useAuthStore((s) => s.user);
  const [имя, setИмя] = useState('');
  const [фраза, setФраза] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);
  return (
    <form
      id="вход-для-выгрузки"
      className="flex flex-wrap items-end gap-3"
      onSubmit={(e) => {
        e.preventDefault();
        setОшибка(null);
        login(имя.trim(), фраза).catch((error: unknown) => setОшибка(текстОшибки(error, 'не вошли')));
      }}
    >
      <TextField id="кит-имя" label="Имя для входа" value={имя} onChange={setИмя} autoComplete="off" />
      <TextField
        id="кит-фраза"
        label="Фраза"
        type="password"
        value={фраза}
        onChange={setФраза}
        autoComplete="new-password"
        spellCheck={false}
      />
      <Button.Root type="submit" size="small" variant="neutral" mode="stroke">
        Войти
      </Button.Root>
      <span id="кто-вошёл" className="text-paragraph-sm text-text-sub-600">
        {ошибка ?? (user ? `Вошли: ${user.display_name}` : 'Не вошли')}
      </span>
    </form>
  );
}

export function Отчёты() {
  const { деньгиВПолях, стол, стоимость, расходы, расходыПрошлые, долги, удержания, укомплектованность } =
    отчёты;
  const месяцы = стоимость.items.filter((m) => m.accrued > 0);
  const [год, месяц] = отчёты.день.split('-').map(Number) as [number, number];
  const первыйЧеловек = удержания.items[0];
  const сайты = [...укомплектованность.items].sort((a, b) => b.assigned - a.assigned).slice(0, 8);
  return (
    <div className="flex flex-col gap-4">
      <ConfirmationToasts />
      <SignInForExport />
      <div className="flex flex-wrap items-start gap-3">
        <ExportButton собрать={() => reports.exportStaffing()} />
        <ExportButton что="реестр долгов" собрать={() => reports.exportDebts({ year: год, month: месяц })} />
        <ExportButton что="расчётный лист" требуетПраво={false} собрать={() => reports.exportStaffing()} />
        <PrintButton скрытьПриПечати />
        <PrintButton размер="xxsmall" подпись="Печать" безЗначка />
      </div>
      <MemoryRouter>
        <div className="grid grid-cols-2 gap-4">
          <Плитка id="деньги-в-полях" title="ДеньгиВПолях · 30 дней">
            <ДеньгиВПолях data={деньгиВПолях} />
          </Плитка>
          <Плитка id="давность" title="ДавностьПодотчёта">
            <ДавностьПодотчёта
              buckets={стол.unconfirmed_by_age}
              total={стол.unconfirmed_by_age.reduce((s, b) => s + b.amount, 0)}
            />
          </Плитка>
          <Плитка id="стоимость" title="СтоимостьМесяца · 12 месяцев">
            <СтоимостьМесяца data={стоимость} />
          </Плитка>
          <Плитка id="стоимость-мало" title="СтоимостьМесяца · два посчитанных месяца, без заголовка">
            <СтоимостьМесяца data={{ ...стоимость, items: месяцы.slice(0, 2) }} showHeadline={false} />
          </Плитка>
          <Плитка id="расходы" title="СтруктураСуммы · статьи расходов">
            <СтруктураСуммы
              label="Расходы подотчётных за месяц"
              total={расходы.total_amount}
              footnote={`${countLabel(расходы.total_claims, ['заявка', 'заявки', 'заявок'])} приняты`}
              rows={расходы.items.map((c) => ({
                id: c.category_id,
                title: c.category_title,
                amount: c.amount,
                percent: c.percent,
                note: countLabel(c.claims, ['заявка', 'заявки', 'заявок']),
              }))}
              nameHeader="Статья"
              noteHeader="Заявок"
              badge={дельтаКПрошлому(расходы.total_amount, расходыПрошлые.total_amount)}
            />
          </Плитка>
          <Плитка id="долги" title="СтруктураСуммы · долги по видам, свёрнутые">
            <СтруктураСуммы
              label="Долги людей"
              total={долги.total_outstanding}
              rows={долги.items.map((d) => ({
                id: d.debt_type,
                title: d.title,
                amount: d.outstanding_total,
                subtitle: `${countLabel(d.people, ЧЕЛОВЕК)}, ${countLabel(d.debts, ['долг', 'долга', 'долгов'])}`,
              }))}
              nameHeader="Вид долга"
            />
          </Плитка>
          {первыйЧеловек && (
            <Плитка id="одна-строка" title="СтруктураСуммы · одна строка, без итога">
              <СтруктураСуммы
                label="Удержано у человека"
                total={первыйЧеловек.total}
                showTotal={false}
                rows={[
                  {
                    id: первыйЧеловек.employee_id,
                    title: первыйЧеловек.employee_name,
                    href: `/people/employees/r/${encodeURIComponent(первыйЧеловек.employee_id)}`,
                    subtitle: первыйЧеловек.sites.join(', '),
                    amount: первыйЧеловек.total,
                  },
                ]}
                nameHeader="Человек"
              />
            </Плитка>
          )}
          <Плитка id="доля" title="ДоляОтЦелого · люди на постах и неизвестное целое">
            <div className="grid grid-cols-2 gap-4">
              <ДоляОтЦелого
                value={укомплектованность.total_assigned}
                max={укомплектованность.total_required}
                подпись={`${countLabel(укомплектованность.total_assigned, ЧЕЛОВЕК)} на постах из ${укомплектованность.total_required} нужных`}
              />
              <ДоляОтЦелого value={3} max={0} подпись="постов занято" />
            </div>
          </Плитка>
          <Плитка id="сравнение" title="Сравнение · объекты по людям на постах">
            <Сравнение
              rows={сайты.map((s) => ({ id: s.site_id, name: коротко(s.site_name, 30), value: s.assigned }))}
              formatValue={(v) => countLabel(v, ЧЕЛОВЕК)}
              yAxisWidth={220}
            />
          </Плитка>
        </div>
      </MemoryRouter>
    </div>
  );
}
