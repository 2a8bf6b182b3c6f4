import { DefaultChatTransport, type UIMessage } from 'ai'
import { sessionToken } from '@/lib/backend-auth'
import { BACKEND_URL, PUBLISHABLE_KEY } from '@/lib/backend-settings'
import { i18n } from '@/lib/i18n'

/** How often a streamed answer updates the chat: about once a frame, however fast pieces arrive. */
export const ANSWER_UPDATE_MS = 16

/**
 * A failed answer whose body is the function's `{ error }` becomes one whose body is that
 * message, so the chat, which takes the body's text as the error, shows the message and not JSON.
 */
export async function withReadableFailure(response: Response): Promise<Response> {
  if (response.ok) return response
  const text = await response.text()
  let message = text
  try {
    const body = JSON.parse(text) as { error?: unknown }
    if (typeof body.error === 'string') message = body.error
  } catch {
    // Not JSON: its text is the message.
  }
  return new Response(message, { status: response.status, statusText: response.statusText })
}

/** The chat transport to one of the backend's streaming AI functions, signed as the user, in the page's language. */
export function aiFunctionTransport(
  name: string,
  fetchImpl: typeof fetch = globalThis.fetch,
): DefaultChatTransport<UIMessage> {
  return new DefaultChatTransport<UIMessage>({
    api: `${BACKEND_URL}/functions/v1/${name}`,
    headers: async (): Promise<Record<string, string>> => ({
      // Answers written without a model follow the language the page is shown in.
      'Accept-Language': i18n.language,
      apikey: PUBLISHABLE_KEY,
      Authorization: `Bearer ${(await sessionToken.token()) ?? PUBLISHABLE_KEY}`,
    }),
    fetch: async (input, init) => withReadableFailure(await fetchImpl(input, init)),
  })
}
