import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { act, configure, renderHook, waitFor } from '@testing-library/react'
import type { ReactNode } from 'react'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'
import { signedInFlowPage } from '@/test/signed-in-flow-page'

// Every read and write goes through the local backend, which a busy machine slows down.
configure({ asyncUtilTimeout: 15_000 })
vi.setConfig({ testTimeout: 90_000 })

const toastError = vi.hoisted(() => vi.fn())
vi.mock('sonner', () => ({ toast: { error: toastError } }))

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

const signedInPage = () => signedInFlowPage(local)

describe('creating a flow', () => {
  it('makes the creator its owner with a General channel, and a retry makes no second flow', async () => {
    const page = await signedInPage()
    const { createFlow } = await import('./flow-mutations')
    const input = { id: crypto.randomUUID(), name: 'Roadmap', description: null, icon: 'Rocket01Icon' }
    const first = await createFlow(input)
    const again = await createFlow(input)
    expect(again).toEqual(first)
    expect(first).toMatchObject({ name: 'Roadmap', icon: 'Rocket01Icon', workspace_id: page.workspaceId })

    const stored = await page.sql<{ flows: string; role: string; channels: string; channel_members: string }>(
      `select (select count(*) from kb_flows where name = 'Roadmap' and workspace_id = $1)::text as flows,
              (select role from kb_flow_members where flow_id = $2 and user_id = $3) as role,
              (select count(*) from kb_channels where flow_id = $2 and name = 'General')::text as channels,
              (select count(*) from kb_channel_members m join kb_channels c on c.id = m.channel_id
                where c.flow_id = $2 and m.user_id = $3)::text as channel_members`,
      [page.workspaceId, first.id, page.userId],
    )
    expect(stored).toEqual([{ flows: '1', role: 'owner', channels: '1', channel_members: '1' }])

    const { useFlows } = await import('./flow-hooks')
    const { result } = renderHook(() => useFlows(), { wrapper: page.wrapper })
    await waitFor(() => expect(result.current.data?.map((f) => f.name)).toEqual(['Roadmap']))
  })
})

