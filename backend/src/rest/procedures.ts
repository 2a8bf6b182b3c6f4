import { restError } from './errors'
import { parseQuery } from './grammar/query'
import { argumentObject, parseJsonBody, type JsonObject } from './payload'
import { miss, newPlanner, planRead } from './plan'
import type { RestRequest } from './request'
import { jsonReply, singleObject } from './response'
import { matchRoutine, takesWholeBody } from './routines'
import type { SchemaModel } from './schema/model'
import { Params } from './sql/params'
import { callSource, scalarCallStatement } from './sql/rpc'
import { answerRead, pageBounds, type Prepared } from './tables'

/** Plans `/rpc/NAME`: named arguments from the JSON body (POST) or the query string (GET, HEAD). */
export function prepareProcedureCall(schema: SchemaModel, name: string, req: RestRequest): Prepared {
  const readOnly = req.method === 'GET' || req.method === 'HEAD'
  if (req.method !== 'POST' && !readOnly)
    throw restError(405, 'PGRST101', 'Only GET, HEAD and POST are allowed for calling functions')
  const overloads = schema.routines.get(name) ?? []
  const argNames = new Set(overloads.flatMap((r) => r.args.map((a) => a.name)))
  const query = parseQuery(req.params, readOnly ? (key) => argNames.has(key) : undefined)

  let wholeBody: unknown = {}
  let args: JsonObject
  if (readOnly) {
    args = Object.fromEntries(query.extra)
  } else {
    wholeBody = parseJsonBody(req.body)
    const catchAll = overloads.length > 0 && overloads.every(takesWholeBody)
    args = catchAll ? {} : argumentObject(wholeBody)
  }
  const match = matchRoutine(schema, name, Object.keys(args))
  if (!match.ok) throw match.missing ? miss(match.error) : match.error
  const routine = match.routine
  const node =
    routine.returns.kind === 'row'
      ? planRead(newPlanner(schema, query.levels), routine.returns.relation, query.select)
      : null

  return async (client) => {
    const params = new Params()
    if (node) {
      const { prefix, call } = callSource(routine, args, wholeBody, params)
      if (routine.returnsSet) {
        return answerRead(
          client,
          node,
          { kind: 'sql', sql: `${prefix}${call}` },
          req,
          pageBounds(query, req),
          params,
        )
      }
      const reply = await answerRead(
        client,
        node,
        { kind: 'sql', sql: `${prefix}${call}` },
        { ...req, accept: 'array', prefs: { ...req.prefs, count: false } },
        { limit: null, offset: 0 },
        params,
      )
      const rows = JSON.parse(reply.body || '[]') as unknown[]
      return jsonReply(200, req.method === 'HEAD' ? '' : JSON.stringify(rows[0] ?? null))
    }
    const text = scalarCallStatement(routine, args, wholeBody, params)
    const row = (await client.query<{ body: string | null; page_count?: string }>(text, params.values))
      .rows[0]
    if (routine.returns.kind === 'void') return { status: 204, body: null, headers: {} }
    let body = row?.body ?? 'null'
    if (routine.returnsSet && req.accept === 'object') body = singleObject(body, Number(row?.page_count ?? 0))
    return jsonReply(200, req.method === 'HEAD' ? '' : body)
  }
}
