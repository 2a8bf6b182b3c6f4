import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'
import { signedInFlowPage } from '@/test/signed-in-flow-page'

vi.setConfig({ testTimeout: 90_000 })

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

describe("a task's time entries", () => {
  it.each([
    { role: 'member', sees: ['mine 45m'] },
    { role: 'admin', sees: ['mine 45m', 'theirs 30m'] },
  ])(
    'a workspace $role sees the finished entries the row rules let them read, newest first',
    async ({ role, sees }) => {
      const page = await signedInFlowPage(local)
      const { user: other } = await local.backend.createUser({
        email: `entries-other-${role}-${Date.now()}@example.com`,
        password: 'secret123',
      })
      // The other person keeps the workspace's ownership, so the reader can take the role under test.
      await page.sql(
        `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'owner')
           on conflict (workspace_id, user_id) do update set role = 'owner'`,
        [page.workspaceId, other.id],
      )
      await page.sql('update kb_workspace_members set role = $1 where workspace_id = $2 and user_id = $3', [
        role,
        page.workspaceId,
        page.userId,
      ])
      const flowId = await page.flow('Timed', 'member')
      const taskId = await page.task(flowId, 'Write the plan')
      await page.sql(`insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'member')`, [
        flowId,
        other.id,
      ])
      await page.sql(
        `insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time, description) values
           ($1, $3, $4, now() - interval '2 hours', now() - interval '2 hours' + interval '45 minutes', 'mine'),
           ($2, $3, $4, now() - interval '3 hours', now() - interval '3 hours' + interval '30 minutes', 'theirs'),
           ($1, $3, $4, now() - interval '10 minutes', null, 'running')`,
        [page.userId, other.id, taskId, flowId],
      )
      const { taskTimeEntriesOptions } = await import('./task-time-entries')
      const entries = await page.cache.fetchQuery(taskTimeEntriesOptions(taskId))
      expect(entries.map((entry) => `${entry.description} ${(entry.duration_seconds ?? 0) / 60}m`)).toEqual(
        sees,
      )
    },
  )
})
