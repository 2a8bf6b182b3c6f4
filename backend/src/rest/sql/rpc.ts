import type { JsonObject } from '../payload'
import { takesWholeBody } from '../routines'
import type { Routine } from '../schema/model'
import { ident, qualified, type Params } from './params'

/**
 * The call of a procedure with named arguments. Arguments arrive as one JSON object that
 * json_to_record turns into the declared types (types come from the catalog, values are bound).
 * Answers the FROM items that produce the call's rows, the last one aliased by the caller.
 */
export function callSource(
  routine: Routine,
  args: JsonObject,
  wholeBody: unknown,
  params: Params,
): { prefix: string; call: string } {
  const fn = qualified(routine.schema, routine.name)
  if (takesWholeBody(routine)) {
    const type = routine.args[0]?.type ?? 'json'
    return { prefix: '', call: `${fn}(${params.add(JSON.stringify(wholeBody))}::${type})` }
  }
  const given = routine.args.filter((a) => Object.hasOwn(args, a.name))
  if (given.length === 0) return { prefix: '', call: `${fn}()` }
  const record = given.map((a) => `${ident(a.name)} ${a.type}`).join(', ')
  const named = given.map((a) => `${ident(a.name)} := _args.${ident(a.name)}`).join(', ')
  return {
    prefix: `json_to_record(${params.add(JSON.stringify(args))}::json) AS _args(${record}) CROSS JOIN LATERAL `,
    call: `${fn}(${named})`,
  }
}

/** A call whose answer is one scalar (or void): its JSON text. */
export function scalarCallStatement(
  routine: Routine,
  args: JsonObject,
  wholeBody: unknown,
  params: Params,
): string {
  const { prefix, call } = callSource(routine, args, wholeBody, params)
  if (!routine.returnsSet) {
    return prefix
      ? `SELECT to_json(${call})::text AS body FROM ${prefix.replace(/ CROSS JOIN LATERAL $/, '')}`
      : `SELECT to_json(${call})::text AS body`
  }
  return `SELECT coalesce(json_agg(_v."value"), '[]')::text AS body, count(*)::int8 AS page_count FROM ${prefix}${call} AS _v("value")`
}
