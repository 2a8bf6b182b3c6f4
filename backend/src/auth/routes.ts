import { Hono } from 'hono';
import type { AppContext } from '../context';

export function createAuthRoutes(_ctx: AppContext): Hono {
  const app = new Hono();
  app.get('/health', (c) => c.json({ version: 'tarmelo-local', name: 'GoTrue', description: 'Local sign-in service' }));
  return app;
}
