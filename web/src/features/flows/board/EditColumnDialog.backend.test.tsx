import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { configure, render, screen, waitFor } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import type { Column } from '@/features/flows/api/flow-types'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'

configure({ asyncUtilTimeout: 15_000 })
vi.setConfig({ testTimeout: 90_000 })

const toast = vi.hoisted(() => ({ error: vi.fn(), success: vi.fn() }))
vi.mock('sonner', () => ({ toast }))

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

/** The owner of a flow with one column, signed in, and the column's stored name. */
async function ownColumn() {
  vi.resetModules()
  vi.stubEnv('VITE_BACKEND_URL', local.backend.url)
  vi.stubEnv('VITE_PUBLISHABLE_KEY', local.backend.publishableKey)
  const email = `columns-${Date.now()}@example.com`
  const { user } = await local.backend.createUser({ email, password: 'secret123' })
  const sql = local.backend.sql.bind(local.backend)
  const [workspace] = await sql<{ id: string }>(
    'insert into kb_workspaces (name, slug, created_by) values ($1, $2, $3) returning id',
    ['Column team', `column-team-${Date.now()}`, user.id],
  )
  const [flow] = await sql<{ id: string }>(
    `insert into kb_flows (workspace_id, name) values ($1, 'Launch') returning id`,
    [workspace?.id],
  )
  await sql(`insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'owner')`, [
    flow?.id,
    user.id,
  ])
  const [column] = await sql<Column>(
    `insert into kb_columns (flow_id, name, order_index) values ($1, 'To do', 0) returning *`,
    [flow?.id],
  )
  await import('@/lib/i18n')
  const { useAuthStore } = await import('@/stores/auth-store')
  await useAuthStore.getState().signIn(email, 'secret123')
  const stored = async () =>
    (await sql<{ name: string }>('select name from kb_columns where id = $1', [column?.id]))[0]?.name
  return { column: column!, stored }
}

/** The owner's rename dialog, open on their column, with its name field. */
async function openRename() {
  const { column, stored } = await ownColumn()
  const { EditColumnDialog } = await import('./EditColumnDialog')
  const onOpenChange = vi.fn()
  render(
    <QueryClientProvider client={new QueryClient()}>
      <EditColumnDialog column={column} open onOpenChange={onOpenChange} />
    </QueryClientProvider>,
  )
  return { stored, onOpenChange, user: userEvent.setup(), field: screen.getByLabelText(/Column Name/) }
}

describe('renaming a column', () => {
  it('refuses a name longer than the board stores before sending it, and saves one of 50 characters', async () => {
    const { stored, onOpenChange, user, field } = await openRename()
    await user.clear(field)
    await user.click(field)
    await user.paste(`  ${'x'.repeat(51)}  `)
    await user.click(screen.getByRole('button', { name: 'Save changes' }))
    expect(screen.getByRole('alert')).toHaveTextContent(/^Column name must be less than 50 characters$/)
    expect(field).toHaveAttribute('aria-invalid', 'true')
    expect(await stored()).toBe('To do')
    expect(onOpenChange).not.toHaveBeenCalled()

    await user.clear(field)
    await user.paste(`  ${'y'.repeat(50)}  `)
    expect(screen.queryByRole('alert')).toBeNull()
    await user.click(screen.getByRole('button', { name: 'Save changes' }))
    await waitFor(() => expect(onOpenChange).toHaveBeenCalledWith(false))
    expect(await stored()).toBe('y'.repeat(50))
  })

  it('says a blank name is required, on Enter as on the button, and writes nothing', async () => {
    const { stored, onOpenChange, user, field } = await openRename()
    await user.clear(field)
    await user.type(field, '   {Enter}')
    expect(toast.error).toHaveBeenLastCalledWith('Column name is required')
    toast.error.mockClear()
    await user.click(screen.getByRole('button', { name: 'Save changes' }))
    expect(toast.error).toHaveBeenLastCalledWith('Column name is required')
    expect(await stored()).toBe('To do')
    expect(onOpenChange).not.toHaveBeenCalled()
  })
})
