import { createUIMessageStream, createUIMessageStreamResponse } from 'ai'
import { FunctionError } from '../../src/functions/define'

// About the pace of a model: a few words every 10 ms; the slow mode tests use is far slower.
const CHUNK_MS = 10
const SLOW_CHUNK_MS = 250

/**
 * Offline text in pieces of a few words, paced as a model streams, so the page meets the same
 * stream it would with one; nothing more is sent once stopped.
 */
export async function* offlineChunks(
  text: string,
  signal: AbortSignal,
  slow: boolean,
): AsyncGenerator<string> {
  const pieces = text.match(/(?:\S+\s*){1,6}|\s+/g) ?? []
  for (const piece of pieces) {
    await new Promise((resolve) => setTimeout(resolve, slow ? SLOW_CHUNK_MS : CHUNK_MS))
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
