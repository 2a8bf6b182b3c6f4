import { FunctionsHttpError } from '@supabase/supabase-js'
import { useMutation } from '@tanstack/react-query'
import type { FormulaValidation } from '@tarmelo/automation-formula'
import { backendClient } from '@/lib/backend-client'
import { i18n } from '@/lib/i18n'
import { useWorkspaceStore } from '@/stores/workspace'

export type FormulaRequest =
  | { action: 'validate'; formula: string }
  | { action: 'prettify'; formula: string }
  | { action: 'generate'; naturalLanguage: string }

/** What "generate" answers: a formula, or the reason it could not make one. */
export type GeneratedFormula = { formula: string; error?: undefined } | { formula?: undefined; error: string }

/**
 * Asks the formula service, for the workspace given, which resolves names and ids against it. A
 * refusal fails with the service's own `error`, else with the general failure.
 */
export async function callFormulaService<Answer>(
  request: FormulaRequest,
  workspaceId: string | null,
): Promise<Answer> {
  const { data, error } = await backendClient.functions.invoke<Answer>('kb_validate_formula', {
    body: workspaceId ? { ...request, workspaceId } : request,
  })
  if (error) {
    const answer =
      error instanceof FunctionsHttpError
        ? ((await (error.context as Response).json().catch(() => null)) as { error?: string } | null)
        : null
    throw new Error(answer?.error || i18n.t('automations.serviceFailed'))
  }
  if (data === null) throw new Error(i18n.t('automations.serviceFailed'))
  return data
}

/** The formula service's three calls for the current workspace, and whether any is under way. */
export function useFormulaTools() {
  const workspaceId = useWorkspaceStore((state) => state.currentWorkspaceId)
  const validate = useMutation({
    mutationFn: (formula: string) =>
      callFormulaService<FormulaValidation>({ action: 'validate', formula }, workspaceId),
  })
  const prettify = useMutation({
    mutationFn: (formula: string) =>
      callFormulaService<{ formatted: string }>({ action: 'prettify', formula }, workspaceId),
  })
  const generate = useMutation({
    mutationFn: (naturalLanguage: string) =>
      callFormulaService<GeneratedFormula>({ action: 'generate', naturalLanguage }, workspaceId),
  })
  return {
    validate,
    prettify,
    generate,
    isLoading: validate.isPending || prettify.isPending || generate.isPending,
  }
}
