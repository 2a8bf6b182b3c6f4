/** A request parameter that does not follow the grammar; answered as PGRST100. */
export class GrammarError extends Error {
  constructor(
    readonly what: string,
    readonly input: string,
    readonly position: number,
    readonly details: string,
  ) {
    super(`"failed to parse ${what} (${input})" (line 1, column ${position + 1})`)
    this.name = 'GrammarError'
  }
}

// Deep nesting is never needed by a real client and would only cost stack and planner time.
export const MAX_NESTING = 16

const IDENT_CHAR = /[\p{L}\p{N}_$]/u

/** A position in one parameter's text, with the small lexical parts every parameter shares. */
export class Cursor {
  pos = 0

  constructor(
    readonly text: string,
    readonly what: string,
  ) {}

  get done(): boolean {
    return this.pos >= this.text.length
  }

  peek(offset = 0): string {
    return this.text[this.pos + offset] ?? ''
  }

  startsWith(s: string): boolean {
    return this.text.startsWith(s, this.pos)
  }

  eat(s: string): boolean {
    if (!this.startsWith(s)) return false
    this.pos += s.length
    return true
  }

  expect(s: string, expecting = `"${s}"`): void {
    if (!this.eat(s)) this.fail(expecting)
  }

  fail(expecting: string): never {
    const found = this.done ? 'end of input' : `"${this.peek()}"`
    throw new GrammarError(this.what, this.text, this.pos, `unexpected ${found} expecting ${expecting}`)
  }

  skipSpaces(): void {
    while (this.peek() === ' ' || this.peek() === '\t' || this.peek() === '\n') this.pos += 1
  }

  /** Letters, digits, `_`, `$`, and `-` between them (but not the `-` of `->`). */
  identifier(): string | null {
    const start = this.pos
    while (!this.done) {
      const ch = this.peek()
      if (IDENT_CHAR.test(ch)) this.pos += 1
      else if (ch === '-' && this.pos > start && this.peek(1) !== '>' && IDENT_CHAR.test(this.peek(1)))
        this.pos += 1
      else break
    }
    return this.pos > start ? this.text.slice(start, this.pos) : null
  }

  /** A double-quoted text; `\"` and `\\` escape. */
  quoted(): string | null {
    if (this.peek() !== '"') return null
    const start = this.pos
    this.pos += 1
    let out = ''
    while (!this.done) {
      const ch = this.peek()
      if (ch === '\\' && this.pos + 1 < this.text.length) {
        out += this.peek(1)
        this.pos += 2
      } else if (ch === '"') {
        this.pos += 1
        return out
      } else if (ch === '\0') {
        this.fail('a character other than NUL')
      } else {
        out += ch
        this.pos += 1
      }
    }
    this.pos = start
    return this.fail('closing quote')
  }

  /** A field name: quoted or plain. */
  name(expecting = 'field name'): string {
    const value = this.quoted() ?? this.identifier()
    if (value === null || value === '') this.fail(expecting)
    return value
  }
}
