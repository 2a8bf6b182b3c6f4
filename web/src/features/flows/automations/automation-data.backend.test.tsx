import { act, configure, renderHook, waitFor } from '@testing-library/react'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'
import { signedInFlowPage } from '@/test/signed-in-flow-page'

configure({ asyncUtilTimeout: 15_000 })
vi.setConfig({ testTimeout: 90_000 })

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

/** The workspace owner on a fresh page, with a column of a flow of theirs and the automation hooks. */
async function columnWithHooks() {
  const page = await signedInFlowPage(local)
  const flowId = await page.flow('Launch')
  const [column] = await page.sql<{ id: string }>(
    `insert into kb_columns (flow_id, name) values ($1, 'Review') returning id`,
    [flowId],
  )
  const mutations = await import('./automation-mutations')
  const { useColumnAutomations } = await import('./automation-queries')
  const columnId = column?.id ?? ''
  const { result } = renderHook(
    () => ({
      rules: useColumnAutomations(columnId),
      create: mutations.useCreateColumnAutomation(),
      toggle: mutations.useToggleColumnAutomation(),
      reorder: mutations.useReorderColumnAutomations(),
      remove: mutations.useDeleteColumnAutomation(),
    }),
    { wrapper: page.wrapper },
  )
  const stored = () =>
    page.sql<{ id: string; order_index: number; is_enabled: boolean; created_by: string }>(
      'select id, order_index, is_enabled, created_by from kb_column_automations where column_id = $1 order by condition is null, order_index',
      [columnId],
    )
  return { ...page, flowId, columnId, result, stored }
}

const advanced = (columnId: string, priority: number) => ({
  column_id: columnId,
  rule_type: 'set_priority' as const,
  rule_config: { priority },
  condition: {
    when: { kind: 'compare', field: 'has_assignees', operator: '=', value: false },
    then: [{ type: 'set_priority', config: { priority } }],
  },
  formula_text: `IF(has_assignees = false) THEN /priority(${priority})`,
})

describe('a column’s rules through their hooks', () => {
  it('adds rules signed and placed by the server, reorders them in one write, switches one off and deletes it', async () => {
    const { columnId, result, stored, userId } = await columnWithHooks()
    await waitFor(() => expect(result.current.rules.data).toEqual([]))
    const rows = []
    for (const priority of [1, 2, 3]) {
      rows.push(await act(() => result.current.create.mutateAsync(advanced(columnId, priority))))
    }
    expect(rows.map((row) => [row.order_index, row.created_by])).toEqual([
      [0, userId],
      [1, userId],
      [2, userId],
    ])
    await waitFor(() => expect(result.current.rules.data).toHaveLength(3))

    const [first, second, third] = rows.map((row) => row.id)
    await act(() =>
      result.current.reorder.mutateAsync({
        columnId,
        automations: [
          { id: third!, order_index: 0 },
          { id: first!, order_index: 1 },
          { id: second!, order_index: 2 },
        ],
      }),
    )
    expect((await stored()).map((row) => row.id)).toEqual([third, first, second])

    const off = await act(() => result.current.toggle.mutateAsync({ id: first!, columnId, isEnabled: false }))
    expect(off.is_enabled).toBe(false)
    await act(() => result.current.remove.mutateAsync({ id: second!, columnId }))
    expect((await stored()).map((row) => [row.id, row.is_enabled])).toEqual([
      [third, true],
      [first, false],
    ])
  })

  it('tells a workspace member that a change of a rule was refused, and changes nothing', async () => {
    const { columnId, result, stored, sql, userId, workspaceId } = await columnWithHooks()
    const rule = await act(() => result.current.create.mutateAsync(advanced(columnId, 2)))
    // Another owner keeps the workspace, so this one may become a member.
    const { user: other } = await local.backend.createUser({
      email: `rules-owner-${Date.now()}@example.com`,
      password: 'secret123',
    })
    await sql(`insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'owner')`, [
      workspaceId,
      other.id,
    ])
    await sql(`update kb_workspace_members set role = 'member' where workspace_id = $1 and user_id = $2`, [
      workspaceId,
      userId,
    ])
    await expect(
      act(() => result.current.toggle.mutateAsync({ id: rule.id, columnId, isEnabled: false })),
    ).rejects.toThrow('Rule not found or you may not change it')
    await expect(act(() => result.current.remove.mutateAsync({ id: rule.id, columnId }))).rejects.toThrow(
      'Rule not found or you may not delete it',
    )
    await expect(act(() => result.current.create.mutateAsync(advanced(columnId, 3)))).rejects.toThrow(
      'You may not add automation rules to this column',
    )
    expect(await stored()).toEqual([expect.objectContaining({ id: rule.id, is_enabled: true })])
  })
  it('gives each of the columns drawn together its own rules in their order, from one read', async () => {
    const { result, sql, flowId, wrapper } = await columnWithHooks()
    const [doing, done] = (
      await sql<{ id: string }>(
        `insert into kb_columns (flow_id, name, order_index) values ($1, 'Doing', 1), ($1, 'Done', 2) returning id`,
        [flowId],
      )
    ).map((column) => column.id)
    for (const [column, priority] of [
      [doing!, 1],
      [done!, 4],
      [doing!, 2],
    ] as const)
      await act(() => result.current.create.mutateAsync(advanced(column, priority)))
    const { backendClient } = await import('@/lib/backend-client')
    const reads = vi.spyOn(backendClient, 'from')
    const { useColumnAutomations } = await import('./automation-queries')
    const board = renderHook(() => [useColumnAutomations(doing), useColumnAutomations(done)], { wrapper })
    const priorities = () => board.result.current.map((rules) => rules.data?.map((rule) => rule.rule_config))
    await waitFor(() => expect(priorities()).toEqual([[{ priority: 1 }, { priority: 2 }], [{ priority: 4 }]]))
    expect(reads.mock.calls.filter(([table]) => table === 'kb_column_automations')).toHaveLength(1)
    reads.mockRestore()
  })
})
