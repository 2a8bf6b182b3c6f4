import { isUnique, type Column, type Relation, type Routine } from '../src/rest/schema/model'
import { routineSignature, type TypeCatalog } from './catalog'

export const REGENERATE_COMMAND = 'npm run -w backend generate:types'

// As the server sends them: numbers of every size as JSON numbers, times and ids as texts.
const SCALARS: Record<string, string> = {
  boolean: 'boolean',
  smallint: 'number',
  integer: 'number',
  bigint: 'number',
  real: 'number',
  'double precision': 'number',
  numeric: 'number',
  oid: 'number',
  json: 'Json',
  jsonb: 'Json',
  void: 'undefined',
  record: 'Record<string, unknown>',
}

const TEXTS = new Set([
  'text',
  'character varying',
  'character',
  '"char"',
  'name',
  'citext',
  'uuid',
  'date',
  'time without time zone',
  'time with time zone',
  'timestamp without time zone',
  'timestamp with time zone',
  'interval',
  'bytea',
  'inet',
  'cidr',
  'macaddr',
  'money',
  'bit',
  'bit varying',
  'regclass',
  'regtype',
  'tsvector',
  'xml',
])

const EMPTY = '{ [_ in never]: never }'

function key(name: string): string {
  return /^[A-Za-z_$][A-Za-z0-9_$]*$/.test(name) ? name : JSON.stringify(name)
}

function object(entries: string[]): string {
  return entries.length === 0 ? EMPTY : `{\n${entries.join('\n')}\n}`
}

class Renderer {
  constructor(
    private readonly catalog: TypeCatalog,
    private readonly schema: string,
  ) {}

  private ref(section: string, name: string): string {
    return `Database[${JSON.stringify(this.schema)}][${JSON.stringify(section)}][${JSON.stringify(name)}]`
  }

  /** The TypeScript type of a value of a catalog type, as `format_type` writes it. */
  type(pgType: string): string {
    const array = pgType.endsWith('[]')
    const base = pgType
      .replace(/(\[\])+$/, '')
      .replace(/\(\d+(,\d+)?\)/, '')
      .trim()
    const name = base.startsWith(`${this.schema}.`) ? base.slice(this.schema.length + 1) : base
    const unquoted = name.replace(/^"(.*)"$/, '$1')
    let ts: string
    if (SCALARS[base]) ts = SCALARS[base]
    else if (TEXTS.has(base)) ts = 'string'
    else if (this.catalog.enums.has(unquoted)) ts = this.ref('Enums', unquoted)
    else if (this.catalog.composites.has(unquoted)) ts = this.ref('CompositeTypes', unquoted)
    else ts = 'unknown'
    return array ? `(${ts})[]` : ts
  }

  private field(column: Column, optional: boolean, relation?: Relation): string {
    const nullable = column.nullable ? ' | null' : ''
    const texts = relation && this.catalog.allowedTexts.get(`${relation.name}.${column.name}`)
    const type = texts ? texts.map((t) => JSON.stringify(t)).join(' | ') : this.type(column.type)
    return `${key(column.name)}${optional ? '?' : ''}: ${type}${nullable}`
  }

  private columns(relation: Relation): Column[] {
    return [...relation.columns.values()].sort((a, b) => a.name.localeCompare(b.name))
  }

  private writeShape(relation: Relation, mode: 'insert' | 'update'): string {
    return object(
      this.columns(relation).map((c) => {
        if (c.generated) return `${key(c.name)}?: never`
        const fills =
          c.nullable ||
          c.defaultExpr !== null ||
          this.catalog.identityColumns.has(`${relation.name}.${c.name}`)
        return this.field(c, mode === 'update' || fills, relation)
      }),
    )
  }

  private relationships(relation: Relation): string {
    const fks = this.catalog.model.foreignKeys
      .filter((fk) => fk.table === relation.name)
      .sort((a, b) => a.name.localeCompare(b.name))
    const items = fks.map(
      (fk) => `{
        foreignKeyName: ${JSON.stringify(fk.name)}
        columns: ${JSON.stringify(fk.columns)}
        isOneToOne: ${isUnique(relation, fk.columns)}
        referencedRelation: ${JSON.stringify(fk.refTable)}
        referencedColumns: ${JSON.stringify(fk.refColumns)}
      }`,
    )
    return `[${items.join(',\n')}]`
  }

  private relation(relation: Relation): string {
    const row = object(this.columns(relation).map((c) => this.field(c, false, relation)))
    const writable = relation.kind === 'table' || this.catalog.updatableViews.has(relation.name)
    const parts = [`Row: ${row}`]
    if (writable)
      parts.push(
        `Insert: ${this.writeShape(relation, 'insert')}`,
        `Update: ${this.writeShape(relation, 'update')}`,
      )
    parts.push(`Relationships: ${this.relationships(relation)}`)
    return `${key(relation.name)}: {\n${parts.join('\n')}\n}`
  }

