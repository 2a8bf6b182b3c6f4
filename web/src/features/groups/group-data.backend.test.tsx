import { QueryClient, QueryClientProvider, useQuery } from '@tanstack/react-query'
import { act, configure, renderHook, waitFor } from '@testing-library/react'
import type { ReactNode } from 'react'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'

// Every read and write goes through the local backend, which a busy machine slows down.
configure({ asyncUtilTimeout: 15_000 })
vi.setConfig({ testTimeout: 90_000 })

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

let counter = 0

/** A new user signed in on a fresh page, with the given role in a new team workspace that is current. */
async function signedInPage(role: 'owner' | 'member') {
  vi.resetModules()
  localStorage.clear()
  vi.stubEnv('VITE_BACKEND_URL', local.backend.url)
  vi.stubEnv('VITE_PUBLISHABLE_KEY', local.backend.publishableKey)
  counter += 1
  const stamp = `${counter}-${Date.now()}`
  const sql = local.backend.sql.bind(local.backend)
  const [me, colleague] = await Promise.all(
    ['me', 'colleague'].map((who) =>
      local.backend.createUser({ email: `groups-${who}${stamp}@example.com`, password: 'secret123' }),
    ),
  )
  const owner = role === 'owner' ? me! : colleague!
  const [workspace] = await sql<{ id: string }>(
    'insert into kb_workspaces (name, slug, created_by) values ($1, $2, $3) returning id',
    ['Group team', `group-team-${stamp}`, owner.user.id],
  )
  const workspaceId = workspace?.id ?? ''
  const other = role === 'owner' ? colleague! : me!
  await sql(`insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'member')`, [
    workspaceId,
    other.user.id,
  ])
  const { useAuthStore } = await import('@/stores/auth-store')
  const { useWorkspaceStore } = await import('@/stores/workspace')
  await useAuthStore.getState().signIn(`groups-me${stamp}@example.com`, 'secret123')
  useWorkspaceStore.getState().setCurrentWorkspaceId(workspaceId)

  const cache = new QueryClient({ defaultOptions: { queries: { retry: false } } })
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={cache}>{children}</QueryClientProvider>
  )
  return { me: me!.user.id, colleague: colleague!.user.id, workspaceId, wrapper, sql }
}

describe('creating a group from the app', () => {
  it('stores the group with its members in one call, and the sidebar list and counts follow', async () => {
    const page = await signedInPage('owner')
    const { useGroupMembers } = await import('./group-hooks')
    const { useWorkspaceGroups } = await import('@/entities/group/workspace-groups')
    const { useCreateGroup } = await import('./group-mutations')
    const { result } = renderHook(() => ({ groups: useWorkspaceGroups(), create: useCreateGroup() }), {
      wrapper: page.wrapper,
    })
    await waitFor(() => expect(result.current.groups.data).toEqual([]))
    const input = {
      id: crypto.randomUUID(),
      name: 'Design',
      description: null,
      color: '#ec4899' as const,
      icon: 'PaintBrush01Icon',
      memberIds: [page.me, page.colleague],
    }
    const group = await act(() => result.current.create.mutateAsync(input))
    // A second press with the same id is answered the same group.
    expect(await act(() => result.current.create.mutateAsync(input))).toEqual(group)
    expect(group).toMatchObject({ name: 'Design', color: '#ec4899', created_by: page.me })
    await waitFor(() => expect(result.current.groups.data?.map((g) => g.name)).toEqual(['Design']))

    const members = renderHook(() => useGroupMembers(group.id), { wrapper: page.wrapper })
    await waitFor(() =>
      expect(members.result.current.data?.map((m) => m.kb_profiles?.id).sort()).toEqual(
        [page.me, page.colleague].sort(),
      ),
    )
  })
})

