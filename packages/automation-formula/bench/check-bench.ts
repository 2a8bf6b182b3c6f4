// What the chip editor pays on a key press: reading and checking a formula of the full 2,000
// characters (a long condition of every kind of comparison and a rule of 20 actions), as validate
// does it, and printing it back. Prints p50 and p95 of each over ROUNDS runs; the baseline is a
// short formula read in the same turns.
// Run: npm run -w @tarmelo/automation-formula bench:check (prints figures, asserts nothing).
// BENCH_ROUNDS=<n> times each figure n times (default 2000).
import { performance } from 'node:perf_hooks'
import { MAX_FORMULA_LENGTH, prettifyFormula, validateFormula } from '../src/index'

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 2000)
const USER = '0b7c1d2e-3f40-4a5b-8c6d-7e8f90a1b2c3'
const GROUP = '2d9e3f40-5162-4c7d-ae8f-90a1b2c3d4e5'

function longFormula(): string {
  const terms = [
    'priority >= high',
    `(/owner(${USER}) OR created_by != ${USER})`,
    'has_assignees = false',
    'priority IS NOT NULL',
    `/created_by(${USER})`,
  ]
  const actions = [`/assign(${USER})`, `/group(${GROUP})`, '/due(+3 days)', '/priority(urgent)']
  let condition = terms[0] as string
  for (let i = 1; ; i++) {
    const next = `${condition}\n  ${i % 3 ? 'AND' : 'OR'} ${terms[i % terms.length]}`
    if (next.length > 1200) break
    condition = next
  }
  let formula = `IF(${condition}) THEN`
  for (let i = 0; i < 20; i++) {
    const next = `${formula} ${actions[i % actions.length]}`
    if (next.length > MAX_FORMULA_LENGTH) break
    formula = next
  }
  return formula.padEnd(MAX_FORMULA_LENGTH, ' ')
}

function times(run: () => unknown): number[] {
  const spent: number[] = []
  for (let i = 0; i < ROUNDS; i++) {
    const start = performance.now()
    run()
    spent.push(performance.now() - start)
  }
  return spent.sort((a, b) => a - b)
}

const at = (sorted: number[], p: number) =>
  sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? 0
const ms = (sorted: number[]) => `p50 ${at(sorted, 50).toFixed(3)} ms, p95 ${at(sorted, 95).toFixed(3)} ms`

const formula = longFormula()
const check = validateFormula(formula)
if (!check.valid) throw new Error(`the bench formula does not read: ${JSON.stringify(check.errors)}`)
const short = 'IF(priority >= 3) THEN /due(+1d)'
// Warm the code paths first, as an editor that has been typed in for a moment has.
times(() => validateFormula(formula))

console.log(`${formula.length} characters, ${check.parsedActions.length} actions; ${ROUNDS} rounds each`)
console.log(`short formula, validate (baseline):  ${ms(times(() => validateFormula(short)))}`)
console.log(`full formula, validate:              ${ms(times(() => validateFormula(formula)))}`)
console.log(`full formula, prettify:              ${ms(times(() => prettifyFormula(formula)))}`)
