import { MAX_ACTIONS, MAX_CONDITION_DEPTH, validateFormula } from '@tarmelo/automation-formula'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import {
  clientOf,
  createBoard,
  createBoardPeople,
  ROLES,
  type Board,
  type BoardPeople,
  type Role,
} from './board-fixture'

let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'automations')
})
afterAll(async () => backend?.stop())

const MANAGERS: ReadonlySet<Role> = new Set(['owner', 'admin'])
const FLOW_READERS: ReadonlySet<Role> = new Set(['owner', 'admin', 'member', 'viewer'])

interface RuleRow {
  id: string
  rule_type: string
  rule_config: unknown
  order_index: number
  condition: unknown
  is_enabled: boolean
  created_by: string | null
}

/** An advanced rule as the dialog saves it: the first action's type and config, the whole tree. */
function advanced(columnId: string, formula: string) {
  const result = validateFormula(formula)
  const first = result.parsedActions[0]
  if (!result.valid || !first || !result.parsedCondition)
    throw new Error(`test formula does not read: ${JSON.stringify(result.errors)}`)
  return {
    column_id: columnId,
    rule_type: first.type,
    rule_config: first.config,
    condition: result.parsedCondition,
    formula_text: formula,
  }
}

async function storeRule(row: Record<string, unknown>): Promise<string> {
  const [stored] = await backend.sql<{ id: string }>(
    `insert into kb_column_automations (column_id, rule_type, rule_config, condition, formula_text, is_enabled)
     values ($1, $2, $3, $4, $5, coalesce($6, true)) returning id`,
    [
      row.column_id,
      row.rule_type,
      JSON.stringify(row.rule_config),
      row.condition === undefined || row.condition === null ? null : JSON.stringify(row.condition),
      row.formula_text ?? null,
      row.is_enabled ?? null,
    ],
  )
  return stored?.id ?? ''
}

const rulesOf = (columnId: string) =>
  backend.sql<RuleRow>(
    `select id, rule_type, rule_config, order_index, condition, is_enabled, created_by from kb_column_automations
     where column_id = $1 order by condition is not null, order_index`,
    [columnId],
  )

