import { FunctionsHttpError } from '@supabase/supabase-js'
import { backendClient } from '@/lib/backend-client'

/**
 * Sends a form to kb_transcribe and gives its text (none when nothing was heard). A refusal fails
 * with the function's own `error`, else `fallback`.
 */
export async function requestTranscription(form: FormData, fallback: string): Promise<string | null> {
  const { data, error } = await backendClient.functions.invoke<{ text?: string }>('kb_transcribe', {
    body: form,
  })
  if (error) {
    const answer =
      error instanceof FunctionsHttpError
        ? ((await (error.context as Response).json().catch(() => null)) as { error?: string } | null)
        : null
    throw new Error(answer?.error || fallback)
  }
  return data?.text ? data.text : null
}
