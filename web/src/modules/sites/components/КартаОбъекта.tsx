// The interactive map of the site forms (Leaflet over tiles whose address is a setting): it shows
// the point and zone, sets the point by a click or a dragged marker, draws a territory by corners.
// Decisions:
// - The map is made once per mount, so the person's zoom and position survive form changes; only
//   one layer group is redrawn.
// - The click handler is attached once and reads state and the form's handlers through a ref, so
//   handlers changing per render never clear the layers under the person's hand.
// - Library coordinates (floats) are written with exactly six decimals.
// - Under three vertices the outline is a dashed line, never a zero-area polygon that looks done;
//   a territory replaces the width's circle, never both.
// - The drawing takes the theme's primary colour from the document; failed tiles only say so (the
//   point field still works); the map is an application, keyboard work goes through the field.
// - Each figure has its own class (area, outline, circle); marker pictures are imported
//   explicitly, since the library looks for them by a path the bundle lacks.
import L from 'leaflet';
import markerIcon2x from 'leaflet/dist/images/marker-icon-2x.png';
import markerIcon from 'leaflet/dist/images/marker-icon.png';
import markerShadow from 'leaflet/dist/images/marker-shadow.png';
import 'leaflet/dist/leaflet.css';
import { RiFocus3Line } from '@remixicon/react';
import { useEffect, useRef, useState } from 'react';
import * as Button from '@/shared/ui/button';
import * as Hint from '@/shared/ui/hint';
import * as Label from '@/shared/ui/label';
import { областьЕсть, точкаЧислами, шестьЗнаков, type ТочкаКарты } from './место';
import { НАИБОЛЬШИЙ_МАСШТАБ, плитки, ЦЕНТР_ПО_УМОЛЧАНИЮ } from './настройки-карты';

export const МАСШТАБ_ОБЗОРА = 13;
export const МАСШТАБ_ОБЪЕКТА = 16;
export const ПЛИТКИ_НЕ_ГРУЗЯТСЯ =
  'Карта не загрузилась: нет сети или адрес карт закрыт. Точку можно вставить полем ниже, всё остальное работает как обычно.';

const ЗНАЧОК = L.icon({
  iconUrl: markerIcon,
  iconRetinaUrl: markerIcon2x,
  shadowUrl: markerShadow,
  iconSize: [25, 41],
  iconAnchor: [12, 41],
  popupAnchor: [1, -34],
  shadowSize: [41, 41],
});

export interface КартаОбъектаProps {
  точка: ТочкаКарты | null;
  область: readonly ТочкаКарты[] | null;
  радиусМетров: number;
  наТочку: (точка: ТочкаКарты) => void;
  наОбласть: (область: ТочкаКарты[] | null) => void;
}

/** The theme's primary colour, read from the document. */
function цвет(): string {
  const значение =
    typeof document === 'undefined'
      ? ''
      : getComputedStyle(document.documentElement).getPropertyValue('--primary-base').trim();
  return значение ? `hsl(${значение})` : 'rgb(51 92 255)';
}

const изКоординат = (latlng: L.LatLng): ТочкаКарты => ({
  lat: шестьЗнаков(latlng.lat),
  lon: шестьЗнаков(latlng.lng),
});

