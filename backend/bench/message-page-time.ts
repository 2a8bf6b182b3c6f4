// Database time of a channel's first page of messages, read as the signed-in member under the row
// rules, beside the same statement run by the owner, whom no row rule applies to. The statement is
// the one the REST layer builds for the chat view's request, caught on its way to the database.
import type { SupabaseClient } from '@supabase/supabase-js'
import type pg from 'pg'
import type { Caller } from '../src/roles'
import type { SignedInUser, TestBackend } from '../testing/index'
import { percentile } from './load-figures'

const SIZES = [100, 1000, 10000]
const PAGE = 30
const TIMES = Number(process.env.BENCH_PAGE_TIMES ?? 25)
const SELECT = '*, kb_profiles (id, username, full_name, avatar_url), kb_message_attachments (*)'

export type Statement = { text: string; values: unknown[] }
export type Explained = { 'QUERY PLAN': [{ 'Planning Time': number; 'Execution Time': number }] }

function firstPage(client: SupabaseClient, channelId: string) {
  return client
    .from('kb_messages')
    .select(SELECT)
    .eq('channel_id', channelId)
    .is('parent_message_id', null)
    .is('deleted_at', null)
    .order('created_at', { ascending: false })
    .order('id', { ascending: false })
    .limit(PAGE)
}

/** The statement the REST layer sends for one request of `client`. */
export async function caughtStatement(
  backend: TestBackend,
  request: () => PromiseLike<unknown>,
): Promise<Statement> {
  const db = backend.ctx.db
  const original = db.statementAsCaller.bind(db)
  let caught: Statement | null = null
  db.statementAsCaller = ((caller: Caller, statement: Statement, options) => {
    caught ??= statement
    return original(caller, statement, options)
  }) as typeof db.statementAsCaller
  try {
    await request()
  } finally {
    db.statementAsCaller = original
  }
  if (!caught) throw new Error('the request sent no statement')
  return caught
}

export const databaseMs = (result: pg.QueryResult<Explained>) => {
  const plan = result.rows[0]!['QUERY PLAN'][0]
  return plan['Planning Time'] + plan['Execution Time']
}

/** Channels of 100, 1,000 and 10,000 messages (a tenth of them with a file, a tenth replies). */
async function fillChannels(backend: TestBackend, workspaceId: string, authors: string[]): Promise<string[]> {
  const ids: string[] = []
  for (const size of SIZES) {
    const [channel] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by) values ($1, $2, $3) returning id`,
      [`page-${size}`, workspaceId, authors[0]],
    )
    await backend.sql(
      `insert into kb_messages (channel_id, user_id, content, created_at)
       select $1, ($3::uuid[])[1 + g % cardinality($3::uuid[])], 'message ' || g,
              now() - make_interval(secs => $2 - g)
       from generate_series(1, $2::int) g`,
      [channel!.id, size, authors],
    )
    await backend.sql(
      `insert into kb_messages (channel_id, user_id, content, parent_message_id)
       select channel_id, user_id, 'reply', id from kb_messages
       where channel_id = $1 and parent_message_id is null and content ~ '0$'`,
      [channel!.id],
    )
    // The rows stand for files stored earlier; the trigger that checks the stored file is skipped.
    await backend.ctx.db.asOwner(async (c) => {
      await c.query(`set local session_replication_role = replica`)
      await c.query(
        `insert into kb_message_attachments (message_id, channel_id, storage_path, file_name, file_type, file_size)
         select id, channel_id, channel_id || '/' || id || '/photo.png', 'photo.png', 'image/png', 1000
         from kb_messages where channel_id = $1 and content ~ '5$'`,
        [channel!.id],
      )
    })
    ids.push(channel!.id)
  }
  await backend.sql('analyze')
  return ids
}

/** One line per channel size: the member's time under the rules, the owner's, and their ratio. */
export async function messagePageTimes(
  backend: TestBackend,
  reader: SignedInUser,
  workspaceId: string,
  authors: string[],
): Promise<string[]> {
  const channels = await fillChannels(backend, workspaceId, authors)
  const caller: Caller = {
    role: 'authenticated',
    claims: { sub: reader.user.id, role: 'authenticated' },
    userId: reader.user.id,
    token: null,
  }
  const lines: string[] = []
  for (const [i, channelId] of channels.entries()) {
    const statement = await caughtStatement(backend, () => firstPage(reader.client, channelId))
    const explain = `explain (analyze, timing off, format json) ${statement.text}`
    const ruled: number[] = []
    const bare: number[] = []
    // In turns, so both sides get the same share of a busy machine.
    for (let t = 0; t < TIMES; t++) {
      ruled.push(
        databaseMs(
          await backend.ctx.db.asCaller(caller, (c) => c.query<Explained>(explain, statement.values)),
        ),
      )
      bare.push(
        databaseMs(
          await backend.ctx.db.asOwner(async (c) => {
            await c.query(`set local jit = off`)
            return c.query<Explained>(explain, statement.values)
          }),
        ),
      )
    }
    const median = (values: number[]) =>
      percentile(
        [...values].sort((a, b) => a - b),
        50,
      )
    const [withRules, without] = [median(ruled), median(bare)]
    lines.push(
      `${String(SIZES[i]).padStart(6)} messages: first page of ${PAGE} ${withRules.toFixed(2)} ms under row rules, ` +
        `${without.toFixed(2)} ms without them (${(withRules / without).toFixed(2)}x), median of ${TIMES}`,
    )
  }
  return lines
}
