/** One channel-protocol message, whichever wire version carried it. */
export interface Frame {
  joinRef: string | null
  ref: string | null
  topic: string
  event: string
  payload: Record<string, unknown>
}

export type ProtocolVersion = '1.0.0' | '2.0.0'

export function protocolVersion(vsn: string | null): ProtocolVersion | null {
  if (vsn === null || vsn === '2.0.0') return '2.0.0'
  if (vsn === '1.0.0') return '1.0.0'
  return null
}

export class FrameError extends Error {
  override name = 'FrameError'
}

function refOf(value: unknown): string | null {
  if (value === null || value === undefined) return null
  if (typeof value === 'string') return value
  if (typeof value === 'number' && Number.isFinite(value)) return String(value)
  throw new FrameError('ref must be a string')
}

function payloadOf(value: unknown): Record<string, unknown> {
  if (value === null || value === undefined) return {}
  if (typeof value !== 'object' || Array.isArray(value)) throw new FrameError('payload must be an object')
  return value as Record<string, unknown>
}

function textOf(value: unknown, what: string): string {
  if (typeof value !== 'string' || value === '') throw new FrameError(`${what} must be a non-empty string`)
  return value
}

/** 2.0.0 sends `[join_ref, ref, topic, event, payload]`; 1.0.0 sends the same fields as an object. */
export function decodeFrame(text: string, vsn: ProtocolVersion): Frame {
  let raw: unknown
  try {
    raw = JSON.parse(text)
  } catch {
    throw new FrameError('message is not JSON')
  }
  if (vsn === '2.0.0') {
    if (!Array.isArray(raw) || raw.length !== 5) throw new FrameError('message must be a five-element array')
    const [joinRef, ref, topic, event, payload] = raw as unknown[]
    return {
      joinRef: refOf(joinRef),
      ref: refOf(ref),
      topic: textOf(topic, 'topic'),
      event: textOf(event, 'event'),
      payload: payloadOf(payload),
    }
  }
  if (typeof raw !== 'object' || raw === null || Array.isArray(raw))
    throw new FrameError('message must be an object')
  const o = raw as Record<string, unknown>
  return {
    joinRef: refOf(o.join_ref),
    ref: refOf(o.ref),
    topic: textOf(o.topic, 'topic'),
    event: textOf(o.event, 'event'),
    payload: payloadOf(o.payload),
  }
}

/** A frame whose payload is JSON text already: a change is serialised once for all its subscribers. */
export interface SerialisedFrame extends Omit<Frame, 'payload'> {
  payloadText: string
}

export function encodeFrame(frame: Frame | SerialisedFrame, vsn: ProtocolVersion): string {
  const payload = 'payloadText' in frame ? frame.payloadText : JSON.stringify(frame.payload)
  // The fields before the payload, their closing bracket cut to add it.
  const head =
    vsn === '2.0.0'
      ? JSON.stringify([frame.joinRef, frame.ref, frame.topic, frame.event])
      : JSON.stringify({ join_ref: frame.joinRef, ref: frame.ref, topic: frame.topic, event: frame.event })
  return vsn === '2.0.0' ? `${head.slice(0, -1)},${payload}]` : `${head.slice(0, -1)},"payload":${payload}}`
}

/** The answer to a pushed message: same refs and topic, event "phx_reply". */
export function replyFrame(to: Frame, status: 'ok' | 'error', response: Record<string, unknown>): Frame {
  return {
    joinRef: to.joinRef,
    ref: to.ref,
    topic: to.topic,
    event: 'phx_reply',
    payload: { status, response },
  }
}