describe('what a plain member is refused', () => {
  it('a delete or a removal the backend turns down is reported as a failure, and nothing goes', async () => {
    const page = await signedInPage('member')
    const [group] = await page.sql<{ id: string }>(
      `insert into kb_groups (workspace_id, name) values ($1, 'Support') returning id`,
      [page.workspaceId],
    )
    const groupId = group?.id ?? ''
    await page.sql('insert into kb_group_members (group_id, user_id) values ($1, $2)', [
      groupId,
      page.colleague,
    ])
    const { useDeleteGroup, useRemoveGroupMember } = await import('./group-mutations')
    const { result } = renderHook(() => ({ remove: useDeleteGroup(), kick: useRemoveGroupMember() }), {
      wrapper: page.wrapper,
    })
    await expect(act(() => result.current.remove.mutateAsync(groupId))).rejects.toThrow(
      /Group not found or you may not delete it/,
    )
    await expect(
      act(() => result.current.kick.mutateAsync({ groupId, userId: page.colleague })),
    ).rejects.toThrow(/Member not found or you may not remove them/)
    expect(
      await page.sql('select count(*)::int as n from kb_group_members where group_id = $1', [groupId]),
    ).toEqual([{ n: 1 }])
    expect(await page.sql('select count(*)::int as n from kb_groups where id = $1', [groupId])).toEqual([
      { n: 1 },
    ])
  })
})

describe("setting a task's groups from the app", () => {
  it('answers what was added and removed, the board follows, and the same set again changes nothing', async () => {
    const page = await signedInPage('owner')
    const [flow] = await page.sql<{ id: string }>(
      `insert into kb_flows (workspace_id, name) values ($1, 'Launch') returning id`,
      [page.workspaceId],
    )
    await page.sql(
      `insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'owner')
                    on conflict do nothing`,
      [flow?.id, page.me],
    )
    const [column] = await page.sql<{ id: string }>(
      `insert into kb_columns (flow_id, name) values ($1, 'To do') returning id`,
      [flow?.id],
    )
    const [task] = await page.sql<{ id: string }>(
      'insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, $2, $3, $3) returning id',
      [column?.id, 'Ship it', page.me],
    )
    const taskId = task?.id ?? ''
    const [design, sales] = (
      await page.sql<{ id: string }>(
        `insert into kb_groups (workspace_id, name) values ($1, 'Design'), ($1, 'Sales') returning id`,
        [page.workspaceId],
      )
    ).map((g) => g.id)
    const { useTaskGroups } = await import('./group-hooks')
    const { useSetTaskGroups } = await import('./group-mutations')
    const { flowTasksKey } = await import('@/entities/task/flow-task-keys')
    const { backendClient } = await import('@/lib/backend-client')
    // A stand-in for the board's list, under the board's key: its cards show the task's groups.
    const boardGroups = async () => {
      const { data } = await backendClient
        .from('kb_task_group_assignees')
        .select('kb_groups(name)')
        .eq('task_id', taskId)
      return (data ?? []).map((row) => row.kb_groups?.name)
    }
    const { result } = renderHook(
      () => ({
        groups: useTaskGroups(taskId),
        board: useQuery({ queryKey: flowTasksKey(flow?.id), queryFn: boardGroups }),
        set: useSetTaskGroups(),
      }),
      { wrapper: page.wrapper },
    )
    await waitFor(() => expect(result.current.groups.data).toEqual([]))
    await waitFor(() => expect(result.current.board.data).toEqual([]))

    expect(await act(() => result.current.set.mutateAsync({ taskId, groupIds: [design!] }))).toEqual({
      taskId,
      groupIds: [design],
      added: [design],
      removed: [],
    })
    await waitFor(() => expect(result.current.groups.data?.map((a) => a.kb_groups?.name)).toEqual(['Design']))
    await waitFor(() => expect(result.current.board.data).toEqual(['Design']))
    expect(await act(() => result.current.set.mutateAsync({ taskId, groupIds: [sales!] }))).toMatchObject({
      added: [sales],
      removed: [design],
    })
    expect(await act(() => result.current.set.mutateAsync({ taskId, groupIds: [sales!] }))).toMatchObject({
      added: [],
      removed: [],
    })
    await waitFor(() => expect(result.current.groups.data?.map((a) => a.kb_groups?.name)).toEqual(['Sales']))
  })
})
