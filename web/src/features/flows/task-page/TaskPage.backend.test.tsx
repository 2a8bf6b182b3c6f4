import { configure, render, screen, waitFor, within } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'
import { signedInFlowPage } from '@/test/signed-in-flow-page'

configure({ asyncUtilTimeout: 15_000 })
vi.setConfig({ testTimeout: 90_000 })

const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }))
vi.mock('sonner', () => ({ toast }))

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

const SLOTS = {
  Team: () => null,
  Subtasks: () => null,
  Activity: () => null,
  Discussion: () => null,
  TimeEntries: () => null,
  TimerButton: () => null,
}

async function openPage(flowName = 'Roadmap') {
  const page = await signedInFlowPage(local)
  const flowId = await page.flow(flowName)
  const taskId = await page.task(flowId, 'Draft the plan')
  const { TaskPage } = await import('./TaskPage')
  const view = (shownFlowId: string) =>
    render(<TaskPage flowId={shownFlowId} taskId={taskId} slots={SLOTS} />, { wrapper: page.wrapper })
  return { page, flowId, taskId, view }
}

const storedTitle = async (page: Awaited<ReturnType<typeof signedInFlowPage>>, taskId: string) =>
  (await page.sql<{ title: string }>('select title from kb_tasks where id = $1', [taskId]))[0]?.title

describe('the task page', () => {
  it('shows "Task not found" for a task of another flow than the address names', async () => {
    const { page, view } = await openPage()
    const other = await page.flow('Elsewhere')
    view(other)
    expect(await screen.findByText('Task not found')).toBeVisible()
    expect(screen.queryByText('Draft the plan')).toBeNull()
  })

  it('shows the stored title after a rename, and keeps a title that is too long in the field', async () => {
    const user = userEvent.setup()
    const { page, flowId, taskId, view } = await openPage()
    view(flowId)
    await user.click(await screen.findByRole('button', { name: 'Edit title' }))
    const field = screen.getByRole('textbox', { name: 'Title' })
    await user.clear(field)
    await user.type(field, 'x'.repeat(201))
    await user.keyboard('{Enter}')
    expect(toast.error).toHaveBeenCalledWith('Task title must be less than 200 characters')
    expect(screen.getByRole('textbox', { name: 'Title' })).toHaveValue('x'.repeat(201))

    await user.clear(field)
    await user.type(field, '  Final plan {Enter}')
    await waitFor(() => expect(toast.success).toHaveBeenCalledWith('Title updated'))
    expect(await storedTitle(page, taskId)).toBe('Final plan')
    // The page reads its record again: the stored title shows, not the typed text.
    const details = screen.getByText('Details').closest('[data-slot="task-page-card"]') as HTMLElement
    expect(await within(details).findByText('Final plan')).toBeVisible()
  })
})
