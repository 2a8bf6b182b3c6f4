/** Bound parameters of one statement: every value from a request goes here, never into the text. */
export class Params {
  readonly values: unknown[] = []

  add(value: unknown): string {
    this.values.push(value)
    return `$${this.values.length}`
  }
}

/**
 * Quotes an identifier. Only names already checked against the schema cache, aliases this
 * module generates, and output keys (which quoting alone makes safe) pass through here.
 */
export function ident(name: string): string {
  return `"${name.replace(/"/g, '""')}"`
}

export function qualified(schema: string, name: string): string {
  return `${ident(schema)}.${ident(name)}`
}