  private routine(routine: Routine): string {
    const args =
      routine.args.length === 0
        ? 'never'
        : object(routine.args.map((a) => `${key(a.name)}${a.hasDefault ? '?' : ''}: ${this.type(a.type)}`))
    const set = routine.returnsSet
    const many = (t: string) => (set ? `${t}[]` : t)
    const returns = routine.returns
    const parts = [`Args: ${args}`]
    if (returns.kind === 'void') {
      parts.push('Returns: undefined')
    } else if (returns.kind === 'scalar') {
      parts.push(`Returns: ${many(this.type(returns.type))}`)
    } else if (returns.relation.kind !== 'composite') {
      const section = returns.relation.kind === 'view' ? 'Views' : 'Tables'
      parts.push(
        `Returns: ${many(`${this.ref(section, returns.relation.name)}['Row']`)}`,
        `SetofOptions: { from: '*'; to: ${JSON.stringify(returns.relation.name)}; isOneToOne: ${!set}; isSetofReturn: ${set} }`,
      )
    } else if (this.catalog.composites.has(returns.relation.name)) {
      parts.push(`Returns: ${many(this.ref('CompositeTypes', returns.relation.name))}`)
    } else {
      const columns = [...returns.relation.columns.values()].map((c) => this.field(c, false))
      parts.push(`Returns: ${many(object(columns))}`)
    }
    return `{\n${parts.join('\n')}\n}`
  }

  render(): string {
    const { model, enums, composites } = this.catalog
    const relations = [...model.relations.values()].sort((a, b) => a.name.localeCompare(b.name))
    const tables = relations.filter((r) => r.kind === 'table').map((r) => this.relation(r))
    const views = relations.filter((r) => r.kind === 'view').map((r) => this.relation(r))
    const functions = [...model.routines.entries()]
      .sort(([a], [b]) => a.localeCompare(b))
      .flatMap(([name, overloads]) => {
        const shapes = overloads
          .filter((r) =>
            this.catalog.callableRoutines.has(
              routineSignature(
                r.name,
                r.args.map((a) => a.type),
              ),
            ),
          )
          .map((r) => this.routine(r))
          .sort()
        return shapes.length === 0 ? [] : [`${key(name)}: ${shapes.join(' | ')}`]
      })
    const enumEntries = [...enums.entries()]
      .sort(([a], [b]) => a.localeCompare(b))
      .map(([name, labels]) => `${key(name)}: ${labels.map((l) => JSON.stringify(l)).join(' | ')}`)
    const compositeEntries = [...composites.entries()]
      .sort(([a], [b]) => a.localeCompare(b))
      .map(
        ([name, fields]) =>
          `${key(name)}: ${object(fields.map((f) => `${key(f.name)}: ${this.type(f.type)}${f.nullable ? ' | null' : ''}`))}`,
      )
    const schema = this.schema
    const section = (names: string) => `Database[${JSON.stringify(schema)}][${JSON.stringify(names)}]`
    return `// Generated from the local backend's migrations by \`${REGENERATE_COMMAND}\`; do not edit.

export type Json = string | number | boolean | null | { [key: string]: Json | undefined } | Json[]

export type Database = {
  // The REST dialect the backend speaks, for the client's generics.
  __InternalSupabase: { PostgrestVersion: '12' }
  ${key(schema)}: {
    Tables: ${object(tables)}
    Views: ${object(views)}
    Functions: ${object(functions)}
    Enums: ${object(enumEntries)}
    CompositeTypes: ${object(compositeEntries)}
  }
}

/** The stored row of a table or view. */
export type Tables<T extends keyof (${section('Tables')} & ${section('Views')})> = (${section('Tables')} & ${section('Views')})[T] extends { Row: infer R } ? R : never
/** What an insert into a table may carry. */
export type TablesInsert<T extends keyof ${section('Tables')}> = ${section('Tables')}[T]['Insert']
/** What an update of a table may carry. */
export type TablesUpdate<T extends keyof ${section('Tables')}> = ${section('Tables')}[T]['Update']
export type Enums<T extends keyof ${section('Enums')}> = ${section('Enums')}[T]
`
  }
}

/** The `Database` type of the catalog's schema as TypeScript source, not yet formatted. */
export function renderDatabaseTypes(catalog: TypeCatalog): string {
  return new Renderer(catalog, catalog.model.name).render()
}
