import { prettifyFormula, validateFormula, type FormulaContext } from '@tarmelo/automation-formula'
import type { AppContext } from '../src/context'
import { defineFunction, FunctionError, jsonResponse, readJson } from '../src/functions/define'
import type { Caller } from '../src/roles'
import { generateOffline, type Vocabulary } from './formula/offline-generator'

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i
// Far beyond any request a person types; the formula itself is capped by the package.
const MAX_REQUEST_CHARS = 2000

/** The members and groups of a workspace as the caller sees them: none when they are not in it. */
async function workspaceVocabulary(
  ctx: AppContext,
  caller: Caller,
  workspaceId: string,
): Promise<Vocabulary> {
  const { rows } = await ctx.db.statementAsCaller<{ kind: string; id: string; names: (string | null)[] }>(
    caller,
    {
      text: `select 'member' as kind, m.user_id::text as id, array[p.full_name, p.username] as names
             from public.kb_workspace_members m join public.kb_profiles p on p.id = m.user_id
            where m.workspace_id = $1
           union all
           select 'group', g.id::text, array[g.name] from public.kb_groups g where g.workspace_id = $1`,
      values: [workspaceId],
    },
  )
  const named = (names: (string | null)[]) => names.filter((n): n is string => Boolean(n))
  return {
    members: rows.filter((r) => r.kind === 'member').map((r) => ({ id: r.id, names: named(r.names) })),
    groups: rows.filter((r) => r.kind === 'group').map((r) => ({ id: r.id, name: named(r.names)[0] ?? '' })),
  }
}

function text(body: Record<string, unknown>, field: string): string {
  const value = body[field]
  if (typeof value !== 'string') throw new FunctionError(400, `${field} must be text`)
  return value
}

function workspaceId(body: Record<string, unknown>): string | undefined {
  const value = body.workspaceId
  if (value === undefined) return undefined
  if (typeof value !== 'string' || !UUID.test(value))
    throw new FunctionError(400, 'workspaceId must be a workspace id')
  return value
}

const lineOf = ({ message, line }: { message: string; line?: number }) =>
  line === undefined ? message : `Line ${line}: ${message}`

/**
 * The formula service: "validate" (with a workspaceId, ids it does not know give warnings),
 * "prettify" and "generate" (plain English for the workspace named, from the vocabulary offline;
 * every generated formula passes the same checker before it is returned).
 */
export default defineFunction({
  async handle({ request, caller, ctx }) {
    if (!caller.userId) throw new FunctionError(401, 'Sign in to work with formulas')
    const body = await readJson(request)
    if (typeof body !== 'object' || body === null || Array.isArray(body)) {
      throw new FunctionError(400, 'The body is an object with an action')
    }
    const fields = body as Record<string, unknown>
    switch (fields.action) {
      case 'validate': {
        const formula = text(fields, 'formula')
        const workspace = workspaceId(fields)
        let context: FormulaContext = {}
        if (workspace) {
          const vocabulary = await workspaceVocabulary(ctx, caller, workspace)
          context = {
            userIds: new Set(vocabulary.members.map((m) => m.id)),
            groupIds: new Set(vocabulary.groups.map((g) => g.id)),
          }
        }
        return jsonResponse(validateFormula(formula, context))
      }
      case 'prettify': {
        const result = prettifyFormula(text(fields, 'formula'))
        if (result.validation) throw new FunctionError(400, result.validation.errors.map(lineOf).join('; '))
        return jsonResponse({ formatted: result.formatted })
      }
      case 'generate': {
        const request = text(fields, 'naturalLanguage')
        if (request.length > MAX_REQUEST_CHARS) {
          return jsonResponse({ error: `Describe the rule in at most ${MAX_REQUEST_CHARS} characters` })
        }
        const workspace = workspaceId(fields)
        if (!workspace)
          throw new FunctionError(400, 'generate needs the workspaceId of the workspace the rule is for')
        const vocabulary = await workspaceVocabulary(ctx, caller, workspace)
        const generated = generateOffline(request, vocabulary)
        if ('error' in generated) return jsonResponse(generated)
        const checked = validateFormula(generated.formula)
        if (!checked.valid) return jsonResponse({ error: checked.errors.map(lineOf).join('; ') })
        return jsonResponse(generated)
      }
      default:
        throw new FunctionError(400, 'action must be "validate", "prettify" or "generate"')
    }
  },
})
