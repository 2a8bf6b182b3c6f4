import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { act, configure, render, renderHook, screen, waitFor, within } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import type { ReactNode } from 'react'
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'

configure({ asyncUtilTimeout: 15_000 })
vi.setConfig({ testTimeout: 90_000 })

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())
// A test that ends early still lets its held requests go, so none outlives it.
let releaseHeld = () => {}
afterEach(() => {
  releaseHeld()
  vi.restoreAllMocks()
})

let counter = 0

/** A new user signed in on a fresh page, owner of a flow with two tasks, in a current workspace. */
async function signedInBoard() {
  vi.resetModules()
  localStorage.clear()
  vi.stubEnv('VITE_BACKEND_URL', local.backend.url)
  vi.stubEnv('VITE_PUBLISHABLE_KEY', local.backend.publishableKey)
  counter += 1
  const email = `timers${counter}-${Date.now()}@example.com`
  const { user } = await local.backend.createUser({ email, password: 'secret123' })
  const sql = local.backend.sql.bind(local.backend)
  const [workspace] = await sql<{ id: string }>(
    'insert into kb_workspaces (name, slug, created_by) values ($1, $2, $3) returning id',
    ['Timer team', `timer-team-${counter}-${Date.now()}`, user.id],
  )
  const [flow] = await sql<{ id: string }>(
    `insert into kb_flows (workspace_id, name) values ($1, 'Timed') returning id`,
    [workspace?.id],
  )
  await sql(`insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'owner')`, [
    flow?.id,
    user.id,
  ])
  const [column] = await sql<{ id: string }>(
    `insert into kb_columns (flow_id, name) values ($1, 'To do') returning id`,
    [flow?.id],
  )
  const tasks = await sql<{ id: string }>(
    `insert into kb_tasks (column_id, title, created_by, owner_id, order_index)
     values ($1, 'First', $2, $2, 0), ($1, 'Second', $2, $2, 1) returning id`,
    [column?.id, user.id],
  )
  await import('@/lib/i18n')
  const { useAuthStore } = await import('@/stores/auth-store')
  const { useWorkspaceStore } = await import('@/stores/workspace')
  await useAuthStore.getState().signIn(email, 'secret123')
  useWorkspaceStore.getState().setCurrentWorkspaceId(workspace?.id ?? null)
  const cache = new QueryClient({ defaultOptions: { queries: { retry: false } } })
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={cache}>{children}</QueryClientProvider>
  )
  return {
    flowId: flow?.id ?? '',
    workspaceId: workspace?.id ?? '',
    taskIds: tasks.map((task) => task.id),
    sql,
    wrapper,
  }
}

/** Holds every request whose address contains `part` until the returned release is called. */
function holdRequests(part: string): () => void {
  const original = globalThis.fetch
  const held = new Promise<void>((resolve) => (releaseHeld = resolve))
  vi.spyOn(globalThis, 'fetch').mockImplementation(async (input, init) => {
    if (String(input instanceof Request ? input.url : input).includes(part)) await held
    return original(input, init)
  })
  return () => releaseHeld()
}

describe("a board's timer buttons", () => {
  it('wait only on the pressed card while its start is on its way', async () => {
    const board = await signedInBoard()
    const { TaskTimersProvider, SharedTaskTimerButton } = await import('./TaskTimers')
    const [first = '', second = ''] = board.taskIds
    const Wrapper = board.wrapper
    render(
      <Wrapper>
        <TaskTimersProvider flowId={board.flowId}>
          {board.taskIds.map((taskId) => (
            <div key={taskId} data-testid={taskId}>
              <SharedTaskTimerButton taskId={taskId} flowId={board.flowId} />
            </div>
          ))}
        </TaskTimersProvider>
      </Wrapper>,
    )
    const button = (taskId: string) => within(screen.getByTestId(taskId)).getByRole('button')
    const release = holdRequests('kb_start_timer')
    await userEvent.setup().click(button(first))
    await waitFor(() => expect(button(first)).toBeDisabled())
    expect(button(second)).toBeEnabled()
    release()
    await waitFor(() => expect(button(first)).toHaveAccessibleName('Stop timer'))
    expect(button(first)).toBeEnabled()
    expect(button(second)).toBeEnabled()
  })
})

describe('elapsed time', () => {
  // The page's clock runs ten minutes ahead of the server's.
  const AHEAD_MS = 10 * 60_000

  it("counts on the server's clock, from the answers' Date and from the start itself", async () => {
    const board = await signedInBoard()
    const realNow = Date.now.bind(Date)
    vi.spyOn(Date, 'now').mockImplementation(() => realNow() + AHEAD_MS)
    const { serverClockOffset } = await import('@/lib/server-clock')
    const { useActiveTimer } = await import('./time-tracking-hooks')
    const { useStartTimer } = await import('./time-tracking-mutations')
    const { useElapsed } = await import('./useElapsed')
    const { result } = renderHook(
      () => {
        const running = useActiveTimer()
        return { running, start: useStartTimer(), elapsed: useElapsed(running.data?.start_time) }
      },
      { wrapper: board.wrapper },
    )
    await waitFor(() => expect(result.current.running.isSuccess).toBe(true))
    // A read alone bounds the offset to its Date header's second.
    expect(Math.abs(serverClockOffset() + AHEAD_MS)).toBeLessThan(2_000)

    await act(() =>
      result.current.start.mutateAsync({ taskId: board.taskIds[0] ?? '', flowId: board.flowId }),
    )
    await waitFor(() => expect(result.current.running.data).not.toBeNull())
    // The clock ticks each second; the first tick after the start shows a second or two, not ten minutes.
    await waitFor(() => {
      expect(result.current.elapsed).toBeGreaterThan(0)
      expect(result.current.elapsed).toBeLessThan(5_000)
    })
  })
})

describe('deleting a time entry', () => {
  // Owners read their colleagues' entries for the timesheets, but delete only their own.
  it("tells an owner deleting a colleague's entry that it was refused, and the entry stays", async () => {
    const board = await signedInBoard()
    const { user: colleague } = await local.backend.createUser({
      email: `colleague-${crypto.randomUUID()}@example.com`,
      password: 'secret123',
    })
    await board.sql(
      `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'member')`,
      [board.workspaceId, colleague.id],
    )
    await board.sql(`insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'member')`, [
      board.flowId,
      colleague.id,
    ])
    const [entry] = await board.sql<{ id: string }>(
      `insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time)
       values ($1, $2, $3, now() - interval '1 hour', now()) returning id`,
      [colleague.id, board.taskIds[0], board.flowId],
    )
    const { useDeleteTimeEntry } = await import('./time-tracking-mutations')
    const { result } = renderHook(() => useDeleteTimeEntry(), { wrapper: board.wrapper })
    await expect(act(() => result.current.mutateAsync(entry?.id ?? ''))).rejects.toThrow(
      'Time entry not found or you may not delete it: only your own entries can be deleted',
    )
    expect(await board.sql('select id from kb_time_entries where id = $1', [entry?.id])).toHaveLength(1)
  })
})
