// The animated empty-state picture: plays its animation once and holds the last frame.
// Decisions:
// - The still drawing lies beneath until the player has started, so there is never an empty space
//   and never a visible swap; a failed download, a missing document or a player error leave the
//   still drawing in place and tell the person nothing.
// - Colours are read at start from the box (line: `illustration-strong-400`) and a hidden probe
//   (accent: `primary-base`), so the animation follows the theme like everything else; a theme
//   change while it is on screen does not repaint it.
// - No loop, autoplay: endless motion on an empty screen is a blinking picture next to the text.
// - Unmounting or a new name stops waiting for the load and destroys a started player.
import { useEffect, useRef, useState } from 'react';
import { Illustration, естьОживление, type ИмяКартинки } from './index';
import { загрузчики, можноОживить, перекрасить, разобратьЦвет } from './оживление';

export function ОживлённаяКартинка({ имя }: { имя: ИмяКартинки }) {
  const box = useRef<HTMLDivElement>(null);
  const probe = useRef<HTMLSpanElement>(null);
  const host = useRef<HTMLDivElement>(null);
  const [начатоДля, setНачатоДля] = useState<ИмяКартинки | null>(null);

  useEffect(() => {
    if (!естьОживление(имя) || !можноОживить()) return;
    let отменено = false;
    let плеер: { destroy(): void } | null = null;
    void (async () => {
      try {
        const [lottie, документ] = await Promise.all([загрузчики.плеер(), загрузчики.документ(имя)]);
        if (отменено || !документ || !host.current || !box.current) return;
        const копия = JSON.parse(JSON.stringify(документ)) as unknown;
        const линия = разобратьЦвет(getComputedStyle(box.current).color);
        const акцент = probe.current ? разобратьЦвет(getComputedStyle(probe.current).color) : null;
        const данные = линия ? перекрасить(копия, линия, акцент ?? линия) : копия;
        плеер = lottie.loadAnimation({
          container: host.current,
          renderer: 'svg',
          animationData: данные,
          loop: false,
          autoplay: true,
        });
        setНачатоДля(имя);
      } catch {
        // The still drawing stays.
      }
    })();
    return () => {
      отменено = true;
      плеер?.destroy();
    };
  }, [имя]);

  const начато = начатоДля === имя;
  return (
    <div
      ref={box}
      aria-hidden
      data-оживление={начато ? 'идёт' : 'нет'}
      className="relative size-32 shrink-0 rounded-full bg-illustration-weak-100 text-illustration-strong-400"
    >
      {!начато && <Illustration имя={имя} className="absolute inset-0" />}
      <span ref={probe} className="hidden text-primary-base" />
      <div ref={host} className="absolute inset-0" />
    </div>
  );
}
