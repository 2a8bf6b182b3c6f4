export type LinkPhase = 'loading' | 'success' | 'error' | 'recovery'

/** A page's phase only moves forward: from "loading" to one end phase, never back or sideways. */
export function canAdvance(from: LinkPhase, to: LinkPhase): boolean {
  return from === 'loading' && to !== 'loading'
}
