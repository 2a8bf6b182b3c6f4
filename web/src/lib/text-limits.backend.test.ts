import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'

vi.setConfig({ testTimeout: 90_000 })

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

describe('a text longer than the server keeps', () => {
  it('is told in the reader’s language, with the limit of that text', async () => {
    vi.stubEnv('VITE_BACKEND_URL', local.backend.url)
    vi.stubEnv('VITE_PUBLISHABLE_KEY', local.backend.publishableKey)
    const email = `limits-${Date.now()}@example.com`
    const { user } = await local.backend.createUser({ email, password: 'secret123' })
    const sql = local.backend.sql.bind(local.backend)
    const [workspace] = await sql<{ id: string }>(
      'insert into kb_workspaces (name, slug, created_by) values ($1, $2, $3) returning id',
      ['Limits', `limits-${Date.now()}`, user.id],
    )
    const [task] = await sql<{ id: string }>(
      `with f as (insert into kb_flows (workspace_id, name, created_by) values ($1, 'Flow', $2) returning id),
            c as (insert into kb_columns (flow_id, name) select id, 'To do' from f returning id)
       insert into kb_tasks (column_id, title, created_by, owner_id) select id, 'Task', $2, $2 from c returning id`,
      [workspace?.id, user.id],
    )
    const { backendClient } = await import('@/lib/backend-client')
    const { i18n, switchTexts } = await import('@/lib/i18n')
    const { textLimitFailure } = await import('./text-limits')
    await backendClient.auth.signInWithPassword({ email, password: 'secret123' })

    const refusals = await Promise.all([
      backendClient
        .from('kb_channels')
        .insert({ name: 'n'.repeat(101), workspace_id: workspace?.id ?? '', created_by: user.id }),
      backendClient
        .from('kb_workspaces')
        .update({ description: 'd'.repeat(2001) })
        .eq('id', workspace?.id ?? ''),
      backendClient
        .from('kb_tasks')
        .update({ description: 'd'.repeat(50_001) })
        .eq('id', task?.id ?? ''),
    ])
    const texts = async (language: 'en' | 'fr' | 'ar') => {
      await switchTexts(language)
      return refusals.map(({ error }) => textLimitFailure(error, i18n.t))
    }
    expect(await texts('en')).toEqual([
      'A name can be at most 100 characters long.',
      'A description can be at most 2,000 characters long.',
      'A description can be at most 50,000 characters long.',
    ])
    const french = await texts('fr')
    expect(french[0]).toBe('Un nom peut compter au plus 100 caractères.')
    expect(french[1]).toMatch(/^Une description peut compter au plus 2\s000 caractères\.$/)
    const arabic = await texts('ar')
    expect(arabic[0]).toMatch(/^لا يمكن أن يتجاوز الاسم .+ حرف\.$/)
    expect(
      textLimitFailure({ code: '23514', message: 'violates check constraint "other"' }, i18n.t),
    ).toBeUndefined()
  })
})
