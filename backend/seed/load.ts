import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { z } from 'zod'
import { findUserByEmail, insertUser } from '../src/auth/users'
import type { Database } from '../src/db/database'
import { loadFlowSeed } from './flows'
import { loadTimeSeed } from './time'
import { loadWorkspaceSeed } from './workspaces'

const DemoUsers = z.array(
  z.object({
    email: z.string().email(),
    password: z.string().min(6),
    fullName: z.string(),
    username: z.string(),
    superAdmin: z.boolean().default(false),
  }),
)
export type DemoUser = z.infer<typeof DemoUsers>[number]

export function demoUsers(): DemoUser[] {
  return DemoUsers.parse(JSON.parse(readFileSync(join(import.meta.dirname, 'users.json'), 'utf8')))
}

/** Creates the demo accounts that are missing; an existing account is left as its owner changed it. */
export async function loadSeed(db: Database): Promise<DemoUser[]> {
  const users = demoUsers()
  await db.asOwner(async (client) => {
    for (const u of users) {
      if (await findUserByEmail(client, u.email)) continue
      const user = await insertUser(client, {
        email: u.email,
        password: u.password,
        userData: { full_name: u.fullName },
        provider: 'email',
        confirmed: true,
      })
      await client.query('update public.kb_profiles set username = $2, is_super_admin = $3 where id = $1', [
        user.id,
        u.username,
        u.superAdmin,
      ])
    }
    await loadWorkspaceSeed(client)
    await loadFlowSeed(client)
    await loadTimeSeed(client)
  })
  return users
}
