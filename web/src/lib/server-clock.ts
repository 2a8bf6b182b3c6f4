// The backend stamps times (a timer's start) on its own clock, which the page's may be minutes off.
// Each answer bounds the offset between the two: the server's time lies between when the request
// left and when its answer arrived. The bounds of all answers are kept together, and the estimate
// is their middle; answers that contradict the bounds (either clock was set) start them afresh.

let lowest = Number.NEGATIVE_INFINITY
let highest = Number.POSITIVE_INFINITY

/**
 * Notes that the server's clock read between `earliest` and `latest` (milliseconds) some time
 * while a request was out, from `sentAt` to `receivedAt` on the page's clock.
 */
export function noteServerTime(earliest: number, latest: number, sentAt: number, receivedAt: number): void {
  const low = earliest - receivedAt
  const high = latest - sentAt
  if (low > highest || high < lowest) {
    lowest = low
    highest = high
    return
  }
  lowest = Math.max(lowest, low)
  highest = Math.min(highest, high)
}

/** How far the server's clock is ahead of the page's, in milliseconds; 0 before any answer. */
export function serverClockOffset(): number {
  if (!Number.isFinite(lowest)) return 0
  return (lowest + highest) / 2
}

/** The server's time now, on the page's clock corrected by the offset. */
export function serverNow(): number {
  return Date.now() + serverClockOffset()
}

// The Date header counts whole seconds, so it bounds the time to that second.
const DATE_RESOLUTION_MS = 1000

/** Notes the server's time from the Date header of an answer to a request out from `sentAt` to `receivedAt`. */
export function noteAnswerTime(response: Response, sentAt: number, receivedAt: number): void {
  const date = Date.parse(response.headers.get('date') ?? '')
  if (!Number.isNaN(date)) noteServerTime(date, date + DATE_RESOLUTION_MS, sentAt, receivedAt)
}

/** A fetch that notes the server's time from the Date header of each answer the page may read. */
export async function fetchNotingServerTime(input: RequestInfo | URL, init?: RequestInit): Promise<Response> {
  const sentAt = Date.now()
  const response = await fetch(input, init)
  noteAnswerTime(response, sentAt, Date.now())
  return response
}
