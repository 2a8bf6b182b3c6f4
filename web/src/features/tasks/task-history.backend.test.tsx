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

describe('subtasks', () => {
  it('are added at the end with their creator, completed, reordered and deleted, as stored', async () => {
    const page = await signedInFlowPage(local)
    const taskId = await page.task(await page.flow('Plans'), 'Write the plan')
    const { useTaskSubtasks } = await import('./SubtaskList')
    const m = await import('./subtask-mutations')
    const { result } = renderHook(
      () => ({
        list: useTaskSubtasks(taskId),
        create: m.useCreateSubtask(),
        toggle: m.useToggleSubtask(),
        reorder: m.useReorderSubtasks(),
        remove: m.useDeleteSubtask(),
      }),
      { wrapper: page.wrapper },
    )
    await waitFor(() => expect(result.current.list.data).toEqual([]))
    for (const title of ['Draft', 'Review', 'Publish']) {
      const made = await act(() => result.current.create.mutateAsync({ taskId, title }))
      expect(made.created_by_profile?.id).toBe(page.userId)
    }
    const ids = () => result.current.list.data?.map((s) => s.id) ?? []
    await waitFor(() => expect(ids()).toHaveLength(3))
    const [draft, review, publish] = ids() as [string, string, string]

    await act(() => result.current.toggle.mutateAsync({ subtaskId: review, isCompleted: true, taskId }))
    await act(() => result.current.reorder.mutateAsync({ taskId, subtaskIds: [publish, draft, review] }))
    await act(() => result.current.remove.mutateAsync({ subtaskId: draft, taskId }))
    await waitFor(() =>
      expect(
        result.current.list.data?.map((s) => [
          s.title,
          s.order_index,
          s.is_completed,
          s.completed_by_profile?.id,
        ]),
      ).toEqual([
        ['Publish', 0, false, undefined],
        ['Review', 2, true, page.userId],
      ]),
    )
  })

  it('a refused toggle is an error and the list shows the stored state again', async () => {
    const page = await signedInFlowPage(local)
    const taskId = await page.task(await page.flow('Watched', 'viewer'), 'Look only')
    await page.sql(`insert into kb_task_subtasks (task_id, title) values ($1, 'Draft')`, [taskId])
    const { useTaskSubtasks } = await import('./SubtaskList')
    const { useToggleSubtask } = await import('./subtask-mutations')
    const { result } = renderHook(() => ({ list: useTaskSubtasks(taskId), toggle: useToggleSubtask() }), {
      wrapper: page.wrapper,
    })
    await waitFor(() => expect(result.current.list.data).toHaveLength(1))
    const subtaskId = result.current.list.data?.[0]?.id ?? ''
    await act(() =>
      expect(result.current.toggle.mutateAsync({ subtaskId, isCompleted: true, taskId })).rejects.toThrow(
        /Subtask not found or you may not change it/,
      ),
    )
    await waitFor(() => expect(result.current.list.data?.[0]?.is_completed).toBe(false))
  })
})

describe('activity', () => {
  it('pages 20 at a time by time and id, so rows written between pages never show twice', async () => {
    const page = await signedInFlowPage(local)
    const taskId = await page.task(await page.flow('History'), 'Busy task')
    // 45 rows, many sharing one time, besides the task's own "created" row.
    await page.sql(
      `insert into kb_task_activity (task_id, user_id, action_type, field_name, new_value, created_at)
       select $1, $2, 'updated', 'title', 'Title ' || n, timestamptz '2026-01-01' + (n / 5) * interval '1 minute'
       from generate_series(1, 44) n`,
      [taskId, page.userId],
    )
    const { useTaskActivity } = await import('./TaskActivityList')
    const { result } = renderHook(() => useTaskActivity(taskId), { wrapper: page.wrapper })
    const shown = () => result.current.data?.pages.flatMap((p) => p.activities.map((a) => a.id)) ?? []
    await waitFor(() => expect(shown()).toHaveLength(20))
    expect(result.current.data?.pages[0]?.totalCount).toBe(45)
    expect(result.current.data?.pages[0]?.activities[1]?.kb_profiles?.id).toBe(page.userId)

    await page.sql(
      `insert into kb_task_activity (task_id, action_type, created_at) select $1, 'moved', now() from generate_series(1, 3)`,
      [taskId],
    )
    await act(() => result.current.fetchNextPage())
    await waitFor(() => expect(shown()).toHaveLength(40))
    expect(result.current.hasNextPage).toBe(true)
    await act(() => result.current.fetchNextPage())
    await waitFor(() => expect(shown()).toHaveLength(45))
    expect(new Set(shown()).size).toBe(45)
    expect(result.current.hasNextPage).toBe(false)
  })
})
