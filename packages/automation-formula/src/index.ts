export { checkFormula, type CheckResult, type FormulaContext } from './checker'
export { formatDueOffset, parseDueOffset } from './due-offset'
export { FormulaSyntaxError } from './lexer'
export { parseFormula, type SyntaxCommand, type SyntaxCondition, type SyntaxFormula } from './parser'
export { printAction, printCondition, printFormula } from './printer'
export { joinFormula, splitFormula } from './split'
export type * from './tree'
export { prettifyFormula, validateFormula, type FormulaValidation } from './validate'
export {
  MAX_ACTIONS,
  MAX_CONDITION_DEPTH,
  MAX_CONDITION_TERMS,
  MAX_DUE_OFFSET_DAYS,
  MAX_FORMULA_LENGTH,
  PRIORITY_NAMES,
  PRIORITY_WORDS,
  UUID_PATTERN,
  priorityFromWord,
} from './vocabulary'
