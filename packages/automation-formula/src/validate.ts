// The formula service's answers, computed the same way wherever a formula is read.
import { checkFormula, type FormulaContext } from './checker'
import { FormulaSyntaxError } from './lexer'
import { parseFormula } from './parser'
import { printFormula } from './printer'
import type { AutomationAction, FormulaError, StoredRule } from './tree'
import { MAX_FORMULA_LENGTH } from './vocabulary'

export interface FormulaValidation {
  valid: boolean
  errors: FormulaError[]
  warnings: { message: string }[]
  suggestions: string[]
  /** The condition tree with every action, stored unchanged as an advanced rule's condition. */
  parsedCondition: StoredRule | null
  parsedActions: AutomationAction[]
}

function invalid(error: FormulaError, suggestions: string[] = []): FormulaValidation {
  return {
    valid: false,
    errors: [error],
    warnings: [],
    suggestions,
    parsedCondition: null,
    parsedActions: [],
  }
}

export function validateFormula(text: string, context: FormulaContext = {}): FormulaValidation {
  if (text.length > MAX_FORMULA_LENGTH) {
    return invalid({
      message: `A formula is at most ${MAX_FORMULA_LENGTH} characters; this one has ${text.length}`,
    })
  }
  let syntax
  try {
    syntax = parseFormula(text)
  } catch (error) {
    if (!(error instanceof FormulaSyntaxError)) throw error
    return invalid({ message: error.message, line: error.line }, [
      'Formulas read like IF(priority >= 3 AND has_assignees = false) THEN /due(+1d)',
    ])
  }
  const checked = checkFormula(syntax, context)
  const valid = checked.errors.length === 0
  const suggestions = [...checked.suggestions]
  if (valid && !checked.condition) {
    suggestions.push('Write IF(condition) THEN before the actions to run them only for some tasks')
  }
  return {
    valid,
    errors: checked.errors,
    warnings: checked.warnings,
    suggestions,
    parsedCondition: valid && checked.condition ? { when: checked.condition, then: checked.actions } : null,
    parsedActions: checked.actions,
  }
}

/** The formula in the printer's layout, or the validation that says why it cannot be read. */
export function prettifyFormula(
  text: string,
): { formatted: string; validation?: undefined } | { formatted?: undefined; validation: FormulaValidation } {
  const validation = validateFormula(text)
  if (!validation.valid) return { validation }
  return { formatted: printFormula(validation.parsedCondition?.when ?? null, validation.parsedActions) }
}
