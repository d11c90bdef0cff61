// The React side of the platform layer: `useПлатформа` is null on the first frame and the
// platform once the host has answered.
// Decisions:
// - Not knowing yet is not "браузер". Callers treat null apart, or the tablet would be shown the
//   desktop variant for one frame (the sign-in screen hides its platform parts until then).
import { useEffect, useState } from 'react';
import { платформа, type Платформа } from './index';

export function useПлатформа(): Платформа | null {
  const [value, setValue] = useState<Платформа | null>(null);
  useEffect(() => {
    let mounted = true;
    void платформа().then((п) => {
      if (mounted) setValue(п);
    });
    return () => {
      mounted = false;
    };
  }, []);
  return value;
}
