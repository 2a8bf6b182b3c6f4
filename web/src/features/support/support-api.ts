import { FunctionsHttpError } from '@supabase/supabase-js'
import { backendClient } from '@/lib/backend-client'

export interface SupportMessage {
  subject: string
  message: string
}

/** Sends the contact form to support; a refusal fails with the function's own `error`. */
export async function sendSupportMessage(body: SupportMessage, fallback: string): Promise<void> {
  const { error } = await backendClient.functions.invoke('kb_send_support_message', { body })
  if (!error) return
  const answer =
    error instanceof FunctionsHttpError
      ? ((await (error.context as Response).json().catch(() => null)) as { error?: string } | null)
      : null
  throw new Error(answer?.error || fallback)
}
