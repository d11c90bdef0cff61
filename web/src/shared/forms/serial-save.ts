// Saves of one text that follow the person's typing (a note saved on leaving the field): one at a
// time, each built from the answer of the one before.
// Decisions:
// - A save asked for while another travels waits and is built only when that one has answered, so
//   it carries the version the server just gave: two saves side by side once sent a stale version
//   and met a 409. Of several saves asked for meanwhile only the last is sent.
// - The layer never writes an answer back into what is typed: the form reads the answer for its
//   version only, so text typed while a save travelled survives its answer.
// - A failure stops the queue and stands in place; the next save asked for starts it again.
import { useCallback, useEffect, useRef, useState } from 'react';
import { NOT_SENT, type MutationLike } from './one-action';

export type SerialBuild<I, R> = (previous: R | undefined) => I | typeof NOT_SENT;

export interface SerialSave<I, R> {
  /** Asks for a save; built now when nothing travels, else when the one travelling answers. */
  save: (build: SerialBuild<I, R>) => void;
  pending: boolean;
  error: unknown;
  /** The last answer, for the version. */
  last: R | undefined;
}

export function useSerialSave<I, R>(mutation: MutationLike<I, R>): SerialSave<I, R> {
  const mutationRef = useRef(mutation);
  mutationRef.current = mutation;
  const travelling = useRef(false);
  const queued = useRef<SerialBuild<I, R> | null>(null);
  const lastRef = useRef<R | undefined>(undefined);
  const mounted = useRef(true);
  const [pending, setPending] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const [last, setLast] = useState<R | undefined>(undefined);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const next = useCallback(() => {
    const build = queued.current;
    queued.current = null;
    if (!build) {
      travelling.current = false;
      if (mounted.current) setPending(false);
      return;
    }
    let input: I | typeof NOT_SENT;
    try {
      input = build(lastRef.current);
    } catch (e) {
      travelling.current = false;
      if (mounted.current) {
        setPending(false);
        setError(e);
      }
      return;
    }
    if (input === NOT_SENT) {
      next();
      return;
    }
    travelling.current = true;
    if (mounted.current) {
      setPending(true);
      setError(null);
    }
    let call: Promise<R>;
    try {
      call = mutationRef.current.mutateAsync(input);
    } catch (e) {
      call = Promise.reject(e);
    }
    call.then(
      (result) => {
        lastRef.current = result;
        if (mounted.current) setLast(result);
        next();
      },
      (e: unknown) => {
        queued.current = null;
        travelling.current = false;
        if (mounted.current) {
          setPending(false);
          setError(e);
        }
      },
    );
  }, []);

  const save = useCallback(
    (build: SerialBuild<I, R>) => {
      queued.current = build;
      if (!travelling.current) next();
    },
    [next],
  );

  return { save, pending, error, last };
}
