import { describe, expect, test } from 'vitest'
import type { ForeignKey, Relation, SchemaModel } from './model'
import { resolveRelationship } from './relationships'

function table(name: string, columns: string[], uniqueKeys: string[][] = [['id']]): Relation {
  return {
    schema: 'public',
    name,
    kind: 'table',
    columns: new Map(
      columns.map((c) => [c, { name: c, type: 'uuid', nullable: true, defaultExpr: null, generated: false }]),
    ),
    primaryKey: uniqueKeys[0] ?? [],
    uniqueKeys,
    returnsEveryInsert: true,
  }
}

const fk = (
  name: string,
  t: string,
  columns: string[],
  refTable: string,
  refColumns = ['id'],
): ForeignKey => ({
  name,
  table: t,
  columns,
  refTable,
  refColumns,
})

// tasks: owner → people, parent → tasks (self); assignees: junction tasks ↔ people; details: one per task.
const schema: SchemaModel = {
  name: 'public',
  relations: new Map(
    [
      table('people', ['id', 'name']),
      table('tasks', ['id', 'owner_id', 'parent_id']),
      table('assignees', ['task_id', 'person_id'], [['task_id', 'person_id']]),
      table('details', ['task_id', 'text'], [['task_id']]),
    ].map((r) => [r.name, r]),
  ),
  foreignKeys: [
    fk('tasks_owner_id_fkey', 'tasks', ['owner_id'], 'people'),
    fk('tasks_parent_id_fkey', 'tasks', ['parent_id'], 'tasks'),
    fk('assignees_task_id_fkey', 'assignees', ['task_id'], 'tasks'),
    fk('assignees_person_id_fkey', 'assignees', ['person_id'], 'people'),
    fk('details_task_id_fkey', 'details', ['task_id'], 'tasks'),
  ],
  routines: new Map(),
}

function resolve(origin: string, name: string, hint: string | null = null) {
  const relation = schema.relations.get(origin)
  if (!relation) throw new Error(origin)
  const result = resolveRelationship(schema, relation, name, hint)
  if (!result.ok) {
    const details = result.error.body.details
    return { error: result.error.body.code, candidates: Array.isArray(details) ? details.length : undefined }
  }
  const rel = result.relationship
  return {
    kind: rel.kind,
    via: rel.kind === 'many-to-many' ? rel.junction.name : rel.fk.name,
    target: rel.target.name,
  }
}

describe('relationships', () => {
  test.each([
    [
      'a key and a junction to the same table are ambiguous',
      'tasks',
      'people',
      null,
      { error: 'PGRST201', candidates: 2 },
    ],
    [
      'a hint by column picks the key',
      'tasks',
      'people',
      'owner_id',
      { kind: 'many-to-one', via: 'tasks_owner_id_fkey', target: 'people' },
    ],
    [
      'a hint by junction picks the junction',
      'tasks',
      'people',
      'assignees',
      { kind: 'many-to-many', via: 'assignees', target: 'people' },
    ],
    [
      'a hint by constraint name',
      'people',
      'tasks',
      'tasks_owner_id_fkey',
      { kind: 'one-to-many', via: 'tasks_owner_id_fkey', target: 'tasks' },
    ],
    [
      'a foreign key column names the relationship',
      'tasks',
      'owner_id',
      null,
      { kind: 'many-to-one', via: 'tasks_owner_id_fkey', target: 'people' },
    ],
    [
      'a unique foreign key is one-to-one',
      'tasks',
      'details',
      null,
      { kind: 'one-to-one', via: 'details_task_id_fkey', target: 'details' },
    ],
    [
      'its other side is one-to-one too',
      'details',
      'tasks',
      null,
      { kind: 'one-to-one', via: 'details_task_id_fkey', target: 'tasks' },
    ],
    [
      'a self reference is ambiguous between parent and children',
      'tasks',
      'tasks',
      null,
      { error: 'PGRST201', candidates: 2 },
    ],
    [
      'a self reference by column is the parent',
      'tasks',
      'parent_id',
      null,
      { kind: 'many-to-one', via: 'tasks_parent_id_fkey', target: 'tasks' },
    ],
    ['a hint that matches nothing', 'tasks', 'people', 'nope', { error: 'PGRST200', candidates: undefined }],
    ['no key between the tables', 'people', 'details', null, { error: 'PGRST200', candidates: undefined }],
  ])('%s', (_name, origin, name, hint, expected) => {
    expect(resolve(origin, name, hint)).toEqual(expected)
  })
})
