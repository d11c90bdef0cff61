// The zone block of the site forms: the map, the point field, the width of the zone around the
// point (or the words that a drawn territory replaces it) and how often a patrol round is expected.
// Decisions:
// - The point is one field, not a latitude and a longitude: people copy a place from a web map as
//   a link or a pair of numbers, and two fields make them take it apart by hand, where a swapped
//   pair moves a site far away while both numbers still look plausible. The server parses what was
//   pasted; the map shows only a pair of numbers, and a click or a dragged marker writes one back.
// - With a territory there is no width choice: the territory is the zone (the server and the phone
//   count it), and a width beside it would promise a zone that does not exist.
// - A stored width or interval outside the offered list stands first as "задано ранее", so a value
//   carried over from old data stays visible and is not replaced by the first item at the next save.
// - No patrol interval is a legal answer ("обходов здесь не ждут"), not an unfilled field.
// - The server's words for the point, the width, the territory and the interval stand under each
//   (the territory's under the map); the width's only while the width choice is on screen.
import { RiMapPinLine } from '@remixicon/react';
import { fieldError } from '@/shared/forms';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { FieldErrorLine } from './FieldErrorLine';
import { КартаОбъекта } from './КартаОбъекта';
import { ИНТЕРВАЛЫ_ОБХОДА, РАДИУСЫ, областьЕсть, точкаИзПоля, type ТочкаКарты } from './место';

export interface ЗонаНаКартеProps {
  место: string;
  радиус: number;
  область: ТочкаКарты[] | null;
  обход: number | null;
  наМесто: (текст: string) => void;
  наРадиус: (метров: number) => void;
  наОбласть: (область: ТочкаКарты[] | null) => void;
  наОбход: (часов: number | null) => void;
  префикс: string;
  /** The failure of the form's last press: its field texts stand under the zone's fields. */
  ошибка?: unknown;
}

/** The body fields whose server texts the zone block shows, with this territory. */
export function поляЗоны(область: readonly ТочкаКарты[] | null): string[] {
  return областьЕсть(область)
    ? ['map_point', 'geofence_polygon', 'patrol_interval_hours']
    : ['map_point', 'geofence_radius_m', 'geofence_polygon', 'patrol_interval_hours'];
}

/** The offered choices with a stored value outside them first. */
function сПрежним(
  варианты: readonly { value: number; label: string }[],
  значение: number | null,
  подпись: (n: number) => string,
) {
  const список = варианты.map((в) => ({ value: String(в.value), label: в.label }));
  if (значение === null || варианты.some((в) => в.value === значение)) return список;
  return [{ value: String(значение), label: подпись(значение) }, ...список];
}

export function ЗонаНаКарте({
  место,
  радиус,
  область,
  обход,
  наМесто,
  наРадиус,
  наОбласть,
  наОбход,
  префикс,
  ошибка,
}: ЗонаНаКартеProps) {
  const точка = точкаИзПоля(место);
  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-col gap-1">
        <КартаОбъекта
          точка={точка}
          область={область}
          радиусМетров={радиус}
          наТочку={(т) => наМесто(`${т.lat}, ${т.lon}`)}
          наОбласть={наОбласть}
        />
        <FieldErrorLine text={fieldError(ошибка, 'geofence_polygon')} />
      </div>
      <TextField
        id={`${префикс}-point`}
        label="Где объект на карте"
        icon={RiMapPinLine}
        maxLength={500}
        value={место}
        onChange={наМесто}
        placeholder="57.153033, 65.534328 или ссылка с карты"
        error={fieldError(ошибка, 'map_point')}
        hint="Можно нажать по карте, а можно вставить сюда скопированное: пару чисел либо ссылку из «Яндекс Карт», 2ГИС или Google. Пусто — зоны у объекта нет, и отметку на посту принимаем без сверки места."
      />
      {областьЕсть(область) ? (
        <p className="text-paragraph-sm text-text-sub-600" data-территория="">
          Территория обведена на карте — она и есть зона объекта. Круг вокруг точки при этом не используется:
          два ответа на один вопрос никому не нужны.
        </p>
      ) : (
        <SelectField
          id={`${префикс}-radius`}
          label="Зона вокруг точки"
          value={String(радиус)}
          onChange={(v) => наРадиус(Number(v))}
          options={сПрежним(РАДИУСЫ, радиус, (n) => `${n} м — задано ранее`)}
          placeholder="Выберите ширину зоны"
          error={fieldError(ошибка, 'geofence_radius_m')}
          hint={
            место.trim() !== ''
              ? 'Телефон сам отметит вход в зону и выход из неё, даже без связи.'
              : 'Зона заработает, когда появится точка: сейчас сверять место не с чем.'
          }
        />
      )}
      <SelectField
        id={`${префикс}-patrol`}
        label="Обход ждут не реже чем"
        value={обход === null ? NO_VALUE : String(обход)}
        onChange={(v) => наОбход(v === NO_VALUE ? null : Number(v))}
        options={сПрежним(ИНТЕРВАЛЫ_ОБХОДА, обход, (n) => `каждые ${n} ч — задано ранее`)}
        noneLabel="обходов здесь не ждут"
        placeholder="Выберите, как часто"
        error={fieldError(ошибка, 'patrol_interval_hours')}
        hint="Если обхода нет дольше срока, старший объекта получит уведомление. Это повод позвонить, а не нарушение: телефон садится, метку заклеивают, человека уводят на другой пост."
      />
    </div>
  );
}
