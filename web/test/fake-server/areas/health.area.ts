// The server's health check: GET /api/v1/health answers {"status":"ok"}. The interface calls it,
// outside the request door, to check a server address before keeping it.
import { defineArea } from '../core/area';

export default defineArea({
  name: 'health',
  routes(router) {
    router.get('/api/v1/health', () => ({ status: 'ok' }));
  },
});
