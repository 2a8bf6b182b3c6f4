import { createUIMessageStream, createUIMessageStreamResponse } from 'ai'
import { FunctionError } from '../../src/functions/define'

const SLOW_CHUNK_MS = 250

/**
 * Offline text in pieces of a few words, as a model streams: each piece waits for the event loop
 * (and, in the slow mode tests use, a quarter second), and nothing more is sent once stopped.
 */
export async function* offlineChunks(
  text: string,
  signal: AbortSignal,
  slow: boolean,
): AsyncGenerator<string> {
  const pieces = text.match(/(?:\S+\s*){1,6}|\s+/g) ?? []
  for (const piece of pieces) {
    await new Promise((resolve) => (slow ? setTimeout(resolve, SLOW_CHUNK_MS) : setImmediate(resolve)))
    if (signal.aborted) return
    yield piece
  }
}

/**
 * The UI message stream of one text answer. `beforeFinish` runs after the last text and before
 * the closing chunk, so what it stores is there when the client sees the answer end.
 */
export function answerResponse(text: AsyncIterable<string>, beforeFinish?: () => Promise<void>): Response {
  const stream = createUIMessageStream({
    async execute({ writer }) {
      writer.write({ type: 'start' })
      writer.write({ type: 'text-start', id: 'answer' })
      for await (const delta of text) writer.write({ type: 'text-delta', id: 'answer', delta })
      writer.write({ type: 'text-end', id: 'answer' })
      await beforeFinish?.()
      writer.write({ type: 'finish' })
    },
    onError: (err) => {
      if (err instanceof FunctionError) return err.message
      console.error('ai: an answer failed:', (err as Error).message)
      return 'The answer stopped unexpectedly'
    },
  })
  return createUIMessageStreamResponse({ stream })
}
