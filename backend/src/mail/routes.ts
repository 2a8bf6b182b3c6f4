import { Hono } from 'hono';
import type { AppContext } from '../context';

export function createMailRoutes(_ctx: AppContext): Hono {
  return new Hono();
}
