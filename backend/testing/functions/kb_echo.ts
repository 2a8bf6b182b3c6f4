import {
  defineFunction,
  FunctionError,
  jsonResponse,
  eventStream,
  readForm,
  readJson,
} from '../../src/functions/define'

interface EchoRequest {
  /** Answer this status with `{ error }` instead of echoing. */
  fail?: { status: number; error: string }
  /** Stream these texts back one event each, as an AI answer would arrive. */
  stream?: string[]
  [key: string]: unknown
}

async function* deltas(texts: string[]) {
  yield { type: 'start' }
  for (const [i, delta] of texts.entries()) {
    // A pause between events, so a reader sees them arrive one by one.
    await new Promise((r) => setTimeout(r, 50))
    if (delta === '!fail') throw new FunctionError(500, `failed after ${i} chunks`)
    yield { type: 'text-delta', id: 'echo', delta }
  }
  yield { type: 'finish' }
}

/** Diagnostic function: answers who called and what was sent, fails or streams on request. */
export default defineFunction({
  async handle({ request, caller }) {
    const who = { role: caller.role, user_id: caller.userId }
    if (/^multipart\/form-data/i.test(request.headers.get('content-type') ?? '')) {
      const form = await readForm(request)
      const fields: Record<string, string> = {}
      const files: { field: string; name: string; type: string; size: number }[] = []
      for (const [field, value] of form.entries()) {
        if (typeof value === 'string') fields[field] = value
        else files.push({ field, name: value.name, type: value.type, size: value.size })
      }
      return jsonResponse({ ...who, fields, files })
    }
    const body = (await readJson(request)) as EchoRequest
    if (body.fail) throw new FunctionError(body.fail.status, body.fail.error)
    if (Array.isArray(body.stream))
      return eventStream(deltas(body.stream.map(String)), { 'x-vercel-ai-ui-message-stream': 'v1' })
    return jsonResponse({ ...who, body })
  },
})
