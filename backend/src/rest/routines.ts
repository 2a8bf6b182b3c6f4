import type { HttpError } from '../http/errors'
import { restError } from './errors'
import type { Routine, SchemaModel } from './schema/model'

export function takesWholeBody(routine: Routine): boolean {
  const only = routine.args[0]
  return (
    routine.args.length === 1 &&
    only !== undefined &&
    only.name === '' &&
    (only.type === 'json' || only.type === 'jsonb')
  )
}

function accepts(routine: Routine, names: string[]): boolean {
  if (takesWholeBody(routine)) return true
  const known = new Set(routine.args.map((a) => a.name))
  return names.every((n) => known.has(n)) && routine.args.every((a) => a.hasDefault || names.includes(a.name))
}

export type RoutineMatch = { ok: true; routine: Routine } | { ok: false; error: HttpError; missing: boolean }

/** Picks the overload whose argument names fit the call, or the hosted service's PGRST202/203. */
export function matchRoutine(schema: SchemaModel, name: string, argNames: string[]): RoutineMatch {
  const overloads = schema.routines.get(name) ?? []
  const fitting = overloads.filter((r) => accepts(r, argNames))
  // Named arguments beat a catch-all JSON parameter.
  const exact = fitting.filter((r) => !takesWholeBody(r))
  const chosen = exact.length > 0 ? exact : fitting
  if (chosen.length === 1 && chosen[0]) return { ok: true, routine: chosen[0] }
  const qualifiedName = `${schema.name}.${name}`
  const sorted = [...argNames].sort()
  if (chosen.length === 0) {
    const signature =
      sorted.length === 0 ? `${qualifiedName} without parameters` : `${qualifiedName}(${sorted.join(', ')})`
    const withParams = sorted.length === 0 ? 'without parameters' : `with parameters ${sorted.join(', ')}`
    const near =
      overloads.length === 0
        ? [...schema.routines.keys()].find((n) => n.toLowerCase() === name.toLowerCase())
        : undefined
    let hint: string | null = null
    if (near) hint = `Perhaps you meant to call the function ${schema.name}.${near}`
    else if (overloads[0])
      hint = `Perhaps you meant to call the function ${qualifiedName}(${overloads[0].args
        .map((a) => a.name)
        .sort()
        .join(', ')})`
    const error = restError(
      404,
      'PGRST202',
      `Could not find the function ${signature} in the schema cache`,
      `Searched for the function ${qualifiedName} ${withParams} or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.`,
      hint,
    )
    return { ok: false, error, missing: true }
  }
  const list = chosen
    .map((r) => `${qualifiedName}(${r.args.map((a) => `${a.name} => ${a.type}`).join(', ')})`)
    .join(', ')
  return {
    ok: false,
    error: restError(
      300,
      'PGRST203',
      `Could not choose the best candidate function between: ${list}`,
      null,
      'Try renaming the parameters or the function itself in the database so function overloading can be resolved',
    ),
    missing: false,
  }
}
