import type { HttpError } from '../../http/errors'
import { restError } from '../errors'
import { isUnique, type ForeignKey, type Relation, type SchemaModel } from './model'

/** How an embedded table is reached from its parent. */
export type Relationship =
  | {
      kind: 'many-to-one' | 'one-to-many' | 'one-to-one'
      fk: ForeignKey
      /** True when the foreign key lives on the parent (parent → child's key). */
      onParent: boolean
      target: Relation
    }
  | { kind: 'many-to-many'; junction: Relation; toParent: ForeignKey; toTarget: ForeignKey; target: Relation }

export function isToOne(rel: Relationship): boolean {
  return rel.kind === 'many-to-one' || rel.kind === 'one-to-one'
}

function single(columns: string[], name: string): boolean {
  return columns.length === 1 && columns[0] === name
}

/** Every relationship from `origin` whose other end is named `name` (a table, FK column or constraint). */
function candidates(schema: SchemaModel, origin: Relation, name: string): Relationship[] {
  const found: Relationship[] = []
  for (const fk of schema.foreignKeys) {
    const refTable = schema.relations.get(fk.refTable)
    const table = schema.relations.get(fk.table)
    if (!refTable || !table) continue
    if (fk.table === origin.name && (fk.refTable === name || fk.name === name || single(fk.columns, name))) {
      const kind = isUnique(origin, fk.columns) ? 'one-to-one' : 'many-to-one'
      found.push({ kind, fk, onParent: true, target: refTable })
    }
    if (fk.refTable === origin.name && fk.table === name) {
      const kind = isUnique(table, fk.columns) ? 'one-to-one' : 'one-to-many'
      found.push({ kind, fk, onParent: false, target: table })
    }
  }
  // A junction: a table with keys to both ends whose columns belong to one of its unique keys.
  const target = schema.relations.get(name)
  if (target) {
    for (const toParent of schema.foreignKeys) {
      if (toParent.refTable !== origin.name) continue
      const junction = schema.relations.get(toParent.table)
      if (!junction || junction.name === origin.name || junction.name === target.name) continue
      for (const toTarget of schema.foreignKeys) {
        if (toTarget === toParent || toTarget.table !== junction.name || toTarget.refTable !== target.name)
          continue
        const keyColumns = [...toParent.columns, ...toTarget.columns]
        if (!junction.uniqueKeys.some((key) => keyColumns.every((c) => key.includes(c)))) continue
        found.push({ kind: 'many-to-many', junction, toParent, toTarget, target })
      }
    }
  }
  return found
}

function matchesHint(rel: Relationship, hint: string): boolean {
  if (rel.kind === 'many-to-many') {
    return rel.junction.name === hint || rel.toParent.name === hint || rel.toTarget.name === hint
  }
  return rel.fk.name === hint || single(rel.fk.columns, hint) || single(rel.fk.refColumns, hint)
}

function describe(rel: Relationship, origin: Relation): Record<string, string> {
  const cols = (columns: string[]) => `(${columns.join(', ')})`
  const embedding = `${origin.name} with ${rel.target.name}`
  if (rel.kind === 'many-to-many') {
    return {
      cardinality: rel.kind,
      embedding,
      relationship: `${rel.junction.name} using ${rel.toParent.name}${cols(rel.toParent.columns)} and ${rel.toTarget.name}${cols(rel.toTarget.columns)}`,
    }
  }
  const [originCols, targetCols] = rel.onParent
    ? [rel.fk.columns, rel.fk.refColumns]
    : [rel.fk.refColumns, rel.fk.columns]
  return {
    cardinality: rel.kind,
    embedding,
    relationship: `${rel.fk.name} using ${origin.name}${cols(originCols)} and ${rel.target.name}${cols(targetCols)}`,
  }
}

function hintName(rel: Relationship): string {
  return rel.kind === 'many-to-many' ? rel.junction.name : rel.fk.name
}

export type Resolution =
  { ok: true; relationship: Relationship } | { ok: false; error: HttpError; missing: boolean }

/** Finds the one relationship an embed means, or the error the hosted service gives. */
export function resolveRelationship(
  schema: SchemaModel,
  origin: Relation,
  name: string,
  hint: string | null,
): Resolution {
  let found = candidates(schema, origin, name)
  if (hint !== null) found = found.filter((rel) => matchesHint(rel, hint))
  if (found.length === 1 && found[0]) return { ok: true, relationship: found[0] }
  if (found.length === 0) {
    const using = hint === null ? '' : ` using the hint '${hint}'`
    const error = restError(
      400,
      'PGRST200',
      `Could not find a relationship between '${origin.name}' and '${name}' in the schema cache`,
      `Searched for a foreign key relationship between '${origin.name}' and '${name}'${using} in the schema '${schema.name}', but no matches were found.`,
    )
    return { ok: false, error, missing: true }
  }
  const error = restError(
    300,
    'PGRST201',
    `Could not embed because more than one relationship was found for '${origin.name}' and '${name}'`,
    found.map((rel) => describe(rel, origin)),
    `Try changing '${name}' to one of the following: ${found.map((rel) => `'${name}!${hintName(rel)}'`).join(', ')}. Find the desired relationship in the 'details' key.`,
  )
  return { ok: false, error, missing: false }
}
