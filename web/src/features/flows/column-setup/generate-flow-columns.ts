import { FunctionsHttpError } from '@supabase/supabase-js'
import { backendClient } from '@/lib/backend-client'
import { i18n } from '@/lib/i18n'

/** Column names the AI suggests for a description; a refusal fails with the function's `error`. */
export async function generateFlowColumns(request: {
  description: string
  flowName: string
}): Promise<string[]> {
  const { data, error } = await backendClient.functions.invoke<{ columns?: unknown }>(
    'kb_generate_flow_columns',
    // Offline suggestions fall back to the language the page is shown in.
    { body: request, headers: { 'Accept-Language': i18n.language } },
  )
  if (error) {
    const answer =
      error instanceof FunctionsHttpError
        ? ((await (error.context as Response).json().catch(() => null)) as { error?: string } | null)
        : null
    throw new Error(answer?.error || 'Failed to generate columns')
  }
  const columns = data?.columns
  if (!Array.isArray(columns) || !columns.every((name) => typeof name === 'string')) {
    throw new Error('Failed to generate columns')
  }
  return columns
}
