import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import type pg from 'pg'
import { z } from 'zod'

const DemoWorkspaces = z.array(
  z.object({
    name: z.string(),
    slug: z.string(),
    description: z.string().nullable(),
    /** Demo account e-mail → role; the first "owner" is the creator. */
    members: z.record(z.string().email(), z.enum(['owner', 'admin', 'member'])),
    channels: z.array(z.object({ name: z.string(), description: z.string() })),
  }),
)

export function demoWorkspaces(): z.infer<typeof DemoWorkspaces> {
  return DemoWorkspaces.parse(JSON.parse(readFileSync(join(import.meta.dirname, 'workspaces.json'), 'utf8')))
}

/** Creates the demo team workspaces that are missing, with their members and open channels. */
export async function loadWorkspaceSeed(client: pg.ClientBase): Promise<void> {
  for (const ws of demoWorkspaces()) {
    if ((await client.query('select 1 from public.kb_workspaces where slug = $1', [ws.slug])).rowCount)
      continue
    const ids = new Map<string, string>()
    for (const email of Object.keys(ws.members)) {
      const found = await client.query<{ id: string }>(
        'select id from auth.users where lower(email) = lower($1)',
        [email],
      )
      const id = found.rows[0]?.id
      if (!id) throw new Error(`demo workspace ${ws.slug}: no demo account ${email}`)
      ids.set(email, id)
    }
    const creator = Object.entries(ws.members).find(([, role]) => role === 'owner')?.[0]
    if (!creator) throw new Error(`demo workspace ${ws.slug} has no owner`)
    // The creator's owner membership comes from the insert's trigger.
    const created = await client.query<{ id: string }>(
      'insert into public.kb_workspaces (name, slug, description, created_by) values ($1, $2, $3, $4) returning id',
      [ws.name, ws.slug, ws.description, ids.get(creator)],
    )
    const workspaceId = created.rows[0]?.id
    for (const [email, role] of Object.entries(ws.members)) {
      if (email === creator) continue
      await client.query(
        'insert into public.kb_workspace_members (workspace_id, user_id, role) values ($1, $2, $3)',
        [workspaceId, ids.get(email), role],
      )
    }
    for (const channel of ws.channels) {
      const inserted = await client.query<{ id: string }>(
        'insert into public.kb_channels (name, description, workspace_id, created_by) values ($1, $2, $3, $4) returning id',
        [channel.name, channel.description, workspaceId, ids.get(creator)],
      )
      await client.query(
        'insert into public.kb_channel_members (channel_id, user_id) select $1, unnest($2::uuid[])',
        [inserted.rows[0]?.id, [...ids.values()]],
      )
    }
  }
}
