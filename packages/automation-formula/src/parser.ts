// Reads formula text into its syntax tree (names and values as written). The grammar is in the
// package's README; the checker gives the tree its meaning.
import { FormulaSyntaxError, tokenize, type Token } from './lexer'
import { MAX_CONDITION_DEPTH } from './vocabulary'

export type SyntaxCondition =
  | { kind: 'and' | 'or'; items: SyntaxCondition[]; line: number }
  | { kind: 'comparison'; field: string; operator: string; value?: string; line: number }
  | { kind: 'command'; name: string; value: string; line: number }

export interface SyntaxCommand {
  name: string
  value: string
  line: number
}

export interface SyntaxFormula {
  condition: SyntaxCondition | null
  actions: SyntaxCommand[]
}

const isWord = (token: Token | undefined, word: string): boolean =>
  token?.kind === 'word' && token.text.toLowerCase() === word

class Parser {
  private at = 0

  constructor(
    private readonly text: string,
    private readonly tokens: Token[],
  ) {}

  formula(): SyntaxFormula {
    if (isWord(this.tokens[0], 'if') && this.tokens[1]?.kind === 'open') {
      const open = this.tokens[1]
      this.at = 2
      const condition = this.or(1)
      this.expectClose(open.line, 'IF(')
      const then = this.tokens[this.at]
      if (!isWord(then, 'then')) {
        throw new FormulaSyntaxError('Expected THEN after the condition', then?.line ?? this.lastLine())
      }
      this.at += 1
      if (then && !/\s/.test(this.text[then.end] ?? '')) {
        throw new FormulaSyntaxError('THEN is followed by a space and at least one action', then.line)
      }
      return { condition, actions: this.actions(then?.line ?? 1) }
    }
    return { condition: null, actions: this.actions(1) }
  }

  private actions(line: number): SyntaxCommand[] {
    const actions: SyntaxCommand[] = []
    while (this.at < this.tokens.length) {
      const token = this.tokens[this.at] as Token
      if (token.kind === 'comma' && actions.length > 0) {
        this.at += 1
        continue
      }
      if (token.kind !== 'command') {
        throw new FormulaSyntaxError(
          `Expected an action such as /priority(high), found ${describe(token)}`,
          token.line,
        )
      }
      actions.push({ name: token.name, value: token.value, line: token.line })
      this.at += 1
    }
    if (actions.length === 0) {
      throw new FormulaSyntaxError('Write at least one action, such as /priority(high)', line)
    }
    return actions
  }

  private or(depth: number): SyntaxCondition {
    const first = this.and(depth)
    const items = [first]
    while (isWord(this.tokens[this.at], 'or')) {
      this.at += 1
      items.push(this.and(depth))
    }
    return items.length === 1 ? first : { kind: 'or', items, line: first.line }
  }

  private and(depth: number): SyntaxCondition {
    const first = this.primary(depth)
    const items = [first]
    while (isWord(this.tokens[this.at], 'and')) {
      this.at += 1
      items.push(this.primary(depth))
    }
    return items.length === 1 ? first : { kind: 'and', items, line: first.line }
  }

  private primary(depth: number): SyntaxCondition {
    const token = this.tokens[this.at]
    if (!token) throw new FormulaSyntaxError('The condition ends too early', this.lastLine())
    if (token.kind === 'open') {
      if (depth >= MAX_CONDITION_DEPTH) {
        throw new FormulaSyntaxError(`Parentheses nest at most ${MAX_CONDITION_DEPTH} deep`, token.line)
      }
      this.at += 1
      const inner = this.or(depth + 1)
      this.expectClose(token.line, '(')
      return inner
    }
    if (token.kind === 'command') {
      this.at += 1
      return { kind: 'command', name: token.name, value: token.value, line: token.line }
    }
    if (token.kind !== 'word' || isWord(token, 'and') || isWord(token, 'or')) {
      throw new FormulaSyntaxError(
        `Expected a comparison such as priority >= 3, found ${describe(token)}`,
        token.line,
      )
    }
    this.at += 1
    return this.comparison(token.text.toLowerCase(), token.line)
  }

  private comparison(field: string, line: number): SyntaxCondition {
    const next = this.tokens[this.at]
    if (isWord(next, 'is')) {
      this.at += 1
      const negated = isWord(this.tokens[this.at], 'not')
      if (negated) this.at += 1
      if (!isWord(this.tokens[this.at], 'null')) {
        throw new FormulaSyntaxError(
          `Expected ${negated ? 'IS NOT NULL' : 'IS NULL or IS NOT NULL'} after ${field}`,
          line,
        )
      }
      this.at += 1
      return { kind: 'comparison', field, operator: negated ? 'is_not_null' : 'is_null', line }
    }
    if (next?.kind !== 'operator') {
      throw new FormulaSyntaxError(
        `Expected an operator (=, !=, >=, <=, >, <, IS NULL) after ${field}`,
        next?.line ?? line,
      )
    }
    this.at += 1
    const value = this.tokens[this.at]
    if (value?.kind === 'word' && !isWord(value, 'and') && !isWord(value, 'or')) {
      this.at += 1
      return { kind: 'comparison', field, operator: next.text, value: value.text, line }
    }
    return { kind: 'comparison', field, operator: next.text, line }
  }

  private expectClose(openLine: number, opened: string): void {
    const token = this.tokens[this.at]
    if (token?.kind !== 'close') {
      throw new FormulaSyntaxError(
        token
          ? `Expected ")" or AND/OR, found ${describe(token)}`
          : `The "${opened}" on line ${openLine} is not closed with ")"`,
        token?.line ?? this.lastLine(),
      )
    }
    this.at += 1
  }

  private lastLine(): number {
    return this.tokens[this.tokens.length - 1]?.line ?? 1
  }
}

function describe(token: Token): string {
  switch (token.kind) {
    case 'open':
      return '"("'
    case 'close':
      return '")"'
    case 'comma':
      return '","'
    case 'operator':
    case 'word':
      return `"${token.text}"`
    case 'command':
      return `/${token.name}(${token.value})`
  }
}

/** The syntax tree of a formula; throws `FormulaSyntaxError` with the line of the first fault. */
export function parseFormula(text: string): SyntaxFormula {
  return new Parser(text, tokenize(text)).formula()
}
