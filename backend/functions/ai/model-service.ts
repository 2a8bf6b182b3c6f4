import { createOpenAICompatible } from '@ai-sdk/openai-compatible'
import { APICallError, generateText, streamText } from 'ai'
import type { AiModelService } from '../../src/context'
import { FunctionError } from '../../src/functions/define'
import type { ChatTurn } from './chat-request'

/**
 * A failure as the caller may see it: the status at most, never the service's own text, which can
 * echo the request. Logged the same way, so the key cannot reach the log either.
 */
function reduced(err: unknown, timedOut: boolean): FunctionError {
  if (err instanceof FunctionError) return err
  if (timedOut) {
    console.error('ai: the model service took too long')
    return new FunctionError(504, 'The AI service took too long to answer')
  }
  if (APICallError.isInstance(err) && err.statusCode) {
    console.error(`ai: the model service answered ${err.statusCode}`)
    return new FunctionError(502, `The AI service failed (status ${err.statusCode})`)
  }
  console.error('ai: the model service was not reached:', (err as Error).name)
  return new FunctionError(502, 'The AI service could not be reached')
}

function modelOf(service: AiModelService, model: string) {
  return createOpenAICompatible({
    name: 'model-service',
    baseURL: service.url,
    apiKey: service.key,
  }).chatModel(model)
}

interface Ask {
  service: AiModelService
  model: string
  system: string
  turns: ChatTurn[]
  /** Aborted when the caller goes away or stops the answer; the request upstream ends with it. */
  signal: AbortSignal
}

/** The answer's text as the service streams it. */
export async function* serviceAnswer(ask: Ask): AsyncGenerator<string> {
  const timeout = AbortSignal.timeout(ask.service.timeLimitMs)
  const result = streamText({
    model: modelOf(ask.service, ask.model),
    system: ask.system,
    messages: ask.turns.map((t) => ({ role: t.role, content: t.text })),
    abortSignal: AbortSignal.any([ask.signal, timeout]),
    maxRetries: 0,
    // Failures arrive in the stream below; the default would log the whole error.
    onError: () => {},
  })
  try {
    for await (const part of result.fullStream) {
      if (part.type === 'text-delta') yield part.text
      else if (part.type === 'error') throw part.error
      else if (part.type === 'abort' && timeout.aborted) throw new Error('timed out')
    }
  } catch (err) {
    if (ask.signal.aborted) return
    throw reduced(err, timeout.aborted)
  }
}

/** One whole answer, for the functions that answer JSON. */
export async function serviceReply(ask: Omit<Ask, 'turns'> & { prompt: string }): Promise<string> {
  const timeout = AbortSignal.timeout(ask.service.timeLimitMs)
  try {
    const { text } = await generateText({
      model: modelOf(ask.service, ask.model),
      system: ask.system,
      prompt: ask.prompt,
      abortSignal: AbortSignal.any([ask.signal, timeout]),
      maxRetries: 0,
    })
    return text
  } catch (err) {
    throw reduced(err, timeout.aborted)
  }
}
