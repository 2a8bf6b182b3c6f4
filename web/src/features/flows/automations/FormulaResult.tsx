import type { FormulaValidation } from '@tarmelo/automation-formula'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'

/** A failed call or a refused save shown as an invalid answer with one error. */
export function invalidResult(message: string): FormulaValidation {
  return {
    valid: false,
    errors: [{ message }],
    warnings: [],
    suggestions: [],
    parsedCondition: null,
    parsedActions: [],
  }
}

/** The formula service's answer: valid or not, its errors by line, warnings, suggestions and actions. */
export function FormulaResult({ result }: { result: FormulaValidation }) {
  const { t } = useTexts()
  return (
    <div
      data-slot="formula-result"
      data-valid={result.valid}
      role="status"
      className={cn(
        'flex flex-col gap-1 rounded-md border p-2 text-xs',
        result.valid ? 'border-green-500/60' : 'border-destructive/60',
      )}
    >
      <p
        className={cn(
          'font-medium',
          result.valid ? 'text-green-600 dark:text-green-400' : 'text-destructive',
        )}
      >
        {result.valid ? t('automations.advanced.valid') : t('automations.advanced.invalid')}
      </p>
      {result.errors.map((error, index) => (
        <p key={`e${index}`} className="text-destructive">
          {error.line ? t('automations.advanced.line', { line: error.line }) : null}
          <span dir="auto">{error.message}</span>
        </p>
      ))}
      {result.warnings.map((warning, index) => (
        <p key={`w${index}`} className="text-amber-600 dark:text-amber-400" dir="auto">
          {warning.message}
        </p>
      ))}
      {result.suggestions.length > 0 ? (
        <div>
          <p className="font-medium">{t('automations.advanced.suggestions')}</p>
          {result.suggestions.map((suggestion, index) => (
            <p key={index} dir="auto">
              {suggestion}
            </p>
          ))}
        </div>
      ) : null}
      {result.valid && result.parsedActions.length > 0 ? (
        <div>
          <p className="font-medium">{t('automations.advanced.actions')}</p>
          {result.parsedActions.map((action, index) => (
            <p key={index} dir="ltr" className="font-mono">
              {action.type}: {JSON.stringify(action.config)}
            </p>
          ))}
        </div>
      ) : null}
    </div>
  )
}
