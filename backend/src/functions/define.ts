import type { AppContext } from '../context'
import { readLimitedBody } from '../http/body'
import type { Caller } from '../roles'

/** What a server-side function gets: the request as sent, the verified caller and the backend. */
export interface FunctionRequest {
  request: Request
  caller: Caller
  ctx: AppContext
}

export interface ServerFunction {
  /** Callable without the publishable key (the invitation link's call); a bearer token is still verified. */
  public?: boolean
  handle(req: FunctionRequest): Promise<Response> | Response
}

/** The default export of each module under backend/functions/. */
export function defineFunction(fn: ServerFunction): ServerFunction {
  return fn
}

/** A failure the caller sees as `{ "error": message }` with this status. */
export class FunctionError extends Error {
  override name = 'FunctionError'
  constructor(
    readonly status: number,
    message: string,
  ) {
    super(message)
  }
}

export function jsonResponse(data: unknown, status = 200): Response {
  return new Response(JSON.stringify(data), { status, headers: { 'Content-Type': 'application/json' } })
}

export function errorResponse(status: number, message: string): Response {
  return jsonResponse({ error: message }, status)
}

// Whole conversations for the AI functions fit easily; audio forms are a few minutes of speech.
export const MAX_JSON_BYTES = 5 * 1024 * 1024
export const MAX_FORM_BYTES = 25 * 1024 * 1024

const bodyTooLarge = () => new FunctionError(413, 'The request body is too large')

export async function readJson(request: Request): Promise<unknown> {
  if (!/^application\/json/i.test(request.headers.get('content-type') ?? '')) {
    throw new FunctionError(415, 'Expected a JSON body')
  }
  const bytes = await readLimitedBody(request, MAX_JSON_BYTES, bodyTooLarge)
  try {
    return JSON.parse(new TextDecoder().decode(bytes))
  } catch {
    throw new FunctionError(400, 'The body is not valid JSON')
  }
}

export async function readForm(request: Request): Promise<FormData> {
  const type = request.headers.get('content-type') ?? ''
  if (!/^multipart\/form-data/i.test(type)) throw new FunctionError(415, 'Expected a multipart form')
  const bytes = await readLimitedBody(request, MAX_FORM_BYTES, bodyTooLarge)
  try {
    return await new Response(bytes, { headers: { 'content-type': type } }).formData()
  } catch {
    throw new FunctionError(400, 'The multipart body could not be read')
  }
}

/**
 * Server-sent events, one `data: <json>` per chunk and `data: [DONE]` at the end, sent as they
 * are produced. A failure part-way becomes a final `{ type: "error", errorText }` chunk, since the
 * status line has already gone out.
 */
export function eventStream(chunks: AsyncIterable<unknown>, headers: Record<string, string> = {}): Response {
  const encoder = new TextEncoder()
  const iterator = chunks[Symbol.asyncIterator]()
  const body = new ReadableStream<Uint8Array>({
    async pull(controller) {
      try {
        const next = await iterator.next()
        if (next.done) {
          controller.enqueue(encoder.encode('data: [DONE]\n\n'))
          controller.close()
          return
        }
        controller.enqueue(encoder.encode(`data: ${JSON.stringify(next.value)}\n\n`))
      } catch (err) {
        console.error('functions: a stream failed:', (err as Error).message)
        const chunk = {
          type: 'error',
          errorText: err instanceof FunctionError ? err.message : 'The answer stopped unexpectedly',
        }
        controller.enqueue(encoder.encode(`data: ${JSON.stringify(chunk)}\n\ndata: [DONE]\n\n`))
        controller.close()
      }
    },
    async cancel() {
      await iterator.return?.()
    },
  })
  return new Response(body, {
    status: 200,
    headers: {
      'Content-Type': 'text/event-stream',
      'Cache-Control': 'no-cache',
      Connection: 'keep-alive',
      ...headers,
    },
  })
}
