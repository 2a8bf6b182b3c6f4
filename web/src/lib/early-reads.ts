import { fetchNotingServerTime, noteAnswerTime } from './server-clock'

// A start with a stored session asks for its page's first read from the page's inline script,
// before the backend client's code has arrived. The answer waits here for the client's own request
// of the same address under the same token, which takes it instead of asking the server again.

interface EarlyRead {
  address: string
  token: string
  sentAt: number
  answer: Promise<Response>
}

declare global {
  /** Reads the page's inline script started, not yet taken; the entry script reads them here. */
  var __earlyReads: EarlyRead[] | undefined
}

/** Asks for `address` under the session's `token` now, for the backend client to take later. */
export function startEarlyRead(address: string, token: string, headers: Record<string, string>): void {
  const answer = fetch(address, { headers: { ...headers, Authorization: `Bearer ${token}` } })
  // A read nobody takes fails unheard; the one who takes it sees the failure.
  answer.catch(() => {})
  ;(globalThis.__earlyReads ??= []).push({ address, token, sentAt: Date.now(), answer })
}

/** The early read of `address` under `token`, once: a second request asks the server. */
function takeEarlyRead(address: string, token: string | null): EarlyRead | undefined {
  const reads = globalThis.__earlyReads
  const index = reads?.findIndex((read) => read.address === address && read.token === token) ?? -1
  return index === -1 ? undefined : reads!.splice(index, 1)[0]
}

const bearer = (headers: HeadersInit | undefined) =>
  new Headers(headers).get('Authorization')?.replace(/^Bearer /, '') ?? null

/**
 * The backend client's fetch: a read the page already started is answered by that start, when it
 * succeeded; anything else, a failed early read included, goes to the server.
 */
export async function fetchTakingEarlyReads(input: RequestInfo | URL, init?: RequestInit): Promise<Response> {
  const early =
    typeof input === 'string' && (init?.method ?? 'GET') === 'GET'
      ? takeEarlyRead(input, bearer(init?.headers))
      : undefined
  const answer = early && (await early.answer.catch(() => null))
  if (early && answer?.ok) {
    noteAnswerTime(answer, early.sentAt, Date.now())
    return answer
  }
  return fetchNotingServerTime(input, init)
}
