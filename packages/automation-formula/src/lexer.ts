// Splits formula text into tokens, each with the line it starts on. A command's value is read raw
// up to the next ")", as the chip editor writes it, so "/due(+5 days)" is one token.

export type Token =
  | { kind: 'open' | 'close' | 'comma'; line: number; end: number }
  | { kind: 'operator'; text: string; line: number; end: number }
  | { kind: 'word'; text: string; line: number; end: number }
  | { kind: 'command'; name: string; value: string; line: number; end: number }

export class FormulaSyntaxError extends Error {
  constructor(
    message: string,
    readonly line: number,
  ) {
    super(message)
  }
}

const WORD = /[A-Za-z0-9_][A-Za-z0-9_-]*/y
const COMMAND = /\/([A-Za-z_]+)\(([^)]*)(\)?)/y
const OPERATOR = /!=|>=|<=|=|>|</y

export function tokenize(text: string): Token[] {
  const tokens: Token[] = []
  let line = 1
  let at = 0
  while (at < text.length) {
    const char = text[at] as string
    if (char === '\n') {
      line += 1
      at += 1
      continue
    }
    if (/\s/.test(char)) {
      at += 1
      continue
    }
    if (char === '(' || char === ')' || char === ',') {
      tokens.push({
        kind: char === '(' ? 'open' : char === ')' ? 'close' : 'comma',
        line,
        end: at + 1,
      })
      at += 1
      continue
    }
    if (char === '/') {
      COMMAND.lastIndex = at
      const match = COMMAND.exec(text)
      if (!match) throw new FormulaSyntaxError('A "/" must start a command such as /priority(high)', line)
      const [whole, name = '', value = '', closed] = match
      if (!closed) throw new FormulaSyntaxError(`The command /${name}( is not closed with ")"`, line)
      if (!value.trim()) throw new FormulaSyntaxError(`The command /${name}() needs a value`, line)
      tokens.push({
        kind: 'command',
        name: name.toLowerCase(),
        value: value.trim(),
        line,
        end: at + whole.length,
      })
      line += value.split('\n').length - 1
      at += whole.length
      continue
    }
    OPERATOR.lastIndex = at
    const operator = OPERATOR.exec(text)
    if (operator) {
      tokens.push({ kind: 'operator', text: operator[0], line, end: at + operator[0].length })
      at += operator[0].length
      continue
    }
    WORD.lastIndex = at
    const word = WORD.exec(text)
    if (!word) throw new FormulaSyntaxError(`Unexpected character "${char}"`, line)
    tokens.push({ kind: 'word', text: word[0], line, end: at + word[0].length })
    at += word[0].length
  }
  return tokens
}
