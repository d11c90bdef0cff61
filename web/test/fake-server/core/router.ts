// A small router of the fake server: routes by method and path pattern (`:name` segments), with
// per-route options for idempotency, and WebSocket paths.
// Decisions:
// - Path parameters are percent-decoded once; a pattern segment never matches across "/", so an
//   encoded "/" inside an id stays inside that id.
// - A route that takes an Idempotency-Key says so; the core replays its stored successful answers.
// - A second route of the same method and shape ("/sites/:id" and "/sites/:siteId" are one shape),
//   or a second socket at one path, throws when it is added: with many areas, a route silently
//   shadowed by another area's is a test that checks the wrong handler.
import type { IncomingMessage } from 'node:http';
import type { WebSocket } from 'ws';
import type { FakeUser, Reply, RequestContext } from './http';
import type { FakeState } from './state';

export type Handler = (ctx: RequestContext) => unknown | Promise<unknown>;

export interface RouteOptions {
  /** Answers are stored by (method, path, Idempotency-Key) and replayed for a repeated key. */
  idempotent?: boolean;
  /** Rewrites a stored answer when it is replayed (for example to mark it `repeated`). */
  onReplay?: (stored: Reply) => Reply;
}

export interface Route extends RouteOptions {
  method: string;
  pattern: string;
  segments: string[];
  handler: Handler;
}

export interface SocketContext {
  req: IncomingMessage;
  url: URL;
  /** The server's data at the moment of the upgrade. */
  state: FakeState;
  /** Who a bearer token belongs to (the auth area's answer). */
  authenticate: Authenticator;
}
export type SocketHandler = (socket: WebSocket, ctx: SocketContext) => void;
/** Who a bearer token belongs to, in the server's current data (tokens die with a reset). */
export type Authenticator = (bearer: string, state?: FakeState) => FakeUser | null;

export class Router {
  readonly routes: Route[] = [];
  readonly sockets = new Map<string, SocketHandler>();
  private readonly shapes = new Map<string, { pattern: string; owner: string }>();
  /** Who adds routes now (an area's name), for the message about a route taken twice. */
  owner = 'the server';
  authenticator: Authenticator = () => null;

  add(method: string, pattern: string, handler: Handler, options: RouteOptions = {}): void {
    const segments = pattern.split('/').filter(Boolean);
    const shape = `${method} /${segments.map((s) => (s.startsWith(':') ? ':' : s)).join('/')}`;
    const taken = this.shapes.get(shape);
    if (taken !== undefined)
      throw new Error(
        `fake-server route ${method} ${pattern} (${this.owner}) is already taken by ${method} ${taken.pattern} (${taken.owner})`,
      );
    this.shapes.set(shape, { pattern, owner: this.owner });
    this.routes.push({ method, pattern, segments, handler, ...options });
  }
  get(pattern: string, handler: Handler, options?: RouteOptions): void {
    this.add('GET', pattern, handler, options);
  }
  post(pattern: string, handler: Handler, options?: RouteOptions): void {
    this.add('POST', pattern, handler, options);
  }
  put(pattern: string, handler: Handler, options?: RouteOptions): void {
    this.add('PUT', pattern, handler, options);
  }
  patch(pattern: string, handler: Handler, options?: RouteOptions): void {
    this.add('PATCH', pattern, handler, options);
  }
  delete(pattern: string, handler: Handler, options?: RouteOptions): void {
    this.add('DELETE', pattern, handler, options);
  }
  /** A WebSocket endpoint at an exact path. */
  socket(path: string, handler: SocketHandler): void {
    if (this.sockets.has(path)) throw new Error(`fake-server socket ${path} is already taken`);
    this.sockets.set(path, handler);
  }
  /** Lets the auth area say who a bearer token belongs to. */
  setAuthenticator(fn: Authenticator): void {
    this.authenticator = fn;
  }

  /** Finds the route for a request; `methodMismatch` tells 405 from 404. */
  match(method: string, rawPath: string): { route: Route; params: Record<string, string> } | { methodMismatch: boolean } {
    const parts = rawPath.split('/').filter(Boolean);
    let methodMismatch = false;
    // Literal segments beat parameters: "/employees/export" is not "/employees/:id".
    const candidates = this.routes
      .filter((r) => r.segments.length === parts.length)
      .sort((a, b) => specificity(b) - specificity(a));
    for (const route of candidates) {
      const params: Record<string, string> = {};
      let ok = true;
      for (let i = 0; i < parts.length; i++) {
        const seg = route.segments[i]!;
        const part = parts[i]!;
        if (seg.startsWith(':')) {
          let decoded: string;
          try {
            decoded = decodeURIComponent(part);
          } catch {
            ok = false;
            break;
          }
          params[seg.slice(1)] = decoded;
        } else if (seg !== part) {
          ok = false;
          break;
        }
      }
      if (!ok) continue;
      if (route.method !== method) {
        methodMismatch = true;
        continue;
      }
      return { route, params };
    }
    return { methodMismatch };
  }
}

function specificity(route: Route): number {
  return route.segments.reduce((n, s, i) => n + (s.startsWith(':') ? 0 : 2 ** (route.segments.length - i)), 0);
}
