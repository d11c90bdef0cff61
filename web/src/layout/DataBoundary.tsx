// The boundary of a section's screen: a render that throws shows the failure in the section's area
// only, the answers the screen was drawing are kept out of the stored cache, and the screen draws
// again as soon as fresh answers arrive.
// Decisions:
// - The answers a failed render was drawing are the queries it read since the boundary's last
//   drawing (`readSince`): a render that throws never subscribes them.
// - One bad record once kept a screen down across reloads: it had been stored, and every start
//   drew it again before the fresh answer came. So on a failure the queries the screen was reading
//   are marked unpersistable at once (the stored copy is written without them) and asked again.
// - The screen is drawn again when one of those queries receives a new answer, or on the person's
//   "Повторить". The automatic ask happens once per failure of fresh data: a server that keeps
//   answering what the screen cannot draw leaves the failure on screen, never a loop of requests.
// - A move to another address draws anew; a working screen is never remounted by the boundary.
import { useQueryClient, type QueryClient } from '@tanstack/react-query';
import { Component, useState, type ReactNode } from 'react';
import { markUnpersistable } from '@/shared/api/не-хранить';
import { readClock, readSince } from '@/shared/api/reading-cache';
import { СбойОтрисовки } from './СбойОтрисовки';

interface InnerProps {
  client: QueryClient;
  /** Whether this failure may still ask the server again by itself. */
  mayAsk: boolean;
  onRetry: (asked: boolean) => void;
  /** The address: a failure is left behind when the person moves on. */
  resetKey: string;
  children: ReactNode;
}

class Inner extends Component<InnerProps, { error: unknown; failed: boolean }> {
  override state = { error: undefined as unknown, failed: false };
  private unsubscribe: (() => void) | null = null;
  /** Reads after this moment belong to the render in progress. */
  private drawnAt = readClock();

  static getDerivedStateFromError(error: unknown) {
    return { error, failed: true };
  }

  override componentDidCatch() {
    const { client, mayAsk, onRetry } = this.props;
    const read = readSince(client, this.drawnAt);
    const hashes = new Set(read.map((q) => q.queryHash));
    markUnpersistable(hashes);
    this.unsubscribe?.();
    this.unsubscribe = client.getQueryCache().subscribe((event) => {
      if (event.type === 'updated' && event.action.type === 'success' && hashes.has(event.query.queryHash))
        onRetry(false);
    });
    // Asking again also writes the stored copy anew, now without the marked answers.
    if (mayAsk)
      void client.refetchQueries({ predicate: (q) => hashes.has(q.queryHash) }, { throwOnError: false });
  }

  override componentDidMount() {
    if (!this.state.failed) this.drawnAt = readClock();
  }

  override componentDidUpdate(prev: InnerProps) {
    if (!this.state.failed) this.drawnAt = readClock();
    if (this.state.failed && prev.resetKey !== this.props.resetKey) this.props.onRetry(true);
  }

  override componentWillUnmount() {
    this.unsubscribe?.();
  }

  override render() {
    if (!this.state.failed) return this.props.children;
    return <СбойОтрисовки ошибка={this.state.error} onRetry={() => this.props.onRetry(true)} />;
  }
}

export function DataBoundary({ resetKey, children }: { resetKey: string; children: ReactNode }) {
  const client = useQueryClient();
  const [generation, setGeneration] = useState(0);
  const [mayAsk, setMayAsk] = useState(true);
  return (
    <Inner
      key={generation}
      client={client}
      mayAsk={mayAsk}
      resetKey={resetKey}
      onRetry={(asked) => {
        // A fresh answer that fails again is not asked for by itself a second time.
        setMayAsk(asked);
        setGeneration((g) => g + 1);
      }}
    >
      {children}
    </Inner>
  );
}
