// The kit page (test only): every kit component in its states, grouped by family, in the theme and
// input mode given in the address. The end-to-end tests measure it; people look at it.
import {
  RiAddLine,
  RiArrowRightSLine,
  RiBankCardLine,
  RiDownloadLine,
  RiFileList3Line,
  RiFilterLine,
  RiHome4Line,
  RiInformationFill,
  RiSearchLine,
  RiUser3Line,
} from '@remixicon/react';
import { useState, type ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { ApiError } from '@/shared/errors/api-error';
import { МенюДействий } from '@/shared/ui/action-menu';
import * as Alert from '@/shared/ui/alert';
import { AttachmentImage } from '@/shared/ui/attachment';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import { zarnMark } from '@/shared/ui/brand';
import * as Button from '@/shared/ui/button';
import { CardTabTrigger, CardTabsList } from '@/shared/ui/card-tabs';
import { CategoryBarChart, CategoryBarChartEmpty } from '@/shared/ui/chart-category-bar';
import { GaugeChart } from '@/shared/ui/chart-gauge';
import { SparkLineChart } from '@/shared/ui/chart-spark-line';
import { StackBarChart } from '@/shared/ui/chart-stack-bar';
import { VerticalBarChart } from '@/shared/ui/chart-vertical-bar';
import { ChartLegend } from '@/shared/ui/chart';
import * as Checkbox from '@/shared/ui/checkbox';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import * as Command from '@/shared/ui/command-menu';
import * as CompactButton from '@/shared/ui/compact-button';
import { КнопкаКопирования } from '@/shared/ui/copy-button';
import { DateField } from '@/shared/ui/date-field';
import * as Divider from '@/shared/ui/divider';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { FilePicker } from '@/shared/ui/file-picker';
import * as Hint from '@/shared/ui/hint';
import { Illustration, КАРТИНКИ, type ИмяКартинки } from '@/shared/ui/illustration';
import * as Input from '@/shared/ui/input';
import * as Kbd from '@/shared/ui/kbd';
import * as Label from '@/shared/ui/label';
import * as LinkButton from '@/shared/ui/link-button';
import { ListRow, ListSkeleton } from '@/shared/ui/list-row';
import { Metric, MetricRow } from '@/shared/ui/metric';
import * as Modal from '@/shared/ui/modal';
import { PeriodStepper } from '@/shared/ui/period-stepper';
import * as Popover from '@/shared/ui/popover';
import * as ProgressBar from '@/shared/ui/progress-bar';
import { RowCheckbox } from '@/shared/ui/row-checkbox';
import { EmptyState, ErrorState, GridSkeleton, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { SearchFilter } from '@/shared/ui/search-filter';
import { SectionHeader } from '@/shared/ui/section-header';
import * as SegmentedControl from '@/shared/ui/segmented-control';
import * as Select from '@/shared/ui/select';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import * as Switch from '@/shared/ui/switch';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';
import { TextArea } from '@/shared/ui/text-area';
import { TextField } from '@/shared/ui/text-field';
import * as Toast from '@/shared/ui/toast';
import { Toolbar, ToolbarField } from '@/shared/ui/toolbar';
import * as Tooltip from '@/shared/ui/tooltip';
import { Отчёты } from './Отчёты';

const offline = new ApiError(
  {
    code: 'network_offline',
    message: 'нет связи с сервером',
    hint: 'компьютер сейчас без сети',
    next_action: 'проверьте сеть и нажмите «Повторить»',
  },
  null,
);

function Part({ id, title, children }: { id: string; title: string; children: ReactNode }) {
  return (
    <section
      id={id}
      data-раздел={id}
      className="flex flex-col gap-3 rounded-2xl bg-bg-white-0 p-5 ring-1 ring-inset ring-stroke-soft-200"
    >
      <h2 className="text-label-md text-text-strong-950">{title}</h2>
      {children}
    </section>
  );
}

const Row = ({ children }: { children: ReactNode }) => (
  <div className="flex flex-wrap items-center gap-3">{children}</div>
);

const VARIANTS = ['primary', 'neutral', 'error'] as const;
const MODES = ['filled', 'stroke', 'lighter', 'ghost'] as const;
const SIZES = ['medium', 'small', 'xsmall', 'xxsmall'] as const;
const COLORS = ['gray', 'blue', 'orange', 'red', 'green', 'yellow', 'purple', 'sky', 'pink', 'teal'] as const;
const BADGE_VARIANTS = ['filled', 'light', 'lighter', 'stroke'] as const;
const STATUSES = ['error', 'warning', 'success', 'information', 'feature'] as const;
const TOKENS = [
  'bg-white-0',
  'text-strong-950',
  'error-base',
  'primary-base',
  'static-white',
  'success-lighter',
  'illustration-strong-400',
];

function Tokens() {
  return (
    <Part id="токены" title="Токены">
      <Row>
        {TOKENS.map((t) => (
          <div key={t} className="flex flex-col items-center gap-1">
            <div
              data-token={t}
              className="size-10 rounded-lg ring-1 ring-inset ring-stroke-soft-200"
              style={{ background: `hsl(var(--${t}))` }}
            />
            <span className="text-paragraph-xs text-text-sub-600">{t}</span>
          </div>
        ))}
      </Row>
      <div className="flex flex-col gap-1">
        {[
          'text-title-h4',
          'text-title-h6',
          'text-label-lg',
          'text-label-sm',
          'text-paragraph-sm',
          'text-paragraph-xs',
          'text-subheading-xs',
        ].map((n) => (
          <span key={n} className={`${n} text-text-strong-950`}>
            {n}: Съешь же ещё этих мягких французских булок — 1 234 567,89 ₽
          </span>
        ))}
      </div>
    </Part>
  );
}

function Buttons() {
  return (
    <Part id="кнопки" title="Кнопки">
      {VARIANTS.map((variant) => (
        <Row key={variant}>
          {MODES.map((mode) => (
            <Button.Root key={mode} variant={variant} mode={mode} data-кнопка={`${variant}-${mode}`}>
              <Button.Icon as={RiAddLine} />
              {variant} {mode}
            </Button.Root>
          ))}
          <Button.Root variant={variant} disabled>
            Недоступна
          </Button.Root>
        </Row>
      ))}
      <Row>
        {SIZES.map((size) => (
          <Button.Root key={size} variant="neutral" mode="stroke" size={size}>
            <Button.Icon as={RiDownloadLine} />
            {size}
          </Button.Root>
        ))}
        <Button.Root id="кнопка-фокус" variant="neutral" mode="stroke" size="small">
          Повторить
        </Button.Root>
      </Row>
      <Row>
        {(['stroke', 'ghost', 'white'] as const).map((variant) => (
          <CompactButton.Root key={variant} variant={variant} aria-label={variant} data-компакт={variant}>
            <CompactButton.Icon as={RiFilterLine} />
          </CompactButton.Root>
        ))}
        <CompactButton.Root size="medium" fullRadius aria-label="круглая">
          <CompactButton.Icon as={RiAddLine} />
        </CompactButton.Root>
        {(['gray', 'black', 'primary', 'error'] as const).map((variant) => (
          <LinkButton.Root key={variant} variant={variant}>
            Ссылка {variant}
            <LinkButton.Icon as={RiArrowRightSLine} />
          </LinkButton.Root>
        ))}
        <LinkButton.Root variant="primary" size="small" underline>
          С подчёркиванием
        </LinkButton.Root>
      </Row>
    </Part>
  );
}

function Marks() {
  return (
    <Part id="метки" title="Метки и сообщения">
      {BADGE_VARIANTS.map((variant) => (
        <Row key={variant}>
          {COLORS.map((color) => (
            <Badge.Root
              key={color}
              variant={variant}
              color={color}
              size="medium"
              data-метка={`${variant}-${color}`}
            >
              {color}
            </Badge.Root>
          ))}
        </Row>
      ))}
      <Row>
        <Badge.Root color="green" variant="lighter">
          <Badge.Dot />
          На вахте
        </Badge.Root>
        <Badge.Root color="red" square>
          7
        </Badge.Root>
        <Badge.Root color="blue" size="medium" square>
          12
        </Badge.Root>
        <Badge.Root color="orange" variant="light" size="medium" disabled>
          Недоступна
        </Badge.Root>
      </Row>
      {(['filled', 'light', 'lighter', 'stroke'] as const).map((variant) => (
        <div key={variant} className="grid grid-cols-5 gap-2">
          {STATUSES.map((status) => (
            <Alert.Root key={status} variant={variant} status={status} size="xsmall">
              <Alert.Icon as={RiInformationFill} />
              {status} {variant}
            </Alert.Root>
          ))}
        </div>
      ))}
      <Alert.Root variant="stroke" status="warning" size="large">
        <Alert.Icon as={RiInformationFill} />
        <div>Большое предупреждение с двумя строками текста, чтобы видеть выравнивание значка по верху.</div>
        <Alert.CloseIcon />
      </Alert.Root>
      <Row>
        <Hint.Root>
          <Hint.Icon as={RiInformationFill} />
          Обычная подсказка
        </Hint.Root>
        <Hint.Root hasError>
          <Hint.Icon as={RiInformationFill} />
          Ошибка: укажите дату
        </Hint.Root>
        <Label.Root>
          Подпись
          <Label.Asterisk />
          <Label.Sub>(необязательно)</Label.Sub>
        </Label.Root>
        <Label.Root disabled>
          Недоступная
          <Label.Asterisk />
        </Label.Root>
        <Kbd.Root>Ctrl K</Kbd.Root>
      </Row>
      <div className="flex flex-col gap-3">
        <Divider.Root />
        <Divider.Root variant="line-spacing" />
        <Divider.Root variant="line-text">ИЛИ</Divider.Root>
        <Divider.Root variant="content">
          <Button.Root size="xxsmall" variant="neutral" mode="stroke">
            Ещё
          </Button.Root>
        </Divider.Root>
        <Divider.Root variant="text">Текст</Divider.Root>
        <Divider.Root variant="solid-text">Полоса</Divider.Root>
      </div>
      <div className="grid grid-cols-4 gap-4" id="полосы">
        <ProgressBar.Root value={30} />
        <ProgressBar.Root value={150} color="green" />
        <ProgressBar.Root value={-5} color="red" />
        <ProgressBar.Root value={5} max={0} color="orange" />
      </div>
    </Part>
  );
}

function Controls() {
  const [view, setView] = useState('all');
  const [tab, setTab] = useState('t1');
  const [on, setOn] = useState(true);
  return (
    <Part id="ввод" title="Ввод и выбор">
      <div className="grid grid-cols-3 gap-4">
        <Input.Root id="поле-значок">
          <Input.Wrapper>
            <Input.Icon as={RiSearchLine} />
            <Input.Input placeholder="Пустое поле" />
          </Input.Wrapper>
        </Input.Root>
        <Input.Root size="small">
          <Input.Wrapper>
            <Input.Icon as={RiUser3Line} />
            <Input.Input defaultValue="Заполнено" placeholder="Имя" />
          </Input.Wrapper>
        </Input.Root>
        <Input.Root size="xsmall" hasError>
          <Input.Wrapper>
            <Input.Input defaultValue="1e2" placeholder="Сумма" />
            <Input.InlineAffix>₽</Input.InlineAffix>
          </Input.Wrapper>
        </Input.Root>
        <Input.Root>
          <Input.Affix>https://</Input.Affix>
          <Input.Wrapper>
            <Input.Input placeholder="адрес сервера" />
          </Input.Wrapper>
        </Input.Root>
        <Input.Root>
          <Input.Wrapper>
            <Input.Icon as={RiBankCardLine} />
            <Input.Input disabled placeholder="Недоступно" />
          </Input.Wrapper>
        </Input.Root>
        <Select.Root defaultValue="b">
          <Select.Trigger aria-label="Город">
            <Select.Value placeholder="Город" />
          </Select.Trigger>
          <Select.Content>
            {Array.from({ length: 30 }, (_, i) => (
              <Select.Item key={i} value={i === 1 ? 'b' : `c${i}`}>
                Город {i + 1}
              </Select.Item>
            ))}
          </Select.Content>
        </Select.Root>
        <Select.Root size="small" variant="compact">
          <Select.Trigger aria-label="Месяц">
            <Select.Value placeholder="Месяц" />
          </Select.Trigger>
          <Select.Content>
            <Select.Item value="1">Январь</Select.Item>
            <Select.Item value="2">Февраль</Select.Item>
          </Select.Content>
        </Select.Root>
        <Select.Root size="xsmall" hasError>
          <Select.Trigger aria-label="С ошибкой">
            <Select.Value placeholder="С ошибкой" />
          </Select.Trigger>
          <Select.Content>
            <Select.Item value="1">Один</Select.Item>
          </Select.Content>
        </Select.Root>
        <p className="text-paragraph-sm text-text-sub-600">
          Выбор в строке:{' '}
          <Select.Root variant="inline" defaultValue="m">
            <Select.Trigger aria-label="Порядок">
              <Select.Value />
            </Select.Trigger>
            <Select.Content>
              <Select.Item value="m">по давности</Select.Item>
              <Select.Item value="s">по сумме</Select.Item>
            </Select.Content>
          </Select.Root>
        </p>
      </div>
      <Row>
        <Checkbox.Root id="галочка" aria-label="Галочка" />
        <Checkbox.Root defaultChecked aria-label="Отмечена" />
        <Checkbox.Root checked="indeterminate" aria-label="Частично" />
        <Checkbox.Root disabled defaultChecked aria-label="Недоступна отмеченная" />
        <Checkbox.Root disabled aria-label="Недоступна" />
        <Switch.Root checked={on} onCheckedChange={setOn} aria-label="Переключатель" />
        <Switch.Root aria-label="Выключен" />
        <Switch.Root disabled aria-label="Недоступен" />
        <Switch.Root disabled defaultChecked aria-label="Недоступен включённый" />
      </Row>
      <SegmentedControl.Root value={view} onValueChange={setView}>
        <SegmentedControl.List aria-label="Вид">
          <SegmentedControl.Trigger value="all">Все</SegmentedControl.Trigger>
          <SegmentedControl.Trigger value="guards">Охрана</SegmentedControl.Trigger>
          <SegmentedControl.Trigger value="office">Офис</SegmentedControl.Trigger>
        </SegmentedControl.List>
      </SegmentedControl.Root>
      <div className="w-[480px]">
        <TabMenu.Root value={tab} onValueChange={setTab}>
          <TabMenu.List aria-label="Вкладки">
            {Array.from({ length: 9 }, (_, i) => (
              <TabMenu.Trigger key={i} value={`t${i + 1}`}>
                <TabMenu.Icon as={RiFileList3Line} />
                Вкладка {i + 1}
              </TabMenu.Trigger>
            ))}
          </TabMenu.List>
        </TabMenu.Root>
      </div>
    </Part>
  );
}

function Fields() {
  const [text, setText] = useState('');
  const [area, setArea] = useState('');
  const [date, setDate] = useState('');
  const [typed, setTyped] = useState('');
  const [one, setOne] = useState(NO_VALUE);
  const [search, setSearch] = useState('');
  const [file, setFile] = useState<File | null>(null);
  const [checked, setChecked] = useState(false);
  return (
    <Part id="поля" title="Поля форм">
      <div className="grid grid-cols-3 items-start gap-4">
        <TextField
          id="tf"
          label="Фамилия"
          required
          value={text}
          onChange={setText}
          placeholder="Иванов"
          icon={RiUser3Line}
          hint="Как в паспорте"
        />
        <TextField
          id="tf-err"
          label="Телефон"
          value="+7 900"
          onChange={() => {}}
          error="Номер короче 11 цифр: проверьте код"
        />
        <TextArea
          id="ta"
          label="Основание"
          value={area}
          onChange={setArea}
          placeholder="Почему"
          hint="Не короче 10 знаков"
        />
        <SelectField
          id="sf-one"
          label="Юрлицо"
          required
          value={one}
          onChange={setOne}
          options={[{ value: 'e1', label: 'ООО «Щит»' }]}
          placeholder="Выберите юрлицо"
        />
        <SelectField
          id="sf-pending"
          label="Объект"
          value={NO_VALUE}
          onChange={() => {}}
          options={[]}
          placeholder="Объект"
          pending
        />
        <SelectField
          id="sf-failed"
          label="Должность"
          value={NO_VALUE}
          onChange={() => {}}
          options={[]}
          placeholder="Должность"
          failed
          failedError={{ status: 403 }}
        />
        <SelectField
          id="sf-empty"
          label="Юрлицо заказчика"
          value={NO_VALUE}
          onChange={() => {}}
          options={[]}
          placeholder="Юрлицо"
          emptyNote="Юрлиц пока нет: их заводит администратор в настройках."
        />
        <div className="flex flex-col gap-1">
          <DateField
            id="df"
            label="Дата выдачи"
            value={date}
            onChange={(iso, t) => {
              setDate(iso);
              setTyped(t);
            }}
          />
          <span className="text-paragraph-xs text-text-soft-400" id="df-out">
            {date || '—'} · {typed || '—'}
          </span>
        </div>
        <div className="flex flex-col gap-3">
          <PeriodStepper label="Месяц ведомости" title="Сентябрь 2026" onPrev={() => {}} onNext={() => {}} />
          <PeriodStepper label="Месяц" title={null} onPrev={() => {}} onNext={() => {}} />
        </div>
        <SearchFilter
          label="Поиск по фамилии"
          placeholder="Фамилия или телефон"
          value={search}
          onApply={setSearch}
        />
        <ErrorAlert
          error={offline}
          action={
            <Button.Root size="xxsmall" variant="neutral" mode="stroke">
              Повторить
            </Button.Root>
          }
        />
        <ErrorAlert error={new TypeError("Cannot read properties of undefined (reading 'items')")} />
        <FilePicker id="fp" label="Снимок чека" file={file} onPick={setFile} />
        <AttachmentImage url={null} alt="Чек" что="чек" />
        <div className="flex flex-col gap-3">
          <КнопкаКопирования что="ZARN-7F3K" подпись="Скопировать код" />
          <CheckboxField
            id="cf"
            label="Отправить приглашение"
            hint="Придёт по СМС"
            checked={checked}
            onCheckedChange={setChecked}
          />
          <RowCheckbox id="rc" label="Выбрать: Иванов" checked={checked} onCheckedChange={setChecked} />
        </div>
      </div>
    </Part>
  );
}

function States() {
  return (
    <Part id="состояния" title="Состояния экрана">
      <div className="grid grid-cols-3 gap-4">
        <ScreenState
          data={['a']}
          error={offline}
          subject="список"
          isEmpty={(d) => d.length === 0}
          loading={<Skeleton className="h-6" />}
          empty={null}
          onRetry={() => {}}
        >
          {(d) => (
            <p className="text-paragraph-sm">
              Данные из кэша: {d.length} строка, свежая ошибка не стирает их
            </p>
          )}
        </ScreenState>
        <ErrorState subject="список людей с деньгами" error={offline} onRetry={() => {}} />
        <EmptyState
          icon={RiFilterLine}
          title="Никого под этот отбор"
          description="Смените или сбросьте отбор."
          action={
            <Button.Root size="xsmall" variant="neutral" mode="stroke">
              Сбросить
            </Button.Root>
          }
        />
        <EmptyState
          illustration="люди"
          title="В реестре пока никого"
          description="Добавьте первого сотрудника."
        />
        <EmptyState illustration="заметки" title="Записей нет" description="Здесь появятся записи." />
        <div className="flex flex-col gap-3">
          <GridSkeleton rows={4} />
          <ListSkeleton rows={2} />
        </div>
      </div>
    </Part>
  );
}

function Layout() {
  const [tab, setTab] = useState('обзор');
  return (
    <Part id="блоки" title="Блоки и строки">
      <div className="grid grid-cols-2 gap-4">
        <Block
          title="Выплаты за месяц"
          icon={RiBankCardLine}
          note="по ведомостям объекта"
          action={
            <Button.Root size="xxsmall" variant="neutral" mode="stroke">
              Выгрузить
            </Button.Root>
          }
        >
          <FieldList title="Паспорт">
            <FieldRow label="Серия и номер" value="45 09 123456" note="из анкеты" />
            <FieldRow label="Кем выдан" value={null} missingNote="Без него не оформить договор" />
            <FieldRow label="Дата выдачи" value="x" pending />
          </FieldList>
        </Block>
        <Block title="Список" flush>
          <MemoryRouter>
            <ListRow
              to="/a"
              selected
              title="Иванов Иван Иванович"
              subtitle="Охранник · Москва"
              badge={
                <Badge.Root color="green" variant="lighter" size="medium">
                  На вахте
                </Badge.Root>
              }
              value="12 500"
              blockInset
            />
            <ListRow
              to="/b"
              selected={false}
              title="Петров Пётр Петрович, очень длинное имя, которое не помещается"
              subtitle="Старший смены · Подольск"
              blockInset
              select={
                <RowCheckbox id="r2" label="Выбрать: Петров" checked={false} onCheckedChange={() => {}} />
              }
            />
          </MemoryRouter>
        </Block>
      </div>
      <SectionHeader title="Суточные расходы" subtitle="Деньги у подотчётных лиц" aside="данные на 12:30" />
      <Toolbar
        actions={
          <Button.Root size="small">
            <Button.Icon as={RiAddLine} />
            Выдать
          </Button.Root>
        }
      >
        <ToolbarField label="Месяц">Сентябрь 2026</ToolbarField>
        <ToolbarField label="Город">Москва</ToolbarField>
      </Toolbar>
      <div id="вкладки-584" className="w-[584px]">
        <TabMenu.Root value={tab} onValueChange={setTab}>
          <CardTabsList подпись="Карточка">
            {[
              'обзор',
              'документы',
              'реквизиты',
              'долги',
              'расчётный лист',
              'назначения',
              'история статусов',
              'доступ',
            ].map((v) => (
              <CardTabTrigger key={v} value={v}>
                {v[0]!.toUpperCase() + v.slice(1)}
              </CardTabTrigger>
            ))}
          </CardTabsList>
        </TabMenu.Root>
      </div>
    </Part>
  );
}

function Toasts() {
  const { addToast } = Toast.useToast();
  return (
    <Part id="подтверждения" title="Подтверждения">
      <Row>
        {(['success', 'info', 'warning', 'error', 'default'] as const).map((variant) => (
          <Button.Root
            key={variant}
            size="xsmall"
            variant="neutral"
            mode="stroke"
            onClick={() => addToast({ variant, title: 'Ведомость закрыта', description: variant })}
          >
            Тост {variant}
          </Button.Root>
        ))}
      </Row>
      <ul>
        <Toast.Root variant="success" className="max-w-95">
          <Toast.Icon />
          <Toast.Content>
            <Toast.Title>Ведомость закрыта</Toast.Title>
            <Toast.Description>Во вкладке «Закрытые»</Toast.Description>
          </Toast.Content>
          <Toast.Action>Открыть</Toast.Action>
          <Toast.Close />
        </Toast.Root>
      </ul>
    </Part>
  );
}

const months = ['Июнь', 'Июль', 'Август', 'Сентябрь'].map((label, i) => ({
  label,
  paid: 40 + i * 10,
  debt: 10 + i * 3,
  rest: 5,
}));

function Charts() {
  const [value, setValue] = useState('13 311 851,00');
  return (
    <Part id="числа" title="Числа и графики">
      <MetricRow columns={4}>
        <Metric label="Остаток на руках" value={value} tone="главный" note="у всех подотчётных" />
        <Metric label="Итог ведомости" value="1 204 500" tone="важный" />
        <Metric label="Просрочено дольше месяца" value="3" tone="тревожный" />
        <Metric label="Без чеков" value="0" tone="приглушённый" />
      </MetricRow>
      <Row>
        <Button.Root
          size="xxsmall"
          variant="neutral"
          mode="stroke"
          id="сменить-число"
          onClick={() => setValue((v) => (v === '13 311 851,00' ? '13 311 961,00' : '13 311 851,00'))}
        >
          Сменить число
        </Button.Root>
      </Row>
      {[660, 1200].map((w) => (
        <div key={w} id={`метрики-${w}`} style={{ width: w }}>
          <MetricRow columns={5}>
            {['Начислено за месяц по всем объектам', 'Удержано', 'Аванс', 'К выплате', 'Выплачено'].map(
              (l, i) => (
                <Metric key={l} label={l} value={`${(i + 1) * 111} 000`} />
              ),
            )}
          </MetricRow>
        </div>
      ))}
      <div className="grid grid-cols-3 gap-6">
        <SparkLineChart data={months} index="label" category="paid" height={60} />
        <GaugeChart data={{ name: 'Заполнено', value: 64 }} />
        <div className="flex flex-col gap-4">
          <CategoryBarChart
            data={[
              { label: 'Форма', value: 50 },
              { label: 'Билеты', value: 30 },
              { label: 'Обучение', value: 20 },
            ]}
          />
          <CategoryBarChart
            data={[
              { label: 'Ноль', value: 0 },
              { label: 'Тоже', value: 0 },
            ]}
          />
          <CategoryBarChartEmpty labels={['Форма', 'Билеты', 'Обучение']} />
        </div>
      </div>
      <div className="grid grid-cols-2 gap-6">
        <StackBarChart
          data={months}
          config={{
            paid: { label: 'Выплачено', color: 'hsl(var(--information-base))' },
            debt: { label: 'Долги', color: 'hsl(var(--warning-base))' },
            rest: { label: 'Остаток', color: 'hsl(var(--stable-base))' },
          }}
          formatTick={(v) => `${v} тыс`}
        />
        <div className="flex flex-col gap-4">
          <VerticalBarChart
            data={[
              { id: 'a', name: 'Москва', value: 120 },
              { id: 'b', name: 'Тула', value: 80 },
              { id: 'c', name: 'Орёл', value: 30 },
            ]}
            chartConfig={{
              a: { color: 'hsl(var(--information-base))' },
              b: { color: 'hsl(var(--feature-base))' },
              c: { color: 'hsl(var(--stable-base))' },
            }}
            formatValue={(v) => `${v} чел.`}
          />
          <VerticalBarChart
            showValues
            data={[
              { id: 'a', name: 'Москва', value: 120 },
              { id: 'b', name: 'Тула', value: 80 },
            ]}
            chartConfig={{
              a: { color: 'hsl(var(--information-base))' },
              b: { color: 'hsl(var(--feature-base))' },
            }}
            formatValue={(v) => `${v} чел.`}
            height={62}
          />
          <Row>
            <ChartLegend color="hsl(var(--information-base))" label="Выплачено" />
            <ChartLegend color="hsl(var(--warning-base))" label="Долги" />
          </Row>
        </div>
      </div>
    </Part>
  );
}

function Overlays() {
  const [palette, setPalette] = useState(false);
  return (
    <Part id="окна" title="Окна и меню">
      <Row>
        <Modal.Root>
          <Modal.Trigger asChild>
            <Button.Root size="small" variant="neutral" mode="stroke">
              Окно
            </Button.Root>
          </Modal.Trigger>
          <Modal.Content>
            <Modal.Header
              icon={RiHome4Line}
              title="Закрыть объект"
              description="Посты объекта будут закрыты"
            />
            <Modal.Body>
              <p className="text-paragraph-sm text-text-sub-600">Текст окна.</p>
            </Modal.Body>
            <Modal.Footer>
              <Modal.Close asChild>
                <Button.Root size="small" variant="neutral" mode="stroke">
                  Отмена
                </Button.Root>
              </Modal.Close>
              <Button.Root size="small" variant="error">
                Закрыть объект
              </Button.Root>
            </Modal.Footer>
          </Modal.Content>
        </Modal.Root>
        <Popover.Root>
          <Popover.Trigger asChild>
            <Button.Root size="small" variant="neutral" mode="stroke">
              Всплывающее
            </Button.Root>
          </Popover.Trigger>
          <Popover.Content>
            <p className="text-paragraph-sm">Содержимое всплывающего окна</p>
          </Popover.Content>
        </Popover.Root>
        <Tooltip.Provider delayDuration={0}>
          <Tooltip.Root>
            <Tooltip.Trigger asChild>
              <Button.Root size="small" variant="neutral" mode="stroke">
                Подсказка
              </Button.Root>
            </Tooltip.Trigger>
            <Tooltip.Content>Тёмная подсказка</Tooltip.Content>
          </Tooltip.Root>
        </Tooltip.Provider>
        <Button.Root size="small" variant="neutral" mode="stroke" onClick={() => setPalette(true)}>
          Палитра
        </Button.Root>
        <МенюДействий
          подпись="Иванов Иван"
          пункты={[
            { подпись: 'Изменить роли', группа: 'Кто это и что видит', выполнить: () => {} },
            { подпись: 'Сбросить пароль', группа: 'Как входит', выполнить: () => {} },
            { подпись: 'Удалить из системы', опасное: true, группа: 'Убрать', выполнить: () => {} },
          ]}
        />
        <img src={zarnMark} alt="" className="h-8 w-auto" />
      </Row>
      <Command.Dialog open={palette} onOpenChange={setPalette} label="Палитра">
        <Command.DialogTitle className="sr-only">Палитра команд</Command.DialogTitle>
        <div className="flex items-center gap-2 px-5 py-3">
          <RiSearchLine className="size-5 text-text-soft-400" />
          <Command.Input placeholder="Найти раздел или человека" />
        </div>
        <Command.List>
          <Command.Group heading="Разделы">
            <Command.Item>
              <Command.ItemIcon as={RiUser3Line} />
              Люди
            </Command.Item>
            <Command.Item>
              <Command.ItemIcon as={RiHome4Line} />
              Объекты
            </Command.Item>
          </Command.Group>
        </Command.List>
        <Command.Footer>
          <Command.FooterKeyBox>↵</Command.FooterKeyBox>
        </Command.Footer>
      </Command.Dialog>
    </Part>
  );
}

function Drawings() {
  return (
    <Part id="картинки" title="Картинки пустых состояний">
      <Row>
        {(Object.keys(КАРТИНКИ) as ИмяКартинки[]).map((имя) => (
          <div key={имя} className="flex flex-col items-center gap-1">
            <Illustration имя={имя} />
            <span className="text-paragraph-xs text-text-sub-600">{имя}</span>
          </div>
        ))}
      </Row>
    </Part>
  );
}

function Grid() {
  return (
    <Part id="сетка" title="Плотность сетки">
      <Row>
        {(['density-compact', 'density-regular', 'density-comfortable'] as const).map((d) => (
          <table
            key={d}
            className={`${d} border-separate border-spacing-0 text-grid tabular-nums`}
            data-плотность={d}
          >
            <tbody>
              {[0, 1, 2].map((r) => (
                <tr key={r} className="zarn-grid-row">
                  <td className="zarn-grid-cell border-b border-stroke-soft-200 text-text-strong-950">
                    <div>
                      Строка {r + 1}
                      <br />
                      перенос, которого не должно быть видно
                    </div>
                  </td>
                  <td className="zarn-grid-cell min-w-money border-b border-stroke-soft-200 text-right">
                    1 234 567,89
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        ))}
      </Row>
    </Part>
  );
}

function Print() {
  return (
    <Part id="печать" title="Печать">
      <p data-печать="скрыть" id="не-печатать">
        Этот абзац никогда не печатается.
      </p>
      <div
        className="max-h-24 overflow-auto rounded-lg p-2 ring-1 ring-inset ring-stroke-soft-200"
        id="обёртка-документа"
      >
        <div data-печать="документ" id="документ">
          <h3 className="text-label-md">Расчётный лист</h3>
          <table className="w-full text-paragraph-sm">
            <tbody>
              {Array.from({ length: 12 }, (_, i) => (
                <tr key={i}>
                  <td>Строка {i + 1}</td>
                  <td className="text-right tabular-nums">{(i + 1) * 1000}</td>
                </tr>
              ))}
            </tbody>
            <tfoot>
              <tr>
                <td>Итого</td>
                <td className="text-right tabular-nums">78 000</td>
              </tr>
            </tfoot>
          </table>
        </div>
      </div>
      <p id="рядом-с-документом">Рядом с документом.</p>
    </Part>
  );
}

export function KitPage() {
  return (
    <Toast.Provider>
      <main className="mx-auto flex max-w-[1320px] flex-col gap-4 p-6">
        <h1 className="text-title-h5 text-text-strong-950">Кит интерфейса</h1>
        <Tokens />
        <Buttons />
        <Marks />
        <Controls />
        <Fields />
        <States />
        <Layout />
        <Toasts />
        <Charts />
        <Part id="отчёты" title="Отчёты">
          <Отчёты />
        </Part>
        <Overlays />
        <Drawings />
        <Grid />
        <Print />
      </main>
      <Toast.Viewport />
    </Toast.Provider>
  );
}
