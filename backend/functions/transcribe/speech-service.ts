import type { SpeechToTextService } from '../../src/context'
import { FunctionError } from '../../src/functions/define'

const TIME_LIMIT_MS = 120_000

/**
 * Transcribes through the configured audio-transcriptions service. Its key goes in the
 * Authorization header only; no failure message carries it or the service's own answer.
 */
export async function recogniseWithService(
  service: SpeechToTextService,
  audio: Uint8Array,
  fileName: string,
  type: string,
): Promise<string> {
  const form = new FormData()
  form.append('file', new Blob([audio], { type: type || 'application/octet-stream' }), fileName)
  form.append('model', service.model)
  form.append('response_format', 'json')
  let res: Response
  try {
    res = await fetch(`${service.url}/audio/transcriptions`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${service.key}` },
      body: form,
      signal: AbortSignal.timeout(TIME_LIMIT_MS),
    })
  } catch (err) {
    const timedOut = (err as Error).name === 'TimeoutError'
    console.error('transcribe: the speech-to-text service was not reached:', (err as Error).name)
    throw new FunctionError(
      timedOut ? 504 : 502,
      timedOut ? 'Transcription took too long' : 'The speech-to-text service could not be reached',
    )
  }
  if (!res.ok) {
    await res.body?.cancel()
    console.error(`transcribe: the speech-to-text service answered ${res.status}`)
    throw new FunctionError(502, `The speech-to-text service failed (status ${res.status})`)
  }
  const body = (await res.json().catch(() => null)) as { text?: unknown } | null
  if (typeof body?.text !== 'string') throw new FunctionError(502, 'The speech-to-text service gave no text')
  return body.text.trim()
}
