import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import type { ReactNode } from 'react'
import { vi } from 'vitest'
import type { LocalBackend } from '@/test/local-backend'

let counter = 0

/** A new user signed in on a fresh page, the owner of a new team workspace that is current. */
export async function signedInFlowPage(local: LocalBackend) {
  vi.resetModules()
  localStorage.clear()
  vi.stubEnv('VITE_BACKEND_URL', local.backend.url)
  vi.stubEnv('VITE_PUBLISHABLE_KEY', local.backend.publishableKey)
  counter += 1
  const email = `flows${counter}-${Date.now()}@example.com`
  const { user } = await local.backend.createUser({ email, password: 'secret123' })
  const [workspace] = await local.backend.sql<{ id: string }>(
    'insert into kb_workspaces (name, slug, created_by) values ($1, $2, $3) returning id',
    ['Flow team', `flow-team-${counter}-${Date.now()}`, user.id],
  )
  const workspaceId = workspace?.id ?? ''
  const { useAuthStore } = await import('@/stores/auth-store')
  const { useWorkspaceStore } = await import('@/stores/workspace')
  await useAuthStore.getState().signIn(email, 'secret123')
  useWorkspaceStore.getState().setCurrentWorkspaceId(workspaceId)

  const cache = new QueryClient({ defaultOptions: { queries: { retry: false } } })
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={cache}>{children}</QueryClientProvider>
  )
  const sql = local.backend.sql.bind(local.backend)
  /** A flow made as the database owner, with the user as the given role. */
  const flow = async (name: string, role = 'owner') => {
    const [row] = await sql<{ id: string }>(
      'insert into kb_flows (workspace_id, name) values ($1, $2) returning id',
      [workspaceId, name],
    )
    await sql('insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, $3)', [
      row?.id,
      user.id,
      role,
    ])
    return row?.id ?? ''
  }
  const task = async (flowId: string, title: string) => {
    const [column] = await sql<{ id: string }>(
      `insert into kb_columns (flow_id, name) values ($1, 'To do') returning id`,
      [flowId],
    )
    const [row] = await sql<{ id: string }>(
      'insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, $2, $3, $3) returning id',
      [column?.id, title, user.id],
    )
    return row?.id ?? ''
  }
  return { userId: user.id, workspaceId, cache, wrapper, sql, flow, task }
}