describe('who manages a column’s rules', () => {
  test.each(ROLES.map((role) => ({ role, allowed: MANAGERS.has(role) })))(
    '$role adds a rule: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const [, done] = board.columnIds
      const { error } = await clientOf(backend, people, role)
        .from('kb_column_automations')
        .insert({
          column_id: done,
          rule_type: 'set_priority',
          rule_config: { priority: 4 },
          order_index: 0,
          created_by: role === 'anon' ? null : people[role].user.id,
          condition: null,
        })
        .select()
        .single()
      if (allowed) expect(error).toBeNull()
      else expect(error?.code).toBe('42501')
      expect((await rulesOf(done)).map((r) => r.rule_config)).toEqual(allowed ? [{ priority: 4 }] : [])
    },
  )

  test.each(ROLES.map((role) => ({ role, reads: FLOW_READERS.has(role), writes: MANAGERS.has(role) })))(
    '$role reads: $reads, changes, reorders and deletes: $writes',
    async ({ role, reads, writes }) => {
      const board = await createBoard(backend, people)
      const [, done] = board.columnIds
      const first = await storeRule({
        column_id: done,
        rule_type: 'set_priority',
        rule_config: { priority: 1 },
      })
      const second = await storeRule({
        column_id: done,
        rule_type: 'set_due_date_offset',
        rule_config: { days: 2 },
      })
      const client = clientOf(backend, people, role)

      const { data: seen } = await client.from('kb_column_automations').select('id').eq('column_id', done)
      expect(seen?.length ?? 0).toBe(reads ? 2 : 0)

      await client.from('kb_column_automations').update({ is_enabled: false }).eq('id', first)
      const { error: reorderError } = await client.rpc('kb_reorder_column_automations', {
        p_column_id: done,
        p_entries: [
          { id: first, order_index: 1 },
          { id: second, order_index: 0 },
        ],
      })
      if (writes) expect(reorderError).toBeNull()
      else expect(reorderError?.code).toBe('42501')
      await client.from('kb_column_automations').delete().eq('id', second)

      const stored = await rulesOf(done)
      expect(stored.map((r) => [r.id, r.order_index, r.is_enabled])).toEqual(
        writes
          ? [[first, 1, false]]
          : [
              [first, 0, true],
              [second, 1, true],
            ],
      )
    },
  )

  test('someone who may not manage the column learns nothing of who is in its flow', async () => {
    const board = await createBoard(backend, people)
    const answers = await Promise.all(
      [people.member.user.id, people.outsider.user.id].map(async (user_id) => {
        const { error } = await people.stranger.client.from('kb_column_automations').insert({
          column_id: board.columnIds[1],
          rule_type: 'assign_user',
          rule_config: { user_id },
          created_by: people.stranger.user.id,
        })
        return [error?.code, error?.message]
      }),
    )
    expect(answers[0]).toEqual([
      '42501',
      'new row violates row-level security policy for table "kb_column_automations"',
    ])
    expect(answers[1]).toEqual(answers[0])
  })

  test('the creator is the caller, never someone named by the client', async () => {
    const board = await createBoard(backend, people)
    const { error } = await people.admin.client.from('kb_column_automations').insert({
      column_id: board.columnIds[1],
      rule_type: 'set_priority',
      rule_config: { priority: 2 },
      created_by: people.owner.user.id,
    })
    expect(error?.code).toBe('42501')
    const { data } = await people.admin.client
      .from('kb_column_automations')
      .insert({ column_id: board.columnIds[1], rule_type: 'set_priority', rule_config: { priority: 2 } })
      .select('created_by')
      .single()
    expect(data?.created_by).toBe(people.admin.user.id)
  })
})

describe('order and lifetime of rules', () => {
  test('a new rule takes the next free position of its kind, whatever position it is sent with', async () => {
    const board = await createBoard(backend, people)
    const [, done] = board.columnIds
    const insert = (row: Record<string, unknown>) =>
      people.owner.client
        .from('kb_column_automations')
        .insert({ ...row, created_by: people.owner.user.id, order_index: 0 })
        .select('order_index')
        .single()
    await insert({ column_id: done, rule_type: 'set_priority', rule_config: { priority: 1 } })
    const removed = await insert({ column_id: done, rule_type: 'set_priority', rule_config: { priority: 2 } })
    await insert({ column_id: done, rule_type: 'set_priority', rule_config: { priority: 3 } })
    await backend.sql('delete from kb_column_automations where column_id = $1 and order_index = $2', [
      done,
      removed.data?.order_index,
    ])
    const basic = await insert({ column_id: done, rule_type: 'set_priority', rule_config: { priority: 4 } })
    const adv = await insert(advanced(done, 'IF(priority = 1) THEN /priority(2)'))
    // Two basic rules remain (0 and 2): the count would give 2 again, the next free position is 3.
    expect([basic.data?.order_index, adv.data?.order_index]).toEqual([3, 0])
  })

  test('a reorder is all or nothing: one rule of another column or kind refuses it whole', async () => {
    const board = await createBoard(backend, people)
    const [todo, done] = board.columnIds
    const a = await storeRule(advanced(done, 'IF(priority = 1) THEN /priority(2)'))
    const b = await storeRule(advanced(done, 'IF(priority = 2) THEN /priority(3)'))
    const basic = await storeRule({
      column_id: done,
      rule_type: 'set_priority',
      rule_config: { priority: 1 },
    })
    const elsewhere = await storeRule(advanced(todo, 'IF(priority = 2) THEN /priority(3)'))
    const reorder = (entries: { id: string; order_index: number }[]) =>
      people.owner.client.rpc('kb_reorder_column_automations', { p_column_id: done, p_entries: entries })

    expect(
      (
        await reorder([
          { id: b, order_index: 0 },
          { id: a, order_index: 1 },
          { id: basic, order_index: 2 },
        ])
      ).error?.message,
    ).toMatch(/basic or advanced rules, not both/)
    expect(
      (
        await reorder([
          { id: b, order_index: 0 },
          { id: elsewhere, order_index: 1 },
        ])
      ).error?.message,
    ).toMatch(/belong to another column/)
    expect((await rulesOf(done)).map((r) => r.id)).toEqual([basic, a, b])
    expect(
      (
        await reorder([
          { id: b, order_index: 0 },
          { id: a, order_index: 1 },
        ])
      ).error,
    ).toBeNull()
    expect((await rulesOf(done)).map((r) => r.id)).toEqual([basic, b, a])
  })

  test('deleting a column deletes its rules', async () => {
    const board = await createBoard(backend, people)
    const [, done] = board.columnIds
    await storeRule({ column_id: done, rule_type: 'set_priority', rule_config: { priority: 1 } })
    await people.owner.client.from('kb_columns').delete().eq('id', done)
    expect(await rulesOf(done)).toEqual([])
  })
})

