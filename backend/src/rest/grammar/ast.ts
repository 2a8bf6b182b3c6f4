/** One step of a JSON path on a column: `->key` keeps JSON, `->>key` gives text. */
export interface JsonStep {
  arrow: '->' | '->>'
  /** An object key, or an array index when `index` is true. */
  key: string
  index: boolean
}

/** A column, possibly followed by a JSON path (`data->a->>b`). */
export interface FieldRef {
  name: string
  path: JsonStep[]
}

export type JoinType = 'inner' | 'left'

export interface StarItem {
  type: 'star'
}

export interface ColumnItem {
  type: 'column'
  field: FieldRef
  alias: string | null
  cast: string | null
}

/** `count()` at any level, or a lone `count` inside an embed: the number of rows. */
export interface CountItem {
  type: 'count'
  alias: string | null
}

export interface EmbedItem {
  type: 'embed'
  /** The related table, or a foreign-key column / constraint naming the relationship. */
  name: string
  alias: string | null
  hint: string | null
  join: JoinType
  /** `...other(cols)`: the related row's columns merged into the parent row. */
  spread: boolean
  children: SelectItem[]
}

export type SelectItem = StarItem | ColumnItem | CountItem | EmbedItem

export const SIMPLE_OPERATORS = [
  'eq',
  'neq',
  'gt',
  'gte',
  'lt',
  'lte',
  'like',
  'ilike',
  'match',
  'imatch',
  'isdistinct',
  'cs',
  'cd',
  'ov',
  'sl',
  'sr',
  'nxl',
  'nxr',
  'adj',
] as const
export type SimpleOperator = (typeof SIMPLE_OPERATORS)[number]

/** Operators that take `(any)` / `(all)` over a `{a,b}` list. */
export const QUANTIFIABLE_OPERATORS = [
  'eq',
  'neq',
  'gt',
  'gte',
  'lt',
  'lte',
  'like',
  'ilike',
  'match',
  'imatch',
] as const

export const FTS_OPERATORS = ['fts', 'plfts', 'phfts', 'wfts'] as const
export type FtsOperator = (typeof FTS_OPERATORS)[number]

export type IsValue = 'null' | 'not_null' | 'true' | 'false' | 'unknown'

export type Predicate =
  | { op: SimpleOperator; value: string }
  | { op: SimpleOperator; quantifier: 'any' | 'all'; value: string }
  | { op: 'is'; value: IsValue }
  | { op: 'in'; values: string[] }
  | { op: FtsOperator; config: string | null; value: string }

export interface Condition {
  kind: 'condition'
  negated: boolean
  field: FieldRef
  predicate: Predicate
}

export interface LogicTree {
  kind: 'logic'
  negated: boolean
  operator: 'and' | 'or'
  children: FilterNode[]
}

export type FilterNode = Condition | LogicTree

export interface OrderTerm {
  /** Set for `other(col)`: ordering by a column of a to-one embedded row. */
  relation: string | null
  field: FieldRef
  direction: 'asc' | 'desc' | null
  nulls: 'first' | 'last' | null
}
