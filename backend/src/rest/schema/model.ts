/** The exposed schema as read from the catalog: what requests may name. */

export interface Column {
  name: string
  /** As `format_type` writes it, e.g. "timestamp with time zone", "text[]". */
  type: string
  nullable: boolean
  /** The column default as SQL from the catalog (trusted: written by migrations, never by requests). */
  defaultExpr: string | null
  generated: boolean
}

export interface Relation {
  schema: string
  name: string
  kind: 'table' | 'view' | 'composite'
  columns: Map<string, Column>
  primaryKey: string[]
  /** Primary key, unique constraints and unique indexes, each as its column list. */
  uniqueKeys: string[][]
  /**
   * A plain table without insert rules or row triggers before insert: an insert stores and
   * answers every row it sends, or fails.
   */
  returnsEveryInsert: boolean
}

export interface ForeignKey {
  name: string
  table: string
  columns: string[]
  refTable: string
  refColumns: string[]
}

export interface RoutineArg {
  name: string
  type: string
  hasDefault: boolean
}

export type RoutineReturn =
  { kind: 'void' } | { kind: 'scalar'; type: string } | { kind: 'row'; relation: Relation }

export interface Routine {
  schema: string
  name: string
  args: RoutineArg[]
  returns: RoutineReturn
  returnsSet: boolean
  /** Only stable and immutable procedures may answer GET. */
  volatile: boolean
}

export interface SchemaModel {
  name: string
  relations: Map<string, Relation>
  foreignKeys: ForeignKey[]
  routines: Map<string, Routine[]>
}

export function isUnique(relation: Relation, columns: string[]): boolean {
  return relation.uniqueKeys.some((key) => key.length > 0 && key.every((c) => columns.includes(c)))
}
