import { DefaultChatTransport, readUIMessageStream, type UIMessage } from 'ai'
import type { SignedInUser, TestBackend } from './index'

export async function accessToken(user: SignedInUser): Promise<string> {
  const { data } = await user.client.auth.getSession()
  if (!data.session) throw new Error('not signed in')
  return data.session.access_token
}

export function question(text: string, id = 'q1'): UIMessage {
  return { id, role: 'user', parts: [{ type: 'text', text }] }
}

/** POSTs a JSON body to a function as the app does and answers the status and the parsed body. */
export async function callFunction(
  backend: TestBackend,
  user: SignedInUser | null,
  name: string,
  body: unknown,
): Promise<{ status: number; body: unknown; text: string }> {
  const headers: Record<string, string> = {
    apikey: backend.publishableKey,
    'content-type': 'application/json',
  }
  if (user) headers.authorization = `Bearer ${await accessToken(user)}`
  const res = await fetch(`${backend.url}/functions/v1/${name}`, {
    method: 'POST',
    headers,
    body: JSON.stringify(body),
  })
  const text = await res.text()
  let parsed: unknown = null
  try {
    parsed = JSON.parse(text)
  } catch {
    parsed = null
  }
  return { status: res.status, body: parsed, text }
}

export interface StreamedAnswer {
  text: string
  /** The stream's error chunk, if it ended with one. */
  error: string | null
  /** How many text pieces arrived. */
  deltas: number
}

/**
 * Asks a streaming function through the AI SDK's own chat transport and reads the answer with its
 * own reader, as the app's chat does.
 */
export async function askStreaming(
  backend: TestBackend,
  user: SignedInUser,
  name: string,
  messages: UIMessage[],
  body: Record<string, unknown> = {},
  abortSignal?: AbortSignal,
  headers: Record<string, string> = {},
): Promise<StreamedAnswer> {
  const transport = new DefaultChatTransport<UIMessage>({
    api: `${backend.url}/functions/v1/${name}`,
    headers: {
      ...headers,
      apikey: backend.publishableKey,
      Authorization: `Bearer ${await accessToken(user)}`,
    },
    body,
  })
  const stream = await transport.sendMessages({
    chatId: 'chat-1',
    messages,
    trigger: 'submit-message',
    messageId: undefined,
    abortSignal,
  })
  let deltas = 0
  const counted = stream.pipeThrough(
    new TransformStream({
      transform(chunk, controller) {
        if (chunk.type === 'text-delta') deltas += 1
        controller.enqueue(chunk)
      },
    }),
  )
  let error: string | null = null
  let last: UIMessage | undefined
  for await (const message of readUIMessageStream({
    stream: counted,
    onError: (err) => (error = (err as Error).message),
  }))
    last = message
  const text = last?.parts.map((p) => (p.type === 'text' ? p.text : '')).join('') ?? ''
  return { text, error, deltas }
}
