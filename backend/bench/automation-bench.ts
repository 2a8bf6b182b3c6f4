// What column automations cost a board move. One flow of 60 cards over three columns: a card moves
// from "Backlog" into "Plain" (no rules) or into "Ruled" (five basic and five advanced rules, the
// advanced ones half holding), and back. Prints the database time of kb_move_task as the mover
// (p50 and p95) for both columns side by side, and their ratio; the baseline is the move into the
// column without rules, measured in the same turns. A card's last move back is not timed.
// Run: npm run -w backend bench:automations (prints figures, asserts nothing). BENCH_ROUNDS=<n>
// times each figure n times (default 200).
import { validateFormula } from '@tarmelo/automation-formula'
import type { Caller } from '../src/roles'
import { startTestBackend, type TestBackend } from '../testing/index'
import { percentile } from './load-figures'

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 200)
const CARDS_PER_COLUMN = 20

interface Explained {
  'QUERY PLAN': { 'Execution Time': number }[]
}

async function board(backend: TestBackend, ownerId: string, memberIds: string[]) {
  const [ws] = await backend.sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, created_by) values ('Bench team', 'bench-' || substr(md5(random()::text), 1, 12), $1)
     returning id`,
    [ownerId],
  )
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id, role) select $1, unnest($2::uuid[]), 'member'`,
    [ws!.id, memberIds],
  )
  const [flow] = await backend.sql<{ id: string }>(
    `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Bench flow', $2) returning id`,
    [ws!.id, ownerId],
  )
  await backend.sql(
    `insert into kb_flow_members (flow_id, user_id, role) select $1, unnest($2::uuid[]), 'member'`,
    [flow!.id, memberIds],
  )
  const columns = await backend.sql<{ id: string }>(
    `insert into kb_columns (flow_id, name, order_index) values ($1, 'Backlog', 0), ($1, 'Plain', 1), ($1, 'Ruled', 2)
     returning id`,
    [flow!.id],
  )
  const [group] = await backend.sql<{ id: string }>(
    `insert into kb_groups (workspace_id, name, created_by) values ($1, 'Reviewers', $2) returning id`,
    [ws!.id, ownerId],
  )
  for (const column of columns) {
    await backend.sql(
      `insert into kb_tasks (column_id, title, created_by, owner_id, priority)
       select $1, 'Card ' || n, $2, $2, 1 + n % 4 from generate_series(1, $3::int) n`,
      [column.id, ownerId, CARDS_PER_COLUMN],
    )
  }
  return { columnIds: columns.map((c) => c.id), groupId: group!.id }
}

async function addRules(
  backend: TestBackend,
  columnId: string,
  groupId: string,
  ownerId: string,
  memberIds: string[],
) {
  const basic: [string, unknown][] = [
    ['set_priority', { priority: 3 }],
    ['set_due_date_offset', { days: 2 }],
    ['assign_user', { user_id: memberIds[0] }],
    ['assign_group', { group_id: groupId }],
    ['set_owner', { user_id: memberIds[1] }],
  ]
  for (const [type, config] of basic) {
    await backend.sql(
      `insert into kb_column_automations (column_id, rule_type, rule_config) values ($1, $2, $3)`,
      [columnId, type, JSON.stringify(config)],
    )
  }
  const advanced = [
    'IF(priority >= 3 AND has_assignees = true) THEN /due(+1d) /priority(4)',
    `IF(/owner(${ownerId}) OR created_by = ${ownerId}) THEN /assign(${memberIds[2]})`,
    'IF(priority IS NULL) THEN /priority(2)',
    `IF((priority = 1 OR priority = 2) AND owner_id != ${memberIds[1]}) THEN /group(${groupId})`,
    `IF(has_assignees = false) THEN /owner(${memberIds[0]}) /due(0)`,
  ]
  for (const formula of advanced) {
    const { parsedCondition, parsedActions } = validateFormula(formula)
    await backend.sql(
      `insert into kb_column_automations (column_id, rule_type, rule_config, condition, formula_text) values ($1, $2, $3, $4, $5)`,
      [
        columnId,
        parsedActions[0]!.type,
        JSON.stringify(parsedActions[0]!.config),
        JSON.stringify(parsedCondition),
        formula,
      ],
    )
  }
}

const ms = (sorted: number[]) =>
  `p50 ${percentile(sorted, 50).toFixed(2)} ms, p95 ${percentile(sorted, 95).toFixed(2)} ms`

async function main() {
  const backend = await startTestBackend()
  try {
    const people = await Promise.all(
      Array.from({ length: 4 }, (_, i) =>
        backend.createUser({
          email: `automation-bench-${i}@example.test`,
          password: 'bench-password-1',
          data: { full_name: `Member ${i + 1}` },
        }),
      ),
    )
    const [owner, ...members] = people
    const memberIds = members.map((m) => m.user.id)
    const { columnIds, groupId } = await board(backend, owner!.user.id, memberIds)
    const [backlog, plain, ruled] = columnIds as [string, string, string]
    await addRules(backend, ruled, groupId, owner!.user.id, memberIds)
    const cards = await backend.sql<{ id: string }>(
      'select id from kb_tasks where column_id = $1 order by order_index',
      [backlog],
    )
    await backend.sql('analyze')

    const caller: Caller = {
      role: 'authenticated',
      claims: { sub: owner!.user.id, role: 'authenticated' },
      userId: owner!.user.id,
      token: null,
    }
    const move = async (taskId: string, columnId: string) => {
      const result = await backend.ctx.db.asCaller(caller, (c) =>
        c.query<Explained>('explain (analyze, timing off, format json) select public.kb_move_task($1, $2)', [
          taskId,
          columnId,
        ]),
      )
      return result.rows[0]!['QUERY PLAN'][0]!['Execution Time']
    }

    const times: Record<'plain' | 'ruled', number[]> = { plain: [], ruled: [] }
    // Warm both paths first, so neither pays for the first plan.
    for (const target of [plain, ruled, plain, ruled]) {
      await move(cards[0]!.id, target)
      await move(cards[0]!.id, backlog)
    }
    for (let round = 0; round < ROUNDS; round++) {
      const card = cards[round % cards.length]!.id
      // Alternating which goes first keeps a drift of the machine out of the ratio.
      const order: ('plain' | 'ruled')[] = round % 2 ? ['plain', 'ruled'] : ['ruled', 'plain']
      for (const kind of order) {
        times[kind].push(await move(card, kind === 'plain' ? plain : ruled))
        await move(card, backlog)
      }
    }
    const plainSorted = times.plain.sort((a, b) => a - b)
    const ruledSorted = times.ruled.sort((a, b) => a - b)
    console.log(
      `${CARDS_PER_COLUMN} cards a column; ${ROUNDS} moves into each column, database time of kb_move_task`,
    )
    console.log(`into a column without rules (baseline):  ${ms(plainSorted)}`)
    console.log(`into a column with 10 rules:             ${ms(ruledSorted)}`)
    console.log(
      `ratio with rules / without:              p50 ${(percentile(ruledSorted, 50) / percentile(plainSorted, 50)).toFixed(2)}x, ` +
        `p95 ${(percentile(ruledSorted, 95) / percentile(plainSorted, 95)).toFixed(2)}x`,
    )
  } finally {
    await backend.stop()
  }
}

await main()
