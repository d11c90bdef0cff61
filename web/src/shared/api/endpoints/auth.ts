// The session endpoints of the server and their records: sign-in, the demonstration session,
// refresh, sign-out and the signed-in person.
// Decisions:
// - None of them answers a 401 with a refresh (`retryOn401` false): a refresh of the refresh
//   would loop. Sign-in, the demonstration and refresh are not signed at all; sign-out is signed
//   so the server knows whose token it revokes.
// - The demonstration asks for `kind` "cabinet", a guest of the finance department (the desktop's
//   user); the phone application's guest would see empty sections here.
// - Every answer is taken by its record's shape (`conformAnswer`): a person's list that did not
//   come reads as empty, so a server one version off cannot fail the sign-in on it.
import { request } from '@/shared/api/client';
import { conformAnswer } from '@/shared/api/shape';
import type { AuthResponse, LoginRequest, UserPayload } from '@/shared/api/types';
import { authResponseShape, userPayloadShape } from './shapes/auth';

const session = (what: string) => (answer: AuthResponse) => conformAnswer(authResponseShape, answer, what);

export type { AuthResponse, DeviceKind, LoginRequest, UserPayload } from '@/shared/api/types';

export function login(body: LoginRequest, signal?: AbortSignal): Promise<AuthResponse> {
  return request<AuthResponse>('/api/v1/auth/login', {
    method: 'POST',
    body,
    auth: false,
    retryOn401: false,
    signal,
  }).then(session('login'));
}

export function demoSession(deviceName?: string | null, signal?: AbortSignal): Promise<AuthResponse> {
  return request<AuthResponse>('/api/v1/demo/session', {
    method: 'POST',
    body: { device_kind: 'web', device_name: deviceName ?? null, kind: 'cabinet' },
    auth: false,
    retryOn401: false,
    signal,
  }).then(session('demoSession'));
}

export function refresh(refreshToken: string, signal?: AbortSignal): Promise<AuthResponse> {
  return request<AuthResponse>('/api/v1/auth/refresh', {
    method: 'POST',
    body: { refresh_token: refreshToken },
    auth: false,
    retryOn401: false,
    signal,
  }).then(session('refresh'));
}

export function logout(refreshToken: string, signal?: AbortSignal): Promise<void> {
  return request<void>('/api/v1/auth/logout', {
    method: 'POST',
    body: { refresh_token: refreshToken },
    retryOn401: false,
    signal,
  });
}

export function me(signal?: AbortSignal): Promise<UserPayload> {
  return request<UserPayload>('/api/v1/me', { signal }).then((answer) =>
    conformAnswer(userPayloadShape, answer, 'me'),
  );
}
