import { act, render } from '@testing-library/react'
import { readUIMessageStream, type UIMessage, type UIMessageChunk } from 'ai'
import { memo } from 'react'
import { describe, expect, it } from 'vitest'
import { aiFunctionTransport } from './ai-transport'
import { messageText } from './message-text'
import { useOncePerFrame } from './use-once-per-frame'

const question: UIMessage = { id: 'q', role: 'user', parts: [{ type: 'text', text: 'How late are we?' }] }

function sse(chunks: UIMessageChunk[]): Response {
  const body = chunks.map((c) => `data: ${JSON.stringify(c)}\n\n`).join('') + 'data: [DONE]\n\n'
  return new Response(body, {
    headers: { 'content-type': 'text/event-stream', 'x-vercel-ai-ui-message-stream': 'v1' },
  })
}

async function ask(
  answer: Response,
): Promise<{ text: string; sent: Record<string, unknown>; error: string | null }> {
  let sent: Record<string, unknown> = {}
  const transport = aiFunctionTransport('kb_ai_chat', (_input, init) => {
    sent = JSON.parse(String(init?.body)) as Record<string, unknown>
    return Promise.resolve(answer)
  })
  let error: string | null = null
  try {
    const stream = await transport.sendMessages({
      chatId: 'c1',
      messages: [question],
      trigger: 'submit-message',
      messageId: undefined,
      abortSignal: undefined,
      body: { model: 'deepseek-chat' },
    })
    let last: UIMessage | undefined
    for await (const message of readUIMessageStream({
      stream,
      onError: (e) => (error = (e as Error).message),
    }))
      last = message
    return { text: last ? messageText(last) : '', sent, error }
  } catch (err) {
    return { text: '', sent, error: (err as Error).message }
  }
}

describe('reading an AI function with the SDK’s own reader', () => {
  it('shows the text of the streamed chunks and sends the conversation with the model', async () => {
    const answer = await ask(
      sse([
        { type: 'start' },
        { type: 'text-start', id: 'a' },
        { type: 'text-delta', id: 'a', delta: '**Two** tasks ' },
        { type: 'text-delta', id: 'a', delta: 'are late.' },
        { type: 'text-end', id: 'a' },
        { type: 'finish' },
      ]),
    )
    expect(answer).toMatchObject({ text: '**Two** tasks are late.', error: null })
    expect(answer.sent).toMatchObject({
      id: 'c1',
      model: 'deepseek-chat',
      trigger: 'submit-message',
      messages: [question],
    })
  })

  it.each([
    [
      'the message of a JSON { error } body',
      { error: 'The model "x" is not available' },
      'The model "x" is not available',
    ],
    ['a plain body as it is', 'Bad gateway', 'Bad gateway'],
  ])('fails with %s', async (_name, body, message) => {
    const text = typeof body === 'string' ? body : JSON.stringify(body)
    expect((await ask(new Response(text, { status: 400 }))).error).toBe(message)
  })

  it('ends with the error chunk’s text when the stream fails half-way', async () => {
    const answer = await ask(
      sse([
        { type: 'start' },
        { type: 'text-start', id: 'a' },
        { type: 'text-delta', id: 'a', delta: 'Partial' },
        { type: 'error', errorText: 'The AI service took too long to answer' },
      ]),
    )
    expect(answer.error).toBe('The AI service took too long to answer')
  })
})

describe('useOncePerFrame', () => {
  it('draws once for many changes within one frame, with the latest value', async () => {
    let drawn = 0
    const Drawing = memo(function Drawing({ text }: { text: string }) {
      drawn += 1
      return <p>{text}</p>
    })
    function Answer({ value }: { value: string }) {
      return <Drawing text={useOncePerFrame(value)} />
    }
    const { rerender, container } = render(<Answer value="" />)
    drawn = 0
    for (let i = 1; i <= 50; i++) act(() => rerender(<Answer value={'x'.repeat(i)} />))
    expect(drawn).toBe(0)
    await act(() => new Promise((resolve) => requestAnimationFrame(() => resolve(undefined))))
    expect(container.textContent).toBe('x'.repeat(50))
    expect(drawn).toBe(1)
  })
})
