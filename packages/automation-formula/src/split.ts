/** The condition and the actions of a formula; a formula without IF is all actions. */
export function splitFormula(text: string): { condition: string; action: string } {
  const match = /^IF\s*\((.+)\)\s*THEN\s+(.+)$/is.exec(text)
  if (!match?.[1] || !match[2]) return { condition: '', action: text }
  return { condition: match[1].trim(), action: match[2].trim() }
}

export function joinFormula(condition: string, action: string): string {
  const when = condition.trim()
  return when ? `IF(${when}) THEN ${action.trim()}` : action.trim()
}
