import { act, configure, renderHook } from '@testing-library/react'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'
import { signedInFlowPage } from '@/test/signed-in-flow-page'

// Every write goes through the local backend, which a busy machine slows down.
configure({ asyncUtilTimeout: 15_000 })
vi.setConfig({ testTimeout: 90_000 })

vi.mock('sonner', () => ({ toast: { error: vi.fn() } }))

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

const signedInPage = () => signedInFlowPage(local)

describe('writes the row rules refuse', () => {
  type Page = Awaited<ReturnType<typeof signedInPage>>
  type Ids = Awaited<ReturnType<typeof colleagueFlow>>
  /** A write as a mutation hook and what it is called with. */
  interface Write {
    hook: () => { mutateAsync: (input: never) => Promise<unknown> }
    input: unknown
  }

  /** A colleague in the page's workspace, who made a flow with the user in it as the given role. */
  async function colleagueFlow(page: Page, role: string) {
    const { user } = await local.backend.createUser({
      email: `colleague-${crypto.randomUUID()}@example.com`,
      password: 'secret123',
    })
    await page.sql(
      `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'member')`,
      [page.workspaceId, user.id],
    )
    const [flow] = await page.sql<{ id: string }>(
      `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Theirs', $2) returning id`,
      [page.workspaceId, user.id],
    )
    const flowId = flow?.id ?? ''
    await page.sql('insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, $3)', [
      flowId,
      page.userId,
      role,
    ])
    const [column] = await page.sql<{ id: string }>(
      `insert into kb_columns (flow_id, name) values ($1, 'To do') returning id`,
      [flowId],
    )
    const [task] = await page.sql<{ id: string }>(
      `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, 'Theirs', $2, $2) returning id`,
      [column?.id, user.id],
    )
    return { colleagueId: user.id, flowId, columnId: column?.id ?? '', taskId: task?.id ?? '' }
  }

  // Each case: the user's role in the colleague's flow, the write, the refusal, and the row that stays.
  it.each([
    {
      name: 'an admin removing the owner',
      role: 'admin',
      write: async (ids: Ids, page: Page): Promise<Write> => {
        const [owner] = await page.sql<{ id: string }>(
          'select id from kb_flow_members where flow_id = $1 and user_id = $2',
          [ids.flowId, ids.colleagueId],
        )
        const { useRemoveFlowMember } = await import('@/features/flows/api/member-mutations')
        return { hook: useRemoveFlowMember, input: { memberId: owner?.id ?? '', flowId: ids.flowId } }
      },
      refusal: 'Member not found or you may not remove them',
      stays: `select count(*)::int as n from kb_flow_members where flow_id = $1 and role = 'owner'`,
    },
    {
      name: 'a viewer deleting a column',
      role: 'viewer',
      write: async (ids: Ids): Promise<Write> => {
        const { useDeleteColumn } = await import('@/features/flows/api/board-mutations')
        return { hook: useDeleteColumn, input: { id: ids.columnId, flowId: ids.flowId } }
      },
      refusal: 'Column not found or you may not delete it',
      stays: 'select count(*)::int as n from kb_columns where flow_id = $1',
    },
    {
      name: 'a viewer deleting a task',
      role: 'viewer',
      write: async (ids: Ids): Promise<Write> => {
        const { useDeleteTask } = await import('@/features/flows/api/board-mutations')
        return {
          hook: useDeleteTask,
          input: { id: ids.taskId, columnId: ids.columnId, flowId: ids.flowId },
        }
      },
      refusal: 'Task not found or you may not delete it',
      stays:
        'select count(*)::int as n from kb_tasks t join kb_columns c on c.id = t.column_id where c.flow_id = $1',
    },
    {
      name: "an owner deleting a colleague's time entry",
      role: 'owner',
      write: async (ids: Ids, page: Page): Promise<Write> => {
        const [entry] = await page.sql<{ id: string }>(
          `insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time)
           values ($1, $2, $3, now() - interval '1 hour', now()) returning id`,
          [ids.colleagueId, ids.taskId, ids.flowId],
        )
        const { useDeleteTimeEntry } = await import('@/features/time-tracking/time-tracking-mutations')
        return { hook: useDeleteTimeEntry, input: entry?.id ?? '' }
      },
      refusal: 'Time entry not found or you may not delete it: only your own entries can be deleted',
      stays: 'select count(*)::int as n from kb_time_entries where flow_id = $1',
    },
    {
      name: 'a viewer renaming the flow',
      role: 'viewer',
      write: async (ids: Ids): Promise<Write> => {
        const { useUpdateFlow } = await import('@/features/flows/api/flow-mutations')
        return { hook: useUpdateFlow, input: { id: ids.flowId, updates: { name: 'Mine now' } } }
      },
      refusal: 'Flow not found or you may not change it',
      stays: `select count(*)::int as n from kb_flows where id = $1 and name = 'Theirs'`,
    },
  ])('tells $name that it was refused, and the row stays', async ({ role, write, refusal, stays }) => {
    const page = await signedInPage()
    const ids = await colleagueFlow(page, role)
    const { hook, input } = await write(ids, page)
    const { result } = renderHook(hook, { wrapper: page.wrapper })
    await expect(act(() => result.current.mutateAsync(input as never))).rejects.toThrow(refusal)
    expect(await page.sql(stays, [ids.flowId])).toEqual([{ n: 1 }])
  })
})