describe('reordering flows', () => {
  it('writes every position, or after a refusal shows the stored order again', async () => {
    const page = await signedInPage()
    const a = await page.flow('Alpha')
    const b = await page.flow('Beta')
    const viewed = await page.flow('Viewed', 'viewer')
    await page.sql(
      'update kb_flows set order_index = i from (values ($1::uuid, 0), ($2, 1), ($3, 2)) v(id, i) where kb_flows.id = v.id',
      [a, b, viewed],
    )
    const { useFlows } = await import('./flow-hooks')
    const { useReorderFlows } = await import('./flow-mutations')
    const { result } = renderHook(() => ({ flows: useFlows(), reorder: useReorderFlows() }), {
      wrapper: page.wrapper,
    })
    await waitFor(() => expect(result.current.flows.data).toHaveLength(3))
    const names = () => result.current.flows.data?.map((f) => f.name)

    await act(() =>
      result.current.reorder.mutateAsync([
        { id: b, order_index: 0 },
        { id: a, order_index: 1 },
        { id: viewed, order_index: 2 },
      ]),
    )
    await waitFor(() => expect(names()).toEqual(['Beta', 'Alpha', 'Viewed']))

    const [foreign] = await page.sql<{ id: string }>(
      `insert into kb_flows (workspace_id, name) values ($1, 'Not in it') returning id`,
      [page.workspaceId],
    )
    const refused = act(() =>
      result.current.reorder.mutateAsync([
        { id: viewed, order_index: 0 },
        { id: a, order_index: 1 },
        { id: b, order_index: 2 },
        { id: foreign?.id ?? '', order_index: 3 },
      ]),
    )
    await expect(refused).rejects.toThrow(/may not reorder them/)
    await waitFor(() => expect(names()).toEqual(['Beta', 'Alpha', 'Viewed']))
    const stored = await page.sql<{ name: string }>(
      'select name from kb_flows where id = any($1) order by order_index',
      [[a, b, viewed]],
    )
    expect(stored.map((f) => f.name)).toEqual(['Beta', 'Alpha', 'Viewed'])
  })
})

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
        const { useRemoveFlowMember } = await import('./member-mutations')
        return { hook: useRemoveFlowMember, input: { memberId: owner?.id ?? '', flowId: ids.flowId } }
      },
      refusal: 'Member not found or you may not remove them',
      stays: `select count(*)::int as n from kb_flow_members where flow_id = $1 and role = 'owner'`,
    },
    {
      name: 'a viewer deleting a column',
      role: 'viewer',
      write: async (ids: Ids): Promise<Write> => {
        const { useDeleteColumn } = await import('./board-mutations')
        return { hook: useDeleteColumn, input: { id: ids.columnId, flowId: ids.flowId } }
      },
      refusal: 'Column not found or you may not delete it',
      stays: 'select count(*)::int as n from kb_columns where flow_id = $1',
    },
    {
      name: 'a viewer deleting a task',
      role: 'viewer',
      write: async (ids: Ids): Promise<Write> => {
        const { useDeleteTask } = await import('./board-mutations')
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
      name: 'a viewer renaming the flow',
      role: 'viewer',
      write: async (ids: Ids): Promise<Write> => {
        const { useUpdateFlow } = await import('./flow-mutations')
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

describe('editing a task', () => {
  it('refreshes the single-task entry as well as the lists', async () => {
    const page = await signedInPage()
    const flowId = await page.flow('Board')
    const taskId = await page.task(flowId, 'Draft')
    const { useFlowTasks, useTask } = await import('./flow-hooks')
    const { useUpdateTask } = await import('./board-mutations')
    const { result } = renderHook(
      () => ({ task: useTask(taskId), list: useFlowTasks(flowId), update: useUpdateTask() }),
      { wrapper: page.wrapper },
    )
    await waitFor(() => expect(result.current.task.data?.title).toBe('Draft'))
    await waitFor(() => expect(result.current.list.data).toHaveLength(1))
    await act(() => result.current.update.mutateAsync({ id: taskId, updates: { title: 'Final' } }))
    expect(result.current.list.data?.[0]?.title).toBe('Final')
    await waitFor(() => expect(result.current.task.data?.title).toBe('Final'))
    expect(result.current.task.data?.kb_columns.flow_id).toBe(flowId)
  })
})

describe('pins', () => {
  it('groups the pins by flow, and a failed read keeps the pins shown with its error', async () => {
    const page = await signedInPage()
    const flowId = await page.flow('Pinned flow')
    const taskId = await page.task(flowId, 'Pinned task')
    const [channel] = await page.sql<{ id: string }>(
      `insert into kb_channels (name, flow_id, created_by) values ('General', $1, $2) returning id`,
      [flowId, page.userId],
    )
    const { usePinnedItems } = await import('./flow-hooks')
    const { usePinItem } = await import('./pin-mutations')
    // The spread reads every field, so the hook renders again on each change, errors included.
    const { result } = renderHook(() => ({ pins: { ...usePinnedItems() }, pin: usePinItem() }), {
      wrapper: page.wrapper,
    })
    await act(() => result.current.pin.mutateAsync({ itemType: 'task', itemId: taskId, flowId }))
    await act(() =>
      result.current.pin.mutateAsync({ itemType: 'channel', itemId: channel?.id ?? '', flowId }),
    )
    await waitFor(() => expect(result.current.pins.data?.[0]?.channels).toHaveLength(1))
    const [group] = result.current.pins.data ?? []
    expect(group).toMatchObject({ flowId, flowName: 'Pinned flow' })
    expect(group?.tasks.map((p) => p.task.title)).toEqual(['Pinned task'])

    await page.sql('revoke select on kb_channels from authenticated')
    try {
      await act(() => page.cache.refetchQueries({ queryKey: ['pins'] }))
      await waitFor(() => expect(result.current.pins.isError).toBe(true))
      expect(result.current.pins.data).toEqual([group])
    } finally {
      await page.sql('grant select on kb_channels to authenticated')
    }
  })
})

describe('flow members', () => {
  it('refuses a flow the user is not in with one "Access denied" toast and no retry', async () => {
    const page = await signedInPage()
    const [other] = await page.sql<{ id: string }>(
      `insert into kb_flows (workspace_id, name) values ($1, 'Not mine') returning id`,
      [page.workspaceId],
    )
    // Someone else is in it: the workspace's owner may see its members, and is still refused.
    const { user: someone } = await local.backend.createUser({
      email: `someone-${Date.now()}@example.com`,
      password: 'secret123',
    })
    await page.sql(`insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'owner')`, [
      other?.id,
      someone.id,
    ])
    toastError.mockClear()
    const cache = new QueryClient({ defaultOptions: { queries: { retryDelay: 1 } } })
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={cache}>{children}</QueryClientProvider>
    )
    const { useFlowMembers } = await import('./flow-hooks')
    const { result, rerender } = renderHook(() => useFlowMembers(other?.id), { wrapper })
    await waitFor(() => expect(result.current.isError).toBe(true))
    rerender()
    expect(result.current.error?.message).toBe('You do not have access to this flow')
    expect(result.current.failureCount).toBe(1)
    expect(toastError).toHaveBeenCalledTimes(1)
    expect(toastError).toHaveBeenCalledWith('Access denied', {
      id: `flow-access-denied-${other?.id}`,
      description: 'You are not a member of this flow',
    })
  })
})

describe('flow members, for a member', () => {
  it('lists every member in joining order, the caller among them with their profile', async () => {
    const page = await signedInPage()
    const flowId = await page.flow('Launch')
    const { user: colleague } = await local.backend.createUser({
      email: `colleague-${Date.now()}@example.com`,
      password: 'secret123',
    })
    await page.sql(`insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'member')`, [
      flowId,
      colleague.id,
    ])
    const { useFlowMembers } = await import('./flow-hooks')
    const { result } = renderHook(() => useFlowMembers(flowId), { wrapper: page.wrapper })
    await waitFor(() => expect(result.current.isSuccess).toBe(true))
    const members = result.current.data ?? []
    expect(members.map((member) => [member.user_id, member.role])).toEqual([
      [page.userId, 'owner'],
      [colleague.id, 'member'],
    ])
    expect(members[0]?.kb_profiles?.id).toBe(page.userId)
  })
})

describe("a flow's header", () => {
  // The layout shows a spinner while the header loads; retrying an answer of "none" would keep it
  // spinning for seconds before the page under it appears.
  it.each([
    ['an id no flow has', '00000000-0000-4000-8000-000000000000'],
    ['an id that is no uuid', 'f-1'],
  ])('answers none for %s at once, without retrying', async (_case, flowId) => {
    await signedInPage()
    const cache = new QueryClient({ defaultOptions: { queries: { retryDelay: 60_000 } } })
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={cache}>{children}</QueryClientProvider>
    )
    const { useFlowHeader } = await import('./flow-hooks')
    const { result } = renderHook(() => useFlowHeader(flowId), { wrapper })
    await waitFor(() => expect(result.current.isLoading).toBe(false))
    expect(result.current.data).toBeNull()
    expect(result.current.failureCount).toBe(0)
  })

  it('reads no columns, no tasks and no membership for an id that is no uuid, at once', async () => {
    await signedInPage()
    const cache = new QueryClient({ defaultOptions: { queries: { retryDelay: 60_000 } } })
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={cache}>{children}</QueryClientProvider>
    )
    const { useFlowColumns, useFlowMembers, useFlowTasks } = await import('./flow-hooks')
    const { FlowAccessError } = await import('./flow-errors')
    const { result } = renderHook(
      () => ({ columns: useFlowColumns('f-1'), tasks: useFlowTasks('f-1'), members: useFlowMembers('f-1') }),
      { wrapper },
    )
    await waitFor(() =>
      expect(
        result.current.columns.isLoading ||
          result.current.tasks.isLoading ||
          result.current.members.isLoading,
      ).toBe(false),
    )
    expect(result.current.columns.data).toEqual([])
    expect(result.current.tasks.data).toEqual([])
    expect(result.current.members.error).toBeInstanceOf(FlowAccessError)
  })

  it("reads a member's flow", async () => {
    const page = await signedInPage()
    const flowId = await page.flow('Launch')
    const { useFlowHeader } = await import('./flow-hooks')
    const { result } = renderHook(() => useFlowHeader(flowId), { wrapper: page.wrapper })
    await waitFor(() => expect(result.current.data?.name).toBe('Launch'))
  })
})
