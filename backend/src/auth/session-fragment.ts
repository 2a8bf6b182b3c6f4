import type { SessionResponse } from './sessions'

/** The fields a return address carries in its fragment in the implicit flow. */
export function sessionFragment(session: SessionResponse, type?: string): Record<string, string> {
  return {
    access_token: session.access_token,
    expires_at: String(session.expires_at),
    expires_in: String(session.expires_in),
    refresh_token: session.refresh_token,
    token_type: session.token_type,
    ...(type ? { type } : {}),
  }
}