export function КартаОбъекта({ точка, область, радиусМетров, наТочку, наОбласть }: КартаОбъектаProps) {
  const контейнер = useRef<HTMLDivElement>(null);
  const карта = useRef<L.Map | null>(null);
  const слой = useRef<L.LayerGroup | null>(null);
  const [обводим, setОбводим] = useState(false);
  const [контур, setКонтур] = useState<ТочкаКарты[]>([]);
  const [плиткиНеГрузятся, setПлиткиНеГрузятся] = useState(false);

  const текущее = useRef({ обводим, наТочку });
  useEffect(() => {
    текущее.current = { обводим, наТочку };
  });

  useEffect(() => {
    if (!контейнер.current) return;
    const map = L.map(контейнер.current, {
      center: [ЦЕНТР_ПО_УМОЛЧАНИЮ[0], ЦЕНТР_ПО_УМОЛЧАНИЮ[1]],
      zoom: МАСШТАБ_ОБЗОРА,
      attributionControl: true,
    });
    map.attributionControl.setPrefix(false);
    L.tileLayer(плитки(), { maxZoom: НАИБОЛЬШИЙ_МАСШТАБ, attribution: '© OpenStreetMap' })
      .on('tileerror', () => setПлиткиНеГрузятся(true))
      .addTo(map);
    слой.current = L.layerGroup().addTo(map);
    map.on('click', (e: L.LeafletMouseEvent) => {
      const место = изКоординат(e.latlng);
      if (текущее.current.обводим) setКонтур((к) => [...к, место]);
      else текущее.current.наТочку(место);
    });
    карта.current = map;
    return () => {
      map.remove();
      карта.current = null;
      слой.current = null;
    };
  }, []);

  const lat = точка?.lat;
  const lon = точка?.lon;

  useEffect(() => {
    const группа = слой.current;
    if (!группа) return;
    группа.clearLayers();
    const color = цвет();
    const вершины = (обводим ? контур : (область ?? [])).filter((v) => точкаЧислами(v));
    const места = вершины.map((v) => L.latLng(Number(v.lat), Number(v.lon)));
    if (места.length >= 3 && !обводим) {
      L.polygon(места, {
        color,
        weight: 2,
        fillOpacity: 0.12,
        className: 'site-zone-area',
        interactive: false,
      }).addTo(группа);
    } else if (места.length > 0) {
      L.polyline(места, {
        color,
        weight: 2,
        dashArray: '6 4',
        className: 'site-zone-outline',
        interactive: false,
      }).addTo(группа);
      for (const м of места)
        L.circleMarker(м, {
          radius: 4,
          color,
          fillColor: color,
          fillOpacity: 1,
          weight: 1,
          interactive: false,
        }).addTo(группа);
    }
    const центр = { lat: lat ?? '', lon: lon ?? '' };
    if (точкаЧислами(центр)) {
      const где = L.latLng(Number(центр.lat), Number(центр.lon));
      const метка = L.marker(где, { draggable: true, icon: ЗНАЧОК, keyboard: false }).addTo(группа);
      метка.on('dragend', () => текущее.current.наТочку(изКоординат(метка.getLatLng())));
      if (!областьЕсть(область) && радиусМетров > 0) {
        L.circle(где, {
          radius: радиусМетров,
          color,
          weight: 1,
          fillOpacity: 0.08,
          className: 'site-zone-circle',
          interactive: false,
        }).addTo(группа);
      }
    }
  }, [lat, lon, область, радиусМетров, обводим, контур]);

  useEffect(() => {
    const центр = { lat: lat ?? '', lon: lon ?? '' };
    if (карта.current && точкаЧислами(центр)) {
      карта.current.setView([Number(центр.lat), Number(центр.lon)], МАСШТАБ_ОБЪЕКТА);
    }
  }, [lat, lon]);

  const естьОбласть = областьЕсть(область);
  const кОбъекту = () => {
    const центр = { lat: lat ?? '', lon: lon ?? '' };
    if (карта.current && точкаЧислами(центр)) {
      карта.current.setView([Number(центр.lat), Number(центр.lon)], МАСШТАБ_ОБЪЕКТА);
    }
  };

  return (
    <div className="flex flex-col gap-2" data-карта="">
      <Label.Root asChild>
        <span>Объект на карте</span>
      </Label.Root>
      <div
        ref={контейнер}
        role="application"
        aria-label="Карта объекта: нажатие ставит точку"
        data-обводим={обводим ? '' : undefined}
        className="isolate h-72 w-full overflow-hidden rounded-xl ring-1 ring-inset ring-stroke-soft-200"
      />
      {плиткиНеГрузятся && (
        <Hint.Root role="status" className="items-start">
          <span>{ПЛИТКИ_НЕ_ГРУЗЯТСЯ}</span>
        </Hint.Root>
      )}
      <div className="flex flex-wrap items-center gap-2">
        {обводим ? (
          <>
            <span className="text-paragraph-sm text-text-sub-600" role="status">
              Нажимайте по углам территории. Поставлено точек: {контур.length}
            </span>
            <Button.Root
              variant="primary"
              mode="filled"
              size="xsmall"
              type="button"
              disabled={контур.length < 3}
              onClick={() => {
                наОбласть(контур);
                setОбводим(false);
                setКонтур([]);
              }}
            >
              Готово
            </Button.Root>
            <Button.Root
              variant="neutral"
              mode="stroke"
              size="xsmall"
              type="button"
              onClick={() => {
                setОбводим(false);
                setКонтур([]);
              }}
            >
              Отмена
            </Button.Root>
          </>
        ) : (
          <>
            <Button.Root
              variant="neutral"
              mode="stroke"
              size="xsmall"
              type="button"
              onClick={() => {
                setКонтур([]);
                setОбводим(true);
              }}
            >
              {естьОбласть ? 'Обвести заново' : 'Обвести территорию'}
            </Button.Root>
            {естьОбласть && (
              <Button.Root
                variant="neutral"
                mode="stroke"
                size="xsmall"
                type="button"
                onClick={() => наОбласть(null)}
              >
                Убрать область
              </Button.Root>
            )}
          </>
        )}
        {точкаЧислами({ lat: lat ?? '', lon: lon ?? '' }) && (
          <Button.Root variant="neutral" mode="ghost" size="xsmall" type="button" onClick={кОбъекту}>
            <Button.Icon as={RiFocus3Line} />К объекту
          </Button.Root>
        )}
      </div>
      <Hint.Root>
        {обводим
          ? 'Нужно не меньше трёх углов. Обведённая территория заменяет круг: внутри неё человек считается на месте, снаружи — нет.'
          : 'Нажмите по карте, чтобы поставить точку объекта, или перетащите метку. Территорию с непростой формой обведите — тогда круг не используется.'}
      </Hint.Root>
    </div>
  );
}