describe('what a saved rule may hold', () => {
  let board: Board
  beforeAll(async () => {
    board = await createBoard(backend, people)
  })
  const done = () => board.columnIds[1]
  const valid = () => advanced(done(), 'IF(priority >= 3) THEN /priority(4) /due(+1d)')
  const uuid = '7d9e3f40-5162-4c7d-ae8f-90a1b2c3d4e5'

  test.each<[string, () => Record<string, unknown>, RegExp]>([
    [
      'an unknown rule type',
      () => ({ rule_type: 'drop_table', rule_config: {} }),
      /Unknown automation action drop_table/,
    ],
    [
      'a priority out of range',
      () => ({ rule_type: 'set_priority', rule_config: { priority: 9 } }),
      /set_priority rule are \{priority: 1 to 4\}/,
    ],
    [
      'a priority given as text',
      () => ({ rule_type: 'set_priority', rule_config: { priority: '4; drop table kb_tasks' } }),
      /1 to 4/,
    ],
    [
      'extra settings',
      () => ({ rule_type: 'set_priority', rule_config: { priority: 1, sql: 'x' } }),
      /1 to 4/,
    ],
    [
      'a fractional offset',
      () => ({ rule_type: 'set_due_date_offset', rule_config: { days: 1.5 } }),
      /whole number/,
    ],
    [
      'a user that is no id',
      () => ({ rule_type: 'assign_user', rule_config: { user_id: "' or 1=1 --" } }),
      /a user id/,
    ],
    [
      'a formula without condition',
      () => ({ rule_type: 'set_priority', rule_config: { priority: 1 }, formula_text: '/priority(1)' }),
      /kb_column_automations_formula_needs_condition/,
    ],
    [
      'a condition of an unknown shape',
      () => ({ ...valid(), condition: { sql: 'select 1' } }),
      /\{when: condition, then: one to 20 actions\}/,
    ],
    [
      'an unknown field',
      () => ({
        ...valid(),
        condition: {
          when: { kind: 'compare', field: 'title', operator: '=', value: 'x' },
          then: valid().condition.then,
        },
      }),
      /cannot compare title with =/,
    ],
    [
      'an unknown operator',
      () => ({
        ...valid(),
        condition: {
          when: { kind: 'compare', field: 'priority', operator: 'like', value: 1 },
          then: valid().condition.then,
        },
      }),
      /cannot compare priority with like/,
    ],
    [
      'a value of the wrong type',
      () => ({
        ...valid(),
        condition: {
          when: { kind: 'compare', field: 'has_assignees', operator: '=', value: 'true' },
          then: valid().condition.then,
        },
      }),
      /not a true or false/,
    ],
    [
      'an unknown node kind',
      () => ({
        ...valid(),
        condition: { when: { kind: 'sql', text: 'select 1' }, then: valid().condition.then },
      }),
      /Unknown kind of automation condition sql/,
    ],
    [
      'a tree nested too deep',
      () => ({ ...valid(), condition: { when: nest(21), then: valid().condition.then } }),
      /at most 20 deep/,
    ],
    [
      'a huge condition',
      () => ({
        ...valid(),
        condition: {
          when: { kind: 'any', of: Array(400).fill(valid().condition.when) },
          then: valid().condition.then,
        },
      }),
      /at most 20000 bytes/,
    ],
    [
      'type and settings other than the first action',
      () => ({ ...valid(), rule_config: { priority: 1 } }),
      /those of its first action/,
    ],
    [
      'an action of an unknown type',
      () => ({
        ...valid(),
        condition: {
          ...valid().condition,
          then: [...valid().condition.then, { type: 'delete_task', config: {} }],
        },
      }),
      /Unknown automation action delete_task/,
    ],
    [
      'a user outside the flow',
      () => ({ rule_type: 'assign_user', rule_config: { user_id: people.outsider.user.id } }),
      /Only members of the flow/,
    ],
    [
      'a stranger as owner',
      () => ({ rule_type: 'set_owner', rule_config: { user_id: people.stranger.user.id } }),
      /Only members of the flow/,
    ],
    [
      'an unknown group',
      () => ({ rule_type: 'assign_group', rule_config: { group_id: uuid } }),
      /Only groups of the flow's workspace/,
    ],
    [
      'an outsider in an advanced rule’s later action',
      () => advanced(done(), `IF(priority = 1) THEN /priority(2) /assign(${people.outsider.user.id})`),
      /Only members of the flow/,
    ],
  ])('refuses %s', async (_name, row, message) => {
    const { error } = await people.owner.client
      .from('kb_column_automations')
      .insert({ column_id: done(), created_by: people.owner.user.id, ...row() })
    expect(error?.message).toMatch(message)
    expect(await rulesOf(done())).toEqual([])
  })

  test('takes the deepest and the longest formula the formula package accepts', async () => {
    // Each pair of parentheses holds an OR of an AND, two levels of the stored tree; IF( is the first pair.
    let deepest = 'priority = 1'
    for (let i = 1; i < MAX_CONDITION_DEPTH; i++) deepest = `priority = 1 OR priority = 2 AND (${deepest})`
    const longest = `IF(${Array(20).fill(`owner_id != ${people.member.user.id}`).join(' OR ')}) THEN ${Array(
      MAX_ACTIONS,
    )
      .fill(`/assign(${people.member.user.id})`)
      .join(' ')}`
    for (const formula of [`IF(${deepest}) THEN /priority(4)`, longest]) {
      const { error } = await people.owner.client
        .from('kb_column_automations')
        .insert({ ...advanced(done(), formula), created_by: people.owner.user.id })
      expect(error).toBeNull()
    }
    await backend.sql('delete from kb_column_automations where column_id = $1', [done()])
  })

  test('refuses an update that names an outsider and keeps the rule as it was', async () => {
    const id = await storeRule({
      column_id: done(),
      rule_type: 'assign_user',
      rule_config: { user_id: people.member.user.id },
    })
    const { error } = await people.owner.client
      .from('kb_column_automations')
      .update({ rule_config: { user_id: people.outsider.user.id } })
      .eq('id', id)
    expect(error?.message).toMatch(/Only members of the flow/)
    expect((await rulesOf(done())).map((r) => r.rule_config)).toEqual([{ user_id: people.member.user.id }])
    await backend.sql('delete from kb_column_automations where id = $1', [id])
  })
})

function nest(depth: number): unknown {
  const leaf = { kind: 'compare', field: 'priority', operator: '=', value: 1 }
  return depth === 0 ? leaf : { kind: depth % 2 ? 'all' : 'any', of: [nest(depth - 1), leaf] }
}
