import { configure, renderHook, waitFor } from '@testing-library/react'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'
import { signedInFlowPage } from '@/test/signed-in-flow-page'

// Every read goes through the local backend, which a busy machine slows down.
configure({ asyncUtilTimeout: 15_000 })
vi.setConfig({ testTimeout: 90_000 })

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

const signedInPage = () => signedInFlowPage(local)

describe("the board's read", () => {
  it("brings each card its task's fields, its column's flow, its groups and its channel's message count, and the cards share one read of the totals", async () => {
    const page = await signedInPage()
    const flowId = await page.flow('Board')
    const talked = await page.task(flowId, 'Talked about')
    const quiet = await page.task(flowId, 'Quiet')
    const [group] = await page.sql<{ id: string }>(
      `insert into kb_groups (workspace_id, name, color) values ($1, 'Design team', '#3b82f6') returning id`,
      [page.workspaceId],
    )
    await page.sql('insert into kb_task_group_assignees (task_id, group_id) values ($1, $2)', [
      talked,
      group?.id,
    ])
    const [channel] = await page.sql<{ id: string }>(
      `insert into kb_channels (name, flow_id, task_id) values ('task-talked', $1, $2) returning id`,
      [flowId, talked],
    )
    // Deleted and system messages count too.
    await page.sql(
      `insert into kb_messages (channel_id, user_id, content, message_type, deleted_at)
       values ($1, $2, 'one', 'user', null), ($1, $2, 'two', 'user', now()), ($1, null, 'joined', 'system', null)`,
      [channel?.id, page.userId],
    )
    await page.sql(
      `insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time)
       values ($1, $2, $4, now() - interval '30 minutes', now()), ($1, $3, $4, now() - interval '5 minutes', now())`,
      [page.userId, talked, quiet, flowId],
    )
    const fetches = vi.spyOn(globalThis, 'fetch')
    const { useFlowTasks } = await import('@/features/flows/api/flow-hooks')
    const { useTaskTimeTotal } = await import('@/features/time-tracking/time-tracking-hooks')
    const { result } = renderHook(
      () => ({
        tasks: useFlowTasks(flowId),
        talked: useTaskTimeTotal(talked, flowId),
        quiet: useTaskTimeTotal(quiet, flowId),
      }),
      { wrapper: page.wrapper },
    )
    await waitFor(() => expect(result.current.tasks.data).toHaveLength(2))
    await waitFor(() => expect([result.current.talked.data, result.current.quiet.data]).toEqual([1800, 300]))
    const byTitle = Object.fromEntries((result.current.tasks.data ?? []).map((task) => [task.title, task]))
    expect(byTitle['Talked about']?.kb_task_group_assignees).toEqual([
      { kb_groups: { id: group?.id, name: 'Design team', color: '#3b82f6' } },
    ])
    expect(byTitle['Talked about']?.kb_channels).toEqual({ id: channel?.id, kb_messages: [{ count: 3 }] })
    expect(byTitle.Quiet?.kb_task_group_assignees).toEqual([])
    expect(byTitle.Quiet).toMatchObject({
      created_by: page.userId,
      free: false,
      updated_at: expect.any(String),
      kb_columns: { flow_id: flowId },
    })
    expect(byTitle.Quiet?.kb_channels).toBeNull()
    const totalReads = fetches.mock.calls.filter(([url]) => String(url).includes('kb_flow_task_time_totals'))
    expect(totalReads).toHaveLength(1)
    fetches.mockRestore()
  })

  it("takes the tasks read that the page started at the board's address, once, under the signed-in session", async () => {
    const page = await signedInPage()
    const flowId = await page.flow('Board')
    await page.task(flowId, 'Early')
    const fetches = vi.spyOn(globalThis, 'fetch')
    const { startEarlyBoardRead } = await import('@/features/flows/board-start')
    startEarlyBoardRead({ pathname: `/team/flow/${flowId}/kanban`, search: '', hash: '' }, localStorage)
    const { useFlowTasks } = await import('@/features/flows/api/flow-hooks')
    const { result } = renderHook(() => useFlowTasks(flowId), { wrapper: page.wrapper })
    await waitFor(() => expect(result.current.data?.map((task) => task.title)).toEqual(['Early']))
    const tasksReads = () =>
      fetches.mock.calls.filter(([url]) => String(url).includes('/rest/v1/kb_columns?select=kb_tasks'))
    expect(tasksReads()).toHaveLength(1)
    await result.current.refetch()
    expect(tasksReads()).toHaveLength(2)
    fetches.mockRestore()
  })
})
